// The reporting center on a generated trail of 100,000 rows over 30 days (made once and kept in the
// temporary folder): Run of the demo report "Audit Trail by Day" with a date BETWEEN and a user IN
// condition, to the grid grouped by day, against its peers on the same translated query with the
// same values (bench/RawPeers.h: the raw compact copy, the goal's peer, and a warm sqlite3 session),
// measured in turns within one benchmark; the fetch alone and the grid's own share beside it; and
// printing 10,000 rows grouped by day to a PDF file.
//
//     bench_report [--benchmark_filter=...]        (the first run generates the trail)

#include "RawPeers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridView.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "server/ZantorixServer.h"
#include "server/seed/TrailGenerator.h"
#include "shell/ConsoleIni.h"
#include "shell/SqlLiterals.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

constexpr int trailRows = 100000;
const QDateTime trailEnd(QDate(2026, 3, 5), QTime(14, 30, 0));
const QString dateFrom = QStringLiteral("01-02-2026 00:00:00");
const QString dateTo = QStringLiteral("05-03-2026 23:59:59");

struct Fixture
{
    QString folder = QDir::temp().filePath(QStringLiteral("zx_report_bench"));
    QString file = QDir(folder).filePath(QStringLiteral("report.db"));
    zx::reporting::Tfr_REP_CENTER* center = nullptr;
    QStringList users;

    Fixture()
    {
        QDir().mkpath(folder);
        zx::shell::ConsoleIni::setPath(QDir(folder).filePath(QStringLiteral("Zantorix.ini")));
        zx::embedded::Clock::setFixed(trailEnd);
        zx::db::Drivers::add(
            std::make_shared<zx::embedded::EmbeddedDriver>(std::make_shared<zx::server::ZantorixServer>(), folder));
        zx::shell::TDM::create();
        auto* session = zx::shell::DM->Zantorix;
        session->setLogonUsername(QStringLiteral("ZANTORIX"));
        session->setLogonPassword(QStringLiteral("zantorix"));
        session->setLogonDatabase(zx::embedded::EmbeddedDriver::descriptorFor(file));
        session->logOn();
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
        // The three busiest users of the trail.
        for (const QVariantList& row : db.rows(
                 QStringLiteral("SELECT username FROM sys_unf_trail GROUP BY username ORDER BY count(*) DESC LIMIT 3")))
            users.append(row.value(0).toString());

        center = new zx::reporting::Tfr_REP_CENTER;
        center->FormActivate();
        center->Edit1->setText(QStringLiteral("Audit Trail"));
        center->Button_SearchClick();
        center->v_rpt_rep_Q->first();
        center->Button_Rep_OpenClick();
        findChild<QLineEdit>("RPT_Date_PRM_DATE_FROM")->setText(dateFrom.left(10));
        findChild<QLineEdit>("RPT_Date_PRM_DATE_TO")->setText(dateTo.left(10));
        // The last week by its date BETWEEN panel, the busiest users by the IN panel.
        search("TIMESTAMP_STS", QStringLiteral("BETWEEN"));
        findChild<QLineEdit>("RPT_Date_01_Q_" + columnId("TIMESTAMP_STS"))->setText(QStringLiteral("26-02-2026"));
        findChild<QLineEdit>("RPT_Date_02_Q_" + columnId("TIMESTAMP_STS"))->setText(QStringLiteral("05-03-2026"));
        search("USERNAME", QStringLiteral("IN"));
        findChild<QLineEdit>("RPT_Edit_01_Q_" + columnId("USERNAME"))->setText(users.join(QLatin1Char('#')));
    }

