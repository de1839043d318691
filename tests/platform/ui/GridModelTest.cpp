#include "platform/ui/GridModel.h"

#include "GridFixture.h"
#include "KitScratchItems.h"

#include <QAbstractItemModelTester>

using zx::ui::GridFilter;
using zx::ui::GridModel;
using zx::ui::GridSummary;
using Op = GridFilter::Operator;

namespace {

/// Qt's item model tester on a model for the life of the object; each of its complaints fails the test.
class ModelTester
{
public:
    explicit ModelTester(QAbstractItemModel* model)
        : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning)
        , m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArray(context.category) == "qt.modeltest")
                ADD_FAILURE() << text.toStdString();
        }))
    { }
    ~ModelTester() { qInstallMessageHandler(m_previous); }

private:
    QAbstractItemModelTester m_tester;
    QtMessageHandler m_previous;
};

} // namespace

// The model stays consistent while the data set is re-run, closed, sorted, filtered and grouped.
TEST_F(GridFixture, ModelPassesTheItemModelTester)
{
    GridModel* model = m_grid->model();
    const ModelTester tester(model);
    model->sort(Amount, Qt::DescendingOrder);
    GridFilter open;
    open.setValues({"OPEN", "LOCKED"});
    model->setFilter(Status, open);
    model->setGroupColumns({Status, Created});
    m_grid->expandAll();
    m_dataSet->refresh();
    m_dataSet->setCurrentRow(3);
    model->setGroupColumns({Created});
    m_dataSet->close();
    m_dataSet->open();
    model->setGroupColumns({});
    model->clearFilters();
    EXPECT_EQ(model->rowCount(), 10);
}

class GridRowReRead : public zx::test::KitScratchItems
{
protected:
    /// The ID values of the grid's visible rows, in display order.
    std::vector<int> visibleIds() const
    {
        std::vector<int> ids;
        for (const int row : grid.visibleRows())
            ids.push_back(items.value(row, "ID").toInt());
        return ids;
    }

    zx::db::DataSet items;
    zx::ui::GridView grid;
};

// A row re-read from the server takes its place again in a sorted, filtered or grouped grid: the
// rows an "all rows" action visits and the footer count follow what the row now holds, and the
// focused row stays the data set's current row.
TEST_F(GridRowReRead, RowTakesItsPlaceAgain)
{
    items.setSession(&session);
    items.setSql({"select t.rowid, t.* from v_items t order by t.id"});
    items.open();
    grid.setColumns({{"ID", "Id", 40, true, {}, {GridSummary::Kind::Count, "Rec No = 0"}}, {"NAME", "Name", 80}});
    grid.setDataSet(&items);
    const ModelTester tester(grid.model());
    grid.sortBy(1, Qt::AscendingOrder);
    GridFilter noX;
    noX.setConditions({{Op::NotLike, "%x%"}}, true);
    grid.setFilter(1, noX);
    ASSERT_EQ(visibleIds(), (std::vector<int> {1, 2, 3}));

    const struct
    {
        const char* name; ///< the first item's new name
        std::vector<int> ids;
        int current;
    } steps[] = {{"zulu", {2, 3, 1}, 1}, {"xray", {2, 3}, 2}, {"aaron", {1, 2, 3}, 1}};
    for (const auto& step : steps) {
        session.connection().execute("update items set name = :n where id = 1", {{"N", QString(step.name)}});
        items.locate("ID", 1);
        items.refreshRecord();
        EXPECT_EQ(visibleIds(), step.ids) << step.name;
        EXPECT_EQ(grid.footerText(0), QString("Rec No = %1").arg(step.ids.size())) << step.name;
        EXPECT_EQ(items.value(items.currentRow(), "ID").toInt(), step.current) << step.name;
        EXPECT_EQ(grid.focusedRow(), items.currentRow()) << step.name;
    }
}

struct SortCase
{
    int column;
    Qt::SortOrder order;
    std::vector<int> ids;
};

class GridSort : public GridFixture, public ::testing::WithParamInterface<SortCase>
{
};

