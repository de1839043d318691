// The grid's popup menus: the footer's and the group rows' summaries, the header's sorting,
// grouping, alignment and column items.
#include "platform/ui/GridPopupMenu.h"

#include "GridFixture.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QMenu>

namespace {

void choose(QMenu* menu, const QString& item)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == item) {
            action->trigger();
            delete menu;
            return;
        }
    }
    delete menu;
    FAIL() << "no item " << item.toStdString();
}

zx::ui::GridPopupMenu* menusOf(zx::ui::GridView* grid)
{
    return grid->findChild<zx::ui::GridPopupMenu*>();
}

} // namespace

TEST_F(GridFixture, FooterMenuSetsTheColumnsSummary)
{
    zx::ui::GridPopupMenu* menus = menusOf(m_grid.get());
    ASSERT_NE(menus, nullptr);
    double sum = 0;
    for (int row = 0; row < m_dataSet->recordCount(); ++row)
        sum += m_dataSet->value(row, "AMOUNT").toDouble();
    choose(menus->footerMenu(Amount), "Sum");
    EXPECT_EQ(m_grid->footerText(Amount), "Sum = " + QString::number(sum, 'f', 2));
    choose(menus->footerMenu(Amount), "Max");
    EXPECT_TRUE(m_grid->footerText(Amount).startsWith("Max = "));
    choose(menus->footerMenu(Amount), "None");
    EXPECT_EQ(m_grid->footerText(Amount), "");
    // The count kept keeps its own wording.
    choose(menus->footerMenu(Id), "Count");
    EXPECT_EQ(m_grid->footerText(Id), "Rec No = 10");
    // Texts cannot be summed.
    QMenu* texts = menus->footerMenu(UserName);
    for (QAction* action : texts->actions())
        EXPECT_EQ(action->isEnabled(), action->text() != "Sum" && action->text() != "Average")
            << action->text().toStdString();
    delete texts;
}

TEST_F(GridFixture, GroupRowMenuSetsTheGroupSummary)
{
    zx::ui::GridPopupMenu* menus = menusOf(m_grid.get());
    m_grid->groupBy(Status);
    choose(menus->groupRowMenu(Id), "Count");
    const QModelIndex group = m_grid->model()->index(0, 0);
    ASSERT_TRUE(m_grid->model()->isGroupRow(group));
    EXPECT_TRUE(group.data().toString().contains("Count = ")) << group.data().toString().toStdString();
    choose(menus->groupRowMenu(Id), "Full Collapse");
}

TEST_F(GridFixture, HeaderMenuSortsGroupsAlignsAndRemoves)
{
    zx::ui::GridPopupMenu* menus = menusOf(m_grid.get());
    choose(menus->headerMenu(Amount), "Sort Descending");
    EXPECT_EQ(m_grid->model()->sortColumn(), int(Amount));
    EXPECT_EQ(m_grid->model()->sortOrder(), Qt::DescendingOrder);
    choose(menus->headerMenu(Amount), "Align Right");
    const QModelIndex cell = m_grid->model()->index(0, Amount);
    EXPECT_TRUE(Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    choose(menus->headerMenu(Status), "Group By This Field");
    EXPECT_EQ(m_grid->model()->groupColumns(), QList<int>({Status}));
    choose(menus->headerMenu(Status), "Remove from grouping");
    EXPECT_TRUE(m_grid->model()->groupColumns().isEmpty());
    choose(menus->headerMenu(Created), "Remove This Column");
    EXPECT_FALSE(m_grid->isColumnVisible(Created));
}

// Grouped by its first column, the grid keeps that column's count in sight under the first shown
// column: the footer's menu there ticks the count it shows and acts on it, and the summary stays
// in its cell.
TEST_F(GridFixture, FooterMenuOfAGroupedGridActsOnTheSummaryItShows)
{
    m_grid->groupBy(Id);
    zx::ui::GridFooter* footer = m_grid->footer();
    ASSERT_EQ(footer->shownText(UserName), "Rec No = 10");
    const QPoint inHeader(m_grid->header()->sectionViewportPosition(UserName) + 5, 0);
    const QPoint at(footer->mapFrom(m_grid.get(), m_grid->header()->viewport()->mapTo(m_grid.get(), inHeader)).x(),
        footer->height() / 2);
    ASSERT_EQ(footer->columnAt(at.x()), int(UserName));
    EXPECT_EQ(footer->summaryColumnAt(at.x()), int(Id));

    Q_EMIT footer->customContextMenuRequested(at);
    auto* menu = m_grid->findChild<QMenu*>("GridFooterMenu");
    ASSERT_NE(menu, nullptr);
    QStringList ticked;
    for (QAction* action : menu->actions()) {
        if (action->isChecked())
            ticked.append(action->text());
    }
    EXPECT_EQ(ticked, QStringList({"Count"}));
    choose(menu, "Max");
    EXPECT_EQ(footer->shownText(UserName), "Max = 10");
    EXPECT_EQ(footer->shownText(Status), "");
    EXPECT_EQ(m_grid->footerText(UserName), "");
}
