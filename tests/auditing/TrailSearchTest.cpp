// The trail search end to end on a small generated trail: the time window and its messages, the
// filters' operators, Count and Records mode, the refused number filter, keys and debug display.
#include "TrailWindowFixture.h"
#include "auditing/TrailTimeRange.h"
#include "auditing/TrailTimeWindow.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

using namespace zx::auditing;
using zx::ui::MessageBox;

namespace {

/// The time window "where TIMESTAMP_STS between ..." from and to two moments given as
/// "dd-mm-yyyy hh:mm:ss".
QString head(const QString& from, const QString& to)
{
    return "where TIMESTAMP_STS between TO_TIMESTAMP('" + from + ".000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
        + "TO_TIMESTAMP('" + to + ".999999999', 'dd-mm-yyyy hh24:mi:ss.FF')";
}

const QString now = QStringLiteral("05-03-2026 14:30:00");

class TrailSearch : public zx::test::TrailWindowFixture
{
protected:
    QString countText() const { return fr_sys_unf_trail->Label_Count_Rec->text(); }
    QString shownFrom()
    {
        return window().Panel_Audit_Date->JvDatePickerEdit_FR->text() + " "
            + window().Panel_Audit_Date->cxTimeEdit_FR->time().toString("HH:mm:ss");
    }
};

struct RangeCase
{
    const char* item;
    const char* from;
};

class TrailSearchRanges : public TrailSearch, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(TrailSearchRanges, EndAtTheServersSysdate)
{
    search(GetParam().item, "Count");
    EXPECT_EQ(shownFrom(), GetParam().from);
    EXPECT_EQ(window().Panel_Audit_Date->JvDatePickerEdit_TO->text(), "05-03-2026");
    EXPECT_EQ(window().Panel_Audit_Date->cxTimeEdit_TO->time(), QTime(14, 30, 0));
    EXPECT_EQ(countText(), QString::number(trail->count(head(GetParam().from, now))) + " records !");
    EXPECT_TRUE(sys_unf_trail_where.isEmpty());
}

const RangeCase rangeCases[] = {
    {"Last 5 Min", "05-03-2026 14:25:00"},
    {"Last 10 Min", "05-03-2026 14:20:00"},
    {"Last 30 Min", "05-03-2026 14:00:00"},
    {"Last Hour", "05-03-2026 13:30:00"},
    {"Last 2 Hours", "05-03-2026 12:30:00"},
    {"Last 12 Hours", "05-03-2026 02:30:00"},
    {"Last Day", "04-03-2026 14:30:00"},
    {"Last 2 Days", "03-03-2026 14:30:00"},
    {"Last Week", "26-02-2026 14:30:00"},
};
INSTANTIATE_TEST_SUITE_P(Items, TrailSearchRanges, ::testing::ValuesIn(rangeCases),
    [](const auto& info) { return QString(info.param.item).remove(' ').toStdString(); });

TEST_F(TrailSearch, CustomRangeProposesTheLastHourUpToSysdate)
{
    TrailTimeWindow* range = window().Panel_Audit_Date;
    EXPECT_TRUE(range->JvDatePickerEdit_FR->isReadOnly());
    EXPECT_TRUE(range->JvDatePickerEdit_FR->text().isEmpty());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3601);
    range->ComboBox_Date_Range->setCurrentText("Custom Range");
    const QDateTime after = QDateTime::currentDateTime().addSecs(-3599);
    const QDateTime from(range->JvDatePickerEdit_FR->date(), range->cxTimeEdit_FR->time());
    EXPECT_TRUE(from >= before.addMSecs(-before.time().msec()) && from <= after) << from.toString().toStdString();
    EXPECT_EQ(range->JvDatePickerEdit_TO->text() + " " + range->cxTimeEdit_TO->time().toString("HH:mm:ss"), now);
    for (QWidget* input : QList<QWidget*> {range->JvDatePickerEdit_FR, range->cxTimeEdit_TO}) {
        EXPECT_FALSE(input->property("readOnly").toBool());
        EXPECT_EQ(input->palette().color(QPalette::Base), zx::ui::InputColors::cream);
    }
    // Midnight shows as a time, as the search takes it.
    range->cxTimeEdit_FR->setTime(QTime(0, 0));
    EXPECT_EQ(range->cxTimeEdit_FR->text(), "00:00:00");
    range->ComboBox_Date_Range->setCurrentText("Last Day");
    EXPECT_TRUE(range->JvDatePickerEdit_TO->text().isEmpty());
    EXPECT_TRUE(range->cxTimeEdit_TO->text().trimmed().isEmpty());
    EXPECT_TRUE(range->cxTimeEdit_TO->property("readOnly").toBool());
}

