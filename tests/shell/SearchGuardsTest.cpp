/*
 * Tests the helpers that guard and drive a search screen over the fixture's ten-item list.
 * check_grid_selection and refresh_if_open refuse with an error box when the list is unopened,
 * empty or has no focused row. run_search replaces the list's SQL, opens the list, reports status
 * and moves focus to the grid. search_keys turns Enter in a search field into a click on the
 * search button and Delete into emptying a list field. It also turns a grid double click into a
 * click on the open button.
 */
#include "SearchListFixture.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/CheckGridSelection.h"
#include "shell/RunSearch.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace zx::shell;
using zx::ui::MessageBox;

namespace {

class SearchGuards : public zx::test::SearchListFixture
{
};

// arrange puts the list and the grid into one state before the guard runs.
struct GuardCase
{
    const char* title;
    std::function<void(zx::db::DataSet&, zx::ui::GridView&)> arrange;
    const char* shown; ///< nullptr: the guard lets the action run
};

class SearchGuardCases : public zx::test::SearchListFixture, public ::testing::WithParamInterface<GuardCase>
{
};

} // namespace

TEST_P(SearchGuardCases, ChecksOpenRowsAndFocusInOrder)
{
    const GuardCase& c = GetParam();
    c.arrange(*list, grid);
    // Only a refusal shows a box, so an answer is queued only in that case.
    if (c.shown)
        MessageBox::enqueueAnswer(MessageBox::Yes);
    const bool passed = check_grid_selection(&grid);
    EXPECT_EQ(passed, c.shown == nullptr);
    EXPECT_EQ(boxes(), c.shown ? QStringList {QString("Error: ") + c.shown} : QStringList());
    if (c.shown) {
        EXPECT_EQ(MessageBox::shown().first().type, zx::ui::MessageType::Error);
    }
}

// The cases go from an unopened list, to an open list with no rows, to one whose grid filter hides
// every row, to an open list with a focused row. Each refusal names the first check that fails.
INSTANTIATE_TEST_SUITE_P(Guard, SearchGuardCases,
    ::testing::Values(GuardCase {"never searched", [](zx::db::DataSet&, zx::ui::GridView&) {}, "Data not opened !"},
        GuardCase {"searched, no rows",
            [](zx::db::DataSet& list, zx::ui::GridView&) {
                // Ids above 100 match none of the fixture's items, so the list opens empty.
                list.setSql({"select t.rowid, t.* from v_items t where t.id > 100"});
                list.open();
            },
            "No record[s] found !"},
        GuardCase {"filter leaves no focused row",
            [](zx::db::DataSet& list, zx::ui::GridView& grid) {
                list.open();
                zx::ui::GridFilter filter;
                // No item is named "nothing", so the filter hides every row and leaves none
                // focused.
                filter.setValues({"nothing"});
                grid.setFilter(grid.model()->columnOfField("NAME"), filter);
            },
            "Select a record !"},
        GuardCase {"a focused row", [](zx::db::DataSet& list, zx::ui::GridView&) { list.open(); }, nullptr}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::to_string(info.index); });

TEST_F(SearchGuards, RefreshNeedsAnOpenList)
{
    MessageBox::enqueueAnswer(MessageBox::Yes);
    // An unopened list is refused with the open error rather than opened.
    EXPECT_FALSE(refresh_if_open(list));
    EXPECT_EQ(boxes(), QStringList {"Error: Data not opened !"});
    list->open();
    // The row inserted after opening can only appear if the refresh re-runs the query, taking the
    // count from 10 to 11.
    DM->Zantorix->connection().execute("insert into items(id, name) values (11, 'late')", {});
    EXPECT_TRUE(refresh_if_open(list));
    EXPECT_EQ(list->recordCount(), 11);
}

TEST_F(SearchGuards, SearchReplacesTheSqlOpensAndFocusesTheGrid)
{
    QStringList statuses;
    // The %1 stays in the SQL as written. Only item1 and item10 contain "1", which gives two rows.
    const QString sql = "select t.rowid, t.* from v_items t  where name like '%1%' order by t.id ";
    run_search(
        list, sql, [&statuses](const QString& text) { statuses.append(text); }, &grid, {true, "Displaying data....."});
    EXPECT_EQ(list->sql(), QStringList {sql});
    EXPECT_TRUE(list->isActive());
    EXPECT_EQ(list->recordCount(), 2);
    // The status callback receives a searching text, then the supplied display text, then an empty
    // status.
    EXPECT_EQ(statuses, QStringList({"Searching.....", "Displaying data.....", ""}));
    EXPECT_TRUE(boxes().isEmpty()) << "nothing shown without debug";
}

