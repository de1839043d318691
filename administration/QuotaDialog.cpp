/*
 * Sets one user's quota on a permanent tablespace through a modal edit-mode record dialog. The
 * user name is bound to the Users window's current row and the quota list is registered for
 * refresh, each only when that window exists. The Unlimited box clears the megabytes field and
 * marks it not editable. Enter toggles the box, or clicks Save from the tablespace or the
 * megabytes field. validate and quotaNumber together ensure the megabytes reach the server as a
 * number with a leading digit, or as null.
 */
#include "QuotaDialog.h"

#include "AdminListParts.h"
#include "Tfr_acm_user.h"
#include "Tfr_acm_user_quota.h"
#include "UserLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace zx::administration {

QuotaDialog::QuotaDialog(const QString& name, const Words& words, QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
    , v_sys_tablespace1(named_data_set(QStringLiteral("v_sys_tablespace1"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_sys_tablespace t"),
              QStringLiteral("where t.contents = 'PERMANENT'"), QStringLiteral("order by t.tablespace_name ")},
          this))
    , DBEdit_User(new ui::DBEdit(this))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox1"), v_sys_tablespace1, QStringLiteral("TABLESPACE_NAME")))
    , CheckBox1(new QCheckBox(QStringLiteral("Unlimited"), this))
    , Edit1(ui::input_edit(this, QStringLiteral("Edit1"), 0, false))
    , Button_Save(ui::named<QPushButton>(this, QStringLiteral("Button_Save"), words.button))
    , StatusBar1(new ui::StatusBar(this))
    , m_words(words)
{
    setObjectName(name);
    setWindowTitle(words.caption);
    setModal(true);
    DBEdit_User->setObjectName(QStringLiteral("DBEdit_User"));
    // The user is shown, never typed: the field is disabled and coloured as not editable.
    DBEdit_User->setEnabled(false);
    ui::InputColors::setEditable(DBEdit_User, false);
    // Without the Users window the field stays unbound, and whatever text it holds is what the
    // call sends.
    if (fr_acm_user)
        DBEdit_User->setDataBinding(fr_acm_user->v_acm_user, QStringLiteral("USERNAME"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    setCloseAfterSave(true);
    if (fr_acm_user_quota)
        setParentList(fr_acm_user_quota->v_acm_sys_dba_ts_quotas, ParentRefresh::Refresh);
    connect(CheckBox1, &QCheckBox::toggled, this, &QuotaDialog::unlimitedChanged);
    // Enter on the box toggles it, as a click does.
    ui::EnterKeyFilter::install(
        {CheckBox1}, [this] { CheckBox1->toggle(); }, this);
    // Enter in the tablespace or the megabytes saves, as the Add or Save button does.
    ui::EnterKeyFilter::install(
        {DBLookupComboBox1, Edit1}, [this] { Button_Save->click(); }, this);
    // After a successful save the tablespace is emptied and Unlimited is checked, which also
    // clears the megabytes through unlimitedChanged.
    connect(Button_Save, &QPushButton::clicked, this, [this] {
        if (save()) {
            DBLookupComboBox1->clearValue();
            CheckBox1->setChecked(true);
        }
    });

    auto* form = new QFormLayout;
    form->addRow(words.userLabel, DBEdit_User);
    form->addRow(QStringLiteral("Tablespace"), DBLookupComboBox1);
    form->addRow(QString(), CheckBox1);
    form->addRow(QStringLiteral("Quota M.Bytes"), Edit1);
    ui::lay_out_form_dialog(this, form, {Button_Save}, StatusBar1);
    resize(420, 220);
}

void QuotaDialog::showEvent(QShowEvent* event)
{
    // The tablespace lookup is opened only when it is not active, so later shows reuse the rows
    // already loaded.
    if (!v_sys_tablespace1->isActive())
        v_sys_tablespace1->open();
    RecordDialog::showEvent(event);
}

void QuotaDialog::unlimitedChanged(bool checked)
{
    // Checking empties the megabytes and colours them not editable. Unchecking makes them editable
    // again but leaves them empty.
    if (checked)
        Edit1->clear();
    ui::InputColors::setEditable(Edit1, !checked);
}

QString QuotaDialog::quotaNumber(const QString& typed)
{
    // Oracle writes a fraction below one without its 0 (".5"); it goes out as 0.5.
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+(\.\d+)?|\.\d+)$)"));
    // Examples: "12" stays "12" and ".5" becomes "0.5". "1.", "1,5", "-1" and an empty text all
    // give an empty string.
    if (!decimal.match(typed).hasMatch())
        return QString();
    return typed.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + typed : typed;
}

bool QuotaDialog::validate()
{
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter Tablespace !"), DBLookupComboBox1);
    // With Unlimited the megabytes may stay empty; without it they are required.
    if (!CheckBox1->isChecked() && Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter User Quota !"), Edit1);
    // The megabytes go into the call as a number, never as typed text.
    if (!Edit1->text().isEmpty() && quotaNumber(Edit1->text()).isEmpty())
        return fail(
            QStringLiteral("Quota M.Bytes must be a number of megabytes, digits with an optional \".\" and decimals !"),
            Edit1);
    return true;
}

QList<shell::ServerCall> QuotaDialog::serverCalls() const
{
    using shell::ServerArg;
    // Empty megabytes, as with Unlimited, go out as null; otherwise the normalised text goes out
    // as a number. For example, unchecked with ".5" on tablespace USERS sends (user, USERS, false,
    // 0.5).
    const QString megabytes = quotaNumber(Edit1->text());
    return {{QStringLiteral("P_ACM_USER_QUOTA"),
        {ServerArg::text(DBEdit_User->text()), ServerArg::text(DBLookupComboBox1->displayText()),
            ServerArg::flag(CheckBox1->isChecked()),
            megabytes.isEmpty() ? ServerArg::null() : ServerArg::number(megabytes)}}};
}

shell::ServerCallOptions QuotaDialog::callOptions() const
{
    shell::ServerCallOptions options;
    // Rolls back only when the call fails, unlike the privilege and role dialogs, which set
    // Neither.
    options.commit = shell::CommitVariant::RollbackOnError;
    options.statusText = m_words.status;
    options.successText = m_words.success;
    return options;
}

} // namespace zx::administration
