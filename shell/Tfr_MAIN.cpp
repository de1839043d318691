#include "Tfr_MAIN.h"

#include "ConsoleIni.h"
#include "MainRibbonButtons.h"
#include "MsgDlg.h"
#include "Tfr_sec_ON_LOGIN.h"
#include "UnitDM.h"
#include "WindowRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/IniFileError.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/RibbonGroup.h"
#include "platform/ui/RibbonTab.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace zx::shell {

QPointer<Tfr_MAIN> fr_MAIN;

namespace {
const QString caption = QStringLiteral("Zantorix");
const QString zantorixTab = QStringLiteral("dxRbTab_ZANTORIX");
} // namespace

Tfr_MAIN::Tfr_MAIN(QWidget* parent)
    : QMainWindow(parent)
    , m_ribbon(new zx::ui::Ribbon(this))
    , m_statusBar(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_MAIN"));
    setWindowTitle(caption);
    setMenuWidget(m_ribbon);
    setStatusBar(m_statusBar);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    buildRibbon();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->addStretch(1);
    layout->addWidget(buildProductPanel());
    setCentralWidget(central);
    // The size it comes back to when no longer maximised.
    resize(1024, 720);
    FormCreate();
}

void Tfr_MAIN::FormCreate()
{
    // Nobody is logged on yet: only "Zantorix" and "About..." show.
    for (const QString& tab : MainRibbonButtons::roleTabs())
        m_ribbon->setTabVisible(m_ribbon->tab(tab), false);
    m_alertTrailGroup->setVisible(false);
    m_ribbon->setActiveTab(m_ribbon->tab(zantorixTab));
}

QAction* Tfr_MAIN::addCommand(const QString& name, const QString& text, int icon)
{
    auto* action = new QAction(ui::standardIcon(static_cast<QStyle::StandardPixmap>(icon)), text, this);
    action->setObjectName(name);
    m_actions.insert(name, action);
    return action;
}

void Tfr_MAIN::buildRibbon()
{
    for (const MainRibbonTab& tab : MainRibbonButtons::tabs())
        m_ribbon->addTab(tab.name, tab.caption);

    QAction* logon = addCommand(QStringLiteral("dxBarLogon"), QStringLiteral("Logon"), QStyle::SP_DialogYesButton);
    QAction* logout = addCommand(QStringLiteral("dxBarLogout"), QStringLiteral("Logout"), QStyle::SP_DialogNoButton);
    logout->setEnabled(false);
    connect(logon, &QAction::triggered, this, &Tfr_MAIN::dxBarLogonClick);
    connect(logout, &QAction::triggered, this, &Tfr_MAIN::dxBarLogoutClick);
    zx::ui::RibbonGroup* access
        = m_ribbon->tab(zantorixTab)->addGroup(QStringLiteral("dxBarSystemAccess"), QStringLiteral(" System Access "));
    access->addButton(logon);
    access->addButton(logout);
    m_ribbon->applicationMenu()->addAction(logon);
    m_ribbon->applicationMenu()->addAction(logout);
    m_ribbon->quickAccessToolBar()->addAction(logon);
    m_ribbon->quickAccessToolBar()->addAction(logout);

    QHash<QString, zx::ui::RibbonGroup*> groups;
    for (const MainRibbonButton& button : MainRibbonButtons::buttons()) {
        const QString groupKey = button.tab + QLatin1Char('/') + button.group;
        zx::ui::RibbonGroup* group = groups.value(groupKey);
        if (!group) {
            group = m_ribbon->tab(button.tab)
                        ->addGroup(QStringLiteral("dxBarGroup_") + button.group.trimmed(), button.group);
            groups.insert(groupKey, group);
        }
        if (button.tab == QLatin1String("dxRbTab_Tools") && group->buttons().isEmpty()) {
            QAction* debug
                = addCommand(QStringLiteral("dxBarDebug"), QStringLiteral("Debug"), QStyle::SP_MessageBoxWarning);
            connect(debug, &QAction::triggered, this, &Tfr_MAIN::dxBarDebugClick);
            group->addButton(debug);
        }
        const QString name
            = button.window.isEmpty() ? QStringLiteral("dxBarAlertTrail") : QStringLiteral("dxBar_") + button.window;
        QAction* action = addCommand(name, button.caption, QStyle::SP_FileDialogDetailedView);
        // Enabled once its window exists (windowsCreated).
        action->setEnabled(false);
        m_windowOfAction.insert(action, button.window);
        connect(action, &QAction::triggered, this,
            [this, window = button.window, modal = button.modal] { showWindow(window, modal); });
        group->addButton(action);
        if (button.window == QLatin1String("AboutBox"))
            m_ribbon->quickAccessToolBar()->addAction(action);
        if (button.group == QLatin1String("Alert Trail"))
            m_alertTrailGroup = group;
    }
}

