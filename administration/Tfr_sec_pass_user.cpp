/*
 * Sets a new password for the user whose name the caller writes into Edit_User, in a modal
 * RecordDialog. Change goes through save with the validate, serverCalls and callOptions overrides.
 * On success it makes the Users list re-read that user's row, empties both password fields and
 * accepts. Exit rejects the dialog without any server call.
 */
#include "Tfr_sec_pass_user.h"

#include "Tfr_acm_user.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

QPointer<Tfr_sec_pass_user> fr_sec_pass_user;

Tfr_sec_pass_user::Tfr_sec_pass_user(QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
    , Edit_User(ui::input_edit(this, QStringLiteral("Edit_User"), 30, false))
    , Edit_Pass(ui::input_edit(this, QStringLiteral("Edit_Pass"), 30, true))
    , Edit_Pass_Confirm(ui::input_edit(this, QStringLiteral("Edit_Pass_Confirm"), 30, true))
    , Button_Change(ui::named<QPushButton>(this, QStringLiteral("Button_Change"), QStringLiteral("Change")))
    , Button_Exit(ui::named<QPushButton>(this, QStringLiteral("Button_Exit"), QStringLiteral("Exit")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sec_pass_user"));
    setWindowTitle(QStringLiteral("Change User's Password"));
    ui::keep_title_whole(this);
    setModal(true);
    // Edit_User is read-only and disabled, so the name can only come from the caller.
    Edit_User->setReadOnly(true);
    Edit_User->setEnabled(false);
    zx::ui::InputColors::paint(Edit_User, zx::ui::InputColors::silver);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    connect(Button_Change, &QPushButton::clicked, this, &Tfr_sec_pass_user::Button_ChangeClick);
    // Enter in either password field changes it, as the Change button does.
    zx::ui::EnterKeyFilter::install(
        {Edit_Pass, Edit_Pass_Confirm}, [this] { Button_Change->click(); }, this);
    connect(Button_Exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User"), Edit_User);
    form->addRow(QStringLiteral("New Password"), Edit_Pass);
    form->addRow(QStringLiteral("Confirmation"), Edit_Pass_Confirm);
    ui::lay_out_form_dialog(this, form, {Button_Change, Button_Exit}, StatusBar1);
}

void Tfr_sec_pass_user::Button_ChangeClick()
{
    // After a failed save the dialog stays open, and the typed passwords are kept.
    if (!save())
        return;
    if (fr_acm_user)
        fr_acm_user->SEC_USER_REFRESH_RECORD(Edit_User->text());
    // Cleared so that the next opening starts with empty password fields.
    Edit_Pass->clear();
    Edit_Pass_Confirm->clear();
    accept();
}

bool Tfr_sec_pass_user::validate()
{
    if (Edit_Pass->text().isEmpty())
        return fail(QStringLiteral("Enter Password !"), Edit_Pass);
    // Runs after the empty check, so an empty password with an empty confirmation reports "Enter
    // Password !" instead of passing as a match.
    if (Edit_Pass->text() != Edit_Pass_Confirm->text())
        return fail(QStringLiteral("Password wrong confirmed !"), Edit_Pass_Confirm);
    return true;
}

QList<shell::ServerCall> Tfr_sec_pass_user::serverCalls() const
{
    // Sends the user name and the new password as two text arguments.
    return {{QStringLiteral("P_ACM_USER_PASS_SET"),
        {shell::ServerArg::text(Edit_User->text()), shell::ServerArg::text(Edit_Pass->text())}}};
}

shell::ServerCallOptions Tfr_sec_pass_user::callOptions() const
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.statusText = QStringLiteral("Changing user's password, please wait...");
    options.successText = QStringLiteral("User's password changed !");
    return options;
}

} // namespace zx::administration
