#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zx::ui {
class StatusBar;
}

namespace zx::shell {

/// The logon window: picks a database of the console INI file, logs the session on (with the
/// expired-password change), runs the current-schema call and checks the user's product roles,
/// which decide the main window's tabs.
class Tfr_sec_ON_LOGIN : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_sec_ON_LOGIN(QWidget* parent = nullptr);

    QLineEdit* const Edit_User;
    QLineEdit* const Edit_Pass;
    QComboBox* const ComboBox_DB;
    QPushButton* const Button_Logon;
    QPushButton* const Button_Exit;
    zx::ui::StatusBar* const StatusBar1;

    void Button_LogonClick();

    /// The Oracle Net connect descriptor of an INI entry: by SID when it is not empty, else by
    /// service name.
    static QString connectDescriptor(
        const QString& host, const QString& port, const QString& sid, const QString& serviceName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void StatusBar1DblClick();
    void showError(const QString& text);
    /// Puts a text in the status bar, the window widened (within the screen) to show it whole.
    void showStatus(const QString& text);
    /// Reads the connect descriptor of the chosen database from the INI file; an empty text after
    /// a missing key has been reported.
    QString readDescriptor(const QString& database);
    /// The expired-password path; true when the session is connected afterwards.
    bool changeExpiredPassword();
    /// Runs the current-schema call and the role check; false after logging off again.
    bool checkSchemaAndRoles();
};

/// The one logon window, nullptr before it is created.
extern QPointer<Tfr_sec_ON_LOGIN> fr_sec_ON_LOGIN;

} // namespace zx::shell
