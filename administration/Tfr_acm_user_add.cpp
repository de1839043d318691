#include "Tfr_acm_user_add.h"

#include "UserLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

QPointer<Tfr_acm_user_add> fr_acm_user_add;

namespace {

/// Enables or disables an input and paints it cream or silver; its text stays.
void switchInput(QWidget* input, bool on)
{
    input->setEnabled(on);
    zx::ui::InputColors::paint(input, on ? zx::ui::InputColors::cream : zx::ui::InputColors::silver);
}

} // namespace

Tfr_acm_user_add::Tfr_acm_user_add(QWidget* parent)
    : RecordDialog(Mode::Add, parent)
    , lookups(new UserLookups(QStringLiteral("select t.* "), this))
    , v_identified_mode(new zx::db::DataSet(shell::DM->Zantorix, this))
    , Edit1(ui::upper_case_edit(this, QStringLiteral("Edit1"), 30, false))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox1"), lookups->v_acm_sys_profname, QStringLiteral("NAME")))
    , DBLookupComboBox4(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox4"), v_identified_mode, QStringLiteral("IDENT_MODE")))
    , CheckBox_Locked(new QCheckBox(QStringLiteral("Account Locked"), this))
    , Edit2(ui::upper_case_edit(this, QStringLiteral("Edit2"), 30, true))
    , Edit4(ui::upper_case_edit(this, QStringLiteral("Edit4"), 30, true))
    , CheckBox_Pass_Exp(new QCheckBox(QStringLiteral("Pass. Expire"), this))
    , Edit3(ui::upper_case_edit(this, QStringLiteral("Edit3"), 0, false))
    , DBLookupComboBox2(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox2"), lookups->v_sys_tablespace1, QStringLiteral("TABLESPACE_NAME")))
    , DBLookupComboBox3(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox3"), lookups->v_sys_tablespace2, QStringLiteral("TABLESPACE_NAME")))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_user_add"));
    setWindowTitle(QStringLiteral("Add User"));
    v_identified_mode->setObjectName(QStringLiteral("v_identified_mode"));
    v_identified_mode->setSql({QStringLiteral("select 'BY' as ident_mode from dual"), QStringLiteral("union all"),
        QStringLiteral("select 'EXTERNALLY' as ident_mode from dual"), QStringLiteral("union all"),
        QStringLiteral("select 'GLOBALLY' as ident_mode from dual")});
    CheckBox_Locked->setObjectName(QStringLiteral("CheckBox_Locked"));
    CheckBox_Pass_Exp->setObjectName(QStringLiteral("CheckBox_Pass_Exp"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    setStatusBar(StatusBar1);
    setEntryInputs({Edit1, DBLookupComboBox1, DBLookupComboBox4, Edit2, Edit4, Edit3, DBLookupComboBox2,
        DBLookupComboBox3, CheckBox_Locked, CheckBox_Pass_Exp});
    connect(Button_Add, &QPushButton::clicked, this, &RecordDialog::save);
    connect(DBLookupComboBox4, &QComboBox::activated, this, &Tfr_acm_user_add::DBLookupComboBox4CloseUp);
    DBLookupComboBox4->installEventFilter(this);
    layOut();
}

void Tfr_acm_user_add::layOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Username"), Edit1);
    form->addRow(QStringLiteral("Profile"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Password Mode"), DBLookupComboBox4);
    form->addRow(QString(), CheckBox_Locked);
    form->addRow(QStringLiteral("Password"), Edit2);
    form->addRow(QStringLiteral("Confirm "), Edit4);
    form->addRow(QString(), CheckBox_Pass_Exp);
    form->addRow(QStringLiteral("Cert./Dir DN"), Edit3);
    form->addRow(QStringLiteral("Default Tablespace"), DBLookupComboBox2);
    form->addRow(QStringLiteral("Temp. Tbs."), DBLookupComboBox3);
    ui::lay_out_form_dialog(this, form, {Button_Add}, StatusBar1);
}

void Tfr_acm_user_add::showEvent(QShowEvent* event)
{
    lookups->openClosed();
    open_if_closed(v_identified_mode);
    RecordDialog::showEvent(event);
}

bool Tfr_acm_user_add::eventFilter(QObject* watched, QEvent* event)
{
    // A key that changed the mode switches the inputs; one that only passes through (the Tab that
    // brought the focus here, a Shift) says nothing.
    if (watched == DBLookupComboBox4 && event->type() == QEvent::KeyPress && !m_keyDown) {
        m_keyDown = true;
        m_modeAtKeyDown = DBLookupComboBox4->keyValue();
    } else if (watched == DBLookupComboBox4 && event->type() == QEvent::KeyRelease && m_keyDown) {
        m_keyDown = false;
        if (DBLookupComboBox4->keyValue() != m_modeAtKeyDown)
            DBLookupComboBox4CloseUp();
    }
    return RecordDialog::eventFilter(watched, event);
}

void Tfr_acm_user_add::DBLookupComboBox4CloseUp()
{
    const QString mode = DBLookupComboBox4->displayText();
    const bool byPassword = mode == QLatin1String("BY");
    if (!byPassword && mode != QLatin1String("EXTERNALLY") && mode != QLatin1String("GLOBALLY")) {
        shell::show_error(QStringLiteral("Unknown Identified value !"));
        return;
    }
    switchInput(Edit2, byPassword);
    switchInput(Edit4, byPassword);
    CheckBox_Pass_Exp->setEnabled(byPassword);
    if (!byPassword)
        CheckBox_Pass_Exp->setChecked(false);
    switchInput(Edit3, !byPassword);
}

bool Tfr_acm_user_add::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Username !"), Edit1);
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter User Profile !"), DBLookupComboBox1);
    if (!DBLookupComboBox4->hasValue())
        return fail(QStringLiteral("Enter Password Mode !"), DBLookupComboBox4);
    if (DBLookupComboBox4->displayText() == QLatin1String("BY")) {
        if (Edit2->text().isEmpty())
            return fail(QStringLiteral("Enter Password for Password Mode BY !"), Edit2);
        if (Edit2->text() != Edit4->text()) {
            Edit4->clear();
            return fail(QStringLiteral("Password wrong confirmed !"), Edit4);
        }
    }
    if (!DBLookupComboBox2->hasValue())
        return fail(QStringLiteral("Enter Default Tablespace !"), DBLookupComboBox2);
    if (!DBLookupComboBox3->hasValue())
        return fail(QStringLiteral("Enter Temporary Tablespace !"), DBLookupComboBox3);
    return true;
}

QList<shell::ServerCall> Tfr_acm_user_add::serverCalls() const
{
    using shell::ServerArg;
    // The password and the DN go as typed, whichever the mode; the server ignores what the mode
    // does not use.
    return {{QStringLiteral("P_ACM_USER_CREATE"),
        {ServerArg::text(Edit1->text()), ServerArg::text(DBLookupComboBox1->displayText()),
            ServerArg::text(DBLookupComboBox4->displayText()), ServerArg::text(Edit2->text()),
            ServerArg::text(Edit3->text()), ServerArg::flag(CheckBox_Pass_Exp->isChecked()),
            ServerArg::flag(CheckBox_Locked->isChecked()), ServerArg::text(DBLookupComboBox2->displayText()),
            ServerArg::text(DBLookupComboBox3->displayText())}}};
}

shell::ServerCallOptions Tfr_acm_user_add::callOptions() const
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.statusText = QStringLiteral("Creating User, please wait...");
    options.successText = QStringLiteral("User created. Refresh data to view the result !");
    return options;
}

} // namespace zx::administration
