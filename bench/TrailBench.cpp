// The unified audit trail on a generated trail of 1,000,000 rows over 30 days (made once and kept
// in the temporary folder): a Count and a Records search of one day (about 33,000 rows) with three
// filters through the trail window itself, against the sqlite3 shell running the same translated
// query; and a Records search of a whole week shown in the grid grouped by day, against the fetch
// alone and against the grid's own share once the rows are fetched.
//
//     bench_trail [--benchmark_filter=...]        (the first run generates the trail: a minute or so)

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
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

constexpr int trailRows = 1000000;
const QDateTime trailEnd(QDate(2026, 3, 5), QTime(14, 30, 0));

struct Window
{
    const char* from;
    const char* to;
};
const Window oneDay {"04-03-2026", "05-03-2026"};
const Window oneWeek {"26-02-2026", "05-03-2026"};
const QString dayWhere = QStringLiteral(
    "where TIMESTAMP_STS between TO_TIMESTAMP('04-03-2026 14:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
    "TO_TIMESTAMP('05-03-2026 14:30:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF') and policy_type_id <> 3 and "
    "action_name <> 'LOGOFF' and returncode = 0");
const QString weekWhere = QStringLiteral(
    "where TIMESTAMP_STS between TO_TIMESTAMP('26-02-2026 14:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
    "TO_TIMESTAMP('05-03-2026 14:30:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')");

/// The database with the generated trail, and DM logged on to it as ZANTORIX.
struct Fixture
{
    QString folder = QDir::temp().filePath(QStringLiteral("zx_trail_bench"));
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

/// Runs the sqlite3 shell on the translated query, its output thrown away; false when it failed.
bool runShell(const QString& oracleSql)
{
    const QString sql = zx::embedded::OracleTranslator::translate(oracleSql);
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("sqlite3"), {fixture().file});
    shell.write("PRAGMA case_sensitive_like = ON;\n" + sql.toUtf8() + ";\n.quit\n");
    shell.closeWriteChannel();
    return shell.waitForFinished(-1) && shell.exitCode() == 0;
}

void BM_CountDayConsole(benchmark::State& state)
{
    fixture().prepare(oneDay, false, true);
    for (auto _ : state)
        fixture().window->Button_SearchClick();
    state.counters["rows"] = fixture().window->v_aud_trail_cnt_mode->fieldValue("TRAIL_CNT").toDouble();
}
BENCHMARK(BM_CountDayConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountDaySqliteShell(benchmark::State& state)
{
    for (auto _ : state) {
        if (!runShell(zx::auditing::Tfr_sys_unf_trail::countSql(dayWhere)))
            state.SkipWithError("the sqlite3 shell failed");
    }
}
BENCHMARK(BM_CountDaySqliteShell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordsDayConsole(benchmark::State& state)
{
    fixture().prepare(oneDay, true, true);
    for (auto _ : state)
        fixture().window->Button_SearchClick();
    state.counters["rows"] = fixture().window->v_sys_unf_trail->recordCount();
}
BENCHMARK(BM_RecordsDayConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordsDaySqliteShell(benchmark::State& state)
{
    for (auto _ : state) {
        if (!runShell(zx::auditing::Tfr_sys_unf_trail::recordsSql(dayWhere)))
            state.SkipWithError("the sqlite3 shell failed");
    }
}
BENCHMARK(BM_RecordsDaySqliteShell)->Unit(benchmark::kMillisecond)->UseRealTime();

// The week's fetch alone: the list's own query opened on a data set that nothing shows.
void BM_RecordsWeekFetchOnly(benchmark::State& state)
{
    zx::db::DataSet dataSet(zx::shell::DM->Zantorix);
    dataSet.setSql({zx::auditing::Tfr_sys_unf_trail::recordsSql(weekWhere)});
    dataSet.addField(QStringLiteral("ROW_ID"), zx::db::FieldType::Text, 18);
    for (auto _ : state) {
        dataSet.close();
        dataSet.open();
    }
    state.counters["rows"] = dataSet.recordCount();
}
BENCHMARK(BM_RecordsWeekFetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The week in the window's grid, grouped by day: the search's whole time on the GUI thread.
void BM_RecordsWeekGroupedInGrid(benchmark::State& state)
{
    fixture().prepare(oneWeek, true, false);
    zx::ui::GridView* grid = fixture().window->cxGrid1DBTableView1;
    grid->groupBy(grid->model()->columnOfField(QStringLiteral("TIMESTAMP_STS")));
    for (auto _ : state)
        fixture().window->Button_SearchClick();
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