TEST_F(TrailSearch, CustomRangeCountsItsOwnBounds)
{
    customRange("04-03-2026", "08:00:00", "04-03-2026", "17:59:59");
    window().RadioButton_Count->setChecked(true);
    window().Button_Search()->click();
    EXPECT_EQ(
        countText(), QString::number(trail->count(head("04-03-2026 08:00:00", "04-03-2026 17:59:59"))) + " records !");
}

struct DateCase
{
    const char* name;
    const char* from;
    const char* to;
    const char* message;
    bool fromFocused;
};

class TrailSearchDates : public TrailSearch, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(TrailSearchDates, RefuseWhatIsNoDate)
{
    window().show();
    QApplication::setActiveWindow(&window());
    customRange(GetParam().from, "00:00:00", GetParam().to, "10:00:00");
    MessageBox::enqueueAnswer(MessageBox::Yes);
    window().Button_Search()->click();
    EXPECT_EQ(boxes(), QStringList {QString("Error: ") + GetParam().message});
    TrailTimeWindow* range = window().Panel_Audit_Date;
    EXPECT_EQ(
        QApplication::focusWidget(), GetParam().fromFocused ? range->JvDatePickerEdit_FR : range->JvDatePickerEdit_TO);
    EXPECT_EQ(countText(), "0 records !");
}

const DateCase dateCases[] = {
    {"DayBeyondMonth", "31-04-2026", "05-03-2026", "Date Created From 31-04-2026 is not a valid date !", true},
    {"NoLeapDay", "01-02-2026", "29-02-2026", "Date Created To 29-02-2026 is not a valid date !", false},
    {"Letters", "aa-03-2026", "05-03-2026", "Date Created From aa-03-2026 is not a valid date !", true},
    {"Empty", "01-03-2026", "", "Date Created To  is not a valid date !", false},
};
INSTANTIATE_TEST_SUITE_P(Pickers, TrailSearchDates, ::testing::ValuesIn(dateCases),
    [](const auto& info) { return std::string(info.param.name); });

struct FilterSetting
{
    const char* panel;
    const char* caption;
    const char* value;
};

struct CountCase
{
    const char* name;
    std::vector<FilterSetting> filters;
    const char* condition; ///< what the filters select, as the raw count reads it
};

class TrailSearchCounts : public TrailSearch, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(TrailSearchCounts, CountWhatTheFiltersSelect)
{
    for (const FilterSetting& setting : GetParam().filters)
        setFilter(setting.panel, setting.caption, setting.value ? QString(setting.value) : QString());
    if (QString(GetParam().name) == "UnmarkedRows")
        window().filter("Panel_16_Issue_Mark")->unmarkedBox()->click();
    search("Last 2 Days", "Count");
    const qint64 expected = trail->count(head("03-03-2026 14:30:00", now) + " " + GetParam().condition);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(countText(), QString::number(expected) + " records !");
    EXPECT_EQ(window().Label_Count_Rec->styleSheet(), "color: #000080");
    EXPECT_FALSE(window().v_sys_unf_trail->isActive());
}

const CountCase countCases[] = {
    {"NoFilter", {}, ""},
    {"UsernameLike", {{"Panel_01_Username", "Like", "A%"}}, "and username like 'A%'"},
    {"FailuresOfOneUser", {{"Panel_01_Username", "=", "ALICE"}, {"Panel_10_Return_Code", "<>", "0"}},
        "and username = 'ALICE' and returncode <> 0"},
    {"PolicyTypeKey", {{"Panel_02_Policy_Type", "<>", "2"}}, "and policy_type_id <> 2"},
    {"SqlTextLike", {{"Panel_13_SQL_Text", "Like", "%SALARIES%"}}, "and sql_text like '%SALARIES%'"},
    {"DdlBodyNotNull", {{"Panel_14_DDL_Body", "Not Null", nullptr}}, "and ddl_body is not null"},
    {"UnmarkedRows", {{"Panel_16_Issue_Mark", "=", nullptr}}, "and issue_id = 0"},
    {"SessionRange", {{"Panel_09_Session_ID", ">=", "4000000"}, {"Panel_06_Userhost", "Not Like", "ws-%"}},
        "and sessionid >= 4000000 and userhost not like 'ws-%'"},
};
INSTANTIATE_TEST_SUITE_P(Filters, TrailSearchCounts, ::testing::ValuesIn(countCases),
    [](const auto& info) { return std::string(info.param.name); });

// Ranges count back on the clock face, as the server's SYSDATE - 1 does, also over a switch to
// summer time (29-03-2026 in Berlin).
TEST(TrailTimeRanges, CountBackOnTheClockFace)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const QDateTime sysdate(QDate(2026, 3, 29), QTime(12, 0), berlin);
    const std::pair<const char*, QDateTime> cases[] = {
        {"Last Day", QDateTime(QDate(2026, 3, 28), QTime(12, 0), berlin)},
        {"Last 12 Hours", QDateTime(QDate(2026, 3, 29), QTime(0, 0), berlin)},
        {"Last Week", QDateTime(QDate(2026, 3, 22), QTime(12, 0), berlin)},
        {"Last 5 Min", QDateTime(QDate(2026, 3, 29), QTime(11, 55), berlin)},
    };
    for (const auto& [item, from] : cases)
        EXPECT_EQ(TrailTimeRange::from(item, sysdate), from) << item;
}

