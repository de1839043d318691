// The unified audit trail on a generated trail of 1,000,000 rows over 30 days (made once and kept
// in the temporary folder). Each console figure is measured beside peers doing the same work on the
// same translated query, named in each benchmark's name:
// - Records of a day, a week and a month through the window shown and painted: the first rows on
//   screen, the longest the window went without answering while the rows came, the whole fetch;
// - the same month in the shown window, read by a data set alone, by a raw C-API loop keeping the
//   same compact cells (reserved beforehand, its previous rows freed outside the timed part), by
//   SQLite stepping alone (the floor) and by a warm sqlite3 session (bench/RawPeers.h), in turns
//   within one benchmark, so that the machine's load weighs on each alike;
// - the month's memory: resident bytes per row of the window's search and of the raw copy, and the
//   peak resident memory of a search run twice;
// - Count of a month through the view, against the count on the trail table;
// - a week grouped by day in the grid: what the grid adds to the fetch.
//
//     bench_trail [--benchmark_filter=...]        (the first run generates the trail: a minute or so)
//     ZX_BENCH_TRAIL_ROWS=3000000 bench_trail --benchmark_filter=Shown   (a larger trail of its own)

#include "RawPeers.h"
#include "auditing/Tfr_sys_unf_trail.h"
#include "auditing/TrailFilterPanel.h"
#include "auditing/TrailTimeWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/TimeSpinEdit.h"
#include "server/ZantorixServer.h"
#include "server/seed/TrailGenerator.h"
#include "shell/UnitDM.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <iostream>

namespace {

/// The trail's rows: 1,000,000 unless ZX_BENCH_TRAIL_ROWS says otherwise (each size a file of its own).
const int trailRows = qEnvironmentVariableIntValue("ZX_BENCH_TRAIL_ROWS") > 0
    ? qEnvironmentVariableIntValue("ZX_BENCH_TRAIL_ROWS")
    : 1000000;
const QDateTime trailEnd(QDate(2026, 3, 5), QTime(14, 30, 0));

struct Window
{
    const char* from;
    const char* to;
};
const Window oneDay {"04-03-2026", "05-03-2026"};
const Window oneWeek {"26-02-2026", "05-03-2026"};
const Window oneMonth {"03-02-2026", "05-03-2026"};
const QString dayWhere = QStringLiteral(
    "where TIMESTAMP_STS between TO_TIMESTAMP('04-03-2026 14:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
    "TO_TIMESTAMP('05-03-2026 14:30:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF') and policy_type_id <> 3 and "
    "action_name <> 'LOGOFF' and returncode = 0");
const QString weekWhere = QStringLiteral(
    "where TIMESTAMP_STS between TO_TIMESTAMP('26-02-2026 14:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
    "TO_TIMESTAMP('05-03-2026 14:30:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')");
const QString monthWhere = QStringLiteral(
    "where TIMESTAMP_STS between TO_TIMESTAMP('03-02-2026 14:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
    "TO_TIMESTAMP('05-03-2026 14:30:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')");

/// The database with the generated trail, and DM logged on to it as ZANTORIX.
struct Fixture
{
    // Named for the schema of the trail view it holds: a file of an older view is not reused.
    QString folder
        = QDir::temp().filePath(trailRows == 1000000 ? QStringLiteral("zx_trail_bench_v2")
                                                     : QStringLiteral("zx_trail_bench_v2_%1").arg(trailRows));
    QString file = QDir(folder).filePath(QStringLiteral("trail.db"));

