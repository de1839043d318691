#pragma once

#include <QWidget>

class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace zx::ui {

class RibbonTab;

/// The main window's ribbon: an application button with its menu and a quick-access toolbar above
/// a row of tabs, each tab a page of button groups. Tabs are shown and hidden at run time. Every
/// command is one QAction, placed in as many spots as needed, so its state is the same everywhere.
class Ribbon : public QWidget
{
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    /// The menu of the application button.
    QMenu* applicationMenu() const { return m_applicationMenu; }
    QToolButton* applicationButton() const { return m_applicationButton; }
    QToolBar* quickAccessToolBar() const { return m_quickAccess; }

    RibbonTab* addTab(const QString& objectName, const QString& caption);
    QList<RibbonTab*> tabs() const { return m_tabs; }
    /// nullptr when no tab has that object name.
    RibbonTab* tab(const QString& objectName) const;

    void setTabVisible(RibbonTab* tab, bool visible);
    bool isTabVisible(RibbonTab* tab) const;
    /// Captions of the visible tabs, in their order.
    QStringList visibleTabCaptions() const;

    RibbonTab* activeTab() const;
    /// Shows the tab's page; a hidden tab is not made active.
    void setActiveTab(RibbonTab* tab);

private:
    void showPage(int index);

    QToolButton* m_applicationButton;
    QMenu* m_applicationMenu;
    QToolBar* m_quickAccess;
    QTabBar* m_tabBar;
    QStackedWidget* m_pages;
    QList<RibbonTab*> m_tabs;
};

} // namespace zx::ui
