// The benchmark program's DML load: the five preloaded DML commands as ZANTORIXTESTAPP01 through
// the whole path (run loop -> Script / DataSet -> embedded driver: statement forms, translation,
// privilege check, savepoint, commit) with pause 0 and "Commit Every DML".
//
// The peer is SQLite's C API on a copy of the same demo file, connected as the stand-in connects
// (WAL, synchronous NORMAL, foreign keys on, the same SQL functions), running the very SQLite texts
// the stand-in runs: each statement prepared, stepped to its end and finalized every time, each
// change in its own transaction, the SELECT rows' columns read. What remains between the two is the
// stand-in's own per-statement work. A second peer prepares the statements once: SQLite's floor.

#include "benchmark/TestRun.h"
#include "benchmark/TestTables.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/ServerModel.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QObject>

#include <benchmark/benchmark.h>
#include <ctime>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int tries = 200; ///< one logon per 200 tries of the five commands
const QString password = QStringLiteral("Pelvida586");
const QString owner = QStringLiteral("ZANTORIXTESTAPP01");
const QString grantee = QStringLiteral("ZANTORIXTESTDEV01"); ///< uses the owner's tables through grants

QList<zx::benchmark::TestCommand> dmlCommands(bool active)
{
    QObject owner;
    QList<zx::benchmark::TestCommand> commands = zx::benchmark::TestTables::commands(
        *zx::benchmark::TestTables::createCommands(QStringLiteral("DML"), &owner));
    for (zx::benchmark::TestCommand& command : commands)
        command.active = active;
    return commands;
}

/// The processor time the calling thread has used: the machine is shared, and the wall clock also
/// counts the time other programs had the processor.
qint64 threadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

/// Runs the loop; with timeStatements, each iteration's time is the processor time from the
/// "connected." line to the last command's line: the statements alone, without logon and logoff.
void runLoop(benchmark::State& state, const QString& user, bool active, bool timeStatements)
{
    zx::test::EmbeddedDatabase database;
    zx::db::Session session;
    session.setLogonDatabase(database.descriptor());
    zx::benchmark::TestRun run(&session);
    run.setPause([](int) {});
    int failures = 0;
    qint64 connected = 0;
    qint64 lastLine = 0;
    QObject::connect(&run, &zx::benchmark::TestRun::lineAdded, [&](const QString& line) {
        if (line == user + QStringLiteral(" connected."))
            connected = threadNanoseconds();
        if (!line.contains(QStringLiteral(" DML Try: ")))
            return;
        lastLine = threadNanoseconds();
        if (!line.endsWith(QStringLiteral("executed")) && !line.endsWith(QStringLiteral("selected")))
            ++failures;
    });
    const QList<zx::benchmark::TestCommand> commands = dmlCommands(active);
    zx::benchmark::TestOptions options;
    options.dml = true;
    options.dmlCommit = true;
    options.sleepMs = 0;
    options.tries = tries;
    for (auto _ : state) {
        run.run({{0, user, password}}, commands, {}, {}, options);
        if (timeStatements)
            state.SetIterationTime(double(lastLine - connected) / 1e9);
    }
    if (failures > 0)
        state.SkipWithError("a DML command failed");
    if (active)
        state.SetItemsProcessed(state.iterations() * tries * commands.size());
}

/// 200 tries of DML1-DML5 after one logon, through the run loop; the processor time from the
/// logon's line to the last statement's. Argument 0: as the tables' owner; 1: as a user holding
/// grants on them (each statement's privilege check reads the grants' generation and, while it
/// stays the same, takes the decision the session kept with the statement).
void BM_RunLoopDml(benchmark::State& state)
{
    runLoop(state, state.range(0) == 0 ? owner : grantee, true, true);
}

/// The whole run, logon and logoff included.
void BM_RunLoopDmlWithLogon(benchmark::State& state)
{
    runLoop(state, owner, true, false);
}

/// The same run with no active command: the logon, logoff and result lines alone.
void BM_RunLoopLogonOnly(benchmark::State& state)
{
    runLoop(state, owner, false, false);
}

/// A connection to the file as the stand-in makes it, with its SQL functions, and the SQLite texts
/// the stand-in runs for DML1-DML5 (translated once, outside the measure).
struct Peer
{
    zx::test::EmbeddedDatabase database;
    zx::embedded::SessionState session;
    sqlite3* db = nullptr;
    std::vector<QByteArray> sql;

    Peer()
    {
        session.user = owner;
        sqlite3_open_v2(
            database.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(db, 10000);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;", nullptr,
            nullptr, nullptr);
        zx::embedded::registerSqlFunctions(db, &session);
        for (const zx::benchmark::TestCommand& command : dmlCommands(true))
            sql.push_back(zx::embedded::OracleTranslator::translateUncached(command.sql).toUtf8());
    }
    ~Peer() { sqlite3_close(db); }

    /// Steps a statement to its end, reading the rows' columns; false on an error.
    static bool run(sqlite3_stmt* statement)
    {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
        return rc == SQLITE_DONE;
    }
};

/// The peer: every statement prepared, run and finalized each time, each change in its own
/// (autocommit) transaction.
void BM_SqlitePreparedEachTime(benchmark::State& state)
{
    Peer peer;
    for (auto _ : state) {
        for (const QByteArray& text : peer.sql) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(peer.db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK
                || !Peer::run(statement))
                state.SkipWithError(sqlite3_errmsg(peer.db));
            sqlite3_finalize(statement);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(peer.sql.size()));
}

/// SQLite's floor: the same statements prepared once and reset after each run.
void BM_SqlitePreparedOnce(benchmark::State& state)
{
    Peer peer;
    std::vector<sqlite3_stmt*> statements(peer.sql.size());
    for (size_t i = 0; i < peer.sql.size(); ++i)
        sqlite3_prepare_v2(peer.db, peer.sql[i].constData(), int(peer.sql[i].size()), &statements[i], nullptr);
    for (auto _ : state) {
        for (sqlite3_stmt* statement : statements) {
            if (!Peer::run(statement))
                state.SkipWithError(sqlite3_errmsg(peer.db));
            sqlite3_reset(statement);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(statements.size()));
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
}

} // namespace

BENCHMARK(BM_RunLoopDml)->Arg(0)->Arg(1)->ArgName("grantee")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RunLoopDmlWithLogon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunLoopLogonOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
// The peers' rates come from their processor time too (the CPU column).
BENCHMARK(BM_SqlitePreparedEachTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlitePreparedOnce)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    zx::test::EmbeddedDatabase::registerDriver();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
