#include "GridFixture.h"
#include "platform/ui/GridFilterPopup.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/GridView.h"

#include <QApplication>
#include <QTest>

using zx::ui::GridFilterPopup;
using zx::ui::GridHeader;

// With the column filters off, the header's filter button opens nothing and the active filters go;
// with them on, it opens the drop-down.
TEST_F(GridFixture, ColumnFiltersCanBeTurnedOff)
{
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        zx::ui::GridFilter open;
        open.setValues({"OPEN"});
        m_grid->setFilter(Status, open);
        m_grid->setColumnFiltersEnabled(enabled);
        EXPECT_EQ(m_grid->isFiltered(), enabled);
        GridHeader* header = m_grid->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterButtonRect(Status).center());
        auto* popup = m_grid->findChild<GridFilterPopup*>("filterPopup");
        EXPECT_EQ(popup != nullptr, enabled);
        delete popup;
        EXPECT_EQ(m_grid->showFilterPopup(Amount) != nullptr, enabled);
        qDeleteAll(m_grid->findChildren<GridFilterPopup*>());
        m_grid->clearFilters();
    }
}

// Best fit leaves a caption longer than its texts room for the whole caption beside the filter
// button, whichever font the header draws in.
TEST_F(GridFixture, BestFitKeepsTheWholeCaption)
{
    const QFont original = QApplication::font();
    for (const int points : {8, 12, 18}) {
        SCOPED_TRACE(points);
        QFont font = original;
        font.setPointSize(points);
        QApplication::setFont(font);
        m_grid->setColumns({{"ID", "Policy Name", 20}, {"STATUS", "Id", 20}});
        m_grid->bestFit();
        font.setBold(true);
        // The caption, the section's padding and border (the filter button sits in the right padding).
        const int needed = QFontMetrics(font).horizontalAdvance("Policy Name") + 34;
        EXPECT_GE(m_grid->header()->sectionSize(0), needed);
    }
    QApplication::setFont(original);
}

// A grouped column leaves the columns and comes back at its place when ungrouped; a column hidden
// before stays hidden, and the saved layout keeps the grouped column as shown.
TEST_F(GridFixture, GroupedColumnIsNotShownAsAColumn)
{
    const QList<int> before = m_grid->visibleColumns();
    ASSERT_EQ(before, (QList<int> {Id, UserName, Status, Created, Amount}));
    m_grid->groupBy(Status);
    m_grid->groupBy(Note);
    EXPECT_FALSE(m_grid->isColumnVisible(Status));
    EXPECT_EQ(m_grid->visibleColumns(), (QList<int> {Id, UserName, Created, Amount}));
    EXPECT_TRUE(m_grid->gridLayout().columns.at(Status).visible);
    EXPECT_FALSE(m_grid->gridLayout().columns.at(Note).visible);

    m_grid->ungroup(Status);
    m_grid->ungroup(Note);
    EXPECT_EQ(m_grid->visibleColumns(), before);
    EXPECT_FALSE(m_grid->isColumnVisible(Note));

    m_grid->groupBy(Created);
    const zx::ui::GridLayout layout = m_grid->gridLayout();
    m_grid->ungroup(Created);
    m_grid->applyGridLayout(layout);
    EXPECT_EQ(m_grid->model()->groupColumns(), (QList<int> {Created}));
    EXPECT_EQ(m_grid->visibleColumns(), (QList<int> {Id, UserName, Status, Amount}));
    m_grid->ungroup(Created);
    EXPECT_EQ(m_grid->visibleColumns(), before);
}

// A grid shown draws its header in the style set before it was first shown, and in one set after.
TEST(GridViewStyle, HeaderTakesTheStyleSetBeforeAndAfterShowing)
{
    zx::ui::GridView grid;
    grid.setGridStyle(zx::ui::GridStyle::reportGrid());
    grid.show();
    EXPECT_EQ(grid.header()->styleSheet(), zx::ui::GridStyle::reportGrid().headerSheet());
    grid.setGridStyle(zx::ui::GridStyle::formGrid());
    EXPECT_EQ(grid.header()->styleSheet(), zx::ui::GridStyle::formGrid().headerSheet());
}
