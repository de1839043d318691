// The trail monitor on a trail of known rows: the range's WHERE clause and what it selects, the row
// cap, the chart's buckets, categories, counts and pages, and the refresh timer.
#include "MonitorFixture.h"
#include "auditing/MonitorChart.h"
#include "auditing/MonitorRange.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "shell/UnitDM.h"
#include "tests/support/TabWalk.h"
#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <map>
#include <numeric>

using namespace zx::auditing;
using zx::db::ServerError;
using zx::test::MonitorRow;
using zx::ui::MessageBox;

namespace {

struct RangeCase
{
    const char* item;
    const char* where;
    int seconds;
};

const RangeCase rangeCases[] = {
    {"Last 5 Min", "where timestamp_sts > (SYSTIMESTAMP - 5 * 1/(24*60))", 300},
    {"Last 10 Min", "where timestamp_sts > (SYSTIMESTAMP - 10 * 1/(24*60))", 600},
    {"Last 20 Min", "where timestamp_sts > (SYSTIMESTAMP - 20 * 1/(24*60))", 1200},
    {"Last 30 Min", "where timestamp_sts > (SYSTIMESTAMP - 30 * 1/(24*60))", 1800},
    {"Last Hour", "where timestamp_sts > (SYSTIMESTAMP - 1 * 1/24)", 3600},
    {"Last 2 Hours", "where timestamp_sts > (SYSTIMESTAMP - 2 * 1/24)", 7200},
    {"Last 3 Hours", "where timestamp_sts > (SYSTIMESTAMP - 3 * 1/24)", 10800},
};

QStringList fieldTexts(const zx::db::DataSet& rows, const char* field)
{
    QStringList texts;
    for (int row = 0; row < rows.recordCount(); ++row)
        texts.append(rows.value(row, QString::fromLatin1(field)).toString());
    return texts;
}

} // namespace

TEST(MonitorRange, ItemsAndTheirWhereClauses)
{
    QStringList items;
    for (const RangeCase& c : rangeCases) {
        items.append(c.item);
        EXPECT_EQ(MonitorRange::where(c.item), std::optional<QString>(c.where)) << c.item;
    }
    EXPECT_EQ(MonitorRange::items(), items);
    for (const char* refused : {"Last 12 Hours", "Custom Range", "", "last 5 min"})
        EXPECT_FALSE(MonitorRange::where(refused).has_value()) << refused;
}

TEST(MonitorRange, SearchSqlKeepsTheNewestRowsOfTheWindow)
{
    EXPECT_EQ(Tfr_sys_trail_monitor::searchSql(*MonitorRange::where("Last 5 Min"), "'MI'", 1000),
        " select * from ( select a.timestamp_sts, Trunc(a.TIMESTAMP_STS, 'MI') as AUDIT_CHART_DATE, "
        "a.policy_type_code, NVL(a.username, '<*>') as username, NVL(a.action_name, '<*>') as action_name, "
        "NVL(a.object_owner, '<*>') as object_owner, NVL(a.object_name, '<*>') as object_name, "
        "NVL(a.userhost, '<*>') as userhost, a.returncode from v_sys_unf_trail a "
        "where timestamp_sts > (SYSTIMESTAMP - 5 * 1/(24*60)) order by a.timestamp_sts desc ) where rownum <= 1000");
}

class Monitor : public zx::test::MonitorFixture
{
};

TEST_F(Monitor, OpensEmptyWithItsDefaults)
{
    EXPECT_EQ(window().windowTitle(), "Unified Trail Monitoring");
    EXPECT_FALSE(window().v_sys_unf_trail->isActive());
    EXPECT_EQ(window().ComboBox_Date_Range->currentText(), "Last 5 Min");
    EXPECT_EQ(window().cxSpinEdit_Max_Rows->value(), 1000);
    EXPECT_EQ(window().cxSpinEdit_Max_Rows->minimum(), 100);
    EXPECT_EQ(window().cxSpinEdit_Max_Rows->singleStep(), 100);
    EXPECT_EQ(window().cxSpinEdit_Interval->value(), 10);
    EXPECT_EQ(window().cxSpinEdit_Interval->minimum(), 1);
    EXPECT_TRUE(window().RadioButton_Min->isChecked());
    EXPECT_FALSE(window().CheckBox_Auto_Refresh->isChecked());
    EXPECT_FALSE(window().Timer_Interval->isActive());
    EXPECT_EQ(window().Timer_Interval->interval(), 10000);
    EXPECT_EQ(window().cxGrid_ALL->tabText(0), "Chart");
    EXPECT_EQ(window().cxGrid_ALL->tabText(1), "Records");
}

