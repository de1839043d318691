#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace zx::ui {
class StatusBar;
}

namespace zx::shell {

/// "Password Change": the logged-on user changes the own password, through the client's password
/// change ("OCI") or the server's procedure ("Alter User"); the mode chosen stays for the next time.
class Tfr_sec_pass_own : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_sec_pass_own(QWidget* parent = nullptr);

    /// The radio group's items, by index.
    enum PassMode { Oci = 0, AlterUser = 1 };

    QLineEdit* const Edit_Pass;
    QLineEdit* const Edit_Pass_Confirm;
    QGroupBox* const RadioGroup_Pass_Mode;
    QRadioButton* const RadioButton_OCI;
    QRadioButton* const RadioButton_Alter_User;
    QPushButton* const Button_Change;
    QPushButton* const Button_Exit;
    zx::ui::StatusBar* const StatusBar1;

    /// The chosen mode's index; -1 when none is chosen.
    int passMode() const;

    void Button_ChangeClick();
};

/// The one own-password window, null before it is created and after it is freed.
extern QPointer<Tfr_sec_pass_own> fr_sec_pass_own;

} // namespace zx::shell