TEST(TrailCountColour, MarksLargeCounts)
{
    const std::pair<qint64, QColor> cases[] = {
        {0, QColor("#000080")},
        {50000, QColor("#000080")},
        {50001, QColor("#FF4502")},
        {100000, QColor("#FF4502")},
        {100001, QColor("#FF0000")},
    };
    for (const auto& [rows, colour] : cases)
        EXPECT_EQ(Tfr_sys_unf_trail::countColour(rows), colour) << rows;
}

TEST_F(TrailSearch, RecordsListTheRowsAndKeepTheirWhereClause)
{
    setFilter("Panel_01_Username", "Like", "A%");
    setFilter("Panel_10_Return_Code", "=", "0");
    setFilter("Panel_03_Action_Name", "Not Like", "LOG%");
    search("Last Day", "Records");
    const QString where = head("04-03-2026 14:30:00", now)
        + " and username like 'A%' and action_name not like 'LOG%' and returncode = 0";
    EXPECT_EQ(sys_unf_trail_where, where);
    const QStringList expected = trail->rowIds(where);
    ASSERT_GT(expected.size(), 10);
    zx::db::DataSet* list = window().v_sys_unf_trail;
    ASSERT_EQ(list->recordCount(), expected.size());
    for (int row = 0; row < list->recordCount(); ++row)
        ASSERT_EQ(list->value(row, "ROW_ID").toString(), expected.at(row));
    zx::ui::GridView* grid = window().cxGrid1DBTableView1;
    const int stamp = grid->model()->columnOfField("TIMESTAMP_STS");
    EXPECT_EQ(grid->footerText(stamp), "Rec No = " + QString::number(expected.size()));
    grid->groupBy(stamp);
    EXPECT_EQ(grid->model()->rowCount(), 2); // 04-03-2026 and 05-03-2026

    // A Count search afterwards closes the list and forgets the clause.
    search("Last Day", "Count");
    EXPECT_FALSE(list->isActive());
    EXPECT_TRUE(sys_unf_trail_where.isEmpty());
}

// Choosing a filter's operator leaves the focus in its panel: in its value when it wants one.
TEST_F(TrailSearch, ChoosingAnOperatorKeepsTheFocusInItsPanel)
{
    window().show();
    QApplication::setActiveWindow(&window());
    setFilter("Panel_01_Username", "=");
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window().filter("Panel_01_Username")->edit());
}

TEST_F(TrailSearch, RefusedNumberFilterRunsNothing)
{
    search("Last Day", "Records");
    const QString where = sys_unf_trail_where;
    const int rows = window().v_sys_unf_trail->recordCount();
    window().show();
    QApplication::setActiveWindow(&window());
    setFilter("Panel_09_Session_ID", "=", "1 or 1=1");
    MessageBox::enqueueAnswer(MessageBox::Yes);
    window().Button_Search()->click();
    EXPECT_EQ(boxes(), QStringList {"Error: Enter an Integer as Session ID !"});
    EXPECT_EQ(QApplication::focusWidget(), window().filter("Panel_09_Session_ID")->edit());
    EXPECT_EQ(sys_unf_trail_where, where);
    EXPECT_EQ(window().v_sys_unf_trail->recordCount(), rows);
}

TEST_F(TrailSearch, AdvancedFiltersCountOnlyWhileAdvancedIsChecked)
{
    setFilter("Panel_101_IP_Address", "=", "192.0.2.1");
    search("Last Week", "Count");
    EXPECT_EQ(countText(), "3000 records !");
    window().CheckBox_Search_Adv->click();
    EXPECT_TRUE(window().Panel_Search_F2->isVisibleTo(&window()));
    search("Last Week", "Count");
    EXPECT_EQ(countText(), "0 records !");
}

TEST_F(TrailSearch, ResetPutsTheBasicFiltersOffAndKeepsTheirValues)
{
    setFilter("Panel_01_Username", "=", "ALICE");
    setFilter("Panel_101_IP_Address", "=", "x");
    MessageBox::enqueueAnswer(MessageBox::Yes);
    window().Button_RST->click();
    EXPECT_EQ(boxes(), QStringList {"Confirm: Reset all search options selected ?"});
    EXPECT_EQ(window().filter("Panel_01_Username")->operatorCaption(), "---");
    EXPECT_EQ(window().filter("Panel_01_Username")->edit()->text(), "ALICE");
    EXPECT_EQ(window().filter("Panel_101_IP_Address")->operatorCaption(), "=");
}