TEST_F(Monitor, EachRangeSelectsTheRowsAfterItsStart)
{
    // Rows one second inside and exactly at each range's start: the start itself is outside.
    std::vector<MonitorRow> rows;
    for (const RangeCase& c : rangeCases) {
        rows.push_back({c.seconds - 1});
        rows.push_back({c.seconds});
    }
    writeRows(rows);
    for (const RangeCase& c : rangeCases) {
        search(c.item);
        const auto expected
            = std::count_if(rows.begin(), rows.end(), [&c](const MonitorRow& r) { return r.secondsAgo < c.seconds; });
        EXPECT_EQ(window().v_sys_unf_trail->recordCount(), expected) << c.item;
        EXPECT_TRUE(window().v_sys_unf_trail->sqlText().contains(c.where)) << c.item;
    }
    EXPECT_EQ(window().StatusBar1->currentMessage(), "");
}

TEST_F(Monitor, TheCapLeavesTheOldestRowsOut)
{
    std::vector<MonitorRow> rows;
    for (int second = 1; second <= 150; ++second)
        rows.push_back({second});
    writeRows(rows);
    window().cxSpinEdit_Max_Rows->setValue(100);
    search("Last 5 Min");
    const zx::db::DataSet& got = *window().v_sys_unf_trail;
    ASSERT_EQ(got.recordCount(), 100);
    EXPECT_EQ(got.value(0, "TIMESTAMP_STS").toDateTime(), now().addSecs(-1));
    EXPECT_EQ(got.value(99, "TIMESTAMP_STS").toDateTime(), now().addSecs(-100));
}

