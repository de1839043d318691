#include "GridFixture.h"
#include "platform/ui/GridFilterDialog.h"
#include "platform/ui/GridFilterPopup.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridGroupBox.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using zx::ui::GridFilterPopup;
using zx::ui::GridHeader;
using zx::ui::GridNavigator;

namespace {
QPoint sectionCenter(const GridHeader* header, int column)
{
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 3, header->height() / 2);
}
} // namespace

// A click on a header sorts ascending, a second click descending; the first shown row is the
// smallest, then the largest.
TEST_F(GridFixture, HeaderClickSorts)
{
    GridHeader* header = m_grid->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCenter(header, Amount));
    EXPECT_EQ(m_grid->model()->sortColumn(), Amount);
    EXPECT_EQ(visibleIds().front(), 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCenter(header, Amount));
    EXPECT_EQ(m_grid->model()->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(visibleIds().front(), 2);
}

// The header's filter button lists the column's values; ticking two and OK filters to them,
// and the filter box describes it.
TEST_F(GridFixture, FilterButtonTicksValues)
{
    GridHeader* header = m_grid->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterButtonRect(Status).center());
    auto* popup = m_grid->findChild<GridFilterPopup*>("filterPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(m_grid->model()->sortColumn(), -1); // the button does not sort
    QStringList shown;
    for (int i = 0; i < popup->valueList()->count(); ++i)
        shown.append(popup->valueList()->item(i)->text());
    EXPECT_EQ(shown, QStringList({"(Blanks)", "EXPIRED", "LOCKED", "OPEN"}));
    popup->tick({"(Blanks)", "EXPIRED"});
    QTest::mouseClick(popup->findChild<QPushButton*>("buttonOk"), Qt::LeftButton);
    EXPECT_EQ(visibleIds(), (std::vector<int> {4, 6, 10}));
    EXPECT_EQ(m_grid->findChild<QLabel*>("filterText")->text(), "Status in ((Blanks), 'EXPIRED')");
    EXPECT_TRUE(m_grid->findChild<QWidget*>("filterBox")->isVisible());
    QTest::mouseClick(m_grid->findChild<QToolButton*>("filterClear"), Qt::LeftButton);
    EXPECT_EQ(m_grid->visibleRows().size(), 10u);
    EXPECT_FALSE(m_grid->findChild<QWidget*>("filterBox")->isVisible());
}

// Custom... asks for two conditions joined by OR.
TEST_F(GridFixture, CustomFilterDialogSetsConditions)
{
    GridFilterPopup* popup = m_grid->showFilterPopup(Amount);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<zx::ui::GridFilterDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("operator1")->setCurrentText("is less than");
        dialog->findChild<QComboBox*>("value1")->setCurrentText("3");
        dialog->findChild<QComboBox*>("operator2")->setCurrentText("is greater than");
        dialog->findChild<QComboBox*>("value2")->setCurrentText("10");
        dialog->findChild<QRadioButton*>("radioOr")->setChecked(true);
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(popup->findChild<QPushButton*>("buttonCustom"), Qt::LeftButton);
    EXPECT_EQ(visibleIds(), (std::vector<int> {2, 5, 8, 9}));
    EXPECT_EQ(m_grid->model()->filterDescription(), "Amount < '3' or Amount > '10'");
}

// The grid's focused row follows the data set's current row and the other way round, in any order.
TEST_F(GridFixture, CurrentRowFollowsBothWays)
{
    m_grid->sortBy(UserName, Qt::AscendingOrder);
    m_dataSet->setCurrentRow(rowOfId(4));
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(4));
    EXPECT_EQ(m_grid->tableView()->currentIndex().row(), 3);

    QAbstractItemView* view = m_grid->tableView();
    const QRect cell = view->visualRect(m_grid->model()->index(6, UserName));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(idOf(m_dataSet->currentRow()), 8);

    // A grouped row out of sight: its group opens.
    m_grid->groupBy(Created);
    m_dataSet->setCurrentRow(rowOfId(10));
    QTreeView* tree = m_grid->treeView();
    const QModelIndex focused = tree->currentIndex();
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(10));
    EXPECT_TRUE(tree->isExpanded(focused.parent()));
}

