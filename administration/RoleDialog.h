#pragma once

#include "shell/RecordDialog.h"

#include <QPointer>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zx::ui {
class StatusBar;
}

namespace zx::administration {

/// The one design of the role add dialog and the role editor: the role name, its authentication
/// ("Not Identified", "Identified by Password", "Identified Externally") and the password that the
/// password mode needs.
class RoleDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    RoleDialog(Mode mode, QWidget* parent);

    QLineEdit* const Edit1;
    QRadioButton* const RadioButton_Not_Identified;
    QRadioButton* const RadioButton_Password;
    QRadioButton* const RadioButton_Externally;
    QLineEdit* const Edit2;
    QPushButton* const Button_Save;
    ui::StatusBar* const StatusBar1;

    /// The mode the radio buttons give: 0, 1 or 2; -1 when none is checked.
    int mode() const;
    /// Checks the radio button of a role's PASSWORD_REQUIRED (NO, YES, EXTERNAL); any other value
    /// checks none, so that Save refuses until one is chosen.
    void showAuthentication(const QString& passwordRequired);

protected:
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    void modeClicked();

    QButtonGroup* m_modes;
};

/// The Role editor: acts on the role it was opened for.
class Tfr_acm_role_upd : public RoleDialog
{
    Q_OBJECT

public:
    explicit Tfr_acm_role_upd(QWidget* parent = nullptr);
    /// Takes the role and its authentication from the list's current row and shows the editor modally.
    void openRole(const QString& role, const QString& passwordRequired);
};

extern QPointer<RoleDialog> fr_acm_role_add;
extern QPointer<Tfr_acm_role_upd> fr_acm_role_upd;

} // namespace zx::administration
