// One server procedure call through the console's own path: run_server_procedure builds the
// block, p_exec runs it on the embedded server (parse, argument evaluation, dispatch, savepoint)
// and the outcome is read back.

#include "platform/db/Session.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_RunServerProcedure(benchmark::State& state)
{
    zx::test::EmbeddedDatabase database;
    zx::shell::TDM::create();
    auto* session = zx::shell::DM->Zantorix;
    session->setLogonUsername("ZANTORIX");
    session->setLogonPassword("zantorix");
    session->setLogonDatabase(database.descriptor());
    session->logOn();
    const zx::shell::ServerCall call {QStringLiteral("P_SYS_SET_CURRENT_SCHEMA"), {}, true};
    zx::shell::ServerCallOptions options;
    options.commit = zx::shell::CommitVariant::Neither;
    for (auto _ : state) {
        if (!zx::shell::run_server_procedure(call, options))
            state.SkipWithError("the call failed");
    }
    session->logOff();
    zx::shell::TDM::destroy();
}

} // namespace

BENCHMARK(BM_RunServerProcedure)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
