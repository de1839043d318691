// Translating the SQL of a typical list-window search: the audit trail's Records search over a time
// window with three filters. Cold is the full tokenize-parse-rewrite; cached is the lookup every
// later open of the same text pays.

#include "platform/db/embedded/OracleTranslator.h"

#include <benchmark/benchmark.h>

namespace {

const QString trailSearch = QStringLiteral(
    "select rowid, ROWIDTOCHAR(ROWID) as ROW_ID, TIMESTAMP_STS, POLICY_TYPE_CODE, USERNAME, SESSIONID, ACTION_NAME, "
    "OBJECT_OWNER, OBJECT_NAME, OBJECT_TYPE, OS_USER, USERHOST, TERMINAL, IP_ADDRESS, CLIENT_ID, STATEMENTID, ENTRYID, "
    "SYSTEM_PRIVILEGE, OBJ_PRIVILEGE, SYS_PRIVILEGE, GRANTEE, AUDIT_OPTION, ISDBA, MODULE, IDENTIFICATION_TYPE, "
    "BG_JOB_ID, FG_JOB_ID, RETURNCODE, RETURN_MESSAGE, ISSUE_NAME from v_sys_unf_trail where TIMESTAMP_STS between "
    "TO_TIMESTAMP('05-03-2016 13:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2016 "
    "14:00:00.999999999', 'dd-mm-yyyy hh24:mi:ss.FF') and username like 'A%' and returncode > 0 and isdba = 'TRUE' "
    "order by timestamp_sts");

const QString catalogSearch = QStringLiteral(
    "select t.rowid, t.*, a.Active_Action as Active_Obj, b.Active_Action as Active_Stmt  from v_aud_sys_action t,  (  "
    "select action_id, count(*) as Active_Action  from v_aud_sys_obj_opt_act  where act_enabled = 1  group by "
    "action_id  ) a,  (  select action_id, count(*) as Active_Action  from v_aud_sys_stmt_opt_act  where act_enabled "
    "= 1  group by action_id  ) b  where t.action_id = a.action_id(+)  and   t.action_id = b.action_id(+)  and "
    "lower(t.action_name) like lower('%GRANT%') order by t.action_name");

void BM_TrailSearchCold(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zx::embedded::OracleTranslator::translateUncached(trailSearch));
}
BENCHMARK(BM_TrailSearchCold)->Unit(benchmark::kMicrosecond);

void BM_TrailSearchCached(benchmark::State& state)
{
    zx::embedded::OracleTranslator::translate(trailSearch);
    for (auto _ : state)
        benchmark::DoNotOptimize(zx::embedded::OracleTranslator::translate(trailSearch));
}
BENCHMARK(BM_TrailSearchCached)->Unit(benchmark::kMicrosecond);

void BM_OuterJoinCatalogCold(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zx::embedded::OracleTranslator::translateUncached(catalogSearch));
}
BENCHMARK(BM_OuterJoinCatalogCold)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