    template<typename T> T* findChild(const QString& name) const { return center->findChild<T*>(name); }
    QString columnId(const char* column) const
    {
        return center->v_rpt_rep_col
            ->lookup({QStringLiteral("COLUMN_NAME")}, {QString::fromLatin1(column)}, {QStringLiteral("COLUMN_ID")})
            .value(0)
            .toString();
    }
    void search(const char* column, const QString& op)
    {
        auto* active = findChild<QCheckBox>("RPT_CheckBox_Active_Q_" + columnId(column));
        if (!active->isChecked())
            active->click();
        findChild<QComboBox>("RPT_Combo_Q_" + columnId(column))->setCurrentText(op);
    }
    int stampColumn() const { return center->Grid_REP->model()->columnOfField(QStringLiteral("TIMESTAMP_STS")); }
    /// The statement Run built, with its two parameters written in as literals.
    QString literalSql() const
    {
        QString sql = center->V_DATASET->sqlText();
        sql.replace(QStringLiteral(":date_from"), zx::shell::sql_quoted(dateFrom));
        sql.replace(QStringLiteral(":date_to"), zx::shell::sql_quoted(dateTo));
        return sql;
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// Run as the button runs it: the conditions built, the report opened and shown grouped by day.
void BM_RunReportGroupedByDay(benchmark::State& state)
{
    zx::ui::GridView* grid = fixture().center->Grid_REP;
    fixture().center->Button_Rep_RunClick();
    grid->groupBy(fixture().stampColumn());
    for (auto _ : state)
        fixture().center->Button_Rep_RunClick();
    state.counters["rows"] = fixture().center->V_DATASET->recordCount();
    state.counters["days"] = grid->model()->rowCount();
}
BENCHMARK(BM_RunReportGroupedByDay)->Unit(benchmark::kMillisecond)->UseRealTime();

// Run against its peers in turns: run_per_raw_copy is the goal's ratio (the raw compact copy grows
// as a plain loop does); run_per_warm_session compares with a warm sqlite3 session.
void BM_RunInterleaved(benchmark::State& state)
{
    zx::ui::GridView* grid = fixture().center->Grid_REP;
    fixture().center->Button_Rep_RunClick();
    grid->groupBy(fixture().stampColumn());
    const QByteArray sql = zx::embedded::OracleTranslator::translate(fixture().literalSql()).toUtf8();
    zx::db::DataSet fetchOnly(zx::shell::DM->Zantorix);
    fetchOnly.setSqlText(fixture().literalSql());
    sqlite3* db = zx::bench::openRaw(fixture().file);
    zx::bench::RawCompactCopy copy;
    int peerRows = 0;
    zx::bench::interleaved(state,
        {
            {"run", [] { fixture().center->Button_Rep_RunClick(); }},
            {"fetch_only", [&] { fetchOnly.open(); }, [&] { fetchOnly.close(); }},
            {"raw_copy", [&] { copy.run(db, sql); }},
            {"warm_session", [&] { peerRows = zx::bench::warmSessionRun(db, sql); }},
        });
    state.counters["rows"] = fixture().center->V_DATASET->recordCount();
    state.counters["peer_rows"] = peerRows;
    state.counters["days"] = grid->model()->rowCount();
    copy.release();
    sqlite3_close(db);
}
BENCHMARK(BM_RunInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

// The same statement fetched into a data set that nothing shows; declared: with the result's
// declared number and date fields, which the data set converts cell by cell after the fetch.
void BM_RunFetchOnly(benchmark::State& state)
{
    fixture().center->Button_Rep_RunClick();
    zx::db::DataSet dataSet(zx::shell::DM->Zantorix);
    dataSet.setSqlText(fixture().literalSql());
    zx::db::DataSet* result = fixture().center->V_DATASET;
    if (state.range(0) == 1) {
        for (const zx::db::Field& field : result->fields())
            if (field.declared)
                dataSet.addField(field.name, field.type, field.size);
    }
    for (auto _ : state) {
        dataSet.close();
        dataSet.open();
    }
    state.counters["rows"] = dataSet.recordCount();
}
BENCHMARK(BM_RunFetchOnly)->Arg(0)->Arg(1)->ArgNames({"declared"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The grid's own share: the fetched rows reaching the grid grouped by day anew.
void BM_GridShareGroupedByDay(benchmark::State& state)
{
    zx::ui::GridView* grid = fixture().center->Grid_REP;
    fixture().center->Button_Rep_RunClick();
    grid->groupBy(fixture().stampColumn());
    zx::db::DataSet* result = fixture().center->V_DATASET;
    for (auto _ : state) {
        grid->setDataSet(nullptr);
        grid->setDataSet(result);
    }
    state.counters["days"] = grid->model()->rowCount();
}
BENCHMARK(BM_GridShareGroupedByDay)->Unit(benchmark::kMillisecond)->UseRealTime();

// Printing 10,000 rows grouped by day, every group open, to a PDF file.
void BM_Print10000GroupedRowsToPdf(benchmark::State& state)
{
    zx::db::DataSet rows(zx::shell::DM->Zantorix);
    rows.setSqlText(QStringLiteral("select t.timestamp_sts, t.username, t.action_name, t.object_name, t.returncode "
                                   "from v_sys_unf_trail t where rownum <= 10000"));
    rows.open();
    zx::ui::GridView grid;
    grid.setDataSet(&rows);
    grid.groupBy(grid.model()->columnOfField(QStringLiteral("TIMESTAMP_STS")));
    grid.expandAll();
    zx::ui::GridPrintSetup setup;
    setup.title = QStringLiteral("Audit Trail by Day");
    const QString pdf = QDir(fixture().folder).filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state)
        pages = zx::ui::GridPrint::printToPdf(grid, setup, pdf);
    state.counters["rows"] = rows.recordCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Print10000GroupedRowsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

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
