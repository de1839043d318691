// What the sessions' views cost the statements around them, through logged-on sessions of the
// embedded server:
// - GRANT SELECT ON EMP TO HR (ZANTORIXTESTAPP01) beside a web of SCOTT's views (level k's two views
//   each read both views of level k-1; level 0 reads EMP) of depth 1..20, and beside 10..10,000
//   views that each read EMP; the peer: the same grant in a database without session views;
// - REVOKE SELECT ON EMP FROM SCOTT over the same views, which marks every one INVALID (linear);
// - SCOTT's read of the web's top view, VALID, checked afresh each time (the privilege stamp moved),
//   beside the same SELECT through SQLite's C API with no check (the peer); SQLite itself runs
//   the query by expanding each view it names, so both double per level; and the read of a view of
//   the first level while the web above it grows.
// The views are made by the schema owner on the file and recorded as CREATE VIEW records them
// (sys_dependency, VALID): CREATE VIEW of level k through a session compiles its query, which
// SQLite expands into 2^k views, so a web of depth 20 could not be built through sessions.
#include "platform/db/RowStore.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/ZantorixServer.h"
#include "server/dictionary/ObjectCatalog.h"
#include "server/dictionary/ViewDependencies.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

enum class Shape { None, Web, Flat };

/// A fresh database with SCOTT's views of the shape, and the sessions that work on it.
class ViewDatabase
{
public:
    ViewDatabase(Shape shape, int size)
    {
        m_owner = std::make_unique<zx::embedded::SqliteDatabase>(m_database.filePath());
        zx::embedded::SqliteDatabase& db = *m_owner;
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        db.exec(QStringLiteral("INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege,"
                               " grantable, hierarchy) VALUES ('SCOTT', 'ZANTORIXTESTAPP01', 'EMP',"
                               " 'ZANTORIXTESTAPP01', 'SELECT', 'NO', 'NO')"));
        if (shape == Shape::Web) {
            for (const char* name : {"A", "B"})
                db.exec(QStringLiteral("CREATE VIEW \"SCOTT.%1_0\" AS SELECT emp_id x FROM \"ZANTORIXTESTAPP01.EMP\""
                                       " WHERE emp_id = 1")
                            .arg(QLatin1String(name)));
            for (int level = 1; level <= size; ++level) {
                for (const char* name : {"A", "B"})
                    db.exec(QStringLiteral("CREATE VIEW \"SCOTT.%1_%2\" AS SELECT max(p.x) x FROM \"SCOTT.A_%3\" p,"
                                           " \"SCOTT.B_%3\" q")
                                .arg(QLatin1String(name))
                                .arg(level)
                                .arg(level - 1));
            }
        } else if (shape == Shape::Flat) {
            for (int view = 0; view < size; ++view)
                db.exec(QStringLiteral("CREATE VIEW \"SCOTT.V_%1\" AS SELECT emp_id x FROM \"ZANTORIXTESTAPP01.EMP\""
                                       " WHERE emp_id = %2")
                            .arg(view)
                            .arg(view % 5 + 1));
        }
        // As CREATE VIEW leaves them: in the catalog, what each reads recorded, VALID.
        zx::server::ObjectCatalog::synchronize(db, zx::server::ZantorixServer().procedures().names());
        zx::server::ViewDependencies::recordExisting(db);
        db.exec(QStringLiteral("UPDATE sys_object SET status = 'VALID' WHERE owner = 'SCOTT'"));
        db.exec(QStringLiteral("COMMIT"));
    }

    zx::db::Connection& as(const QString& user, const QString& password)
    {
        auto& slot = m_sessions[user];
        if (!slot) {
            slot = zx::test::newSession(m_database.descriptor(), user, password);
            slot->logOn();
        }
        return slot->connection();
    }
    zx::db::Connection& app() { return as(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("Pelvida586")); }
    zx::db::Connection& scott() { return as(QStringLiteral("SCOTT"), QStringLiteral("tiger")); }
    zx::embedded::SqliteDatabase& owner() { return *m_owner; }

private:
    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::embedded::SqliteDatabase> m_owner;
    std::map<QString, std::unique_ptr<zx::db::Session>> m_sessions;
};

