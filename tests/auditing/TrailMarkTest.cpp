// Marking trail rows with an issue: one row, the rows of the list grid's own filter, all rows of the
// last Records search; what the trail then holds, also after a failing row and a refused filter.
#include "TrailWindowFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"

#include <QCheckBox>
#include <QPushButton>

using namespace zx::auditing;
using zx::ui::MessageBox;

namespace {

// The issues picked below, by class, group and issue id.
struct Issue
{
    // The three ids go to pickIssue in this order, one for each lookup level of the marking
    // dialog; name is what a marked row's ISSUE_NAME shows.
    int classId;
    int groupId;
    int issueId;
    const char* name;
};
// The counts below go by issueId alone, so the three issues keep distinct issue ids (3, 5 and 8)
// and marking with one never moves the count of another.
const Issue grantIssue {1, 2, 3, "Grant Outside Change Window"};
const Issue bulkRead {2, 3, 5, "Bulk Read of Personal Data"};
const Issue reviewed {3, 6, 8, "Reviewed - No Action"};

class TrailMark : public zx::test::TrailWindowFixture
{
protected:
    /// A Records search of the last day with one filter, and with unmarked over rows not marked yet.
    void searchDay(const char* panel, const char* caption, const char* value, bool unmarked = false)
    {
        setFilter(panel, caption, value);
        // The unmarked box is clicked only after the issue mark filter is set to "=", which shows
        // it; the search then lists rows not marked yet.
        if (unmarked) {
            setFilter("Panel_16_Issue_Mark", "=");
            window().filter("Panel_16_Issue_Mark")->unmarkedBox()->click();
        }
        search("Last Day", "Records");
        // The tests go on from row 3, take the third row of a grid filter and need more than three
        // rows of one user, so a thin day would make them meaningless.
        ASSERT_GT(list().recordCount(), 10);
    }

    /// Every row's id and issue, to compare the whole trail before and after.
    QString marks(const QString& condition = {})
    {
        // Comparing this string before and after marking shows whether any row matching condition
        // changed its issue.
        return trail->raw()
            .scalar("select group_concat(trail_id || ':' || issue_id) from (select * from sys_unf_trail " + condition
                + " order by trail_id)")
            .toString();
    }

    /// Picks the issue and the mode, answers the boxes with Yes and clicks Mark.
    void mark(const Issue& issue, QCheckBox* mode, int boxes = 1)
    {
        pickIssue(issue.classId, issue.groupId, issue.issueId);
        mode->click();
        // boxes is the number of confirmations expected; each gets a queued Yes before the click,
        // and 0 queues none.
        for (int i = 0; i < boxes; ++i)
            MessageBox::enqueueAnswer(MessageBox::Yes);
        markDialog().Button_Mark->click();
    }

    // With no where, counts every trail row with the issue; otherwise the issue test is appended,
    // so where must start with "where", e.g. "where rowid = '7'" becomes "where rowid = '7' and
    // issue_id = 3".
    qint64 markedWith(const Issue& issue, const QString& where = {})
    {
        return trail->count(where.isEmpty() ? QString("where issue_id = %1").arg(issue.issueId)
                                            : where + QString(" and issue_id = %1").arg(issue.issueId));
    }

