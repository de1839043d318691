#pragma once

#include "AdminWindowTypes.h"
#include "shell/RecordDialog.h"

#include <QPointer>

namespace zx::administration {

/// Sets a new password for another user (the user editor's Password button).
class Tfr_sec_pass_user : public shell::RecordDialog
{
    Q_OBJECT

public:
    explicit Tfr_sec_pass_user(QWidget* parent = nullptr);

    QLineEdit* const Edit_User;
    QLineEdit* const Edit_Pass;
    QLineEdit* const Edit_Pass_Confirm;
    QPushButton* const Button_Change;
    QPushButton* const Button_Exit;
    zx::ui::StatusBar* const StatusBar1;

    void Button_ChangeClick();

protected:
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;
};

/// The one other-user password dialog; null before it is created and after it is freed.
extern QPointer<Tfr_sec_pass_user> fr_sec_pass_user;

} // namespace zx::administration