QWidget* Tfr_MAIN::buildProductPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Product"));
    auto* layout = new QVBoxLayout(panel);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image_Product"));
    picture->setPixmap(QPixmap::fromImage(zx::ui::JpegImage::load(QStringLiteral(":/pictures/product.jpg"))));
    picture->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Zantorix\u2122"), panel);
    QFont bold = name->font();
    bold.setPointSize(bold.pointSize() + 8);
    bold.setBold(true);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);
    auto* target = new QLabel(QStringLiteral("for Oracle Database"), panel);
    target->setAlignment(Qt::AlignCenter);
    auto* web = new QLabel(QStringLiteral("www.zantorix.example"), panel);
    web->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(target);
    layout->addWidget(web);
    layout->addStretch(1);
    return panel;
}

void Tfr_MAIN::windowsCreated()
{
    for (auto it = m_windowOfAction.cbegin(); it != m_windowOfAction.cend(); ++it)
        it.key()->setEnabled(!it.value().isEmpty() && WindowRegistry::window(it.value()));
    // Whatever ends the connection (logout, a failed logon step), the caption says "Zantorix".
    connect(DM->Zantorix, &zx::db::Session::connectedChanged, this, [this](bool connected) {
        if (!connected)
            setWindowTitle(caption);
    });
}

QAction* Tfr_MAIN::action(const QString& name) const
{
    return m_actions.value(name);
}

bool Tfr_MAIN::showRoleTabs(const QString& role)
{
    const QStringList tabs = MainRibbonButtons::tabsOfRole(role);
    if (tabs.isEmpty())
        return false;
    for (const QString& tab : tabs)
        m_ribbon->setTabVisible(m_ribbon->tab(tab), true);
    action(QStringLiteral("dxBarLogon"))->setEnabled(false);
    action(QStringLiteral("dxBarLogout"))->setEnabled(true);
    return true;
}

void Tfr_MAIN::closeWindowsOfHiddenTabs()
{
    QStringList shownByARole;
    for (const QString& role : MainRibbonButtons::productRoles())
        shownByARole += MainRibbonButtons::tabsOfRole(role);
    QSet<QString> seen;
    for (const MainRibbonButton& button : MainRibbonButtons::buttons()) {
        if (!button.window.isEmpty() && m_ribbon->isTabVisible(m_ribbon->tab(button.tab)))
            seen.insert(button.window);
    }
    // The windows of the tabs the user does not see, open or not.
    QSet<QWidget*> hidden;
    QSet<QWidget*> kept;
    for (const MainRibbonButton& button : MainRibbonButtons::buttons()) {
        QWidget* window = button.window.isEmpty() ? nullptr : WindowRegistry::window(button.window);
        if (!window)
            continue;
        if (seen.contains(button.window))
            kept.insert(window);
        else if (shownByARole.contains(button.tab))
            hidden.insert(window);
    }
    // What was opened from those (an editor from its list, and so on) goes with them.
    for (bool grew = true; grew;) {
        grew = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!hidden.contains(window) && !kept.contains(window) && hidden.contains(zx::ui::opened_from(window))) {
                hidden.insert(window);
                grew = true;
            }
        }
    }
    for (QWidget* window : std::as_const(hidden)) {
        if (window->isVisible())
            window->close();
    }
}