    zx::db::DataSet& list() { return *window().v_sys_unf_trail; }
};

TEST_F(TrailMark, SingleRecordMarksTheFocusedRowOnly)
{
    searchDay("Panel_01_Username", "=", "BOB");
    // Walks on from row 3 to the first row with no issue yet, so the mark shows as a change; the
    // list must hold such a row.
    int row = 3;
    while (!list().value(row, "ISSUE_NAME").isNull())
        ++row;
    list().setCurrentRow(row);
    const QString rowId = list().fieldText("ROW_ID");
    // Every other row's issues, taken before marking and compared after it to show only the
    // focused row changed.
    const QString others = marks("where trail_id <> " + rowId);
    whileMarking([&] {
        // Without a grid filter, All Records is offered and the grid mode is not.
        EXPECT_TRUE(markDialog().CheckBox_ALL->isEnabled());
        EXPECT_FALSE(markDialog().CheckBox_Grid->isEnabled());
        mark(grantIssue, markDialog().CheckBox_Single);
        EXPECT_FALSE(markDialog().isVisible());
    });
    EXPECT_EQ(boxes(), QStringList {"Info: Record marked !"});
    EXPECT_EQ(marks("where trail_id <> " + rowId), others);
    EXPECT_EQ(markedWith(grantIssue, "where rowid = '" + rowId + "'"), 1);
    // Only the focused row is re-read.
    EXPECT_EQ(list().currentRow(), row);
    EXPECT_EQ(list().fieldText("ROW_ID"), rowId);
    EXPECT_EQ(list().fieldText("ISSUE_NAME"), grantIssue.name);
}

TEST_F(TrailMark, MultipleRecordsMarkTheRowsOfTheGridFilter)
{
    searchDay("Panel_01_Username", "Like", "%");
    // The search's own clause, kept to count the rows it selected.
    const QString where = sys_unf_trail_where;
    filterList("USERNAME", {"ALICE"});
    const qint64 alice = trail->count(where + " and username = 'ALICE'");
    ASSERT_GT(alice, 3);
    // Rows outside ALICE's and older than this time must keep their issues; the same condition is
    // checked again after marking.
    const QString others = marks("where username <> 'ALICE' or timestamp_sts < '2026-03-04 14:30'");
    whileMarking([&] {
        EXPECT_FALSE(markDialog().CheckBox_ALL->isEnabled());
        EXPECT_TRUE(markDialog().CheckBox_Grid->isEnabled());
        mark(reviewed, markDialog().CheckBox_Grid);
    });
    EXPECT_EQ(boxes(), QStringList {"Info: Records marked !"});
    EXPECT_EQ(markedWith(reviewed, where + " and username = 'ALICE'"), alice);
    EXPECT_EQ(marks("where username <> 'ALICE' or timestamp_sts < '2026-03-04 14:30'"), others);
    // The grid still shows exactly ALICE's rows, each re-read with the new issue.
    ASSERT_EQ(qint64(window().cxGrid1DBTableView1->visibleRows().size()), alice);
    for (int row : window().cxGrid1DBTableView1->visibleRows())
        EXPECT_EQ(list().value(row, "ISSUE_NAME").toString(), reviewed.name);
}

TEST_F(TrailMark, MultipleRecordsStopAtAFailingRowAndKeepNothing)
{
    searchDay("Panel_01_Username", "Like", "%", true);
    const QString where = sys_unf_trail_where;
    filterList("USERNAME", {"ALICE"});
    // Taken before the delete, while the third row is still visible; at(2) needs at least three
    // rows.
    const std::vector<int> rows = window().cxGrid1DBTableView1->visibleRows();
    // The third row of the filter disappears from the trail after the search.
    const QString gone = list().value(rows.at(2), "ROW_ID").toString();
    // The row leaves the trail behind the list's back, so marking meets it only when it reaches
    // that row.
    trail->raw().execute("DELETE FROM sys_unf_trail WHERE trail_id = " + gone);
    const qint64 before = markedWith(reviewed);
    whileMarking([&] {
        mark(reviewed, markDialog().CheckBox_Grid);
        EXPECT_TRUE(markDialog().isVisible());
    });
    EXPECT_EQ(boxes(), QStringList {"Error: Trail record " + gone + " not found !\n"});
    // Nothing is kept: the count for the issue is what it was, and the trail lost only the deleted
    // row, since the search listed unmarked rows.
    EXPECT_EQ(markedWith(reviewed), before);
    EXPECT_EQ(trail->count(where), list().recordCount() - 1);
    // The rows before the failing one are marked on nobody's screen either.
    EXPECT_TRUE(list().value(rows.at(0), "ISSUE_NAME").isNull());
}

TEST_F(TrailMark, AllRecordsMarkEveryRowOfTheLastRecordsSearch)
{
    searchDay("Panel_02_Policy_Type", "=", "4", true);
    const QString where = sys_unf_trail_where;
    const qint64 selected = list().recordCount();
    // Rows the grid's filter would hide are marked too; "All Records" is offered without a filter.
    const qint64 before = markedWith(bulkRead);
    whileMarking([&] { mark(bulkRead, markDialog().CheckBox_ALL); });
    EXPECT_EQ(boxes(), QStringList {"Info: Records marked !"});
    EXPECT_EQ(markedWith(bulkRead), before + selected);
    // The search listed only unmarked rows, so once all of them carry the issue none matches where
    // any more.
    EXPECT_EQ(trail->count(where), 0);
    EXPECT_EQ(list().recordCount(), 0); // the list is re-run with its unmarked-rows filter
}

TEST_F(TrailMark, AllRecordsAfterARefusedNumberFilterUseTheLastGoodClause)
{
    searchDay("Panel_01_Username", "=", "CAROL", true);
    const QString where = sys_unf_trail_where;
    // A Return Code that is not an integer is refused with an error box, answered Yes below, and
    // the stored clause stays that of the CAROL search.
    setFilter("Panel_10_Return_Code", "=", "0) or (1=1");
    MessageBox::enqueueAnswer(MessageBox::Yes);
    window().Button_Search()->click();
    EXPECT_EQ(sys_unf_trail_where, where);
    const qint64 selected = trail->count(where);
    const qint64 before = markedWith(reviewed);
    // All Records marks by the kept clause, so exactly the rows it selects gain the issue.
    whileMarking([&] { mark(reviewed, markDialog().CheckBox_ALL); });
    EXPECT_EQ(boxes(), QStringList({"Error: Enter an Integer as Return Code !", "Info: Records marked !"}));
    EXPECT_EQ(markedWith(reviewed), before + selected);
}

TEST_F(TrailMark, ChecksBeforeMarking)
{
    searchDay("Panel_01_Username", "=", "DAVE");
    const qint64 before = markedWith(grantIssue);
    // Each step clears the previous error and brings out the next: empty clause, then no mode,
    // class, group and issue in turn; boxes() keeps every message, so expected grows by one per
    // click.
    const struct
    {
        std::function<void()> setup;
        const char* message;
    } checks[] = {
        {[] { sys_unf_trail_where.clear(); }, "Uncompleted SQL query condition for All Records !"},
        {[where = sys_unf_trail_where] { sys_unf_trail_where = where; }, "Select a Marking Mode option !"},
        {[this] { markDialog().CheckBox_Single->click(); }, "Enter Issue Class !"},
        {[this] { markDialog().DBLookupComboBox1->setKeyValue(1); }, "Enter Issue Group !"},
        {[this] { markDialog().DBLookupComboBox2->setKeyValue(2); }, "Enter Issue !"},
    };
    whileMarking([&] {
        QStringList expected;
        for (const auto& check : checks) {
            check.setup();
            MessageBox::enqueueAnswer(MessageBox::Yes);
            markDialog().Button_Mark->click();
            expected.append(QString("Error: ") + check.message);
            EXPECT_EQ(boxes(), expected);
        }
        EXPECT_TRUE(markDialog().isVisible());
    });
    EXPECT_EQ(markedWith(grantIssue), before);
    EXPECT_FALSE(markDialog().CheckBox_Single->isChecked()); // closing unchecks the modes
}

TEST_F(TrailMark, ModesExcludeEachOtherAndAFilterWithoutRowsMarksNothing)
{
    searchDay("Panel_01_Username", "=", "SCOTT");
    const qint64 before = markedWith(grantIssue);
    whileMarking([&] {
        markDialog().CheckBox_ALL->click();
        // With All checked first, clicking Single unchecks it; a grid filter matching no rows
        // makes Mark show no box, so no answer is queued.
        filterList("USERNAME", {"NOBODY"});
        mark(grantIssue, markDialog().CheckBox_Single, 0);
        EXPECT_FALSE(markDialog().CheckBox_ALL->isChecked());
        EXPECT_TRUE(markDialog().isVisible());
    });
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(markedWith(grantIssue), before);
}

} // namespace