// A click on a group row's sign opens and closes it, also when the grouped column is the first.
TEST_F(GridFixture, ClickOnGroupSignTogglesTheGroup)
{
    for (const int column : {0, int(Created)}) {
        m_grid->groupBy(column);
        m_grid->collapseAll();
        QTreeView* view = m_grid->treeView();
        const QModelIndex group = m_grid->model()->index(0, 0);
        ASSERT_TRUE(m_grid->model()->hasChildren(group));
        const QRect row = view->visualRect(group);
        const QPoint sign(view->indentation() / 2, row.center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, sign);
        EXPECT_TRUE(view->isExpanded(group)) << "column " << column;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, sign);
        EXPECT_FALSE(view->isExpanded(group)) << "column " << column;
        m_grid->ungroup(column);
    }
}

// The navigator walks the shown rows in display order.
TEST_F(GridFixture, NavigatorWalksDisplayOrder)
{
    m_grid->sortBy(Amount, Qt::AscendingOrder);
    m_grid->setFilter(Status, [] {
        zx::ui::GridFilter filter;
        filter.setValues({"OPEN"});
        return filter;
    }());
    const struct
    {
        GridNavigator::Button button;
        int id;
    } steps[] = {{GridNavigator::Button::First, 5}, {GridNavigator::Button::Next, 9}, {GridNavigator::Button::Next, 3},
        {GridNavigator::Button::Prior, 9}, {GridNavigator::Button::Last, 8}, {GridNavigator::Button::Next, 8}};
    for (const auto& step : steps) {
        QTest::mouseClick(m_grid->navigator()->button(step.button), Qt::LeftButton);
        EXPECT_EQ(idOf(m_dataSet->currentRow()), step.id);
        EXPECT_EQ(m_grid->focusedRow(), m_dataSet->currentRow());
    }
}

