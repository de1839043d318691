#include "Tfr_sec_pass_own.h"

#include "MsgDlg.h"
#include "RunServerProcedure.h"
#include "UnitDM.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::shell {

QPointer<Tfr_sec_pass_own> fr_sec_pass_own;

Tfr_sec_pass_own::Tfr_sec_pass_own(QWidget* parent)
    : QDialog(parent)
    , Edit_Pass(ui::named<QLineEdit>(this, QStringLiteral("Edit_Pass")))
    , Edit_Pass_Confirm(ui::named<QLineEdit>(this, QStringLiteral("Edit_Pass_Confirm")))
    , RadioGroup_Pass_Mode(
          ui::named<QGroupBox>(this, QStringLiteral("RadioGroup_Pass_Mode"), QStringLiteral("Password Change Mode")))
    , RadioButton_OCI(
          ui::named<QRadioButton>(RadioGroup_Pass_Mode, QStringLiteral("RadioButton_OCI"), QStringLiteral("OCI")))
    , RadioButton_Alter_User(ui::named<QRadioButton>(
          RadioGroup_Pass_Mode, QStringLiteral("RadioButton_Alter_User"), QStringLiteral("Alter User")))
    , Button_Change(ui::named<QPushButton>(this, QStringLiteral("Button_Change"), QStringLiteral("Change")))
    , Button_Exit(ui::named<QPushButton>(this, QStringLiteral("Button_Exit"), QStringLiteral("Exit")))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
{
    setObjectName(QStringLiteral("fr_sec_pass_own"));
    setWindowTitle(QStringLiteral("Password Change"));
    setModal(true);
    for (QLineEdit* edit : {Edit_Pass, Edit_Pass_Confirm}) {
        edit->setMaxLength(30);
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        ui::InputColors::paint(edit, ui::InputColors::cream);
    }
    auto* modes = new QVBoxLayout(RadioGroup_Pass_Mode);
    modes->addWidget(RadioButton_OCI);
    modes->addWidget(RadioButton_Alter_User);
    RadioButton_OCI->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), Edit_Pass);
    form->addRow(QStringLiteral("Confirmation"), Edit_Pass_Confirm);
    form->addRow(RadioGroup_Pass_Mode);
    ui::lay_out_form_dialog(this, form, {Button_Change, Button_Exit}, StatusBar1);
    setMinimumWidth(340);

    connect(Button_Change, &QPushButton::clicked, this, &Tfr_sec_pass_own::Button_ChangeClick);
    // Enter in either password field changes it, as the Change button does.
    ui::EnterKeyFilter::install(
        {Edit_Pass, Edit_Pass_Confirm}, [this] { Button_Change->click(); }, this);
    connect(Button_Exit, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfr_sec_pass_own::passMode() const
{
    if (RadioButton_OCI->isChecked())
        return Oci;
    if (RadioButton_Alter_User->isChecked())
        return AlterUser;
    return -1;
}

void Tfr_sec_pass_own::Button_ChangeClick()
{
    const QString password = Edit_Pass->text();
    if (password.isEmpty()) {
        show_error(QStringLiteral("Enter Password !"));
        Edit_Pass->setFocus();
        return;
    }
    if (password != Edit_Pass_Confirm->text()) {
        show_error(QStringLiteral("Password wrong confirmed !"));
        Edit_Pass_Confirm->setFocus();
        return;
    }
    if (passMode() < 0) {
        show_error(QStringLiteral("Choose a Password Change Mode !"));
        return;
    }
    StatusBar1->setText(QStringLiteral("Changing password, please wait..."));
    db::Session* session = DM->Zantorix;
    if (passMode() == Oci) {
        try {
            session->changePassword(password);
        } catch (const db::ServerError& error) {
            show_error(error.message());
            StatusBar1->clearText();
            return;
        }
    } else {
        const ServerCall call {QStringLiteral("P_ACM_USER_PASS_OWN"), {ServerArg::text(password)}};
        if (!run_server_procedure(call,
                {.commit = CommitVariant::Neither,
                    .statusText = StatusBar1->text(),
                    .status = statusBarText(StatusBar1)}))
            return;
    }
    session->setLogonPassword(password);
    show_info(QStringLiteral("Password changed !"));
    StatusBar1->clearText();
    Edit_Pass->clear();
    Edit_Pass_Confirm->clear();
    accept();
}

} // namespace zx::shell
