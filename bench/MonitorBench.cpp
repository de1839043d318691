// The trail monitor on a generated trail of 1,000,000 rows (made once and kept in the temporary
// folder): 800,000 over the 30 days before the clock and 200,000 in its last three hours, so the
// widest range can fill the largest cap. Its search for "Last 5 Min" and "Last 3 Hours" capped at
// 1,000 and 100,000 rows through the window itself (open, grid and chart), against a warm sqlite3
// session (bench/RawPeers.h) running the same query written for SQLite by hand to its last row and
// a raw compact copy of it, measured in turns within one benchmark; the fetch alone beside them, and
// the raw compact copy of the console's query as the translator gives it (on a connection with the
// server's SQL functions), which tells the translation's cost from the driver's; and the chart's own
// grouping of 100,000 fetched rows per category.
//
//     bench_monitor [--benchmark_filter=...]      (the first run generates the trail: a minute or so)

#include "RawPeers.h"
#include "auditing/MonitorChart.h"
#include "auditing/MonitorChartGroups.h"
#include "auditing/MonitorRange.h"
#include "auditing/Tfr_sys_trail_monitor.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/Application.h"
#include "server/ZantorixServer.h"
#include "server/seed/TrailGenerator.h"
#include "shell/UnitDM.h"

#include <QComboBox>
#include <QDir>
#include <QSpinBox>

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

constexpr int trailRows = 1000000;
constexpr int recentRows = 200000;
const QDateTime trailEnd(QDate(2026, 3, 5), QTime(14, 30, 0));
const char* const ranges[] = {"Last 5 Min", "Last 3 Hours"};

/// The database with the generated trail, and DM logged on to it as ZANTORIX.
struct Fixture
{
    QString folder = QDir::temp().filePath(QStringLiteral("zx_monitor_bench"));
    QString file = QDir(folder).filePath(QStringLiteral("monitor.db"));

    Fixture()
    {
        QDir().mkpath(folder);
        zx::embedded::Clock::setFixed(trailEnd);
        zx::db::Drivers::add(
            std::make_shared<zx::embedded::EmbeddedDriver>(std::make_shared<zx::server::ZantorixServer>(), folder));
        zx::shell::TDM::create();
        auto* session = zx::shell::DM->Zantorix;
        session->setLogonUsername(QStringLiteral("ZANTORIX"));
        session->setLogonPassword(QStringLiteral("zantorix"));
        session->setLogonDatabase(zx::embedded::EmbeddedDriver::descriptorFor(file));
        session->logOn(); // creates the file with its schema at the first run
        zx::embedded::SqliteDatabase db(file);
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sys_unf_trail")).toInt() != trailRows) {
            std::cerr << "generating " << trailRows << " trail rows in " << file.toStdString() << " ..." << std::endl;
            db.exec(QStringLiteral("BEGIN; DELETE FROM sys_unf_trail;"));
            zx::server::TrailGeneratorOptions options;
            options.rows = trailRows - recentRows;
            options.days = 30;
            options.end = trailEnd.addSecs(-zx::server::TrailGenerator::recentSeconds);
            zx::server::TrailGenerator::generate(db, options);
            options.rows = recentRows;
            options.spanSeconds = zx::server::TrailGenerator::recentSeconds;
            options.end = trailEnd;
            options.seed = 2;
            zx::server::TrailGenerator::generate(db, options);
            db.exec(QStringLiteral("COMMIT; ANALYZE;"));
        }
        window = new zx::auditing::Tfr_sys_trail_monitor;
    }

    zx::auditing::Tfr_sys_trail_monitor* window = nullptr;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

QString monitorSql(int range, int cap)
{
    return zx::auditing::Tfr_sys_trail_monitor::searchSql(
        *zx::auditing::MonitorRange::where(QString::fromLatin1(ranges[range])), QStringLiteral("'MI'"), cap);
}