TEST_F(Monitor, MinuteAndHourBucketsCarryTheirTime)
{
    // 14:30:00 is the server's now.
    writeRows({{20}, {50}, {130}, {240}, {3000}, {4000}, {8000}});
    search("Last 5 Min");
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    // Buckets of one day show their time, the day standing under the axis; the tooltip tells all.
    EXPECT_EQ(chart.shownLabels(), QStringList({"14:26", "14:27", "14:29"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({1, 1, 2}));
    EXPECT_EQ(chart.barTip(2), "05-03-2026 14:29\nTrail No.: 2\nClick: by Action Name");

    search("Last 3 Hours", "Hour");
    EXPECT_EQ(chart.shownLabels(), QStringList({"12:00", "13:00", "14:00"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({1, 2, 4}));
    EXPECT_TRUE(window().v_sys_unf_trail->sqlText().contains("Trunc(a.TIMESTAMP_STS, 'HH24')"));

    // Minutes chosen for a search that is refused: the hour buckets keep their labels.
    window().RadioButton_Min->setChecked(true);
    window().ComboBox_Date_Range->setEditable(true);
    window().ComboBox_Date_Range->setEditText("Last Year");
    answer({MessageBox::Yes});
    window().Button_Search->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Unknown Date Range option Last Year !"}));
    EXPECT_EQ(chart.shownLabels(), QStringList({"12:00", "13:00", "14:00"}));
}

TEST_F(Monitor, BucketsOfSeveralDaysShowTheirDay)
{
    // Rows of the day before and of today: each label keeps its day and month.
    writeRows({{60}, {86400}});
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    window().v_sys_unf_trail->setSql({Tfr_sys_trail_monitor::searchSql("", "'MI'", 1000)});
    window().v_sys_unf_trail->open();
    EXPECT_EQ(chart.shownLabels(), QStringList({"04-03 14:30", "05-03 14:29"}));
}

TEST_F(Monitor, DataGroupsAreArrangedAndABarOpensTheNextGroup)
{
    writeRows({
        {10, "ALICE", "SELECT"},
        {20, "BOB", "UPDATE"},
        {30, "ALICE", "UPDATE"},
        {100, "ALICE", "SELECT"},
    });
    search("Last 5 Min");
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    EXPECT_EQ(chart.activeGroups(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    // Username put first, Action Name next.
    chart.ComboBox_Category->setCurrentText("Action Name");
    chart.ComboBox_Category->setCurrentText("Username");
    EXPECT_EQ(chart.activeGroups().mid(0, 3), QList<int>({3, 1, 0}));
    EXPECT_EQ(chart.shownLabels(), QStringList({"ALICE", "BOB"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({3, 1}));
    // ALICE's rows by action, then those of her updates by minute.
    ASSERT_TRUE(chart.drillDown(0));
    EXPECT_EQ(chart.currentCategory(), 1);
    EXPECT_EQ(chart.shownLabels(), QStringList({"SELECT", "UPDATE"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({2, 1}));
    EXPECT_EQ(chart.Label_Path->text(), "Username: ALICE  >  Action Name");
    ASSERT_TRUE(chart.drillDown(0));
    EXPECT_EQ(chart.shownLabels(), QStringList({"14:28", "14:29"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({1, 1}));
    // A refresh keeps the level; Up goes back.
    search("Last 5 Min");
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({1, 1}));
    chart.Button_Level_Up->click();
    chart.Button_Level_Up->click();
    EXPECT_EQ(chart.shownLabels(), QStringList({"ALICE", "BOB"}));
    EXPECT_FALSE(chart.Button_Level_Up->isEnabled());

    // An unticked group is skipped; the last ticked one opens nothing.
    for (int row = 2; row < chart.List_Data_Groups->count(); ++row)
        chart.List_Data_Groups->item(row)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(chart.activeGroups(), QList<int>({3, 1}));
    ASSERT_TRUE(chart.drillDown(1));
    EXPECT_EQ(chart.shownLabels(), QStringList({"UPDATE"}));
    EXPECT_FALSE(chart.drillDown(0));
}

TEST_F(Monitor, ChartCountsEachCategoryAsTheRowsHoldIt)
{
    writeRows({
        {10, "ALICE", "SELECT", "HR", "EMPLOYEES", "ws1", 0},
        {20, "BOB", "UPDATE", "HR", "SALARIES", "ws2", 1031},
        {30, "", "SELECT", "", "", "", 0},
        {40, "ALICE", "DELETE", "SALES", "ORDERS", "ws1", 942},
        {50, "", "LOGON", "", "", "ws3", 1017},
    });
    search("Last 5 Min");
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    const zx::db::DataSet& rows = *window().v_sys_unf_trail;
    EXPECT_EQ(chart.ComboBox_Category->count(), 8);
    for (int category = 1; category < chart.ComboBox_Category->count(); ++category) {
        chart.ComboBox_Category->setCurrentIndex(category);
        const char* field = MonitorChartGroups::categories()[size_t(category)].field;
        std::map<QString, qint64> expected;
        for (const QString& text : fieldTexts(rows, field))
            ++expected[text];
        std::map<QString, qint64> shown;
        for (const MonitorChartBar& bar : chart.bars())
            shown[bar.label] = bar.count;
        EXPECT_EQ(shown, expected) << field;
    }
    chart.ComboBox_Category->setCurrentText("Username");
    EXPECT_EQ(chart.shownLabels(), QStringList({"<*>", "ALICE", "BOB"}));
    EXPECT_EQ(chart.shownCounts(), QList<qreal>({2, 2, 1}));
    chart.ComboBox_Category->setCurrentText("Return Code");
    EXPECT_EQ(chart.shownLabels(), QStringList({"0", "942", "1017", "1031"}));
}

TEST_F(Monitor, ChartShowsTwelveCategoriesAPage)
{
    static const char* const users[] = {"U01", "U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09", "U10", "U11",
        "U12", "U13", "U14", "U15", "U16", "U17", "U18", "U19", "U20", "U21", "U22", "U23", "U24", "U25", "U26"};
    std::vector<MonitorRow> rows;
    int second = 1;
    for (const char* user : users)
        rows.push_back({second++, user});
    writeRows(rows);
    search("Last 5 Min");
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    chart.ComboBox_Category->setCurrentText("Username");
    EXPECT_EQ(chart.pageCount(), 3);
    EXPECT_EQ(chart.shownLabels().size(), 12);
    EXPECT_EQ(chart.shownLabels().front(), "U01");
    EXPECT_FALSE(chart.Button_Page_Prev->isEnabled());
    chart.Button_Page_Next->click();
    chart.Button_Page_Next->click();
    EXPECT_EQ(chart.shownLabels(), QStringList({"U25", "U26"}));
    EXPECT_EQ(chart.Label_Page->text(), "3 / 3");
    EXPECT_FALSE(chart.Button_Page_Next->isEnabled());
    // A refresh keeps the page shown; another category starts on the first.
    search("Last 5 Min");
    EXPECT_EQ(chart.page(), 2);
    EXPECT_EQ(chart.shownLabels(), QStringList({"U25", "U26"}));
    chart.ComboBox_Category->setCurrentText("Owner");
    EXPECT_EQ(chart.page(), 0);
}

// The chart is drawn when the monitor first shows: what was counted while it was hidden is on it,
// on axes that fit the counts, and later searches draw on the same chart.
TEST_F(Monitor, TheChartShowsWhatWasCountedBeforeItShowed)
{
    writeRows({{20}, {50}, {130}, {240}});
    search("Last 5 Min");
    MonitorChart& chart = *window().cxGrid_ALL_DBChartView1;
    window().show();
    QChart* drawn = chart.ChartView->chart();
    ASSERT_EQ(drawn->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(drawn->series().front());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 1);
    const auto counts = [bars] {
        QList<qreal> values;
        for (int bar = 0; bar < bars->barSets().front()->count(); ++bar)
            values.append(bars->barSets().front()->at(bar));
        return values;
    };
    EXPECT_EQ(counts(), QList<qreal>({1, 1, 2}));
    auto* categories = qobject_cast<QBarCategoryAxis*>(drawn->axes(Qt::Horizontal).value(0));
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categories(), QStringList({"14:26", "14:27", "14:29"}));
    auto* values = qobject_cast<QValueAxis*>(drawn->axes(Qt::Vertical).value(0));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->min(), 0);
    EXPECT_GE(values->max(), 2);

    writeRows({{10}, {20}, {50}, {130}, {240}});
    search("Last 5 Min");
    EXPECT_EQ(chart.ChartView->chart(), drawn);
    EXPECT_EQ(counts(), QList<qreal>({1, 1, 3}));
}

TEST_F(Monitor, PageKeysStepTheRowCapByAHundred)
{
    window().show();
    window().cxSpinEdit_Max_Rows->setFocus();
    QTest::keyClick(window().cxSpinEdit_Max_Rows, Qt::Key_PageUp);
    EXPECT_EQ(window().cxSpinEdit_Max_Rows->value(), 1100);
    QTest::keyClick(window().cxSpinEdit_Max_Rows, Qt::Key_PageDown);
    QTest::keyClick(window().cxSpinEdit_Max_Rows, Qt::Key_PageDown);
    EXPECT_EQ(window().cxSpinEdit_Max_Rows->value(), 900);
}

TEST_F(Monitor, RecordsAreGroupedByDayAndCounted)
{
    writeRows({{10}, {20}, {30}});
    search("Last 5 Min");
    zx::ui::GridView& grid = *window().cxGrid_ALL_DBTableView1;
    EXPECT_EQ(grid.gridLayout().groupFields, QStringList({"TIMESTAMP_STS"}));
    EXPECT_EQ(grid.footerText(0), "3");
    // The day stands in the group row; each row keeps its time.
    EXPECT_TRUE(grid.isColumnVisible(0));
    const int row = window().v_sys_unf_trail->currentRow();
    EXPECT_EQ(grid.model()->displayText(row, 0),
        window().v_sys_unf_trail->value(row, "TIMESTAMP_STS").toDateTime().toString("dd-MM-yyyy HH:mm:ss"));
}

TEST_F(Monitor, EnterInTheRangeSearches)
{
    writeRows({{10}});
    window().show();
    window().ComboBox_Date_Range->setFocus();
    QTest::keyClick(window().ComboBox_Date_Range, Qt::Key_Return);
    EXPECT_EQ(window().v_sys_unf_trail->recordCount(), 1);
}

TEST_F(Monitor, SecondsSwitchesTheTimerAndLocksTheSpins)
{
    window().cxSpinEdit_Interval->setValue(3);
    EXPECT_EQ(window().Timer_Interval->interval(), 3000);
    window().CheckBox_Auto_Refresh->click();
    EXPECT_TRUE(window().Timer_Interval->isActive());
    EXPECT_TRUE(window().cxSpinEdit_Interval->isReadOnly());
    EXPECT_TRUE(window().cxSpinEdit_Max_Rows->isReadOnly());
    window().CheckBox_Auto_Refresh->click();
    EXPECT_FALSE(window().Timer_Interval->isActive());
    EXPECT_FALSE(window().cxSpinEdit_Interval->isReadOnly());

    // Closing the window stops it; showing it again does not start it.
    window().show();
    window().CheckBox_Auto_Refresh->click();
    window().close();
    EXPECT_FALSE(window().CheckBox_Auto_Refresh->isChecked());
    EXPECT_FALSE(window().Timer_Interval->isActive());
    window().show();
    EXPECT_FALSE(window().Timer_Interval->isActive());
}

TEST_F(Monitor, ATickSearchesWithTheTimerStoppedAndStartsItAgain)
{
    writeRows({{10}, {20}});
    window().CheckBox_Auto_Refresh->click();
    // Under debug the search shows its SQL: while that box is open no tick may come.
    zx::shell::set_debug_mode(true);
    bool timerRanDuringBox = true;
    MessageBox::setUnansweredHandler([this, &timerRanDuringBox](const zx::ui::MessageRecord&) {
        timerRanDuringBox = window().Timer_Interval->isActive();
    });
    window().Timer_IntervalTimer();
    zx::test::failOnUnansweredBoxes();
    zx::shell::set_debug_mode(false);
    takeBoxes();
    EXPECT_FALSE(timerRanDuringBox);
    EXPECT_EQ(window().v_sys_unf_trail->recordCount(), 2);
    EXPECT_TRUE(window().Timer_Interval->isActive());

    // The timer's own tick refreshes: rows written since show up.
    writeRows({{10}, {20}, {30}});
    window().cxSpinEdit_Interval->setValue(1);
    window().CheckBox_Auto_Refresh->click();
    window().CheckBox_Auto_Refresh->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().v_sys_unf_trail->recordCount() == 3; }, 5000));
    EXPECT_TRUE(window().Timer_Interval->isActive());
}

TEST_F(Monitor, AnErrorOfATickUnticksSeconds)
{
    window().CheckBox_Auto_Refresh->click();
    window().ComboBox_Date_Range->setEditable(true);
    window().ComboBox_Date_Range->setEditText("Last Year");
    answer({MessageBox::Yes});
    window().Timer_IntervalTimer();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Unknown Date Range option Last Year !"}));
    EXPECT_FALSE(window().CheckBox_Auto_Refresh->isChecked());
    EXPECT_FALSE(window().Timer_Interval->isActive());

    // A server error reaches the central display and stops the refresh too.
    window().ComboBox_Date_Range->setEditText("Last 5 Min");
    window().CheckBox_Auto_Refresh->click();
    trail->raw().exec("DROP VIEW v_sys_unf_trail");
    EXPECT_THROW(window().Timer_IntervalTimer(), ServerError);
    EXPECT_FALSE(window().CheckBox_Auto_Refresh->isChecked());
    EXPECT_FALSE(window().Timer_Interval->isActive());
}

// Tab goes from the data groups on to a stop that shows the focus, never into the chart, which takes
// no keys; every stop is shown and enabled.
TEST_F(Monitor, TabStopsAreShownAndEnabledAndPassTheChartBy)
{
    window().show();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().cxGrid_ALL->setCurrentWidget(window().cxGrid_ALL_DBChartView1);
    MonitorChart* chart = window().cxGrid_ALL_DBChartView1;
    const QList<QWidget*> stops = zx::test::tab_stops(chart->List_Data_Groups);
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_NE(stops.last(), nullptr) << "Tab never came back";
    for (QWidget* stop : stops) {
        if (!stop)
            continue;
        EXPECT_TRUE(stop->isVisible() && stop->isEnabled()) << stop->objectName().toStdString();
        EXPECT_FALSE(zx::test::is_stop_of(stop, chart->ChartView));
    }
    window().close();
}
