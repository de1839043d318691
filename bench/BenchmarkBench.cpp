// The benchmark program's DML load: the five preloaded DML commands as ZANTORIXTESTAPP01 through
// the whole path (run loop -> Script / DataSet -> embedded driver: translation, privilege check,
// savepoint, commit) with pause 0 and "Commit Every DML", against the same five statements
// prepared once and stepped through SQLite's C API on the same kind of file, each in its own
// transaction (the work the run loop's commits ask for, and nothing else).

#include "benchmark/TestRun.h"
#include "benchmark/TestTables.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QObject>

#include <array>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int tries = 200; ///< one logon per 200 tries of the five commands
const QString password = QStringLiteral("Pelvida586");

QList<zx::benchmark::TestCommand> dmlCommands(bool active)
{
    QObject owner;
    QList<zx::benchmark::TestCommand> commands = zx::benchmark::TestTables::commands(
        *zx::benchmark::TestTables::createCommands(QStringLiteral("DML"), &owner));
    for (zx::benchmark::TestCommand& command : commands)
        command.active = active;
    return commands;
}

void runLoop(benchmark::State& state, bool active)
{
    zx::test::EmbeddedDatabase database;
    zx::db::Session session;
    session.setLogonDatabase(database.descriptor());
    zx::benchmark::TestRun run(&session);
    run.setPause([](int) {});
    int failures = 0;
    QObject::connect(&run, &zx::benchmark::TestRun::lineAdded, [&failures](const QString& line) {
        if (line.contains(QStringLiteral(" DML Try: ")) && !line.endsWith(QStringLiteral("executed"))
            && !line.endsWith(QStringLiteral("selected")))
            ++failures;
    });
    const QList<zx::benchmark::TestCommand> commands = dmlCommands(active);
    zx::benchmark::TestOptions options;
    options.dml = true;
    options.dmlCommit = true;
    options.sleepMs = 0;
    options.tries = tries;
    for (auto _ : state)
        run.run({{0, QStringLiteral("ZANTORIXTESTAPP01"), password}}, commands, {}, {}, options);
    if (failures > 0)
        state.SkipWithError("a DML command failed");
    if (active)
        state.SetItemsProcessed(state.iterations() * tries * commands.size());
}

/// 200 tries of DML1-DML5 after one logon, through the run loop.
void BM_RunLoopDml(benchmark::State& state)
{
    runLoop(state, true);
}

/// The same run with no active command: the logon, logoff and result lines alone.
void BM_RunLoopLogonOnly(benchmark::State& state)
{
    runLoop(state, false);
}

/// The peer: the same statements in SQLite's dialect, prepared once, each stepped to its end in
/// its own transaction, the SELECT rows' columns read.
void BM_SqliteDml(benchmark::State& state)
{
    zx::test::EmbeddedDatabase database;
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(
        db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const std::array<const char*, 5> sql {
        "INSERT INTO \"ZANTORIXTESTAPP01.EMP\"(EMP_ID, FIRST_NAME, LAST_NAME, DEPT_ID, HIRE_DATE, SALARY) "
        "VALUES (100, 'Arben', 'Kelmendi', 1, strftime('%Y-%m-%d %H:%M:%S', 'now'), 1000)",
        "SELECT FIRST_NAME, LAST_NAME FROM \"ZANTORIXTESTAPP01.EMP\" WHERE DEPT_ID = 2",
        "UPDATE \"ZANTORIXTESTAPP01.EMP\" SET SALARY = 2500 WHERE EMP_ID = 100",
        "DELETE FROM \"ZANTORIXTESTAPP01.EMP\" WHERE EMP_ID = 100",
        "SELECT FIRST_NAME, LAST_NAME, DEPT_ID, SALARY FROM \"ZANTORIXTESTAPP01.EMP\" WHERE DEPT_ID = 3",
    };
    std::array<sqlite3_stmt*, 5> statements {};
    for (size_t i = 0; i < sql.size(); ++i)
        sqlite3_prepare_v2(db, sql[i], -1, &statements[i], nullptr);
    for (auto _ : state) {
        for (sqlite3_stmt* statement : statements) {
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(statement); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            }
            if (rc != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(statement);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(statements.size()));
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_RunLoopDml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLoopLogonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteDml)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    zx::test::EmbeddedDatabase::registerDriver();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