// Texts sort without regard to case, blanks first; numbers and date-times by value; equal keys
// keep the data set's order; column -1 is the data set's order.
TEST_P(GridSort, OrdersTheVisibleRows)
{
    const SortCase& c = GetParam();
    m_grid->sortBy(c.column, c.order);
    EXPECT_EQ(visibleIds(), c.ids);
    const QModelIndex first = m_grid->model()->index(0, UserName);
    EXPECT_EQ(first.data().toString(), m_dataSet->value(rowOfId(c.ids.front()), "USERNAME").toString());
}

INSTANTIATE_TEST_SUITE_P(Grid, GridSort,
    ::testing::Values(SortCase {UserName, Qt::AscendingOrder, {2, 5, 3, 4, 6, 7, 8, 9, 1, 10}},
        SortCase {UserName, Qt::DescendingOrder, {10, 1, 9, 8, 7, 6, 4, 3, 5, 2}},
        SortCase {Amount, Qt::AscendingOrder, {5, 9, 6, 10, 3, 4, 7, 1, 8, 2}},
        SortCase {Created, Qt::AscendingOrder, {7, 6, 1, 2, 3, 5, 9, 10, 8, 4}},
        SortCase {Created, Qt::DescendingOrder, {4, 8, 10, 9, 5, 3, 2, 1, 6, 7}},
        SortCase {Status, Qt::AscendingOrder, {6, 4, 10, 2, 7, 1, 3, 5, 8, 9}},
        SortCase {-1, Qt::AscendingOrder, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));

struct FilterCase
{
    const char* name;
    std::vector<std::pair<int, GridFilter>> filters;
    int sortColumn;
    std::vector<int> ids;
};

GridFilter valuesFilter(const QStringList& values)
{
    GridFilter filter;
    filter.setValues(values);
    return filter;
}

GridFilter conditionFilter(const QList<GridFilter::Condition>& conditions, bool all = true)
{
    GridFilter filter;
    filter.setConditions(conditions, all);
    return filter;
}

class GridFiltering : public GridFixture, public ::testing::WithParamInterface<FilterCase>
{
};

// The rows that pass every column filter, in display order, are what "all rows" actions visit.
TEST_P(GridFiltering, LeavesTheMatchingRowsInDisplayOrder)
{
    const FilterCase& c = GetParam();
    for (const auto& [column, filter] : c.filters)
        m_grid->setFilter(column, filter);
    if (c.sortColumn >= 0)
        m_grid->sortBy(c.sortColumn, Qt::DescendingOrder);
    EXPECT_TRUE(m_grid->isFiltered());
    EXPECT_EQ(visibleIds(), c.ids);
    EXPECT_EQ(m_grid->model()->rowCount(), int(c.ids.size()));
    EXPECT_EQ(m_grid->footerText(Id), QStringLiteral("Rec No = %1").arg(c.ids.size()));
    // The current row (the first, id 1) stays where still shown, else moves onto the first shown row.
    if (!c.ids.empty()) {
        const bool kept = std::find(c.ids.begin(), c.ids.end(), 1) != c.ids.end();
        EXPECT_EQ(idOf(m_dataSet->currentRow()), kept ? 1 : c.ids.front());
        EXPECT_EQ(m_grid->focusedRow(), m_dataSet->currentRow());
    }
    m_grid->clearFilters();
    EXPECT_FALSE(m_grid->isFiltered());
    EXPECT_EQ(m_grid->visibleRows().size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridFiltering,
    ::testing::Values(FilterCase {"ticked", {{Status, valuesFilter({"OPEN"})}}, -1, {1, 3, 5, 8, 9}},
        FilterCase {"tickedBlank", {{Status, valuesFilter({"", "LOCKED"})}}, -1, {2, 6, 7}},
        FilterCase {"tickedDateTime", {{Created, valuesFilter({"01-03-2024 17:40:10"})}}, -1, {2}},
        FilterCase {
            "between", {{Amount, conditionFilter({{Op::Greater, "5"}, {Op::LessOrEqual, "12"}})}}, -1, {1, 4, 7, 8}},
        FilterCase {
            "either", {{Amount, conditionFilter({{Op::Less, "2"}, {Op::GreaterOrEqual, "20"}}, false)}}, -1, {2, 5}},
        FilterCase {"like", {{UserName, conditionFilter({{Op::Like, "%a%"}})}}, -1, {2, 3, 4, 5, 10}},
        FilterCase {"notLike", {{UserName, conditionFilter({{Op::NotLike, "%a%"}})}}, -1, {1, 6, 7, 8, 9}},
        FilterCase {"quote", {{UserName, conditionFilter({{Op::Equal, "o'brien <&>"}})}}, -1, {9}},
        FilterCase {"day", {{Created, conditionFilter({{Op::Equal, "02-03-2024"}})}}, -1, {3, 5, 9, 10}},
        FilterCase {"after", {{Created, conditionFilter({{Op::Greater, "02-03-2024 18:00:00"}})}}, -1, {4, 8, 10}},
        FilterCase {"blank", {{Created, conditionFilter({{Op::IsBlank, ""}})}}, -1, {7}},
        FilterCase {"twoColumns",
            {{Status, valuesFilter({"OPEN"})}, {Amount, conditionFilter({{Op::GreaterOrEqual, "5"}})}}, -1, {1, 3, 8}},
        FilterCase {"sorted", {{Status, valuesFilter({"OPEN"})}}, Amount, {8, 1, 3, 9, 5}},
        FilterCase {"none", {{Status, valuesFilter({"GONE"})}}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A filter survives a re-run of the data set and applies to the new rows.
TEST_F(GridFixture, FilterAppliesAgainAfterRefresh)
{
    m_grid->setFilter(Status, valuesFilter({"EXPIRED"}));
    m_dataSet->refresh();
    EXPECT_EQ(visibleIds(), (std::vector<int> {4, 10}));
    m_dataSet->close();
    EXPECT_TRUE(m_grid->visibleRows().empty());
    EXPECT_EQ(m_grid->footerText(Id), "Rec No = 0");
}

// Date-times group by their day, each group row with its count; rows keep the sort inside groups.
TEST_F(GridFixture, GroupsDateTimesByDayWithCounts)
{
    GridModel* model = m_grid->model();
    model->setSummaries(Amount, {}, {GridSummary::Kind::Sum, "Sum = 0.00"});
    m_grid->groupBy(Created);
    m_grid->sortBy(Amount, Qt::DescendingOrder);
    ASSERT_EQ(model->rowCount(), 4);
    const QStringList expected = {"Created :  (1)  Sum = 8.00", "Created : 01-03-2024 (3)  Sum = 33.00",
        "Created : 02-03-2024 (4)  Sum = 12.50", "Created : 03-03-2024 (2)  Sum = 19.00"};
    const std::vector<int> counts = {1, 3, 4, 2};
    for (int group = 0; group < 4; ++group) {
        const QModelIndex index = model->index(group, 0);
        EXPECT_TRUE(model->isGroupRow(index));
        EXPECT_EQ(index.data().toString(), expected[group]);
        EXPECT_EQ(model->rowCount(index), counts[size_t(group)]);
        EXPECT_EQ(model->groupRowCount(index), counts[size_t(group)]);
    }
    EXPECT_EQ(visibleIds(), (std::vector<int> {7, 2, 1, 6, 3, 10, 9, 5, 8, 4}));
    const QModelIndex second = model->index(1, 0);
    EXPECT_EQ(idOf(model->dataSetRow(model->index(0, 0, second))), 2);
    EXPECT_EQ(model->indexOfDataSetRow(rowOfId(9)).parent().row(), 2);
}

TEST_F(GridFixture, AGroupCountedByASummaryDoesNotRepeatItsCount)
{
    GridModel* model = m_grid->model();
    model->setSummaries(Amount, {}, {GridSummary::Kind::Count, "Rec No = 0"});
    m_grid->groupBy(Created);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(1, 0).data().toString(), "Created : 01-03-2024  Rec No = 3");
}

// Nested groups: status outermost, then the day; the group-by box shows both, outermost first.
TEST_F(GridFixture, GroupsOnTwoLevels)
{
    GridModel* model = m_grid->model();
    m_grid->groupBy(Created);
    m_grid->groupBy(Status, 0);
    EXPECT_EQ(model->groupColumns(), (QList<int> {Status, Created}));
    ASSERT_EQ(model->rowCount(), 4);
    const QModelIndex open = model->index(3, 0);
    EXPECT_EQ(open.data().toString(), "Status : OPEN (5)");
    ASSERT_EQ(model->rowCount(open), 3);
    const QModelIndex day = model->index(1, 0, open);
    EXPECT_EQ(day.data().toString(), "Created : 02-03-2024 (3)");
    EXPECT_EQ(model->rowCount(day), 3);
    EXPECT_EQ(visibleIds(), (std::vector<int> {6, 10, 4, 7, 2, 1, 3, 5, 9, 8}));
    m_grid->ungroup(Status);
    EXPECT_EQ(model->groupColumns(), (QList<int> {Created}));
}

struct OrderedCase
{
    const char* name;
    bool grouped;
    Qt::SortOrder order;
    std::vector<int> ids;
    QStringList groups; ///< group rows' texts, in order
};

class GridOrderedRows : public GridFixture, public ::testing::WithParamInterface<OrderedCase>
{
};

// Rows that arrive already in time order (a blank first, a day's last millisecond, the next day's
// first): grouped by day they keep their order and fall into their days; a descending sort on the
// time still reverses them, days and rows within a day alike.
TEST_P(GridOrderedRows, GroupAndSortByTheirTime)
{
    const OrderedCase& c = GetParam();
    zx::db::DataSet rows(&m_session);
    rows.setSql({"select 1 as id, null as created", "union all select 2, '2024-03-01 00:00:00.000000'",
        "union all select 3, '2024-03-01 23:59:59.999000'", "union all select 4, '2024-03-02 00:00:00.000000'",
        "union all select 5, '2024-03-02 08:00:00.000000'", "union all select 6, '2024-03-03 10:00:00.000000'"});
    rows.open();
    zx::ui::GridView grid;
    grid.setColumns({{"ID", "Id", 40}, {"CREATED", "Created", 130}});
    grid.setDataSet(&rows);
    if (c.grouped)
        grid.groupBy(1);
    grid.sortBy(1, c.order);

    std::vector<int> ids;
    for (const int row : grid.visibleRows())
        ids.push_back(rows.value(row, "ID").toInt());
    EXPECT_EQ(ids, c.ids);
    GridModel* model = grid.model();
    QStringList groups;
    int position = 0;
    for (int group = 0; c.grouped && group < model->rowCount(); ++group) {
        const QModelIndex index = model->index(group, 0);
        groups.append(index.data().toString());
        for (int row = 0; row < model->rowCount(index); ++row)
            EXPECT_EQ(
                rows.value(model->dataSetRow(model->index(row, 0, index)), "ID").toInt(), c.ids[size_t(position++)]);
    }
    EXPECT_EQ(groups, c.groups);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridOrderedRows,
    ::testing::Values(
        OrderedCase {"groupedByDay", true, Qt::AscendingOrder, {1, 2, 3, 4, 5, 6},
            {"Created :  (1)", "Created : 01-03-2024 (2)", "Created : 02-03-2024 (2)", "Created : 03-03-2024 (1)"}},
        OrderedCase {"groupedByDayDescending", true, Qt::DescendingOrder, {6, 5, 4, 3, 2, 1},
            {"Created : 03-03-2024 (1)", "Created : 02-03-2024 (2)", "Created : 01-03-2024 (2)", "Created :  (1)"}},
        OrderedCase {"sorted", false, Qt::AscendingOrder, {1, 2, 3, 4, 5, 6}, {}},
        OrderedCase {"sortedDescending", false, Qt::DescendingOrder, {6, 5, 4, 3, 2, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
