#include "GridFixture.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"

#include <QFile>

using zx::ui::GridFilter;
using zx::ui::GridLayout;
using zx::ui::GridSummary;
using zx::ui::GridView;

// Order, widths, visibility, sort, grouping, filters and summaries survive a *.tab file and come
// back on a fresh grid over the same data set.
TEST_F(GridFixture, LayoutRoundTripsThroughATabFile)
{
    m_grid->header()->moveSection(m_grid->header()->visualIndex(Amount), 0);
    m_grid->header()->resizeSection(UserName, 177);
    m_grid->setColumnVisible(Status, false);
    m_grid->setColumnVisible(Note, true);
    m_grid->sortBy(Amount, Qt::DescendingOrder);
    m_grid->groupBy(Created);
    GridFilter filter;
    filter.setValues({"OPEN", "LOCKED", "it's; [odd]=\"x\""});
    filter.setConditions({{GridFilter::Operator::Like, "%a%"}, {GridFilter::Operator::IsNotBlank, ""}}, false);
    m_grid->setFilter(UserName, filter);
    m_grid->model()->setSummaries(
        Amount, {GridSummary::Kind::Sum, "Total = 0.00"}, {GridSummary::Kind::Max, "Max = 0"});

    const GridLayout saved = m_grid->gridLayout();
    const QString path = m_dir.filePath("users.tab");
    saved.save(path);

    GridView other;
    other.setColumns(m_grid->model()->columns().mid(0, 5) + m_grid->model()->columns().mid(5));
    other.setDataSet(m_dataSet.get());
    const GridLayout loaded = GridLayout::load(path);
    EXPECT_EQ(loaded, saved);
    other.applyGridLayout(loaded);

    EXPECT_EQ(other.gridLayout(), saved);
    // Created is grouped, so not shown as a column.
    EXPECT_EQ(other.visibleColumns(), (QList<int> {Amount, Id, UserName, Note}));
    EXPECT_EQ(other.header()->sectionSize(UserName), 177);
    EXPECT_EQ(other.model()->filter(UserName), filter);
    EXPECT_EQ(other.model()->groupColumns(), QList<int> {Created});
    EXPECT_EQ(other.model()->sortColumn(), Amount);
    EXPECT_EQ(other.footerText(Amount), m_grid->footerText(Amount));
    std::vector<int> ids;
    for (const int row : other.visibleRows())
        ids.push_back(idOf(row));
    EXPECT_EQ(ids, visibleIds());
}

// A layout names columns by field: unknown fields are skipped, and a file that is not a grid
// configuration is refused rather than applied as an empty layout.
TEST_F(GridFixture, LayoutSkipsUnknownFieldsAndRefusesForeignFiles)
{
    const QString text = "[Grid]\nColumns=GONE,STATUS\nSortField=GONE\nGroupBy=\n\n[Column STATUS]\nWidth=55\n";
    m_grid->applyGridLayout(GridLayout::fromIni(text));
    EXPECT_EQ(m_grid->header()->visualIndex(Status), 0);
    EXPECT_EQ(m_grid->header()->sectionSize(Status), 55);
    EXPECT_EQ(m_grid->model()->sortColumn(), -1);

    const QString foreign = m_dir.filePath("notes.tab");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text\n");
    file.close();
    EXPECT_THROW(GridLayout::load(foreign), std::runtime_error);
    EXPECT_THROW(GridLayout().save(m_dir.filePath("missing/folder/x.tab")), std::runtime_error);
}
