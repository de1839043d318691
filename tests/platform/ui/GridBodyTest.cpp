// The grid's two bodies: a table while its rows show ungrouped, a tree while they show in groups.
// What the user does with the rows acts alike on both, and switching keeps the columns, the sort
// and the current row.

#include "GridFixture.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using zx::ui::GridHeader;

namespace {

/// The fixture grid, ungrouped or grouped by status with every group open.
class GridBodies : public GridFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        m_grid->setColumns({
            {"ID", "Id", 40},
            {"USERNAME", "User Name", 120},
            {"STATUS", "Status", 80},
            {"CREATED", "Created", 130},
            {"AMOUNT", "Amount", 60},
            zx::ui::GridColumn::memoColumn("NOTE", "Note", 60),
        });
        if (GetParam()) {
            m_grid->groupBy(Status);
            m_grid->expandAll();
        }
        QApplication::setActiveWindow(m_grid.get());
        m_grid->setFocus();
    }

    QAbstractItemView* body() const { return m_grid->tableView(); }
    QRect cellRect(int id, int column) const
    {
        return body()->visualRect(m_grid->model()->indexOfDataSetRow(rowOfId(id), column));
    }
};

} // namespace

TEST_P(GridBodies, TheBodyShownHoldsTheHeaderAndTheFocus)
{
    QAbstractItemView* shown = body();
    if (GetParam())
        EXPECT_EQ(shown, m_grid->treeView());
    else
        EXPECT_NE(qobject_cast<QTableView*>(shown), nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(m_grid->header()->parentWidget(), shown);
    EXPECT_EQ(m_grid->focusProxy(), shown);
    EXPECT_EQ(QApplication::focusWidget(), shown);
    // The other body, if made, is out of sight.
    const auto bodies = m_grid->findChildren<QAbstractItemView*>(QStringLiteral("tableView"));
    EXPECT_EQ(std::count_if(bodies.begin(), bodies.end(), [](QWidget* b) { return b->isVisible(); }), 1);
}

TEST_P(GridBodies, ClicksKeysAndTheCurrentRowActAlike)
{
    QSignalSpy opened(m_grid.get(), &zx::ui::GridView::rowDoubleClicked);
    // A click makes the row current, in the data set too.
    QTest::mouseClick(body()->viewport(), Qt::LeftButton, {}, cellRect(8, UserName).center());
    EXPECT_EQ(idOf(m_dataSet->currentRow()), 8);
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(8));
    // The data set's current row shows selected.
    m_dataSet->setCurrentRow(rowOfId(4));
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(4));
    EXPECT_TRUE(body()->selectionModel()->isRowSelected(body()->currentIndex().row(), body()->currentIndex().parent()));
    // A click below the rows keeps it selected.
    QTest::mouseClick(body()->viewport(), Qt::LeftButton, {}, QPoint(20, body()->viewport()->height() - 3));
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(4));
    // Enter and a double click open the row.
    QTest::keyClick(body(), Qt::Key_Return);
    QTest::mouseClick(body()->viewport(), Qt::LeftButton, {}, cellRect(3, UserName).center());
    QTest::mouseDClick(body()->viewport(), Qt::LeftButton, {}, cellRect(3, UserName).center());
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(0).at(0).toInt(), rowOfId(4));
    EXPECT_EQ(opened.at(1).at(0).toInt(), rowOfId(3));
    // F2 on a memo cell drops its memo.
    body()->setCurrentIndex(m_grid->model()->indexOfDataSetRow(rowOfId(2), Note));
    QTest::keyClick(body(), Qt::Key_F2);
    auto* memo = m_grid->findChild<QFrame*>("memoPopup");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->findChild<QPlainTextEdit*>()->toPlainText(), "b");
    memo->close();
}