TEST_F(TrailSearch, OperatorMenusAndLooks)
{
    TrailFilterPanel* username = window().filter("Panel_01_Username");
    EXPECT_EQ(username->operatorButton()->objectName(), "Button_Username");
    EXPECT_NE(username->operatorMenu()->findChild<QAction*>("PopupMenu_Username_NLK"), nullptr);
    setFilter("Panel_01_Username", "Like", "A%");
    EXPECT_TRUE(username->edit()->isVisibleTo(username));
    EXPECT_EQ(username->operatorButton()->palette().color(QPalette::ButtonText), QColor("#800000"));
    setFilter("Panel_01_Username", "Null");
    EXPECT_FALSE(username->edit()->isVisibleTo(username));

    TrailFilterPanel* session = window().filter("Panel_09_Session_ID");
    EXPECT_EQ(session->edit()->objectName(), "Edit_Session_Id");
    EXPECT_NE(session->operatorMenu()->findChild<QAction*>("PopupMenu_Session_ID_GREQ"), nullptr);
    EXPECT_EQ(session->operatorMenu()->findChild<QAction*>("PopupMenu_Session_ID_N"), nullptr);
    EXPECT_NE(window().findChild<QMenu*>("PopupMenu_FGA_Name"), nullptr);

    TrailFilterPanel* isdba = window().filter("Panel_104_Isdba");
    setFilter("Panel_104_Isdba", "=", "TRUE");
    EXPECT_EQ(isdba->lookups().first()->keyValue(), "TRUE");
    setFilter("Panel_104_Isdba", "Null");
    EXPECT_FALSE(isdba->lookups().first()->hasValue());

    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_TRUE(window().filter("Panel_02_Policy_Type")->look("Like")); // accepted, though not offered
    EXPECT_FALSE(isdba->look("Like"));
    EXPECT_EQ(boxes(), QStringList {"Error: Unknown Operand Like in IsDBA !"});
}

// The issue filter searches by what its three lookups show: another class drops the group and the
// issue picked before.
TEST_F(TrailSearch, AnotherIssueClassDropsGroupAndIssue)
{
    setFilter("Panel_16_Issue_Mark", "=");
    const QList<zx::ui::DBLookupComboBox*> levels = window().filter("Panel_16_Issue_Mark")->lookups();
    levels[0]->setKeyValue(1);
    levels[1]->setKeyValue(2);
    levels[2]->setKeyValue(3);
    levels[0]->setKeyValue(2);
    EXPECT_FALSE(levels[1]->hasValue());
    EXPECT_FALSE(levels[2]->hasValue());
    MessageBox::enqueueAnswer(MessageBox::Yes);
    search("Last Week", "Count");
    EXPECT_EQ(boxes(), QStringList {"Error: Complete Issue Name !"});
    levels[1]->setKeyValue(3);
    levels[2]->setKeyValue(5);
    levels[1]->setKeyValue(3); // the same group again keeps the issue
    search("Last Week", "Count");
    EXPECT_EQ(countText(), QString::number(trail->count("where issue_id = 5")) + " records !");
}

// Enter in a filter's value, a lookup, the range, a picker or a time edit searches; Delete in a
// lookup leaves its value.
TEST_F(TrailSearch, EnterInASearchFieldSearches)
{
    setFilter("Panel_01_Username", "=", "BOB");
    setFilter("Panel_02_Policy_Type", "=", "1");
    TrailTimeWindow* range = window().Panel_Audit_Date;
    range->ComboBox_Date_Range->setCurrentText("Last Week");
    zx::ui::DBLookupComboBox* policyType = window().filter("Panel_02_Policy_Type")->lookups().first();
    const QList<QWidget*> inputs {window().filter("Panel_01_Username")->edit(), policyType,
        window().filter("Panel_16_Issue_Mark")->lookups().first(), range->ComboBox_Date_Range,
        range->JvDatePickerEdit_FR, range->cxTimeEdit_TO};
    const QString expected
        = QString::number(trail->count("where username = 'BOB' and policy_type_id = 1")) + " records !";
    for (QWidget* input : inputs) {
        window().Label_Count_Rec->setText(QString());
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_EQ(countText(), expected) << input->objectName().toStdString();
    }
    QTest::keyClick(policyType, Qt::Key_Delete);
    EXPECT_EQ(policyType->keyValue().toString(), "1");
}

TEST_F(TrailSearch, DebugShowsAndCopiesTheSql)
{
    zx::shell::set_debug_mode(true);
    MessageBox::enqueueAnswer(MessageBox::Ok);
    search("Last Hour", "Count");
    const QString sql = "select Count(*) as TRAIL_CNT  from v_sys_unf_trail " + head("05-03-2026 13:30:00", now);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, sql);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sql);
}

} // namespace