// A column header dropped on the group-by box groups by it; a chip dropped on the header ungroups.
TEST_F(GridFixture, GroupByBoxTakesDroppedHeaders)
{
    m_grid->setGroupByBoxVisible(true);
    zx::ui::GridGroupBox* box = m_grid->groupByBox();
    const auto drop = [](QWidget* target, const QString& type, int column) {
        std::unique_ptr<QMimeData> data(GridHeader::mimeDataFor(type, column));
        const QPointF at(target->width() - 5, target->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    };
    drop(box, GridHeader::columnMimeType, Status);
    drop(box, GridHeader::columnMimeType, Created);
    EXPECT_EQ(box->chipTexts(), QStringList({"Status", "Created"}));
    EXPECT_EQ(m_grid->model()->groupColumns(), (QList<int> {Status, Created}));
    EXPECT_EQ(m_grid->tableView(), m_grid->treeView());
    EXPECT_TRUE(m_grid->treeView()->rootIsDecorated());

    drop(m_grid->header()->viewport(), GridHeader::groupMimeType, Status);
    EXPECT_EQ(box->chipTexts(), QStringList({"Created"}));
    EXPECT_EQ(m_grid->model()->rowCount(), 4);
}

// Dates show dd-mm-yyyy where the column says so, date-times dd-mm-yyyy hh:nn:ss otherwise.
TEST_F(GridFixture, ShowsDatesAndDateTimes)
{
    const int row = rowOfId(2);
    EXPECT_EQ(m_grid->model()->displayText(row, Created), "01-03-2024 17:40:10");
    EXPECT_EQ(m_grid->model()->displayText(rowOfId(5), Amount), "1.5");
    m_grid->setColumns({{"CREATED", "Created", 90, true, zx::ui::GridColumn::dateFormat}});
    EXPECT_EQ(m_grid->model()->index(1, 0).data().toString(), "01-03-2024");
}

// Best fit widens a column to its longest text and narrows one wider than its texts need.
TEST_F(GridFixture, BestFitFitsTheLongestText)
{
    m_grid->header()->resizeSection(UserName, 20);
    m_grid->header()->resizeSection(Amount, 400);
    m_grid->bestFit();
    const QFontMetrics metrics(m_grid->model()->style().font);
    EXPECT_GE(m_grid->header()->sectionSize(UserName), metrics.horizontalAdvance("O'BRIEN <&>"));
    EXPECT_LT(m_grid->header()->sectionSize(Amount), 400);
    EXPECT_FALSE(m_grid->isColumnVisible(Note));
}

// A data set that dies before its grid while grouping is on, alone or with the window holding both
// (the data set made first, so destroyed first), with the columns declared or taken from the data
// set: the grid lets go of it and is destroyed cleanly.
TEST_F(GridFixture, OutlivesItsDataSetWhileGrouped)
{
    for (const bool withWindow : {false, true}) {
        for (const bool declared : {true, false}) {
            auto window = std::make_unique<QWidget>();
            auto* dataSet = new zx::db::DataSet(&m_session, withWindow ? window.get() : nullptr);
            dataSet->setSql({"select 1 as id, '2024-03-01 09:15:00.000000' as created",
                "union all select 2, '2024-03-02 10:00:00.000000'"});
            dataSet->open();
            auto* grid = new zx::ui::GridView(window.get());
            if (declared)
                grid->setColumns({{"ID", "Id", 40}, {"CREATED", "Created", 130}});
            grid->setDataSet(dataSet);
            grid->setGroupByBoxVisible(true);
            grid->groupBy(1);
            window->show();
            ASSERT_EQ(grid->model()->rowCount(), 2) << withWindow << declared;
            if (withWindow) {
                window.reset();
                continue;
            }
            delete dataSet;
            EXPECT_EQ(grid->dataSet(), nullptr) << declared;
            EXPECT_EQ(grid->model()->rowCount(), 0) << declared;
            EXPECT_TRUE(grid->visibleRows().empty()) << declared;
            delete grid;
        }
    }
}

// The row a button acts on is the row shown selected: a click below the rows or a Ctrl+click on
// the selected row leaves it selected.
TEST_F(GridFixture, TheCurrentRowStaysSelected)
{
    m_dataSet->setCurrentRow(rowOfId(3));
    QAbstractItemView* view = m_grid->tableView();
    QItemSelectionModel* selection = view->selectionModel();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    EXPECT_TRUE(selection->isRowSelected(view->currentIndex().row(), view->currentIndex().parent()));
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(3));
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(view->currentIndex()).center());
    EXPECT_TRUE(selection->isRowSelected(view->currentIndex().row(), view->currentIndex().parent()));
    EXPECT_EQ(m_grid->focusedRow(), rowOfId(3));
}

// A declared width never cuts a caption; the count of a grouped (hidden) column stays in the footer.
TEST_F(GridFixture, CaptionsStayWholeAndTheCountStaysWhenGroupedByIt)
{
    m_grid->setColumns({{"CREATED", "Date Created", 10, true, {}, {zx::ui::GridSummary::Kind::Count, "Rec No = 0"}},
        {"USERNAME", "User Name", 120}});
    QFont bold = m_grid->header()->font();
    bold.setBold(true);
    EXPECT_GT(m_grid->header()->sectionSize(0), QFontMetrics(bold).horizontalAdvance("Date Created"));
    EXPECT_EQ(m_grid->footer()->shownText(0), "Rec No = 10");
    m_grid->groupBy(0);
    EXPECT_TRUE(m_grid->header()->isSectionHidden(0));
    EXPECT_EQ(m_grid->footer()->shownText(1), "Rec No = 10");
}

