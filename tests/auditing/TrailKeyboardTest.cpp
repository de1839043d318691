// The trail window by keyboard and across logons: Tab stops only where the focus shows, a Reset
// leaves the focus on its button, and the issue mark filter is kept whole or cleared whole by a
// new logon.
#include "TrailWindowFixture.h"
#include "auditing/TrailTimeWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zx::auditing;
using zx::test::is_stop_of;
using zx::test::tab_stops;
using zx::ui::MessageBox;

namespace {

class TrailKeyboard : public zx::test::TrailWindowFixture
{
protected:
    void SetUp() override
    {
        TrailWindowFixture::SetUp();
        window().show();
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    /// Logs off as the logout does (the detail data sets first) and on again, with the window
    /// shown again afterwards, as a user finds it.
    void newLogon()
    {
        window().hide();
        for (zx::db::DataSet* dataSet : zx::shell::WindowRegistry::detailDataSets())
            dataSet->close();
        zx::shell::DM->Zantorix->logOff();
        logOn(trail->descriptor());
        window().show();
        QApplication::setActiveWindow(&window());
    }

    QList<zx::ui::DBLookupComboBox*> issueLevels() { return window().filter("Panel_16_Issue_Mark")->lookups(); }

    QStringList issueShown()
    {
        QStringList shown;
        for (zx::ui::DBLookupComboBox* level : issueLevels())
            shown.append(level->displayText());
        return shown;
    }
};

} // namespace

// While a preset range is chosen the greyed From and To boxes are no Tab stops; a custom range
// makes the four of them stops after Search, and a preset again takes them out.
TEST_F(TrailKeyboard, TheGreyedFromAndToAreTabStopsOnlyForACustomRange)
{
    TrailTimeWindow* range = window().Panel_Audit_Date;
    const QList<QWidget*> fromTo {
        range->JvDatePickerEdit_FR, range->cxTimeEdit_FR, range->JvDatePickerEdit_TO, range->cxTimeEdit_TO};
    const auto stopsOfRange = [&] {
        QList<QWidget*> found;
        for (QWidget* stop : tab_stops(range->ComboBox_Date_Range)) {
            for (QWidget* box : fromTo) {
                if (is_stop_of(stop, box))
                    found.append(box);
            }
        }
        return found;
    };
    EXPECT_TRUE(stopsOfRange().isEmpty());
    range->ComboBox_Date_Range->setCurrentText("Custom Range");
    EXPECT_EQ(stopsOfRange(), fromTo);
    range->ComboBox_Date_Range->setCurrentText("Last Hour");
    EXPECT_TRUE(stopsOfRange().isEmpty());
}

// Reset -> Yes puts its filters back to "---" and leaves the focus on the Reset pressed.
TEST_F(TrailKeyboard, ResetLeavesTheFocusOnReset)
{
    window().CheckBox_Search_Adv->click();
    const struct
    {
        QPushButton* reset;
        QStringList panels;
    } resets[] = {{window().Button_RST, {"Panel_01_Username", "Panel_16_Issue_Mark"}},
        {window().Button_Reset_Adv, {"Panel_101_IP_Address", "Panel_207_Fga_Name"}}};
    for (const auto& [reset, panels] : resets) {
        for (const QString& panel : panels)
            setFilter(panel, "=", "X");
        QTest::qWait(20);
        reset->setFocus(Qt::TabFocusReason);
        answer({MessageBox::Yes});
        QTest::keyClick(reset, Qt::Key_Space);
        QTest::qWait(20);
        EXPECT_EQ(QApplication::focusWidget(), reset) << reset->objectName().toStdString();
        for (const QString& panel : panels)
            EXPECT_EQ(window().filter(panel)->operatorCaption(), "---") << panel.toStdString();
    }
    EXPECT_EQ(takeBoxes(),
        QStringList(
            {"Confirm: Reset all search options selected ?", "Confirm: Reset all advanced search options selected ?"}));
}

// The issue mark's class, group and issue come back whole after new logons, each list read for the
// level above, and the search filters by what they show; the lists are read with the window's
// activation, so the class need not be the first nor the group the first of its class.
TEST_F(TrailKeyboard, TheIssueMarkIsKeptWholeAcrossNewLogons)
{
    setFilter("Panel_16_Issue_Mark", "=");
    const QList<zx::ui::DBLookupComboBox*> levels = issueLevels();
    levels[0]->setKeyValue(1); // "Security Incident", the last class by name
    levels[1]->setKeyValue(1); // "Unauthorized Access", the second group of its class
    levels[2]->setKeyValue(1); // "Repeated Failed Logons", the second issue of its group
    const QStringList picked {"Security Incident", "Unauthorized Access", "Repeated Failed Logons"};
    ASSERT_EQ(issueShown(), picked);
    for (int logon = 1; logon <= 3; ++logon) {
        newLogon();
        EXPECT_EQ(window().filter("Panel_16_Issue_Mark")->operatorCaption(), "=") << logon;
        EXPECT_EQ(issueShown(), picked) << logon;
    }
    search("Last Week", "Count");
    EXPECT_EQ(window().Label_Count_Rec->text(), QString::number(trail->count("where issue_id = 1")) + " records !");
}

// A group that no longer belongs to the class picked clears the three levels: the search asks for
// the issue instead of filtering by one the lookups do not show.
TEST_F(TrailKeyboard, AnIssueMarkThatNoLongerStandsIsClearedWhole)
{
    setFilter("Panel_16_Issue_Mark", "=");
    const QList<zx::ui::DBLookupComboBox*> levels = issueLevels();
    levels[0]->setKeyValue(1);
    levels[1]->setKeyValue(1);
    levels[2]->setKeyValue(1);
    window().hide();
    zx::shell::DM->Zantorix->logOff();
    trail->raw().exec("UPDATE its_group SET class_id = 2 WHERE group_id = 1");
    logOn(trail->descriptor());
    window().show();
    for (zx::ui::DBLookupComboBox* level : levels)
        EXPECT_TRUE(level->requestedKey().isNull()) << level->objectName().toStdString();
    EXPECT_EQ(issueShown(), QStringList({"", "", ""}));
    answer({MessageBox::Yes});
    search("Last Week", "Count");
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Complete Issue Name !"});
}

// The marking dialog's class, group and issue come back whole after a new logon as well.
TEST_F(TrailKeyboard, TheMarkingDialogKeepsItsIssueWholeAcrossANewLogon)
{
    search("Last Week", "Records");
    whileMarking([&] { pickIssue(1, 1, 1); });
    newLogon();
    search("Last Week", "Records");
    QStringList shown;
    whileMarking([&] {
        for (zx::ui::DBLookupComboBox* level :
            {markDialog().DBLookupComboBox1, markDialog().DBLookupComboBox2, markDialog().DBLookupComboBox3})
            shown.append(level->displayText());
    });
    EXPECT_EQ(shown, QStringList({"Security Incident", "Unauthorized Access", "Repeated Failed Logons"}));
}

// After "Export...", the last stop, Tab goes round to the first operator button: no stop on the way
// (the scroll box of the basic filters) holds the focus without showing it; Shift+Tab comes back.
TEST_F(TrailKeyboard, TabGoesFromExportToTheFirstFilterWithoutAnUnseenStop)
{
    QWidget* first = window().filter("Panel_01_Username")->operatorButton();
    window().Button_Export->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window().Button_Export, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window().Button_Export);
    for (QWidget* stop : tab_stops(first)) {
        ASSERT_TRUE(stop);
        EXPECT_TRUE(zx::test::shows_focus(stop))
            << stop->objectName().toStdString() << " (" << stop->metaObject()->className() << ") shows no focus";
    }
}