    Fixture()
    {
        QDir().mkpath(folder);
        zx::embedded::Clock::setFixed(trailEnd);
        zx::db::Drivers::add(
            std::make_shared<zx::embedded::EmbeddedDriver>(std::make_shared<zx::server::ZantorixServer>(), folder));
        const QString descriptor = zx::embedded::EmbeddedDriver::descriptorFor(file);
        zx::shell::TDM::create();
        auto* session = zx::shell::DM->Zantorix;
        session->setLogonUsername(QStringLiteral("ZANTORIX"));
        session->setLogonPassword(QStringLiteral("zantorix"));
        session->setLogonDatabase(descriptor);
        session->logOn(); // creates the file with its schema at the first run
        zx::embedded::SqliteDatabase db(file);
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sys_unf_trail")).toInt() != trailRows) {
            std::cerr << "generating " << trailRows << " trail rows in " << file.toStdString() << " ..." << std::endl;
            db.exec(QStringLiteral("BEGIN; DELETE FROM sys_unf_trail;"));
            zx::server::TrailGeneratorOptions options;
            options.rows = trailRows;
            options.days = 30;
            options.end = trailEnd;
            zx::server::TrailGenerator::generate(db, options);
            db.exec(QStringLiteral("COMMIT; ANALYZE;"));
        }
        window = new zx::auditing::Tfr_sys_unf_trail;
        window->FormActivate();
    }

    /// The window's Custom Range over the days, the mode and the day's three filters (or none).
    void prepare(const Window& range, bool records, bool filters)
    {
        zx::auditing::TrailTimeWindow* time = window->Panel_Audit_Date;
        time->ComboBox_Date_Range->setCurrentText(QStringLiteral("Custom Range"));
        time->JvDatePickerEdit_FR->setText(QString::fromLatin1(range.from));
        time->cxTimeEdit_FR->setTime(QTime(14, 30, 0));
        time->JvDatePickerEdit_TO->setText(QString::fromLatin1(range.to));
        time->cxTimeEdit_TO->setTime(QTime(14, 30, 0));
        (records ? window->RadioButton_Records : window->RadioButton_Count)->setChecked(true);
        const struct
        {
            const char* panel;
            const char* caption;
            const char* value;
        } settings[] = {{"Panel_02_Policy_Type", "<>", "3"}, {"Panel_03_Action_Name", "<>", "LOGOFF"},
            {"Panel_10_Return_Code", "=", "0"}};
        for (const auto& setting : settings) {
            zx::auditing::TrailFilterPanel* panel = window->filter(QString::fromLatin1(setting.panel));
            panel->choose(filters ? QString::fromLatin1(setting.caption) : QStringLiteral("---"));
            if (panel->edit())
                panel->edit()->setText(QString::fromLatin1(setting.value));
            else
                panel->lookups().last()->setKeyValue(QString::fromLatin1(setting.value));
        }
    }

