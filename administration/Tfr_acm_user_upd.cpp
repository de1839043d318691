/*
 * Edits one database user in a non-modal dialog over the Users list. openUser copies the user name
 * and the editable settings from the list's current row. It then follows that list's row signals,
 * so the read-only fields refresh only while the current row is still the same user. Save goes
 * through RecordDialog's save with the validate, serverCalls and callOptions overrides, sending
 * P_ACM_USER_ALTER. Expire sends P_ACM_USER_PASS_EXPIRE after a confirmation, and on success both
 * make the list re-read the user's row and close the editor. Password passes the user name to the
 * shared password dialog.
 */
#include "Tfr_acm_user_upd.h"

#include "Tfr_acm_user.h"
#include "Tfr_sec_pass_user.h"
#include "UserLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

QPointer<Tfr_acm_user_upd> fr_acm_user_upd;

namespace {

const QString usernameField = QStringLiteral("USERNAME");

/// After a change: the list re-reads the user's row, and the editor closes.
void refreshListAndClose(QDialog* editor, const QString& userName)
{
    // The editor closes even when the Users list is gone and no row can be re-read.
    if (fr_acm_user)
        fr_acm_user->SEC_USER_REFRESH_RECORD(userName);
    editor->close();
}

} // namespace

Tfr_acm_user_upd::Tfr_acm_user_upd(QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
    , lookups(new UserLookups(QStringLiteral("select  t.* "), this))
    , DBEdit_Username(ui::shown_edit(this, QStringLiteral("DBEdit_Username")))
    , DBEdit_Created(ui::shown_edit(this, QStringLiteral("DBEdit_Created")))
    , DBEdit_Account_Status(ui::shown_edit(this, QStringLiteral("DBEdit_Account_Status")))
    , DBEdit_Pass_Mode(ui::shown_edit(this, QStringLiteral("DBEdit_Pass_Mode")))
    , DBEdit_Expiry_Date(ui::shown_edit(this, QStringLiteral("DBEdit_Expiry_Date")))
    , DBEdit_Lock_Date(ui::shown_edit(this, QStringLiteral("DBEdit_Lock_Date")))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox1"), lookups->v_acm_sys_profname, QStringLiteral("NAME")))
    , CheckBox_Locked(new QCheckBox(QStringLiteral("Account Locked"), this))
    , DBLookupComboBox2(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox2"), lookups->v_sys_tablespace1, QStringLiteral("TABLESPACE_NAME")))
    , DBLookupComboBox3(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox3"), lookups->v_sys_tablespace2, QStringLiteral("TABLESPACE_NAME")))
    , Button_Save(ui::named<QPushButton>(this, QStringLiteral("Button_Save"), QStringLiteral("Save")))
    , Button_Expire(ui::named<QPushButton>(this, QStringLiteral("Button_Expire"), QStringLiteral("Expire")))
    , Button_Password(ui::named<QPushButton>(this, QStringLiteral("Button_Password"), QStringLiteral("Password")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_user_upd"));
    setWindowTitle(QStringLiteral("User"));
    // Non-modal, so the list stays usable while the editor is open, and its current row can move
    // away from the editor's user.
    setModal(false);
    CheckBox_Locked->setObjectName(QStringLiteral("CheckBox_Locked"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    connect(Button_Save, &QPushButton::clicked, this, &Tfr_acm_user_upd::Button_SaveClick);
    connect(Button_Expire, &QPushButton::clicked, this, &Tfr_acm_user_upd::Button_ExpireClick);
    connect(Button_Password, &QPushButton::clicked, this, &Tfr_acm_user_upd::Button_PasswordClick);
    layOut();
}

void Tfr_acm_user_upd::layOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Username"), DBEdit_Username);
    form->addRow(QStringLiteral("Db. Date Created"), DBEdit_Created);
    form->addRow(QStringLiteral("Account Status"), DBEdit_Account_Status);
    form->addRow(QStringLiteral("Password Mode"), DBEdit_Pass_Mode);
    form->addRow(QStringLiteral("Expiry Date"), DBEdit_Expiry_Date);
    form->addRow(QStringLiteral("Lock Date"), DBEdit_Lock_Date);
    form->addRow(QStringLiteral("Profile"), DBLookupComboBox1);
    form->addRow(QString(), CheckBox_Locked);
    form->addRow(QStringLiteral("Default Tablespace"), DBLookupComboBox2);
    form->addRow(QStringLiteral("Temp. Tbs."), DBLookupComboBox3);
    ui::lay_out_form_dialog(this, form, {Button_Save, Button_Expire, Button_Password}, StatusBar1);
}

void Tfr_acm_user_upd::showEvent(QShowEvent* event)
{
    // Opens any lookup lists that are still closed before the profile and tablespace combos are
    // shown.
    lookups->openClosed();
    RecordDialog::showEvent(event);
}

void Tfr_acm_user_upd::openUser(zx::db::DataSet* list)
{
    // The lookups are opened here as well, because the keys below are set before the editor is
    // shown, and showEvent only opens them at show time.
    lookups->openClosed();
    // The name stays fixed until the next openUser. Every action uses it rather than whatever the
    // list's current row is by then.
    m_userName = list->fieldText(usernameField);
    DBLookupComboBox1->setKeyValue(list->fieldValue(QStringLiteral("PROFILE")));
    // The lock state comes from the row: any non-null LOCK_DATE checks the box, and a null one
    // clears it.
    CheckBox_Locked->setChecked(!list->fieldValue(QStringLiteral("LOCK_DATE")).isNull());
    DBLookupComboBox2->setKeyValue(list->fieldValue(QStringLiteral("DEFAULT_TABLESPACE")));
    DBLookupComboBox3->setKeyValue(list->fieldValue(QStringLiteral("TEMPORARY_TABLESPACE")));
    followList(list);
    showUserRow(*list);
    zx::ui::show_over(this, parentWidget());
}

void Tfr_acm_user_upd::followList(zx::db::DataSet* list)
{
    // The same list is already connected; connecting again would run showUserRow twice for each
    // change.
    if (m_list == list)
        return;
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // The lambda reads m_list, a guarded pointer, instead of capturing list. Once that list is
    // freed, the lambda does nothing.
    const auto follow = [this] {
        if (m_list)
            showUserRow(*m_list);
    };
    connect(list, &zx::db::DataSet::rowsReset, this, follow);
    connect(list, &zx::db::DataSet::rowChanged, this, follow);
    connect(list, &zx::db::DataSet::currentRowChanged, this, follow);
}

void Tfr_acm_user_upd::showUserRow(const zx::db::DataSet& list)
{
    // The name is written on every call, even when the check below returns early. Example: opened
    // for user A, a move of the list to user B leaves A's values, and a return to A refreshes
    // them. A current row below 0, as in an empty list, also returns before any field is read.
    DBEdit_Username->setText(m_userName);
    // Another user's row leaves the values of the editor's own user in place.
    if (!list.isActive() || list.currentRow() < 0 || list.fieldText(usernameField) != m_userName)
        return;
    const auto show = [&list](QLineEdit* edit, const char* field) {
        // The user's date-times always show with their time, midnight included.
        edit->setText(zx::ui::FieldLink::displayText(
            list.fieldValue(QString::fromLatin1(field)), zx::ui::GridColumn::dateTimeFormat));
    };
    show(DBEdit_Created, "CREATED");
    show(DBEdit_Account_Status, "ACCOUNT_STATUS");
    show(DBEdit_Pass_Mode, "PASS_MODE");
    show(DBEdit_Expiry_Date, "EXPIRY_DATE");
    show(DBEdit_Lock_Date, "LOCK_DATE");
}

bool Tfr_acm_user_upd::validate()
{
    // The user name is not an input, so its failure gives no widget to focus. Only the first
    // failing check is reported.
    if (m_userName.isEmpty())
        return fail(QStringLiteral("Enter Username !"), nullptr);
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter User Profile !"), DBLookupComboBox1);
    if (!DBLookupComboBox2->hasValue())
        return fail(QStringLiteral("Enter Default Tablespace !"), DBLookupComboBox2);
    if (!DBLookupComboBox3->hasValue())
        return fail(QStringLiteral("Enter Temporary Tablespace !"), DBLookupComboBox3);
    return true;
}

QList<shell::ServerCall> Tfr_acm_user_upd::serverCalls() const
{
    using shell::ServerArg;
    // The arguments go in this order: user name, profile, locked flag, default tablespace and
    // temporary tablespace. The combos supply their display text, not their key values.
    return {{QStringLiteral("P_ACM_USER_ALTER"),
        {ServerArg::text(m_userName), ServerArg::text(DBLookupComboBox1->displayText()),
            ServerArg::flag(CheckBox_Locked->isChecked()), ServerArg::text(DBLookupComboBox2->displayText()),
            ServerArg::text(DBLookupComboBox3->displayText())}}};
}

shell::ServerCallOptions Tfr_acm_user_upd::callOptions() const
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.statusText = QStringLiteral("Saving User...");
    options.successText = QStringLiteral("User saved !");
    return options;
}

void Tfr_acm_user_upd::Button_SaveClick()
{
    if (save())
        refreshListAndClose(this, m_userName);
}

void Tfr_acm_user_upd::Button_ExpireClick()
{
    // Expire does not pass through validate, so it checks the user name itself before asking.
    if (m_userName.isEmpty()) {
        fail(QStringLiteral("Enter Username !"), nullptr);
        return;
    }
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.successText = QStringLiteral("User password expired !");
    // The list is refreshed and the editor closed only when confirmed_call returns true.
    if (shell::confirmed_call(QStringLiteral("Expire User Password ?"),
            {QStringLiteral("P_ACM_USER_PASS_EXPIRE"), {shell::ServerArg::text(m_userName)}}, options))
        refreshListAndClose(this, m_userName);
}

void Tfr_acm_user_upd::Button_PasswordClick()
{
    // The password dialog takes the user from its Edit_User field, so the name is set before it
    // runs modally.
    fr_sec_pass_user->Edit_User->setText(m_userName);
    fr_sec_pass_user->exec();
}

} // namespace zx::administration
