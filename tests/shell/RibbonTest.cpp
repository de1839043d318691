#include "platform/ui/Ribbon.h"

#include "platform/ui/RibbonGroup.h"
#include "platform/ui/RibbonTab.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zx::ui;

namespace {

/// The buttons that trigger the action.
QList<QWidget*> placesOf(QAction* action, Ribbon& ribbon)
{
    QList<QWidget*> places;
    for (QToolButton* button : ribbon.findChildren<QToolButton*>()) {
        if (button->defaultAction() == action)
            places.append(button);
    }
    return places;
}

} // namespace

TEST(Ribbon, ShowsAndHidesTabsAtRunTime)
{
    Ribbon ribbon;
    RibbonTab* home = ribbon.addTab(QStringLiteral("home"), QStringLiteral("Home"));
    RibbonTab* tools = ribbon.addTab(QStringLiteral("tools"), QStringLiteral("Tools"));
    RibbonTab* about = ribbon.addTab(QStringLiteral("about"), QStringLiteral("About..."));
    ribbon.show();

    ribbon.setTabVisible(tools, false);
    EXPECT_EQ(ribbon.visibleTabCaptions(), (QStringList {"Home", "About..."}));
    EXPECT_FALSE(ribbon.isTabVisible(tools));

    // A hidden tab cannot be made active; a visible one can, and its page shows.
    ribbon.setActiveTab(about);
    ribbon.setActiveTab(tools);
    EXPECT_EQ(ribbon.activeTab(), about);
    EXPECT_TRUE(about->isVisible());

    // Hiding the active tab moves the ribbon to a visible one and shows its page.
    ribbon.setTabVisible(tools, true);
    ribbon.setActiveTab(tools);
    ribbon.setTabVisible(tools, false);
    EXPECT_NE(ribbon.activeTab(), tools);
    EXPECT_TRUE(ribbon.activeTab()->isVisible());
    EXPECT_EQ(ribbon.tab(QStringLiteral("home")), home);
}

TEST(Ribbon, TabsShownTwiceAreLaidOutAndDrawn)
{
    // Two product roles show the same tabs one after the other: each tab must still get its place.
    Ribbon ribbon;
    ribbon.addTab(QStringLiteral("home"), QStringLiteral("Home"));
    RibbonTab* policies = ribbon.addTab(QStringLiteral("policies"), QStringLiteral("Policies"));
    RibbonTab* audit = ribbon.addTab(QStringLiteral("audit"), QStringLiteral("Audit"));
    ribbon.addTab(QStringLiteral("about"), QStringLiteral("About..."));
    ribbon.setTabVisible(policies, false);
    ribbon.setTabVisible(audit, false);
    ribbon.resize(600, 150);
    ribbon.show();
    for (int role = 0; role < 2; ++role) {
        ribbon.setTabVisible(policies, true);
        ribbon.setTabVisible(audit, true);
    }
    auto* bar = ribbon.findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ribbon.grab(); // paints, which lays the tabs out
    for (int i = 1; i < bar->count(); ++i)
        EXPECT_GT(bar->tabRect(i).left(), bar->tabRect(i - 1).left()) << "tab " << i << " not laid out";
}

TEST(Ribbon, OneActionPerCommandEnablesEverywhereTogether)
{
    Ribbon ribbon;
    RibbonGroup* group = ribbon.addTab(QStringLiteral("home"), QStringLiteral("Home"))
                             ->addGroup(QStringLiteral("access"), QStringLiteral("Users && Roles"));
    auto* logon = new QAction(QStringLiteral("Logon"), &ribbon);
    group->addButton(logon);
    ribbon.applicationMenu()->addAction(logon);
    ribbon.quickAccessToolBar()->addAction(logon);
    ribbon.show();

    const QList<QWidget*> buttons = placesOf(logon, ribbon);
    ASSERT_EQ(buttons.size(), 2); // the group's large button and the quick-access button
    EXPECT_TRUE(ribbon.applicationMenu()->actions().contains(logon));
    logon->setEnabled(false);
    for (QWidget* button : buttons)
        EXPECT_FALSE(button->isEnabled());
    logon->setEnabled(true);
    for (QWidget* button : buttons)
        EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(group->caption(), QStringLiteral("Users && Roles"));
}