    zx::auditing::Tfr_sys_unf_trail* window = nullptr;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

QByteArray translated(const QString& oracleSql)
{
    return zx::embedded::OracleTranslator::translate(oracleSql).toUtf8();
}

/// The warm sqlite3 session's runs of a query, in turns with the console's: the goal's ratio is
/// console_per_warm_session.
void consoleAgainstWarmSession(benchmark::State& state, const std::function<void()>& console, const QString& oracleSql)
{
    sqlite3* db = zx::bench::openRaw(fixture().file);
    const QByteArray sql = translated(oracleSql);
    zx::bench::warmSessionRun(db, sql); // warms the cache as the shell's first run would
    zx::bench::interleaved(
        state, {{"console", console}, {"warm_session", [&] { zx::bench::warmSessionRun(db, sql); }}});
    sqlite3_close(db);
}

const Window& rangeWindow(int days)
{
    return days == 1 ? oneDay : days == 7 ? oneWeek : oneMonth;
}

// A day's Count through the window, in turns with the warm session counting the same.
void BM_CountDayConsole(benchmark::State& state)
{
    fixture().prepare(oneDay, false, true);
    consoleAgainstWarmSession(
        state, [] { fixture().window->Button_SearchClick(); }, zx::auditing::Tfr_sys_unf_trail::countSql(dayWhere));
    state.counters["rows"] = fixture().window->v_aud_trail_cnt_mode->fieldValue("TRAIL_CNT").toDouble();
}
BENCHMARK(BM_CountDayConsole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// Count of a month: the window's count through the view, the same count through the view on a raw
// connection, and the count on the trail table itself (the goal: the view within 1.2x of it).
void BM_CountMonthWindow(benchmark::State& state)
{
    fixture().prepare(oneMonth, false, false);
    for (auto _ : state)
        fixture().window->Button_SearchClick();
    state.counters["rows"] = fixture().window->v_aud_trail_cnt_mode->fieldValue("TRAIL_CNT").toDouble();
}
BENCHMARK(BM_CountMonthWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountMonthRaw(benchmark::State& state)
{
    const bool view = state.range(0) != 0;
    sqlite3* db = zx::bench::openRaw(fixture().file);
    const QString from = view ? QStringLiteral("v_sys_unf_trail") : QStringLiteral("sys_unf_trail");
    const QByteArray sql = translated("select Count(*) as TRAIL_CNT  from " + from + " " + monthWhere);
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = zx::bench::prepareRaw(db, sql);
        sqlite3_step(statement);
        rows = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}
BENCHMARK(BM_CountMonthRaw)->Arg(1)->Arg(0)->ArgNames({"view"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Records through the window shown and painted, for 1, 7 and 30 days. first_rows_ms: from Search
// to the first rows painted; max_gap_ms: the longest the event loop went without turning while the
// rest came and the grid laid out and painted the last of them, to within the 5 ms beat that
// measures it (a key or click waits at most that long); the time: until then, 20 ms of quiet included.
void BM_RecordsInShownWindow(benchmark::State& state)
{
    const int days = int(state.range(0));
    auto& f = fixture();
    f.prepare(rangeWindow(days), true, false);
    f.window->resize(1200, 800);
    f.window->show();
    QCoreApplication::processEvents();
    zx::db::DataSet* list = f.window->v_sys_unf_trail;
    QWidget* viewport = f.window->cxGrid1DBTableView1->tableView()->viewport();
    double firstRows = 0;
    double firstRowsLeast = 1e9;
    double maxGap = 0;
    int maxGapRows = 0; ///< the rows fetched when the longest wait ended
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        f.window->Button_SearchClick();
        viewport->repaint();
        firstRows = std::max(firstRows, double(clock.nsecsElapsed()) / 1e6);
        firstRowsLeast = std::min(firstRowsLeast, double(clock.nsecsElapsed()) / 1e6);
        qint64 last = clock.nsecsElapsed();
        // A beat every 5 ms: the longest wait between beats is what a key or a click would wait.
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (double(now - last) / 1e6 > maxGap) {
                maxGap = double(now - last) / 1e6;
                maxGapRows = list->recordCount();
            }
            last = now;
        });
        beat.start();
        list->waitForFetched(600000);
        // The last rows' layout and paint count too: one turn of the event loop takes the beat and
        // the view's delayed layout in its own order (a repaint straight after the last slice would
        // add that slice to the layout's wait, which no user sees), the repaint then paints them
        // (laying them out first if that turn did not), and the beat runs on after.
        QCoreApplication::processEvents();
        viewport->repaint();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        beat.stop();
    }
    state.counters["rows"] = list->recordCount();
    state.counters["first_rows_ms"] = firstRows;
    state.counters["first_rows_least_ms"] = firstRowsLeast;
    state.counters["max_gap_ms"] = maxGap;
    state.counters["max_gap_at_rows"] = maxGapRows;
    state.counters["bytes_per_row"] = double(list->memoryUsed()) / std::max(1, list->recordCount());
    f.window->hide();
}
BENCHMARK(BM_RecordsInShownWindow)
    ->Arg(1)
    ->Arg(7)
    ->Arg(30)
    ->ArgNames({"days"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The whole month in turns: the window shown (Search to the last row painted), a data set that
// nothing shows, the raw compact copy (reserved, its previous rows freed before the timed part, as
// the window's are by closing its list), the step-only floor and the warm session. The goals:
// window_per_raw_copy and window_per_floor.
void BM_RecordsMonthInterleaved(benchmark::State& state)
{
    auto& f = fixture();
    f.prepare(oneMonth, true, false);
    f.window->resize(1200, 800);
    f.window->show();
    QCoreApplication::processEvents();
    zx::db::DataSet* list = f.window->v_sys_unf_trail;
    QWidget* viewport = f.window->cxGrid1DBTableView1->tableView()->viewport();
    zx::db::DataSet dataSet(zx::shell::DM->Zantorix);
    dataSet.setSql({zx::auditing::Tfr_sys_unf_trail::recordsSql(monthWhere)});
    dataSet.addField(QStringLiteral("ROW_ID"), zx::db::FieldType::Text, 18);
    dataSet.addField(QStringLiteral("BG_JOB_ID"), zx::db::FieldType::Text, 20);
    dataSet.addField(QStringLiteral("FG_JOB_ID"), zx::db::FieldType::Text, 20);
    const QByteArray sql = translated(zx::auditing::Tfr_sys_unf_trail::recordsSql(monthWhere));
    sqlite3* db = zx::bench::openRaw(f.file);
    zx::bench::RawCompactCopy copy;
    copy.run(db, sql);
    const auto freed = [] { QThreadPool::globalInstance()->waitForDone(); };
    zx::bench::interleaved(state,
        {
            {"window",
                [&] {
                    f.window->Button_SearchClick();
                    list->waitForFetched(600000);
                    viewport->repaint();
                },
                [&] {
                    list->close();
                    freed();
                }},
            {"data_set", [&] { dataSet.open(); },
                [&] {
                    dataSet.close();
                    freed();
                }},
            {"raw_copy", [&] { copy.run(db, sql, true); }, [&] { copy.release(); }},
            {"floor", [&] { zx::bench::stepOnly(db, sql); }},
            {"warm_session", [&] { zx::bench::warmSessionRun(db, sql); }},
        });
    state.counters["rows"] = list->recordCount();
    list->close();
    dataSet.close();
    copy.release();
    sqlite3_close(db);
    f.window->hide();
}
BENCHMARK(BM_RecordsMonthInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The month searched twice in the window: the peak resident memory of each search (the peak is
// reset before each), the rows' own bytes, the resident memory before and after the list closes,
// and the resident memory each row adds, for the window's search and for the reserved raw copy.
void BM_RecordsMonthPeakMemory(benchmark::State& state)
{
    auto& f = fixture();
    f.prepare(oneMonth, true, false);
    zx::db::DataSet* list = f.window->v_sys_unf_trail;
    list->close();
    QThreadPool::globalInstance()->waitForDone();
    const qint64 emptyResident = zx::bench::residentBytes();
    f.window->Button_SearchClick();
    list->waitForFetched(600000);
    state.counters["resident_per_row"]
        = double(zx::bench::residentBytes() - emptyResident) / std::max(1, list->recordCount());
    list->close();
    QThreadPool::globalInstance()->waitForDone();
    {
        sqlite3* db = zx::bench::openRaw(f.file);
        const QByteArray sql = translated(zx::auditing::Tfr_sys_unf_trail::recordsSql(monthWhere));
        zx::bench::RawCompactCopy copy;
        copy.run(db, sql);
        copy.release();
        const qint64 before = zx::bench::residentBytes();
        copy.run(db, sql, true);
        state.counters["raw_copy_resident_per_row"]
            = double(zx::bench::residentBytes() - before) / std::max(1, copy.rows());
        copy.release();
        sqlite3_close(db);
    }
    double first = 0;
    double second = 0;
    for (auto _ : state) {
        for (double* peak : {&first, &second}) {
            zx::bench::resetPeakResident();
            f.window->Button_SearchClick();
            list->waitForFetched(600000);
            *peak = double(zx::bench::peakResidentBytes()) / (1 << 20);
        }
    }
    state.counters["rows"] = list->recordCount();
    state.counters["peak_first_MiB"] = first;
    state.counters["peak_second_MiB"] = second;
    state.counters["rows_MiB"] = double(list->memoryUsed()) / (1 << 20);
    const double before = double(zx::bench::residentBytes()) / (1 << 20);
    list->close();
    QThreadPool::globalInstance()->waitForDone();
    state.counters["resident_before_close_MiB"] = before;
    state.counters["resident_after_close_MiB"] = double(zx::bench::residentBytes()) / (1 << 20);
}
BENCHMARK(BM_RecordsMonthPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A day's Records through the window (hidden), in turns with the warm session reading the same.
void BM_RecordsDayConsole(benchmark::State& state)
{
    fixture().prepare(oneDay, true, true);
    consoleAgainstWarmSession(
        state,
        [] {
            fixture().window->Button_SearchClick();
            fixture().window->v_sys_unf_trail->waitForFetched();
        },
        zx::auditing::Tfr_sys_unf_trail::recordsSql(dayWhere));
    state.counters["rows"] = fixture().window->v_sys_unf_trail->recordCount();
}
BENCHMARK(BM_RecordsDayConsole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The week in the window's grid, grouped by day: the search's whole time on the GUI thread.
void BM_RecordsWeekGroupedInGrid(benchmark::State& state)
{
    fixture().prepare(oneWeek, true, false);
    zx::ui::GridView* grid = fixture().window->cxGrid1DBTableView1;
    grid->groupBy(grid->model()->columnOfField(QStringLiteral("TIMESTAMP_STS")));
    for (auto _ : state) {
        fixture().window->Button_SearchClick();
        fixture().window->v_sys_unf_trail->waitForFetched();
    }
    state.counters["rows"] = fixture().window->v_sys_unf_trail->recordCount();
    state.counters["days"] = grid->model()->rowCount();
    grid->ungroup(grid->model()->columnOfField(QStringLiteral("TIMESTAMP_STS")));
}
BENCHMARK(BM_RecordsWeekGroupedInGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the grid adds to the fetch: the week's rows, already fetched, grouped by day anew.
void BM_WeekRegroupInGrid(benchmark::State& state)
{
    fixture().prepare(oneWeek, true, false);
    fixture().window->Button_SearchClick();
    fixture().window->v_sys_unf_trail->waitForFetched();
    zx::ui::GridView* grid = fixture().window->cxGrid1DBTableView1;
    const int stamp = grid->model()->columnOfField(QStringLiteral("TIMESTAMP_STS"));
    for (auto _ : state) {
        grid->ungroup(stamp);
        grid->groupBy(stamp);
    }
    state.counters["days"] = grid->model()->rowCount();
    grid->ungroup(stamp);
}
BENCHMARK(BM_WeekRegroupInGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// The GUI thread's share once the week is fetched: the rows reaching the grid grouped by day (keys,
// order, groups and the focused row), as after the list's query opened; shown: with the window on
// screen and painted after each.
void BM_WeekFetchedIntoGroupedGrid(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    fixture().prepare(oneWeek, true, false);
    fixture().window->Button_SearchClick();
    fixture().window->v_sys_unf_trail->waitForFetched();
    zx::db::DataSet* list = fixture().window->v_sys_unf_trail;
    zx::ui::GridView* grid = fixture().window->cxGrid1DBTableView1;
    const int stamp = grid->model()->columnOfField(QStringLiteral("TIMESTAMP_STS"));
    grid->groupBy(stamp);
    if (shown) {
        fixture().window->resize(1200, 800);
        fixture().window->show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        grid->setDataSet(nullptr);
        grid->setDataSet(list);
        if (shown)
            grid->tableView()->viewport()->repaint();
    }
    state.counters["days"] = grid->model()->rowCount();
    grid->ungroup(stamp);
    fixture().window->hide();
}
BENCHMARK(BM_WeekFetchedIntoGroupedGrid)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"shown"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zx::ui::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