/// The monitor's query as SQLite runs it without the embedded server's functions: the range's start
/// as a literal text, the minute cut by text, NVL as IFNULL, rownum as LIMIT.
QString shellSql(int range, int cap)
{
    const int seconds = range == 0 ? 5 * 60 : zx::server::TrailGenerator::recentSeconds;
    const QString start = zx::embedded::DateText::fromDateTime(trailEnd.addSecs(-seconds));
    return QStringLiteral("SELECT * FROM (SELECT a.timestamp_sts, substr(a.timestamp_sts, 1, 16) || ':00.000000' AS "
                          "AUDIT_CHART_DATE, a.policy_type_code, IFNULL(a.username, '<*>') AS username, "
                          "IFNULL(a.action_name, '<*>') AS action_name, IFNULL(a.object_owner, '<*>') AS object_owner, "
                          "IFNULL(a.object_name, '<*>') AS object_name, IFNULL(a.userhost, '<*>') AS userhost, "
                          "a.returncode FROM v_sys_unf_trail a WHERE timestamp_sts > '%1' ORDER BY a.timestamp_sts "
                          "DESC) LIMIT %2")
        .arg(start)
        .arg(cap);
}

void applyArgs(const benchmark::State& state)
{
    fixture().window->ComboBox_Date_Range->setCurrentText(QString::fromLatin1(ranges[state.range(0)]));
    fixture().window->cxSpinEdit_Max_Rows->setValue(int(state.range(1)));
}

// The window's search (the query opened, the records grid grouped by day and the chart counted),
// the same query opened on a data set that nothing shows, the warm session on the native SQL, the
// raw compact copy of the native SQL (keeping the cells the console keeps) and of the translated SQL,
// in turns: console_per_warm_session is the goal's ratio, console_per_raw_copy the same work kept,
// translated_copy against raw_copy what the translation costs.
void BM_MonitorInterleaved(benchmark::State& state)
{
    applyArgs(state);
    const int range = int(state.range(0));
    const int cap = int(state.range(1));
    zx::db::DataSet fetchOnly(zx::shell::DM->Zantorix);
    fetchOnly.setSql({monitorSql(range, cap)});
    sqlite3* db = zx::bench::openRaw(fixture().file);
    zx::embedded::SessionState session;
    session.user = QStringLiteral("ZANTORIX");
    zx::embedded::registerSqlFunctions(db, &session);
    const QByteArray native = shellSql(range, cap).toUtf8();
    const QByteArray translated = zx::embedded::OracleTranslator::translate(monitorSql(range, cap)).toUtf8();
    int peerRows = 0;
    zx::bench::RawCompactCopy copy;
    zx::bench::RawCompactCopy translatedCopy;
    zx::bench::interleaved(state,
        {
            {"console", [] { fixture().window->Button_SearchClick(); }},
            {"fetch_only", [&] { fetchOnly.open(); }, [&] { fetchOnly.close(); }},
            {"warm_session", [&] { peerRows = zx::bench::warmSessionRun(db, native); }},
            {"raw_copy", [&] { copy.run(db, native, true); }, [&] { copy.release(); }},
            {"translated_copy", [&] { translatedCopy.run(db, translated, true); }, [&] { translatedCopy.release(); }},
        });
    sqlite3_close(db);
    state.counters["rows"] = fixture().window->v_sys_unf_trail->recordCount();
    state.counters["peer_rows"] = peerRows;
    state.counters["translated_rows"] = translatedCopy.rows();
    state.counters["bars"] = double(fixture().window->cxGrid_ALL_DBChartView1->bars().size());
}

// The chart's own grouping of 100,000 fetched rows, per category.
void BM_ChartGrouping(benchmark::State& state)
{
    static zx::db::DataSet rows(zx::shell::DM->Zantorix);
    if (!rows.isActive()) {
        rows.setSql({monitorSql(1, 100000)});
        rows.open();
    }
    const int category = int(state.range(0));
    size_t bars = 0;
    for (auto _ : state)
        bars = zx::auditing::MonitorChartGroups::count(rows, category).size();
    state.counters["rows"] = rows.recordCount();
    state.counters["bars"] = double(bars);
    state.SetLabel(zx::auditing::MonitorChartGroups::categories()[size_t(category)].caption);
}

void searchArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"range", "cap"});
    for (int range : {0, 1}) {
        for (int cap : {1000, 100000})
            bench->Args({range, cap});
    }
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_MonitorInterleaved)->Apply(searchArgs)->Iterations(15);
BENCHMARK(BM_ChartGrouping)->DenseRange(0, 7)->ArgName("category")->Unit(benchmark::kMillisecond)->UseRealTime();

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