TEST_P(GridBodies, AHeaderClickSortsAndTheRowsKeepOneHeight)
{
    GridHeader* header = m_grid->header();
    const QPoint amount(header->sectionViewportPosition(Amount) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(m_grid->model()->sortColumn(), Amount);
    EXPECT_EQ(body(), GetParam() ? static_cast<QAbstractItemView*>(m_grid->treeView()) : m_grid->tableView());
    // The smallest amount, allen's 1.5, opens the list, and its group (OPEN) when grouped.
    EXPECT_EQ(m_grid->model()->indexOfDataSetRow(rowOfId(5)).row(), 0);
    // Every row as high as the first.
    EXPECT_EQ(cellRect(5, UserName).height(), cellRect(9, Note).height());
    EXPECT_GE(cellRect(5, UserName).height(), body()->fontMetrics().height());
}

INSTANTIATE_TEST_SUITE_P(Bodies, GridBodies, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Grouped" : "Ungrouped"; });

// Grouping shows the tree in the table's place and ungrouping the table again: the columns' order,
// widths and hiding, the sort and the current row stay as they were; the tree is made only then.
TEST_F(GridFixture, SwitchingBodiesKeepsColumnsSortAndCurrentRow)
{
    EXPECT_EQ(m_grid->treeView(), nullptr) << "no tree before the grid is grouped";
    // Focused, as a body taking the focus makes its first row current.
    QApplication::setActiveWindow(m_grid.get());
    m_grid->setFocus();
    GridHeader* header = m_grid->header();
    header->resizeSection(UserName, 200);
    header->moveSection(header->visualIndex(Amount), 1);
    m_grid->setColumnVisible(Created, false);
    m_grid->sortBy(UserName, Qt::DescendingOrder);
    m_dataSet->setCurrentRow(rowOfId(8));
    const QList<int> columns = m_grid->visibleColumns();
    const auto widths = [&] {
        std::vector<int> sizes;
        for (const int c : columns)
            sizes.push_back(header->sectionSize(c));
        return sizes;
    };
    const std::vector<int> before = widths();
    const int rowHeight = m_grid->tableView()->visualRect(m_grid->model()->index(0, 0)).height();

    m_grid->groupBy(Status);
    QTreeView* tree = m_grid->treeView();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(m_grid->tableView(), tree);
    EXPECT_EQ(header->parentWidget(), tree);
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(8));
    EXPECT_EQ(header->sectionSize(UserName), 200);
    EXPECT_EQ(header->sortIndicatorSection(), UserName);
    EXPECT_EQ(tree->visualRect(m_grid->model()->index(0, 0)).height(), rowHeight);

    m_grid->ungroup(Status);
    QAbstractItemView* table = m_grid->tableView();
    EXPECT_NE(qobject_cast<QTableView*>(table), nullptr);
    EXPECT_EQ(header->parentWidget(), table);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(m_grid->visibleColumns(), columns);
    EXPECT_EQ(widths(), before);
    EXPECT_EQ(m_grid->model()->sortColumn(), UserName);
    EXPECT_EQ(m_grid->model()->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(8));
    EXPECT_TRUE(table->selectionModel()->isRowSelected(table->currentIndex().row(), {}));
    // The header's section moves and clicks act on the table again, not on the tree left.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(Id) + 5, header->height() / 2));
    EXPECT_EQ(m_grid->model()->sortColumn(), Id);
    EXPECT_EQ(header->geometry().top(), table->viewport()->geometry().top() - header->height());
}

// A window's setup of the grid's rows (an event filter, a context menu) reaches the tree made later.
TEST_F(GridFixture, ASetupOfTheBodiesReachesTheTreeMadeLater)
{
    QList<QAbstractItemView*> setUp;
    m_grid->onEachBody([&setUp](QAbstractItemView* body) { setUp.append(body); });
    ASSERT_EQ(setUp.size(), 1);
    m_grid->groupBy(Status);
    EXPECT_EQ(setUp, (QList<QAbstractItemView*> {setUp.front(), m_grid->treeView()}));
}