// A memo column's cell drops its whole text from its button or F2.
TEST_F(GridFixture, MemoCellsDropTheirWholeText)
{
    // The memo's column stands elsewhere in the grid than in the data set.
    m_grid->setColumns({{"ID", "Id", 40}, zx::ui::GridColumn::memoColumn("NOTE", "Note", 60)});
    m_grid->setLevelCaption("Audit Monitor");
    EXPECT_EQ(m_grid->findChild<QLabel*>("levelCaption")->text(), "Audit Monitor");
    QPlainTextEdit* memo = m_grid->showMemo(rowOfId(9), 1);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "i");
    EXPECT_TRUE(memo->isReadOnly());
    const auto closePopup = [this] {
        if (auto* popup = m_grid->findChild<QFrame*>("memoPopup"))
            popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closePopup();

    QAbstractItemView* view = m_grid->tableView();
    QSignalSpy opened(m_grid.get(), &zx::ui::GridView::rowDoubleClicked);
    const QModelIndex cell = m_grid->model()->indexOfDataSetRow(rowOfId(1)).siblingAtColumn(1);
    const QRect rect = view->visualRect(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 3, rect.center().y()));
    auto* popup = m_grid->findChild<QFrame*>("memoPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QPlainTextEdit*>()->toPlainText(), "a");
    closePopup();
    view->setCurrentIndex(cell.siblingAtColumn(0));
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(m_grid->findChild<QFrame*>("memoPopup"), nullptr) << "F2 drops only a memo cell's text";
    view->setCurrentIndex(cell);
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_NE(m_grid->findChild<QFrame*>("memoPopup"), nullptr);
    closePopup();
    EXPECT_EQ(opened.count(), 0);
}

// A row the user cannot see is no current row: inside a collapsed group, or a group row itself, the
// grid has no focused row, so no action reaches a hidden record.
TEST_F(GridFixture, ARowOfACollapsedGroupIsNoFocusedRow)
{
    m_grid->groupBy(Status);
    m_grid->expandAll();
    QTreeView* view = m_grid->treeView();
    const QModelIndex group = m_grid->model()->index(0, 0);
    const QModelIndex row = m_grid->model()->index(0, 0, group);
    view->setCurrentIndex(row);
    const int shown = m_grid->focusedRow();
    ASSERT_GE(shown, 0);
    view->collapse(group);
    EXPECT_EQ(m_grid->focusedRow(), -1);
    view->expand(group);
    view->setCurrentIndex(row);
    EXPECT_EQ(m_grid->focusedRow(), shown);
    view->setCurrentIndex(group);
    EXPECT_EQ(m_grid->focusedRow(), -1);
}

// Enter on a data row does what a double click does; on a group row it opens or closes the group.
TEST_F(GridFixture, EnterOnARowIsADoubleClick)
{
    QSignalSpy opened(m_grid.get(), &zx::ui::GridView::rowDoubleClicked);
    QAbstractItemView* view = m_grid->tableView();
    m_grid->show();
    view->setFocus();
    view->setCurrentIndex(m_grid->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), m_grid->focusedRow());
    m_grid->groupBy(Status);
    m_grid->collapseAll();
    QTreeView* tree = m_grid->treeView();
    EXPECT_EQ(m_grid->window()->focusWidget(), tree) << "the focus goes over to the tree";
    const QModelIndex group = m_grid->model()->index(0, 0);
    tree->setCurrentIndex(group);
    QTest::keyClick(tree, Qt::Key_Enter);
    EXPECT_TRUE(tree->isExpanded(group));
    EXPECT_EQ(opened.count(), 1);
}

