// Opening 100,000 trail rows of 20 columns through the OCI driver, over the test client library
// (which the embedded server answers), against the embedded driver on the same file. The
// difference is the OCI path's own cost: the test library copying the rows it reads from the
// embedded server (what a real server's network transfer stands for) plus the driver's binds,
// describe, array fetches and conversion of every cell from its OCI form. The two are told apart:
// every entry point of the client library the driver calls is timed, so library_ns_per_row is the
// test library's share (its reading of the embedded server and its conversions, among them a
// local-time conversion per date cell) and driver_ns_per_row what remains, the driver's own cost.

#include "platform/db/ClientLibrary.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/db/oci/OciDriver.h"
#include "platform/db/oci/OciLibrary.h"
#include "server/ZantorixServer.h"
#include "server/seed/TrailGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <atomic>
#include <benchmark/benchmark.h>
#include <iostream>
#include <type_traits>

namespace {

constexpr int rowCount = 100000;

/// Nanoseconds spent inside the client library's entry points.
std::atomic<qint64> libraryNanos {0};

template<auto Member, typename Function> struct TimedEntry;
template<auto Member, typename Result, typename... Args> struct TimedEntry<Member, Result (*)(Args...)>
{
    static inline Result (*original)(Args...) = nullptr;
    static Result call(Args... args)
    {
        QElapsedTimer clock;
        clock.start();
        const Result result = original(args...);
        libraryNanos += clock.nsecsElapsed();
        return result;
    }
};

/// Puts a timing wrapper in front of one entry point of the loaded library.
template<auto Member> void timeEntry(zx::oci::OciLibrary& library)
{
    using Entry = TimedEntry<Member, std::remove_reference_t<decltype(library.*Member)>>;
    Entry::original = library.*Member;
    library.*Member = &Entry::call;
}

/// Times every entry point a query's open, describe and fetch call.
void timeLibrary()
{
    using zx::oci::OciLibrary;
    auto& library = const_cast<OciLibrary&>(OciLibrary::load());
    timeEntry<&OciLibrary::handleAlloc>(library);
    timeEntry<&OciLibrary::handleFree>(library);
    timeEntry<&OciLibrary::descriptorAlloc>(library);
    timeEntry<&OciLibrary::descriptorFree>(library);
    timeEntry<&OciLibrary::attrSet>(library);
    timeEntry<&OciLibrary::attrGet>(library);
    timeEntry<&OciLibrary::stmtPrepare2>(library);
    timeEntry<&OciLibrary::stmtRelease>(library);
    timeEntry<&OciLibrary::bindByName>(library);
    timeEntry<&OciLibrary::defineByPos>(library);
    timeEntry<&OciLibrary::stmtExecute>(library);
    timeEntry<&OciLibrary::stmtFetch2>(library);
    timeEntry<&OciLibrary::paramGet>(library);
    timeEntry<&OciLibrary::lobGetLength2>(library);
    timeEntry<&OciLibrary::lobRead2>(library);
}

const QString query
    = QStringLiteral("select t.trail_id, t.timestamp_sts, t.policy_type_id, t.username, t.sessionid, t.os_user, "
                     "t.userhost, t.terminal, t.ip_address, t.action_id, t.action_name, t.object_owner, t.object_name, "
                     "t.object_type, t.returncode, t.sql_text, t.statementid, t.entryid, t.scn, t.issue_id "
                     "from sys_unf_trail t");

struct Fixture
{
    QString folder = QDir::temp().filePath(QStringLiteral("zx_oci_bench"));
    QString file = QDir(folder).filePath(QStringLiteral("oci.db"));
    zx::db::Session embedded;
    zx::db::Session oci;

    Fixture()
    {
        QDir().mkpath(folder);
        zx::db::Drivers::add(
            std::make_shared<zx::embedded::EmbeddedDriver>(std::make_shared<zx::server::ZantorixServer>(), folder));
        zx::db::Drivers::add(std::make_shared<zx::oci::OciDriver>());
        zx::db::ClientLibrary::setPath(QStringLiteral(ZX_FAKE_CLIENT_DIR));
        logOn(embedded, QStringLiteral("embedded"));
        zx::embedded::SqliteDatabase db(file);
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sys_unf_trail")).toInt() != rowCount) {
            std::cerr << "generating " << rowCount << " trail rows in " << file.toStdString() << " ..." << std::endl;
            db.exec(QStringLiteral("BEGIN; DELETE FROM sys_unf_trail;"));
            zx::server::TrailGeneratorOptions options;
            options.rows = rowCount;
            zx::server::TrailGenerator::generate(db, options);
            db.exec(QStringLiteral("COMMIT;"));
        }
        logOn(oci, QStringLiteral("oracle-bench"));
        timeLibrary();
    }

    void logOn(zx::db::Session& session, const QString& host)
    {
        session.setLogonUsername(QStringLiteral("ZANTORIX"));
        session.setLogonPassword(QStringLiteral("zantorix"));
        session.setLogonDatabase(zx::embedded::EmbeddedDriver::descriptorFor(file, host));
        session.logOn();
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void open(benchmark::State& state, zx::db::Session& session)
{
    libraryNanos = 0;
    QElapsedTimer total;
    total.start();
    for (auto _ : state) {
        zx::db::DataSet rows(&session);
        rows.setSqlText(query);
        rows.open();
        if (rows.recordCount() != rowCount || rows.fieldCount() != 20)
            state.SkipWithError("unexpected result size");
    }
    const double rows = double(rowCount) * double(state.iterations());
    state.counters["ns_per_row"] = double(total.nsecsElapsed()) / rows;
    if (&session == &fixture().oci) {
        state.counters["library_ns_per_row"] = double(libraryNanos) / rows;
        state.counters["driver_ns_per_row"] = double(total.nsecsElapsed() - libraryNanos) / rows;
    }
}

void BM_OpenThroughEmbeddedDriver(benchmark::State& state)
{
    open(state, fixture().embedded);
}
BENCHMARK(BM_OpenThroughEmbeddedDriver)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenThroughOciDriver(benchmark::State& state)
{
    open(state, fixture().oci);
}
BENCHMARK(BM_OpenThroughOciDriver)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
