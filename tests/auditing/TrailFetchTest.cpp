// A Records search whose rows come in slices: the status bar says so, Escape stops the fetch and
// keeps the rows that came, a fetch left alone lists every row.

#include "TrailWindowFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractItemView>
#include <QTest>

using zx::auditing::sys_unf_trail_where;

namespace {

class TrailFetch : public zx::test::TrailWindowFixture
{
protected:
    void SetUp() override
    {
        TrailWindowFixture::SetUp();
        // A few thousand rows come whole at once with the shipped slices: 256 rows a slice here.
        window().v_sys_unf_trail->setSlices({0, 0, 0});
        window().cxGrid1DBTableView1->model()->setAnnounceInterval(0);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    QString status() { return window().StatusBar1->text(); }
};

TEST_F(TrailFetch, EscapeStopsTheFetchAndTheStatusBarSaysHowManyRecordsItKept)
{
    search("Last Day", "Records");
    zx::db::DataSet* list = window().v_sys_unf_trail;
    ASSERT_TRUE(list->isFetching());
    EXPECT_EQ(status(), "Fetching records..... Esc stops");
    const QString where = sys_unf_trail_where;
    ASSERT_FALSE(where.isEmpty());
    QCoreApplication::processEvents();
    QTest::keyClick(window().cxGrid1DBTableView1->tableView(), Qt::Key_Escape);
    ASSERT_FALSE(list->isFetching());
    const int kept = list->recordCount();
    EXPECT_EQ(status(), QString("Fetch stopped: %1 records kept !").arg(kept));
    // The rows kept are the first of the search, in its order.
    const QStringList expected = trail->rowIds(where);
    ASSERT_LT(kept, expected.size());
    for (int row = 0; row < kept; ++row)
        ASSERT_EQ(list->value(row, "ROW_ID").toString(), expected.at(row));
    zx::ui::GridView* grid = window().cxGrid1DBTableView1;
    EXPECT_EQ(grid->footerText(grid->model()->columnOfField("TIMESTAMP_STS")), "Rec No = " + QString::number(kept));
}

TEST_F(TrailFetch, AFetchLeftAloneListsEveryRowAndClearsTheStatus)
{
    zx::ui::GridView* grid = window().cxGrid1DBTableView1;
    const int stamp = grid->model()->columnOfField("TIMESTAMP_STS");
    grid->groupBy(stamp);
    search("Last Day", "Records");
    zx::db::DataSet* list = window().v_sys_unf_trail;
    ASSERT_TRUE(list->isFetching());
    ASSERT_TRUE(list->waitForFetched());
    EXPECT_EQ(status(), "");
    EXPECT_EQ(list->recordCount(), trail->rowIds(sys_unf_trail_where).size());
    // Grouped by day once every row came: 04-03-2026 and 05-03-2026.
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

} // namespace
