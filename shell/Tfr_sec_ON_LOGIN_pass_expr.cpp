#include "Tfr_sec_ON_LOGIN_pass_expr.h"

#include "MsgDlg.h"
#include "UnitDM.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::shell {

QPointer<Tfr_sec_ON_LOGIN_pass_expr> fr_sec_ON_LOGIN_pass_expr;

namespace {
void showError(const QString& text)
{
    show_error(text);
}
} // namespace

Tfr_sec_ON_LOGIN_pass_expr::Tfr_sec_ON_LOGIN_pass_expr(QWidget* parent)
    : QDialog(parent)
    , Edit_Pass(new QLineEdit(this))
    , Edit_Pass_Confirm(new QLineEdit(this))
    , Button_Change(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Change"), QStringLiteral("Change")))
    , Button_Exit(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Exit"), QStringLiteral("Exit")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sec_ON_LOGIN_pass_expr"));
    setWindowTitle(QStringLiteral("Password Expiration"));
    setModal(true);
    for (QLineEdit* edit : {Edit_Pass, Edit_Pass_Confirm}) {
        edit->setMaxLength(30);
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        zx::ui::InputColors::paint(edit, zx::ui::InputColors::cream);
    }
    Edit_Pass->setObjectName(QStringLiteral("Edit_Pass"));
    Edit_Pass_Confirm->setObjectName(QStringLiteral("Edit_Pass_Confirm"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), Edit_Pass);
    form->addRow(QStringLiteral("Confirmation"), Edit_Pass_Confirm);
    zx::ui::lay_out_form_dialog(this, form, {Button_Change, Button_Exit}, StatusBar1);

    zx::ui::EnterKeyFilter::install(
        {Edit_Pass_Confirm}, [this] { Button_ChangeClick(); }, this);
    connect(Button_Change, &QPushButton::clicked, this, &Tfr_sec_ON_LOGIN_pass_expr::Button_ChangeClick);
    connect(Button_Exit, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfr_sec_ON_LOGIN_pass_expr::Button_ChangeClick()
{
    if (Edit_Pass->text().isEmpty()) {
        showError(QStringLiteral("Enter Password !"));
        Edit_Pass->setFocus();
        return;
    }
    if (Edit_Pass->text() != Edit_Pass_Confirm->text()) {
        showError(QStringLiteral("Password wrongly confirmed !"));
        Edit_Pass_Confirm->setFocus();
        return;
    }
    StatusBar1->setText(QStringLiteral("Changing password, please wait..."));
    zx::db::Session* session = DM->Zantorix;
    try {
        session->changePassword(Edit_Pass->text());
        session->logOn();
        session->setLogonPassword(Edit_Pass->text());
    } catch (const zx::db::ServerError& error) {
        showError(error.message());
        StatusBar1->clearText();
        return;
    }
    StatusBar1->clearText();
    Edit_Pass->clear();
    Edit_Pass_Confirm->clear();
    accept();
}

} // namespace zx::shell