void Tfr_MAIN::setLoggedOnCaption(const QString& user)
{
    setWindowTitle(caption + QStringLiteral(" - ") + user);
}

void Tfr_MAIN::showWindow(const QString& name, bool modal)
{
    QWidget* window = WindowRegistry::window(name);
    if (!window)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && modal) {
        dialog->exec();
        return;
    }
    zx::ui::show_feature_window(window, this);
}

void Tfr_MAIN::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate();
    else if (!fr_sec_ON_LOGIN || !fr_sec_ON_LOGIN->isVisible())
        m_logonDeclined = false; // the user went elsewhere: coming back asks for the logon again
}

void Tfr_MAIN::FormActivate()
{
    if (!isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    if (m_logonQueued || m_logonDeclined || !DM || DM->Zantorix->isConnected())
        return;
    // Not from inside the activation: the logon window's own loop would run within it.
    m_logonQueued = true;
    QTimer::singleShot(0, this, &Tfr_MAIN::showLogonForActivation);
}

void Tfr_MAIN::showLogonForActivation()
{
    m_logonQueued = false;
    if (!m_logonDeclined && isVisible() && DM && !DM->Zantorix->isConnected())
        showLogon();
}

void Tfr_MAIN::dxBarLogonClick()
{
    m_logonDeclined = false;
    showLogon();
}

void Tfr_MAIN::showLogon()
{
    if (m_logonRunning || !fr_sec_ON_LOGIN || fr_sec_ON_LOGIN->isVisible())
        return;
    m_logonRunning = true;
    // The logon hides itself while the expired-password window asks for a new password, which
    // ends its loop; when it shows again afterwards, its loop runs again.
    do {
        fr_sec_ON_LOGIN->exec();
    } while (fr_sec_ON_LOGIN && fr_sec_ON_LOGIN->isVisible());
    m_logonRunning = false;
    m_logonDeclined = !DM || !DM->Zantorix->isConnected();
}

void Tfr_MAIN::dxBarDebugClick()
{
    set_debug_mode(!debug_mode);
    if (debug_mode)
        msg_dlg(QStringLiteral("Debug set ! "), QStringLiteral("Warning"), mtWarning, mbYes);
    else
        msg_dlg(QStringLiteral("Debug unset ! "), QStringLiteral("Information"), mtInformation, mbYes);
}

void Tfr_MAIN::dxBarLogoutClick()
{
    // A failed write of Last_DB is reported at the end; the logout itself always completes.
    QString writeError;
    try {
        zx::ui::IniFile ini(ConsoleIni::path());
        ini.writeString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"),
            fr_sec_ON_LOGIN ? fr_sec_ON_LOGIN->ComboBox_DB->currentText() : QString());
    } catch (const zx::ui::IniFileError& error) {
        writeError = QString::fromStdString(error.what());
    }
    m_statusBar->setText(QStringLiteral("Logging out..."));
    for (const QString& tab : MainRibbonButtons::roleTabs())
        m_ribbon->setTabVisible(m_ribbon->tab(tab), false);
    action(QStringLiteral("dxBarLogon"))->setEnabled(true);
    action(QStringLiteral("dxBarLogout"))->setEnabled(false);
    for (zx::db::DataSet* dataSet : WindowRegistry::detailDataSets())
        dataSet->close();
    if (DM)
        DM->Zantorix->logOff();
    setDisconnectedState();
    if (!writeError.isEmpty())
        show_error(writeError);
}

void Tfr_MAIN::setDisconnectedState()
{
    m_statusBar->clearText();
    setWindowTitle(caption);
    m_ribbon->setActiveTab(m_ribbon->tab(zantorixTab));
}

void Tfr_MAIN::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    Q_EMIT closed();
}

void Tfr_MAIN::FormClose()
{
    dxBarLogoutClick();
}

} // namespace zx::shell