// After a fill (or columns declared over rows), columns whose values are cut widen to show them while
// the view has room for the whole of each; where it has none they stay, and none is pushed out of sight.
TEST_F(GridFixture, FillWidensCutValuesWhereThereIsRoom)
{
    const QFontMetrics metrics(m_grid->model()->style().font);
    const int longestName = metrics.horizontalAdvance("O'BRIEN <&>");
    const int dateTime = metrics.horizontalAdvance("01-03-2024 17:40:10");
    enum { IdColumn, NameColumn, CreatedColumn };
    for (const int gridWidth : {800, 260}) {
        SCOPED_TRACE(gridWidth);
        m_grid->resize(gridWidth, 400);
        // The names in a memo column, whose button takes the cell's right end.
        m_grid->setColumns(
            {{"ID", "Id", 30}, zx::ui::GridColumn::memoColumn("USERNAME", "User", 40), {"CREATED", "Created", 60}});
        QApplication::processEvents();
        // Columns declared over rows already there fit them at once.
        if (gridWidth == 800) {
            EXPECT_GE(m_grid->header()->sectionSize(CreatedColumn), dateTime);
        }
        const int room = m_grid->tableView()->viewport()->width();
        const int before = m_grid->header()->sectionSize(NameColumn) + m_grid->header()->sectionSize(CreatedColumn);
        m_dataSet->close();
        m_dataSet->open();
        const int name = m_grid->header()->sectionSize(NameColumn);
        const int created = m_grid->header()->sectionSize(CreatedColumn);
        if (gridWidth == 800) {
            EXPECT_GE(name, longestName + 16);
            EXPECT_GE(created, dateTime);
        } else {
            EXPECT_TRUE(name + created == before || name + created + m_grid->header()->sectionSize(IdColumn) <= room);
        }
    }
}

// A grouped grid indents its data rows under their group rows in its first shown column, whichever
// column that is: grouped by the data set's first column (hidden then), by another one, or with a
// column moved first.
TEST_F(GridFixture, DataRowsAreIndentedUnderTheirGroupInTheFirstShownColumn)
{
    const struct
    {
        UserColumn grouped;
        int movedFirst; ///< -1: none
        UserColumn first;
    } cases[] = {{Id, -1, UserName}, {Status, -1, Id}, {Status, Amount, Amount}};
    for (const auto& c : cases) {
        m_grid->groupBy(c.grouped);
        if (c.movedFirst >= 0)
            m_grid->header()->moveSection(m_grid->header()->visualIndex(c.movedFirst), 0);
        m_grid->expandAll();
        auto* tree = m_grid->treeView();
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(m_grid->visibleColumns().front(), int(c.first));
        const QModelIndex row = m_grid->model()->indexOfDataSetRow(0, c.first);
        ASSERT_TRUE(row.parent().isValid());
        EXPECT_EQ(
            tree->visualRect(row).left() - m_grid->header()->sectionViewportPosition(c.first), 2 * tree->indentation())
            << "grouped by " << c.grouped;
        // The column grew by the indentation: its texts keep their room.
        EXPECT_GE(tree->visualRect(row).width(), 40) << "grouped by " << c.grouped;
        m_grid->ungroup(c.grouped);
        if (c.movedFirst >= 0)
            m_grid->header()->moveSection(m_grid->header()->visualIndex(c.movedFirst), c.movedFirst);
    }
}

// A grid body with the focus shows it by a frame round its rows, also where it has no row to
// highlight (empty) and once grouped; without the focus no frame is drawn.
TEST_F(GridFixture, AFocusedBodyShowsTheFocusAlsoWhenEmpty)
{
    QApplication::setActiveWindow(m_grid.get());
    // As Tab gives it the focus (the frame shows once the keyboard moved the focus).
    const auto frameShown = [](QAbstractItemView* body) {
        body->clearFocus();
        QCoreApplication::processEvents();
        const QImage image = body->viewport()->grab().toImage();
        body->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage focused = body->viewport()->grab().toImage();
        body->clearFocus();
        QCoreApplication::processEvents();
        return image != focused && body->viewport()->grab().toImage() == image;
    };
    m_dataSet->close();
    EXPECT_TRUE(frameShown(m_grid->tableView())) << "empty table";
    m_dataSet->open();
    m_grid->groupBy(Status);
    EXPECT_TRUE(frameShown(m_grid->tableView())) << "grouped tree";
}
