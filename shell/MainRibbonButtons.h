#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zx::shell {

/// One tab of the main window's ribbon: its component name and caption.
struct MainRibbonTab
{
    QString name;
    QString caption;
};

/// One feature button of the main window's ribbon: where it stands and the window it shows.
struct MainRibbonButton
{
    QString tab; ///< the tab's component name
    QString group; ///< the group's caption (toolbar caption)
    QString caption;
    QString window; ///< the window's instance name; empty for a button that opens nothing
    bool modal = false;
};

/// The layout of the main window's ribbon and which tabs each product role makes visible.
class MainRibbonButtons
{
public:
    static const QList<MainRibbonTab>& tabs();
    /// The tabs hidden while nobody is logged on.
    static const QStringList& roleTabs();
    static const QList<MainRibbonButton>& buttons();
    /// The product roles in the order the logon looks them up.
    static const QStringList& productRoles();
    /// The tab component names a product role makes visible; empty for any other role.
    static QStringList tabsOfRole(const QString& role);
};

} // namespace zx::shell