const QString grant = QStringLiteral("grant select on emp to hr");
const QString revoke = QStringLiteral("revoke select on emp from hr");

void grantBeside(benchmark::State& state, Shape shape)
{
    ViewDatabase database(shape, int(state.range(0)));
    zx::db::Connection& app = database.app();
    for (auto _ : state) {
        app.execute(grant, {});
        state.PauseTiming();
        app.execute(revoke, {});
        state.ResumeTiming();
    }
    state.counters["views"] = double(database.owner()
                                         .scalar(QStringLiteral("SELECT count(*) FROM sys_object WHERE owner = 'SCOTT'"
                                                                " AND object_type = 'VIEW'"))
                                         .toInt());
}

void BM_GrantNoViews(benchmark::State& state)
{
    grantBeside(state, Shape::None);
}
BENCHMARK(BM_GrantNoViews)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_GrantBesideWeb(benchmark::State& state)
{
    grantBeside(state, Shape::Web);
}
BENCHMARK(BM_GrantBesideWeb)->DenseRange(1, 4)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_GrantBesideViews(benchmark::State& state)
{
    grantBeside(state, Shape::Flat);
}
BENCHMARK(BM_GrantBesideViews)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

/// REVOKE SELECT ON EMP FROM SCOTT: every view over EMP becomes INVALID (the grant and the
/// statuses are put back untimed).
void revokeUnder(benchmark::State& state, Shape shape)
{
    ViewDatabase database(shape, int(state.range(0)));
    zx::db::Connection& app = database.app();
    for (auto _ : state) {
        app.execute(QStringLiteral("revoke select on emp from scott"), {});
        state.PauseTiming();
        app.execute(QStringLiteral("grant select on emp to scott"), {});
        database.owner().exec(QStringLiteral("UPDATE sys_object SET status = 'VALID' WHERE owner = 'SCOTT'"));
        state.ResumeTiming();
    }
}

void BM_RevokeUnderWeb(benchmark::State& state)
{
    revokeUnder(state, Shape::Web);
}
BENCHMARK(BM_RevokeUnderWeb)->DenseRange(1, 4)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RevokeUnderViews(benchmark::State& state)
{
    revokeUnder(state, Shape::Flat);
}
BENCHMARK(BM_RevokeUnderViews)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

QString topOfWeb(int depth)
{
    return QStringLiteral("select x from scott.a_%1").arg(depth);
}

/// SCOTT reads the web's top view, its privileges checked afresh each time.
void BM_ReadWebTop(benchmark::State& state)
{
    const int depth = int(state.range(0));
    ViewDatabase database(Shape::Web, depth);
    zx::db::Connection& scott = database.scott();
    const QString sql = topOfWeb(depth);
    for (auto _ : state) {
        state.PauseTiming();
        database.owner().exec(QStringLiteral("UPDATE sys_privilege_generation SET n = n + 1"));
        state.ResumeTiming();
        auto cursor = scott.query(sql, {});
        zx::db::RowStore rows(1);
        cursor->fetch(rows, 10);
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_ReadWebTop)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

/// The peer: the same SELECT through SQLite's C API, no check; prepared once, as the session keeps
/// its statement.
void BM_ReadWebTopSqlite(benchmark::State& state)
{
    const int depth = int(state.range(0));
    ViewDatabase database(Shape::Web, depth);
    const QByteArray sql = QStringLiteral("SELECT x FROM \"SCOTT.A_%1\"").arg(depth).toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database.owner().handle(), sql.constData(), int(sql.size()), &statement, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_ReadWebTopSqlite)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

/// SCOTT reads a view of the first level while the web above it grows: nothing of the web is walked.
void BM_ReadWebBottom(benchmark::State& state)
{
    ViewDatabase database(Shape::Web, int(state.range(0)));
    zx::db::Connection& scott = database.scott();
    for (auto _ : state) {
        state.PauseTiming();
        database.owner().exec(QStringLiteral("UPDATE sys_privilege_generation SET n = n + 1"));
        state.ResumeTiming();
        auto cursor = scott.query(topOfWeb(1), {});
        zx::db::RowStore rows(1);
        cursor->fetch(rows, 10);
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_ReadWebBottom)->DenseRange(1, 4)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