// After a search with rows the keys go to the grid's rows: Down moves to the next row.
TEST_F(SearchGuards, SearchWithRowsLeavesTheKeysToTheGrid)
{
    // The grid is placed in a real, active window with an edit holding focus, so the focus move
    // made by run_search can be checked.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(&grid);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    run_search(list, "select t.rowid, t.* from v_items t order by t.id ", {}, &grid);
    EXPECT_EQ(QApplication::focusWidget(), grid.tableView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    // The grid is a fixture member, not a heap child, so it must leave the window before the
    // window is destroyed and deletes its children.
    layout->removeWidget(&grid);
    grid.setParent(nullptr);
}

TEST_F(SearchGuards, DebugShowsTheSqlFirst)
{
    // With debug on, the SQL is shown once in a plain box answered Ok before the query runs, and
    // the list still opens.
    set_debug_mode(true);
    MessageBox::enqueueAnswer(MessageBox::Ok);
    run_search(list, "select t.* from v_items t where 1 = 0", {}, &grid);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().type, zx::ui::MessageType::Plain);
    EXPECT_EQ(MessageBox::shown().first().text, "select t.* from v_items t where 1 = 0");
    EXPECT_TRUE(list->isActive());
    EXPECT_EQ(list->recordCount(), 0);
}

TEST_F(SearchGuards, EnterSearchesDeleteEmptiesAListDoubleClickOpens)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* listBox = new QComboBox(&panel);
    listBox->addItems({"A", "B"});
    auto* search = new QPushButton("Search", &panel);
    auto* open = new QPushButton("Open", &panel);
    // search_keys gets the search button, the fields that search on Enter, the grid and the open
    // button.
    search_keys(search, {edit, listBox}, &grid, open);
    QSignalSpy searched(search, &QPushButton::clicked);
    QSignalSpy opened(open, &QPushButton::clicked);
    panel.show();

    // Return and Enter both click search. Delete in the combo box empties its selection, and other
    // keys reach the field as usual.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(listBox, Qt::Key_Enter);
    EXPECT_EQ(searched.count(), 2);
    QTest::keyClick(listBox, Qt::Key_Delete);
    EXPECT_EQ(listBox->currentIndex(), -1);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a") << "other keys type as usual";

    list->open();
    QAbstractItemView* view = grid.tableView();
    // The grid needs a size and processed events before row 2 has a valid visible rect to click.
    grid.resize(600, 400);
    QApplication::processEvents();
    const QRect cell = view->visualRect(view->model()->index(2, 0));
    ASSERT_TRUE(cell.isValid());
    QSignalSpy viewDouble(view, &QAbstractItemView::doubleClicked);
    // A single click comes before the double click. The open button must then be clicked once,
    // while the search count stays at 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(viewDouble.count(), 1);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(searched.count(), 2);
}

// Enter typed where the focus really is searches from every kind of search field (the date picker,
// the time spin and the lookup included), and Delete empties a lookup of its own.
TEST_F(SearchGuards, EnterSearchesFromEveryKindOfField)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* edit = new QLineEdit;
    auto* date = new zx::ui::DatePicker;
    auto* time = new zx::ui::TimeSpinEdit;
    auto* spin = new QSpinBox;
    auto* lookup = new zx::ui::DBLookupComboBox;
    auto* search = new QPushButton("Search");
    for (QWidget* widget : std::initializer_list<QWidget*> {edit, date, time, spin, lookup, search})
        layout->addWidget(widget);
    list->open();
    // The lookup takes its rows from the list, keyed by ID and showing NAME. It starts with key 3
    // so that Delete has a value to clear.
    lookup->setListSource(list, "ID", {"NAME"});
    lookup->setKeyValue(3);
    search_keys(search, {edit, date, time, spin, lookup});
    QSignalSpy searched(search, &QPushButton::clicked);
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));

    for (QWidget* field : std::initializer_list<QWidget*> {edit, date, time, spin, lookup}) {
        field->setFocus();
        // The key goes to QApplication::focusWidget() rather than to the field itself, so it
        // arrives where a user's key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(searched.count(), 1) << field->metaObject()->className();
        // Clearing the spy makes each field produce exactly one click of its own.
        searched.clear();
    }
    lookup->setFocus();
    // Delete in the lookup empties it without searching.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_FALSE(lookup->hasValue());
    EXPECT_EQ(searched.count(), 0);
}
