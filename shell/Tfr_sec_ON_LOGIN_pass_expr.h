#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace zx::ui {
class StatusBar;
}

namespace zx::shell {

/// The expired-password window: the logon met ORA-28001, so the user sets a new password, with
/// which the session logs on.
class Tfr_sec_ON_LOGIN_pass_expr : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_sec_ON_LOGIN_pass_expr(QWidget* parent = nullptr);

    QLineEdit* const Edit_Pass;
    QLineEdit* const Edit_Pass_Confirm;
    QPushButton* const Button_Change;
    QPushButton* const Button_Exit;
    zx::ui::StatusBar* const StatusBar1;

    void Button_ChangeClick();
};

/// The one expired-password window, nullptr before it is created.
extern QPointer<Tfr_sec_ON_LOGIN_pass_expr> fr_sec_ON_LOGIN_pass_expr;

} // namespace zx::shell
