// The grid while its data set fetches progressively: batches inserted at the end, a model that
// stays consistent, the footer counting up, sort and grouping once all rows are in, Stop and Escape,
// also while the server still runs a search whose rows are slow to come.

#include "platform/db/DataSet.h"
#include "platform/ui/GridFetchBar.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ManyScratchItems.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using zx::db::DataSet;
using zx::ui::GridModel;
using zx::ui::GridSummary;

namespace {

class GridFetch : public zx::test::ManyScratchItems
{
protected:
    GridFetch()
        : ManyScratchItems(2000)
    { }

    void SetUp() override
    {
        ManyScratchItems::SetUp();
        grid.setColumns({{"ID", "Id", 60, true, {}, {GridSummary::Kind::Count, "Rec No = 0"}}, {"NAME", "Name", 120},
            {"CREATED", "Created", 120}});
        grid.setDataSet(&items);
        grid.model()->setAnnounceInterval(0); // every slice joins the grid
        grid.resize(500, 400);
    }

    GridModel* model() const { return grid.model(); }
    zx::ui::GridFetchBar* fetchBar() const { return grid.findChild<zx::ui::GridFetchBar*>("fetchBar"); }
    /// Stops the fetch as the user does: Escape in the grid, or a click on Stop.
    void stop(bool escape)
    {
        if (escape) {
            grid.tableView()->setFocus();
            QTest::keyClick(grid.tableView(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(fetchBar()->stopButton(), Qt::LeftButton);
        }
    }

    zx::ui::GridView grid;
};

TEST_F(GridFetch, BatchesJoinAtTheEndAndTheModelStaysConsistent)
{
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.show();
    items.open();
    EXPECT_EQ(model()->rowCount(), 256);
    EXPECT_EQ(grid.footerText(0), "Rec No = 256");
    EXPECT_EQ(model()->rowCount(), 256);
    ASSERT_TRUE(fetchBar());
    EXPECT_TRUE(fetchBar()->isVisible());
    EXPECT_EQ(fetchBar()->text(), "Fetching rows..... 256 so far");
    // The user moves to a row while the rest comes: it stays the current row.
    items.setCurrentRow(100);
    // A slice reads rows in one turn of the event loop; the grid takes them in in a turn of its own.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(model()->rowCount(), 256);
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_EQ(model()->rowCount(), itemRows);
    EXPECT_EQ(grid.footerText(0), QString("Rec No = %1").arg(itemRows));
    EXPECT_EQ(items.currentRow(), 100);
    EXPECT_EQ(grid.focusedRow(), 100);
    EXPECT_FALSE(fetchBar()->isVisible());
    for (const int row : {0, 255, 256, itemRows - 1})
        EXPECT_EQ(model()->index(row, 0).data().toInt(), row + 1);
}

TEST_F(GridFetch, SortAndGroupingAskedDuringTheFetchApplyToAllRowsOnceComplete)
{
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.show();
    items.open();
    grid.sortBy(0, Qt::DescendingOrder);
    // Not yet: the rows show as they came, and the bar says why.
    EXPECT_TRUE(model()->isArrangementPending());
    EXPECT_EQ(model()->index(0, 0).data().toInt(), 1);
    EXPECT_TRUE(fetchBar()->text().contains("sorting, filtering and grouping apply once all rows are in"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_FALSE(model()->isArrangementPending());
    EXPECT_EQ(model()->index(0, 0).data().toInt(), itemRows);
    EXPECT_EQ(model()->index(itemRows - 1, 0).data().toInt(), 1);

    // Grouped by day before the search: the groups cover every row once the fetch is complete.
    grid.groupBy(2);
    items.refresh();
    EXPECT_TRUE(model()->isFetching());
    EXPECT_FALSE(model()->isGroupRow(model()->index(0, 0)));
    // The rows come into the table (it appends them), the tree shows the groups at the end.
    EXPECT_NE(grid.tableView(), grid.treeView());
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_EQ(grid.tableView(), grid.treeView());
    ASSERT_EQ(model()->rowCount(), 28);
    int grouped = 0;
    for (int group = 0; group < model()->rowCount(); ++group)
        grouped += model()->groupRowCount(model()->index(group, 0));
    EXPECT_EQ(grouped, itemRows);
    EXPECT_EQ(model()->visibleRows().size(), size_t(itemRows));
}

TEST_F(GridFetch, StopButtonAndEscapeEndTheFetchAndKeepTheRows)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (const bool escape : {false, true}) {
        // With the shipped interval the rows join the grid together: a stop still shows every row kept.
        model()->setAnnounceInterval(escape ? 250 : 0);
        items.close();
        items.open();
        QCoreApplication::processEvents();
        ASSERT_TRUE(items.isFetching());
        stop(escape);
        EXPECT_FALSE(items.isFetching()) << escape;
        EXPECT_TRUE(items.fetchStopped());
        const int kept = items.recordCount();
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, itemRows);
        EXPECT_EQ(model()->rowCount(), kept);
        EXPECT_EQ(grid.footerText(0), QString("Rec No = %1").arg(kept));
        EXPECT_FALSE(fetchBar()->isVisible());
    }
}

TEST_F(GridFetch, StopAndEscapeCancelASearchTheServerIsStillRunning)
{
    using zx::ui::MessageBox;
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Work of the session not yet committed: cancelling the search must leave it as it was.
    session.connection().execute(
        QStringLiteral("insert into items(id, name, created) values (0, 'mine', '2026-01-01 10:00:00.000000')"), {});
    // Runs until stopped: its one row never comes.
    items.setSlices({0, 0, 0, 50});
    items.setSql({"select count(*) as id, 'x' as name, null as created from (with r(n) as (select 1 from dual"
                  " union all select n + 1 from r) select n from r)"});
    for (const bool escape : {false, true}) {
        MessageBox::reset();
        items.close();
        items.open(); // returns while the server still reads
        QCoreApplication::processEvents();
        ASSERT_TRUE(items.isFetching()) << escape;
        ASSERT_TRUE(fetchBar()->isVisible());
        EXPECT_EQ(fetchBar()->text(), "Fetching rows..... 0 so far");
        MessageBox::enqueueAnswer(MessageBox::Ok);
        stop(escape);
        EXPECT_FALSE(items.isFetching()) << escape;
        EXPECT_TRUE(items.fetchStopped());
        EXPECT_EQ(model()->rowCount(), 0);
        EXPECT_FALSE(fetchBar()->isVisible());
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().first().type, zx::ui::MessageType::Error);
        EXPECT_EQ(MessageBox::shown().first().text, "ORA-01013: user requested cancel of current operation");
    }
    // The session works on, its own row still there.
    items.setSql({"select t.id, t.name, t.created from items t where t.id = 0"});
    items.close();
    items.open();
    ASSERT_TRUE(items.waitForFetched());
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value(0, 1).toString(), "mine");
}

} // namespace
