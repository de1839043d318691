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
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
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
