// Opening 100,000 trail rows of 20 columns through the OCI driver, over the test client library
// (which the embedded server answers), against the embedded driver on the same file. The
// difference is the OCI path's own cost: the test library copying the rows it reads from the
// embedded server (what a real server's network transfer stands for) plus the driver's binds,
// describe, array fetches and conversion of every cell from its OCI form.

#include "platform/db/ClientLibrary.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/db/oci/OciDriver.h"
#include "server/ZantorixServer.h"
#include "server/seed/TrailGenerator.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

constexpr int rowCount = 100000;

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
    for (auto _ : state) {
        zx::db::DataSet rows(&session);
        rows.setSqlText(query);
        rows.open();
        if (rows.recordCount() != rowCount || rows.fieldCount() != 20)
            state.SkipWithError("unexpected result size");
    }
    state.counters["ns/row"] = benchmark::Counter(
        double(rowCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
