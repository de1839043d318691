#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;

namespace zx::ui {
class Ribbon;
class RibbonGroup;
class StatusBar;
} // namespace zx::ui

namespace zx::shell {

/// The console's main window: the ribbon whose tabs follow the logged-on user's product roles, the
/// logon forced while the session is not connected, the debug switch and the logout.
class Tfr_MAIN : public QMainWindow
{
    Q_OBJECT

public:
    explicit Tfr_MAIN(QWidget* parent = nullptr);

    /// Called once every window and DM exist: enables the buttons whose windows exist and lets the
    /// caption follow the session.
    void windowsCreated();

    zx::ui::Ribbon* ribbon() const { return m_ribbon; }
    zx::ui::StatusBar* statusBar1() const { return m_statusBar; }
    /// The command of a ribbon button by object name ("dxBarLogon", "dxBar_fr_acm_user").
    QAction* action(const QString& name) const;

    /// Makes the tabs of a product role visible and switches Logon off and Logout on; returns
    /// false (and changes nothing) for a role that is no product role.
    bool showRoleTabs(const QString& role);
    /// "Zantorix - USER".
    void setLoggedOnCaption(const QString& user);
    /// After a logon: closes the feature windows left open whose ribbon tab the user now logged on
    /// does not see, so a new user inherits no window (nor its search) of the last one. The Alerts
    /// tab, which no role shows, closes nothing.
    void closeWindowsOfHiddenTabs();

    void dxBarLogonClick();
    void dxBarLogoutClick();
    void dxBarDebugClick();

Q_SIGNALS:
    /// The window was closed: the console ends.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRibbon();
    QWidget* buildProductPanel();
    QAction* addCommand(const QString& name, const QString& caption, int icon);
    void showWindow(const QString& name, bool modal);
    /// Hides the role tabs and the "Alert Trail" group: nobody is logged on yet.
    void FormCreate();
    void FormActivate();
    /// Logs out, whether or not anybody is logged on.
    void FormClose();
    /// Shows the logon window for an activation, once that activation has been handled.
    void showLogonForActivation();
    /// Runs the logon window modally unless it is showing already.
    void showLogon();
    void setDisconnectedState();

    zx::ui::Ribbon* m_ribbon;
    zx::ui::StatusBar* m_statusBar;
    zx::ui::RibbonGroup* m_alertTrailGroup = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QAction*, QString> m_windowOfAction;
    bool m_logonQueued = false;
    /// The logon window's loop is running (its window may be hidden meanwhile).
    bool m_logonRunning = false;
    /// Set when the logon window was closed without a logon: the activation that its closing
    /// causes must not show it again at once, or the user could never leave it.
    bool m_logonDeclined = false;
};

/// The one main window, nullptr before it is created.
extern QPointer<Tfr_MAIN> fr_MAIN;

} // namespace zx::shell
