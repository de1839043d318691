#include "Tfr_sec_ON_LOGIN_pass_expr.h"
#include "MsgDlg.h"
#include "UnitDM.h"

#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::shell {

Tfr_sec_ON_LOGIN_pass_expr* fr_sec_ON_LOGIN_pass_expr = nullptr;

namespace {
void showError(const QString& text)
{
    msg_dlg(text, QStringLiteral("Error"), 1, zx::ui::MessageBox::ButtonYes, 0);
}
} // namespace

Tfr_sec_ON_LOGIN_pass_expr::Tfr_sec_ON_LOGIN_pass_expr(QWidget* parent)
    : QDialog(parent)
    , Edit_Pass(new QLineEdit(this))
    , Edit_Pass_Confirm(new QLineEdit(this))
    , Button_Change(new QPushButton(QStringLiteral("Change"), this))
    , Button_Exit(new QPushButton(QStringLiteral("Exit"), this))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sec_ON_LOGIN_pass_expr"));
    setWindowTitle(QStringLiteral("Password Expiration"));
    setModal(true);
    for (QLineEdit* edit : {Edit_Pass, Edit_Pass_Confirm}) {
        edit->setMaxLength(30);
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    Edit_Pass->setObjectName(QStringLiteral("Edit_Pass"));
    Edit_Pass_Confirm->setObjectName(QStringLiteral("Edit_Pass_Confirm"));
    Button_Change->setObjectName(QStringLiteral("Button_Change"));
    Button_Exit->setObjectName(QStringLiteral("Button_Exit"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Button_Change->setAutoDefault(false);
    Button_Exit->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), Edit_Pass);
    form->addRow(QStringLiteral("Confirmation"), Edit_Pass_Confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_Change);
    buttons->addWidget(Button_Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    zx::ui::EnterKeyFilter::install({Edit_Pass_Confirm}, [this] { Button_ChangeClick(); }, this);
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