// An operator chosen from a filter's popup, by keys (Space, Down, Return) or with the mouse, leaves
// the focus in its panel and shown: on its first value input when the operator wants a value (the
// issue mark's class lookup, not the level names over it), else on its button; Tab goes on inside
// the panel.
TEST_F(TrailKeyboard, AChosenOperatorLeavesTheFocusShownInItsPanel)
{
    const auto panel = [this](const char* name) { return window().filter(QLatin1String(name)); };
    TrailFilterPanel* issue = panel("Panel_16_Issue_Mark");
    TrailFilterPanel* user = panel("Panel_01_Username");
    TrailFilterPanel* type = panel("Panel_02_Policy_Type");
    const struct
    {
        const char* panel;
        const char* caption;
        QWidget* focus;
        QWidget* afterTab;
    } cases[] = {
        {"Panel_16_Issue_Mark", "=", issue->lookups()[0], issue->lookups()[1]},
        {"Panel_16_Issue_Mark", "---", issue->operatorButton(), nullptr},
        {"Panel_02_Policy_Type", "<>", type->lookups()[0], nullptr},
        {"Panel_01_Username", "Like", user->edit(), nullptr},
        {"Panel_01_Username", "Null", user->operatorButton(), type->operatorButton()},
    };
    for (const bool byMouse : {false, true}) {
        for (const auto& each : cases) {
            const std::string name = std::string(each.panel) + " " + each.caption + (byMouse ? " mouse" : " keys");
            TrailFilterPanel* filter = window().filter(each.panel);
            QToolButton* button = filter->operatorButton();
            QMenu* menu = filter->operatorMenu();
            setFilter(each.panel, each.caption == std::string("---") ? "=" : "---");
            QTest::qWait(10);
            QApplication::setActiveWindow(&window());
            window().setAttribute(Qt::WA_KeyboardFocusChange, false);
            bool picked = false;
            QTimer::singleShot(0, [&] {
                if (QApplication::activePopupWidget() != menu)
                    return;
                QAction* wanted = nullptr;
                for (QAction* item : menu->actions()) {
                    if (item->text() == QLatin1String(each.caption))
                        wanted = item;
                }
                if (!wanted) {
                    menu->close();
                    return;
                }
                if (byMouse) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
                } else {
                    for (qsizetype step = 0; step <= menu->actions().size() && menu->activeAction() != wanted; ++step)
                        QTest::keyClick(menu, Qt::Key_Down);
                    QTest::keyClick(menu, Qt::Key_Return);
                }
                picked = true;
            });
            if (byMouse) {
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // The key's release goes to the menu it opened, which keeps the keyboard.
                button->setFocus(Qt::TabFocusReason);
                QTest::keyPress(button, Qt::Key_Space);
            }
            QTest::qWait(20);
            ASSERT_TRUE(picked) << name;
            EXPECT_EQ(filter->operatorCaption(), QLatin1String(each.caption)) << name;
            // The window has the keyboard again once the menu is gone.
            QApplication::setActiveWindow(&window());
            QWidget* focus = window().focusWidget();
            EXPECT_TRUE(is_stop_of(focus, each.focus))
                << name << ": focus in " << (focus ? focus->objectName().toStdString() : "nothing");
            EXPECT_TRUE(window().testAttribute(Qt::WA_KeyboardFocusChange)) << name << ": the focus is not shown";
            if (each.afterTab && focus) {
                QTest::keyClick(focus, Qt::Key_Tab);
                EXPECT_TRUE(is_stop_of(QApplication::focusWidget(), each.afterTab)) << name << ": Tab";
            }
        }
    }
}
