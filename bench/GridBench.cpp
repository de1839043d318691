// The grid on 100,000 rows of 20 columns: what one screen of scrolling costs in data() calls, and
// sorting, grouping by day and filtering through the model's index of row numbers. The rows come
// from a real embedded database through a data set, as a list window gets them.

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int rowCount = 100000;
constexpr int screenRows = 40;

// Five columns each of numbers, short texts (many repeats), longer texts and date-times.
QString wideQuery()
{
    QString select = QStringLiteral("select value as id");
    for (int c = 0; c < 19; ++c) {
        const QString name = QStringLiteral(" as c%1").arg(c);
        switch (c % 4) {
        case 0:
            select += QStringLiteral(", cast(mod(value * 7919, 100003) as integer)") + name;
            break;
        case 1:
            select += QStringLiteral(", 'USER_' || cast(mod(value * 31, 97) as integer)") + name;
            break;
        case 2:
            select += QStringLiteral(", 'Some longer description text ' || cast(mod(value * 13, 100000) as integer)")
                + name;
            break;
        default:
            // One date-time column rises with the rows, as a list ordered by its time arrives.
            select += QStringLiteral(", TIMESTAMP '2023-11-14 22:13:20' + %1 * 97 / 86400")
                          .arg(c == 15 ? QStringLiteral("value")
                                       : QStringLiteral("cast(mod(value * 7, 100000) as integer)"))
                + name;
        }
    }
    return QStringLiteral("with numbers(value) as (select 1 from dual union all select value + 1 from numbers where "
                          "value < %1) %2 from numbers")
        .arg(rowCount)
        .arg(select);
}

struct Fixture
{
    zx::test::EmbeddedDatabase database;
    zx::db::Session session;
    zx::db::DataSet dataSet;
    Fixture()
    {
        session.setLogonUsername(QStringLiteral("ZANTORIX"));
        session.setLogonPassword(QStringLiteral("zantorix"));
        session.setLogonDatabase(database.descriptor());
        session.logOn();
        dataSet.setSession(&session);
        dataSet.setSqlText(wideQuery());
        dataSet.open();
        if (dataSet.recordCount() != rowCount || dataSet.fieldCount() != 20)
            qFatal("the benchmark query gave %d rows of %d columns", dataSet.recordCount(), dataSet.fieldCount());
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// Column numbers by kind, as the query makes them.
constexpr int numberColumn = 1;
constexpr int shortTextColumn = 2;
constexpr int longTextColumn = 3;
constexpr int dateTimeColumn = 4;
constexpr int risingDateTimeColumn = 16;

/// A fresh model over the rows: its key caches are empty.
std::unique_ptr<zx::ui::GridModel> freshModel()
{
    auto model = std::make_unique<zx::ui::GridModel>();
    model->setDataSet(&fixture().dataSet);
    return model;
}

// One screen: 40 rows of 20 columns, every role a view asks while painting a cell.
void BM_ScrollOneScreen(benchmark::State& state)
{
    auto model = freshModel();
    if (state.range(0))
        model->sort(longTextColumn, Qt::DescendingOrder);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> top(0, rowCount - screenRows);
    const int roles[] = {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole, Qt::TextAlignmentRole,
        Qt::DecorationRole, Qt::CheckStateRole};
    for (auto _ : state) {
        const int first = top(random);
        for (int row = first; row < first + screenRows; ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                for (const int role : roles)
                    benchmark::DoNotOptimize(model->data(index, role));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * screenRows * 20);
}
BENCHMARK(BM_ScrollOneScreen)->Arg(0)->Arg(1)->ArgNames({"sorted"})->Unit(benchmark::kMicrosecond);

// Header click on a column never sorted before (keys built from the rows), then on it again.
void BM_Sort(benchmark::State& state)
{
    const int column = int(state.range(0));
    const bool cached = state.range(1);
    auto model = freshModel();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            model = freshModel();
            state.ResumeTiming();
        }
        model->sort(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_Sort)
    ->ArgsProduct({{numberColumn, shortTextColumn, longTextColumn, dateTimeColumn}, {0, 1}})
    ->ArgNames({"column", "cachedKeys"})
    ->Unit(benchmark::kMillisecond);

// Grouping by a date-time column's day (rows in any order, and rows already in time order) and by a
// short text, from a fresh model.
void BM_Group(benchmark::State& state)
{
    const int column = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = freshModel();
        state.ResumeTiming();
        model->setGroupColumns({column});
        benchmark::DoNotOptimize(model->rowCount());
    }
}
BENCHMARK(BM_Group)
    ->Arg(dateTimeColumn)
    ->Arg(risingDateTimeColumn)
    ->Arg(shortTextColumn)
    ->ArgNames({"column"})
    ->Unit(benchmark::kMillisecond);

// Ticking ten of the 97 short texts in a column filter.
void BM_FilterValues(benchmark::State& state)
{
    auto model = freshModel();
    QStringList ticked;
    for (int i = 0; i < 10; ++i)
        ticked.append(QStringLiteral("USER_%1").arg(i * 9));
    zx::ui::GridFilter filter;
    filter.setValues(ticked);
    for (auto _ : state) {
        model->setFilter(shortTextColumn, filter);
        model->setFilter(shortTextColumn, {});
    }
}
BENCHMARK(BM_FilterValues)->Unit(benchmark::kMillisecond);

// The data set re-run reaching the model: the reset alone, with no sort or filter.
void BM_ModelReset(benchmark::State& state)
{
    zx::ui::GridModel model;
    for (auto _ : state) {
        model.setDataSet(nullptr);
        model.setDataSet(&fixture().dataSet);
    }
}
BENCHMARK(BM_ModelReset)->Unit(benchmark::kMillisecond);

// A real grid widget: paging down one screen and painting it offscreen.
void BM_ViewPageDown(benchmark::State& state)
{
    zx::ui::GridView grid;
    grid.setDataSet(&fixture().dataSet);
    grid.resize(1200, 800);
    grid.show();
    QAbstractItemView* view = grid.tableView();
    QPixmap canvas(view->viewport()->size());
    int page = 0;
    for (auto _ : state) {
        view->verticalScrollBar()->setValue((page++ * screenRows) % (rowCount - screenRows));
        view->viewport()->render(&canvas);
    }
}
BENCHMARK(BM_ViewPageDown)->Unit(benchmark::kMicrosecond);

// Best fit over every column of the 100,000 rows.
void BM_BestFit(benchmark::State& state)
{
    zx::ui::GridView grid;
    grid.setDataSet(&fixture().dataSet);
    for (auto _ : state)
        grid.bestFit();
}
BENCHMARK(BM_BestFit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
