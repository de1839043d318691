/*
 * Tests for_each_row walking grid_action_rows over the ten-item list, where each visited row is
 * copied through P_ITEM_INS under its id plus 100. One of those copies fails, so the cases show
 * how OnRowError::Stop and GoOn handle a single failure. They also show how the grid's filter and
 * sort choose and order the rows, and that a single focused row, or none, is the only action row
 * when not all rows are asked for.
 */
#include "SearchListFixture.h"
#include "platform/ui/GridModel.h"
#include "shell/ForEachRow.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

using namespace zx::shell;
using zx::ui::MessageBox;

namespace {

/// A copy of the current row as item ID + 100; the copy of item 5 collides with an item 105.
class SearchRows : public zx::test::SearchListFixture
{
protected:
    void SetUp() override
    {
        SearchListFixture::SetUp();
        DM->Zantorix->connection().execute("insert into items(id, name) values (105, 'taken')", {});
        DM->Zantorix->commit();
        // The where clause keeps item 105 out of the list, so the list still holds exactly ten
        // rows.
        list->setSql({"select t.rowid, t.* from v_items t where t.id <= 10 order by t.id"});
        list->open();
    }

    std::function<bool()> copyRow()
    {
        // Each visit records the row's name and then runs its own call with default options. The
        // walk counts the returned result as a success or a failure.
        return [this] {
            visited.append(list->fieldText("NAME"));
            return run_server_procedure({"P_ITEM_INS",
                {ServerArg::number(list->fieldValue("ID").toInt() + 100),
                    ServerArg::text("copy of " + list->fieldText("NAME"))}});
        };
    }

    void filterIdsBelow(const QString& bound)
    {
        zx::ui::GridFilter filter;
        filter.setConditions({{zx::ui::GridFilter::Operator::Less, bound}}, true);
        // The filter goes on the ID column, so the bound is compared with ids.
        grid.setFilter(grid.model()->columnOfField("ID"), filter);
    }

    QStringList visited;
};

struct WalkCase
{
    const char* title;
    const char* below; ///< the grid's own filter: ids below this; nullptr for none
    OnRowError onError;
    int visits;
    int succeeded;
    int failed;
    bool stopped;
};

class SearchRowWalks : public SearchRows, public ::testing::WithParamInterface<WalkCase>
{
};

} // namespace

TEST_P(SearchRowWalks, VisitTheGridsRowsAndStopOrGoOn)
{
    const WalkCase& c = GetParam();
    if (c.below)
        filterIdsBelow(c.below);
    if (c.failed)
        MessageBox::enqueueAnswer(MessageBox::Yes);
    const RowWalk walk = for_each_row(list, grid_action_rows(&grid, true), copyRow(), c.onError);
    EXPECT_EQ(visited.size(), c.visits);
    EXPECT_EQ(walk.succeeded, c.succeeded);
    EXPECT_EQ(walk.failed, c.failed);
    EXPECT_EQ(walk.stopped, c.stopped);
    EXPECT_EQ(names("where id > 100 and id <> 105").size(), c.succeeded) << "each row's call is its own";
    if (c.failed) {
        EXPECT_TRUE(boxes().first().startsWith("Error: ORA-00001")) << boxes().join("|").toStdString();
    }
}

// With no filter and Stop, rows 1 to 5 are visited, copying 5 fails and the walk stops. With ids
// below 6 the failing row is the last one, so there is nothing left to stop and stopped stays
// false.
INSTANTIATE_TEST_SUITE_P(Walks, SearchRowWalks,
    ::testing::Values(WalkCase {"all ten, going on", nullptr, OnRowError::GoOn, 10, 9, 1, false},
        WalkCase {"all ten, stopping", nullptr, OnRowError::Stop, 5, 4, 1, true},
        WalkCase {"three of ten filtered", "4", OnRowError::Stop, 3, 3, 0, false},
        WalkCase {"filtered to the failing row last", "6", OnRowError::Stop, 5, 4, 1, false}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::to_string(info.index); });

TEST_F(SearchRows, FilteredRowsAreVisitedInTheirShownOrder)
{
    // Sorting by ID descending before filtering makes the walk follow the shown order: 3, then 2,
    // then 1.
    grid.sortBy(grid.model()->columnOfField("ID"), Qt::DescendingOrder);
    filterIdsBelow("4");
    for_each_row(list, grid_action_rows(&grid, true), copyRow(), OnRowError::Stop);
    EXPECT_EQ(visited, QStringList({"item3", "item2", "item1"}));
    EXPECT_EQ(grid.focusedRow(), list->currentRow()) << "the visited row is the focused row";
}

TEST_F(SearchRows, ASingleRowIsTheFocusedOneOrNoneWhenTheFilterLeavesNothing)
{
    list->setCurrentRow(6);
    // Without the all-rows flag the action rows are just the focused row, here 6. A filter that
    // hides every row leaves none, and walking no rows shows no box.
    EXPECT_EQ(grid_action_rows(&grid, false), std::vector<int> {6});
    filterIdsBelow("0");
    EXPECT_TRUE(grid_action_rows(&grid, false).empty());
    const RowWalk walk = for_each_row(list, grid_action_rows(&grid, false), copyRow(), OnRowError::Stop);
    EXPECT_EQ(walk.succeeded + walk.failed, 0);
    EXPECT_TRUE(boxes().isEmpty()) << "nothing done, nothing said";
}
