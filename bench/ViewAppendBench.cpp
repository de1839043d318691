// What an announcement of arriving rows costs the item view of an ungrouped grid, by the rows it
// already shows: the grid's table body (GridTableView: one row height, no row header) against the
// tree view an ungrouped grid used to show (the grid's tree body, uniform row heights, no root
// decoration) and a plain table view, on the same flat model of 29 columns. A round
// shows half the rows, then appends the other half in one insertion and times the event loop's
// turn that lays out and paints them (the longest wait of a fetch is its last announcement's), in
// turns within one benchmark (bench/RawPeers.h); rows: 1,000,000 and 3,000,000.
//
//     QT_QPA_PLATFORM=offscreen bench_view_append

#include "RawPeers.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/GridTreeView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int columns = 29;

/// Rows that are numbers only: what the view asks of them is the same for both views.
class FlatRows : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return columns; }
    // As the grid's model answers a top-level row: no virtual calls.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || row < 0 || row >= m_rows || column < 0 || column >= columns)
            return {};
        return createIndex(row, column);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row() * columns + index.column()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }
    void resetTo(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void append(int rows)
    {
        beginInsertRows({}, m_rows, m_rows + rows - 1);
        m_rows += rows;
        endInsertRows();
    }

private:
    int m_rows = 0;
};

/// One view on a model of its own, shown at a list window's size.
struct Body
{
    FlatRows model;
    std::unique_ptr<QAbstractItemView> view;

    explicit Body(QAbstractItemView* v)
        : view(v)
    {
        view->setModel(&model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->resize(1200, 800);
        view->show();
    }
    /// Untimed: half the rows shown and laid out.
    void showHalf(int rows)
    {
        model.resetTo(rows / 2);
        settle();
    }
    /// Timed: the other half announced, laid out and painted.
    void announceRest(int rows)
    {
        model.append(rows - rows / 2);
        settle();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        view->viewport()->repaint();
    }
};

QTreeView* treeBody()
{
    auto* tree = new zx::ui::GridTreeView;
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(false);
    return tree;
}

QTableView* plainTableBody()
{
    auto* table = new QTableView;
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setShowGrid(false);
    return table;
}

// grid_table: the grid's body; tree and table: its peers; the ratios per round.
void BM_AnnounceLastHalf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Body gridTable(new zx::ui::GridTableView);
    Body tree(treeBody());
    Body table(plainTableBody());
    zx::bench::interleaved(state,
        {
            {"grid_table", [&] { gridTable.announceRest(rows); }, [&] { gridTable.showHalf(rows); }},
            {"tree", [&] { tree.announceRest(rows); }, [&] { tree.showHalf(rows); }},
            {"table", [&] { table.announceRest(rows); }, [&] { table.showHalf(rows); }},
        });
    state.counters["rows"] = tree.model.rowCount();
}
BENCHMARK(BM_AnnounceLastHalf)
    ->Arg(1000000)
    ->Arg(3000000)
    ->ArgNames({"rows"})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
