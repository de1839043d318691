// The SQL texts the console's windows send, translated and run on a schema shaped like the server's
// views: each must prepare on SQLite and give the rows Oracle would.
#include "TranslatorFixture.h"
#include "platform/db/ServerError.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// One case of the parameterised suite: a statement as a console window sends it, the binds it is
// run with, and the rows it must give.
struct RowsCase
{
    // The name is also the generated test name, so within one instantiation it must be unique and
    // use only letters, digits and underscores.
    const char* name;
    const char* sql;
    // Binds are keyed by name without the colon, and the key's case need not match the SQL.
    // PoliciesOfAType binds "policy_type_id" for :POLICY_TYPE_ID, and BindNamesInAnyCase checks
    // exactly that.
    zx::db::BindValues binds;
    // Expected result as one text: columns joined by "|", rows joined by "; ", and SQL NULL
    // written as "<null>". Timestamps with a fraction show milliseconds, and empty results are not
    // used by any case here.
    const char* rows;
};

// GoogleTest finds this overload by argument-dependent lookup in the same unnamed namespace. A
// failing case is then reported by its name alone, not as a byte dump of the struct with its SQL
// and bind list.
void PrintTo(const RowsCase& c, std::ostream* out)
{
    *out << c.name;
}

// GoogleTest builds a new TranslatorRows for every parameter. Each case therefore gets its own
// fixture, and rows a case reads cannot be changed by an earlier case.
class TranslatorRows : public ::testing::TestWithParam<RowsCase>
{
protected:
    // Holds the schema shaped like the server's views and the clock the cases read. SYSDATE reads
    // 14:30:00 and SYSTIMESTAMP reads 14:30:00.250 on the day the cases treat as today, and every
    // relative bound below is computed from that.
    zx::test::TranslatorFixture fixture;
};

TEST_P(TranslatorRows, GivesOraclesRows)
{
    const RowsCase& c = GetParam();
    // The statement is translated and run by the fixture, and the whole formatted result is
    // compared as one string. A wrong value, an extra row or a different order each fail the same
    // check.
    EXPECT_EQ(fixture.rows(QString::fromUtf8(c.sql), c.binds), QString::fromUtf8(c.rows));
}

// Session-level cases. USER, both as a bare word and selected from dual, must resolve to the
// ZANTORIX account, so "grantee = user" counts that account's 2 roles. The ZANTORIX. prefix on the
// product's own views must be dropped before the statement runs on SQLite.
const RowsCase shellCases[] = {
    {"ProductRolesOfUser", "select t.* \n\nfrom v_zantorix_user_role t\n\nwhere t.grantee = :usr", {{"USR", "ALICE"}},
        "ALICE|ZANTORIX_AUDIT|Auditor|NO|YES"},
    {"ProductAccounts", "select distinct grantee \n\nfrom v_zantorix_user_role", {}, "ZANTORIX; ALICE"},
    {"SessionUserAsBareWord", "select count(*) from v_zantorix_user_role where grantee = user", {}, "2"},
    {"UserFromDual", "select USER from dual", {}, "ZANTORIX"},
    {"ServerClock", "select SYSDATE as Ora_SysDate\nfrom dual", {}, "2026-03-05 14:30:00"},
    {"ServerTimestamp", "select systimestamp from dual", {}, "2026-03-05 14:30:00.250"},
    {"OwnSchemaPrefixDropped", "select count(*) from ZANTORIX.v_acc_pol", {}, "3"},
};
// The generator turns each case's name into the test name, e.g.
// Shell/TranslatorRows.GivesOraclesRows/UserFromDual. This lets a single SQL text be rerun with a
// GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(Shell, TranslatorRows, ::testing::ValuesIn(shellCases),
    [](const auto& info) { return std::string(info.param.name); });

// Statements of the policy windows. ROWID of a view row comes back as a short text such as A2, and
// it is selected twice in PolicyListDesign. The date searches use BETWEEN with to_date bounds at
// 00:00:00 and 23:59:59, so policy 2 is found in the first range and policy 3 in the February
// range. PoliciesOfAType filters an ordered UNION ALL by a bound type, and the comment lines
// inside the SQL must survive translation.
const RowsCase policyCases[] = {
    {"PolicyListDesign",
        "select t.rowid, t.* \nfrom v_acc_pol t\nwhere policy_name <> 'UNDEFINED'\norder by t.policy_id", {},
        "A2|A2|2|Payroll guard|Protects payroll|1|2026-03-01 10:00:00|ZANTORIX; "
        "A3|A3|3|HR access|Human resources|0|2026-02-10 09:00:00|ADMIN"},
    {"PolicySearchNameAndDateCreated",
        "select t.policy_id from v_acc_pol t  where lower(policy_name) like lower('%PAY%') and date_created between "
        "to_date('01-03-2026 00:00:00','dd-mm-yyyy hh24:mi:ss')  and to_date('05-03-2026 23:59:59','dd-mm-yyyy "
        "hh24:mi:ss')  order by t.policy_id ",
        {}, "2"},
    {"PolicySearchDateRangeOnly",
        "select t.policy_id from v_acc_pol t  where date_created between to_date('01-02-2026 00:00:00','dd-mm-yyyy "
        "hh24:mi:ss')  and to_date('28-02-2026 23:59:59','dd-mm-yyyy hh24:mi:ss')  order by t.policy_id ",
        {}, "3"},
    {"RuleEvaluationLookup",
        "select 1 as rule_eval_code, 'Any True' as rule_eval_name from dual\nunion all\nselect 2 as rule_eval_code, "
        "'All True' as rule_eval_name from dual\nunion all\nselect 3 as rule_eval_code, 'Formula' as rule_eval_name "
        "from "
        "dual",
        {}, "1|Any True; 2|All True; 3|Formula"},
    {"PoliciesOfAType",
        "select * from\n(\n-- ACC\nselect 1 as policy_type_id, policy_id, policy_name, status_id \nfrom "
        "v_acc_pol\nunion "
        "all\n-- AUD\nselect 2 as policy_type_id, policy_id, policy_name, status_id \nfrom v_aud_pol\nunion all\n-- "
        "RTP-DDL\nselect 3 as policy_type_id, policy_id, policy_name, status_id \nfrom v_rtp_ddl_pol\nunion all\n-- "
        "RTP-DML\nselect 4 as policy_type_id, policy_id, policy_name, status_id \nfrom v_rtp_dml_pol\norder by 1, 2\n) "
        "a\nwhere a.policy_type_id = :POLICY_TYPE_ID",
        {{"policy_type_id", 1}}, "1|1|UNDEFINED|0; 1|2|Payroll guard|1; 1|3|HR access|0"},
    {"CacheViewerWithRowIdText",
        "select\nt.rowid,\nROWIDTOCHAR(ROWID) as ROW_ID,\nt.* \nfrom v_acc_pol_cache t\norder by t.date_created", {},
        "C1|C1|C1|Payroll guard|ALICE|2026-03-05 11:00:00; C2|C2|C2|Payroll guard|BOB|2026-03-05 12:00:00"},
    {"FactorsOfAPolicyType",
        "select t.factor_code \nfrom v_sys_factor t\nwhere exists (\nselect a. factor_id from v_sys_factor_pol_type "
        "a\nwhere a.factor_id = t.factor_id\nand a.policy_type_id = 1 -- 1 = ACC = Access Control\n)\norder by "
        "t.factor_code",
        {}, "HOUR; OS_USER"},
    {"UserCandidatesWithPublic",
        "select * from\n(\nselect username from v_acm_user \nunion all\nselect 'PUBLIC' from dual\n) t\norder by "
        "t.username",
        {}, "ALICE; BOB; PUBLIC; ZANTORIX"},
};
// Same name generator as the Shell instantiation; the prefix "Policies" keeps these names apart
// from the other groups.
INSTANTIATE_TEST_SUITE_P(Policies, TranslatorRows, ::testing::ValuesIn(policyCases),
    [](const auto& info) { return std::string(info.param.name); });

// Trail and monitor statements, where bounds come from TO_TIMESTAMP with nine fraction digits or
// from arithmetic on SYSDATE and SYSTIMESTAMP. In LastHourBound, 1/24 of a day is 60 minutes, so
// 14:30 becomes 13:30. In LastTwelveHoursBound, 0.5 day gives 02:30 the same morning. The monitor
// queries order by timestamp descending inside and cap with ROWNUM outside, so the cap keeps the
// newest rows. With a cap of 2 that is the null-user row at 14:29:59.999 and ALICE at 14:28.
const RowsCase trailCases[] = {
    {"CountLastHourWithFilters",
        "select Count(*) as TRAIL_CNT  from v_sys_unf_trail where TIMESTAMP_STS between TO_TIMESTAMP('05-03-2026 "
        "13:30:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 14:30:00.999999999', "
        "'dd-mm-yyyy "
        "hh24:mi:ss.FF') and username like 'A%' and returncode > 0",
        {}, "1"},
    {"RecordsWithNullNotLikeKeyAndQuotedKey",
        "select rowid, ROWIDTOCHAR(ROWID) as ROW_ID, TIMESTAMP_STS, USERNAME, RETURNCODE, ISSUE_NAME from "
        "v_sys_unf_trail "
        "where TIMESTAMP_STS between TO_TIMESTAMP('05-03-2026 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and "
        "TO_TIMESTAMP('05-03-2026 23:59:59.999999999', 'dd-mm-yyyy hh24:mi:ss.FF') and username is not null and "
        "action_name not like 'LOG%' and policy_type_id <> 3 and isdba = 'FALSE' and issue_id = 0 order by "
        "timestamp_sts",
        {}, "T1|T1|2026-03-05 14:28:00|ALICE|0|<null>"},
    {"RecordsNullUsernameToTheMicrosecond",
        "select ROWIDTOCHAR(ROWID) as ROW_ID from v_sys_unf_trail where TIMESTAMP_STS between TO_TIMESTAMP('05-03-2026 "
        "14:29:59.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 14:29:59.999999999', "
        "'dd-mm-yyyy "
        "hh24:mi:ss.FF') and username is null",
        {}, "T5"},
    {"DetailsByRowId", "select  t.username\nfrom v_sys_unf_trail t\nwhere t.rowid = CHARTOROWID(:ROW_ID) ",
        {{"ROW_ID", "T2"}}, "ADAM"},
    {"LastFiveMinutesBound", "select sysdate - 5/1440 from dual", {}, "2026-03-05 14:25:00"},
    {"LastHourBound", "select SYSDATE - 1/24 from dual", {}, "2026-03-05 13:30:00"},
    {"LastTwelveHoursBound", "select sysdate - 0.5 from dual", {}, "2026-03-05 02:30:00"},
    {"LastWeekBound", "select sysdate - 7 from dual", {}, "2026-02-26 14:30:00"},
    {"MonitorLastTenMinutesByMinute",
        " select * from ( select a.timestamp_sts, Trunc(a.TIMESTAMP_STS, 'MI') as AUDIT_CHART_DATE, "
        "a.policy_type_code, "
        "NVL(a.username, '<*>') as username, NVL(a.action_name, '<*>') as action_name, NVL(a.object_owner, '<*>') as "
        "object_owner, NVL(a.object_name, '<*>') as object_name, NVL(a.userhost, '<*>') as userhost, a.returncode from "
        "v_sys_unf_trail a where timestamp_sts > (SYSTIMESTAMP - 10 * 1/(24*60)) order by a.timestamp_sts desc ) where "
        "rownum <= 1000",
        {},
        "2026-03-05 14:29:59.999|2026-03-05 14:29:00|RTP-DML|<*>|DELETE|HR|EMP|<*>|0; "
        "2026-03-05 14:28:00|2026-03-05 14:28:00|ACC|ALICE|SELECT|HR|EMP|ws1|0"},
    {"MonitorRowCapKeepsNewest",
        " select * from ( select a.username, Trunc(a.TIMESTAMP_STS, 'HH24') as AUDIT_CHART_DATE from v_sys_unf_trail a "
        "where timestamp_sts > (SYSTIMESTAMP - 3 * 1/24) order by a.timestamp_sts desc ) where rownum <= 2",
        {}, "<null>|2026-03-05 14:00:00; ALICE|2026-03-05 14:00:00"},
    {"IssueMarkedRows",
        "select count(*) from v_sys_unf_trail where TIMESTAMP_STS between TO_TIMESTAMP('01-01-2026 "
        "00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 14:30:00.999999999', "
        "'dd-mm-yyyy "
        "hh24:mi:ss.FF') and issue_id <> 0",
        {}, "1"},
};
// The instantiation prefix "Trail" marks these names in test output.
INSTANTIATE_TEST_SUITE_P(Trail, TranslatorRows, ::testing::ValuesIn(trailCases),
    [](const auto& info) { return std::string(info.param.name); });

// Statements with Oracle's (+) outer-join marker, which must become real outer joins. A marked
// table with no match gives <null> columns, as for CREATE TABLE with no active object action. In
// OuterJoinedTableFilteredAfterwards, a.obj_type = 'VIEW' has no marker, so it filters after the
// join and only SELECT is left. In OuterJoinConditionOnConstant the marker is on the constant, so
// all four actions stay and only SELECT carries VIEW. OuterJoinedTableListedFirst checks that the
// order of the FROM list does not decide which side is kept.
const RowsCase auditCases[] = {
    {"ActionsCatalogOuterJoinsWithCriterion",
        "select t.rowid, t.action_name, a.Active_Action as Active_Obj, b.Active_Action as Active_Stmt  from "
        "v_aud_sys_action t,  (  select action_id, count(*) as Active_Action  from v_aud_sys_obj_opt_act  where "
        "act_enabled = 1  group by action_id  ) a,  (  select action_id, count(*) as Active_Action  from "
        "v_aud_sys_stmt_opt_act  where act_enabled = 1  group by action_id  ) b  where t.action_id = a.action_id(+)  "
        "and "
        "  t.action_id = b.action_id(+)  and lower(t.action_name) like lower('%e%') order by t.action_name",
        {}, "X4|ALTER USER|<null>|1; X1|CREATE TABLE|<null>|1; X2|INSERT|1|<null>; X3|SELECT|2|<null>"},
    {"ActionsCatalogById",
        "select t.action_name, a.Active_Action  from v_aud_sys_action t,  (  select action_id, count(*) as "
        "Active_Action  from v_aud_sys_obj_opt_act  where act_enabled = 1  group by action_id  ) a  where t.action_id "
        "= "
        "a.action_id(+)  and t.action_id = 1 order by t.action_name",
        {}, "CREATE TABLE|<null>"},
    {"OperationsCatalogTwoColumnOuterJoin",
        "select t.rowid, t.obj_type, t.audit_option, a.Active_Action  from v_aud_sys_obj_opt t,  (  select obj_type, "
        "audit_option, count(*) as Active_Action  from v_aud_sys_obj_opt_act  where act_enabled = 1  group by "
        "obj_type, "
        "audit_option  ) a  where t.obj_type = a.obj_type(+)  and t.audit_option = a.audit_option(+)  and "
        "lower(t.obj_type) like lower('%TAB%') order by  t.obj_type, t.audit_option",
        {}, "O3|TABLE|DELETE|<null>; O1|TABLE|INSERT|1; O2|TABLE|SELECT|1"},
    {"OuterJoinedTableFilteredAfterwards",
        "select t.action_name from v_aud_sys_action t, v_aud_sys_obj_opt_act a where t.action_id = a.action_id(+) and "
        "a.obj_type = 'VIEW'",
        {}, "SELECT"},
    {"OuterJoinConditionOnConstant",
        "select t.action_name, a.obj_type from v_aud_sys_action t, v_aud_sys_obj_opt_act a where a.action_id(+) = "
        "t.action_id and a.obj_type(+) = 'VIEW' order by t.action_id",
        {}, "CREATE TABLE|<null>; INSERT|<null>; SELECT|VIEW; ALTER USER|<null>"},
    {"OuterJoinedTableListedFirst",
        "select t.action_name, a.obj_type from v_aud_sys_obj_opt_act a, v_aud_sys_action t where a.action_id(+) = "
        "t.action_id and t.action_id in (1, 2) order by t.action_id",
        {}, "CREATE TABLE|<null>; INSERT|TABLE"},
    {"StatementOptionsWithDecodeAndExists",
        "select t.option_name,\nDecode(IS_SHORTCUT, 0, 'NO', 1, 'YES') as IS_SHORTCUT_YES_NO,\nDecode(IS_SYS_PRIV, 0, "
        "'NO', 1, 'YES') as IS_SYS_PRIV_YES_NO\nfrom v_aud_sys_stmt_opt t\nwhere exists\n(\nselect a.option_id from "
        "v_aud_sys_stmt_opt_act a\n where a.option_id = t.option_id\n and act_enabled = 1\n )\nand t.option_name <> "
        "'ALL "
        "STATEMENTS'\norder by t.option_name",
        {}, "ALTER USER|NO|YES; TABLE|YES|NO"},
    {"StatementOptionSearchByStatement",
        "select t.rowid, t.option_name from v_aud_sys_stmt_opt t  where exists ( select a.option_id from "
        "v_aud_sys_stmt_opt_act a where a.option_id = t.option_id and act_enabled = 1 )  and t.option_name <> 'ALL "
        "STATEMENTS' and exists (select a.stmt_name from v_aud_sys_stmt_opt_act a where a.option_id = t.option_id and "
        "a.stmt_name = 'CREATE TABLE' and act_enabled = 1) order by t.option_name",
        {}, "S10|TABLE"},
    {"AuditSettingByUserOrAll",
        "select  t.success\nfrom v_aud_sys_dba_stmt_audit_opts t\nwhere Nvl(t.user_name, '<*>') = :AUDIT_BY_USER\nand "
        "t.audit_option = :AUDIT_OPTION\norder by t.audit_option, t.user_name",
        {{"AUDIT_BY_USER", "<*>"}, {"AUDIT_OPTION", "CREATE SESSION"}}, "BY ACCESS"},
};
// Auditing group. AuditSettingByUserOrAll binds "<*>" to match rows whose user_name is null
// through Nvl.
INSTANTIATE_TEST_SUITE_P(Auditing, TranslatorRows, ::testing::ValuesIn(auditCases),
    [](const auto& info) { return std::string(info.param.name); });

// Report statements: a base query wrapped in a subquery and then cut by ROWNUM or by search
// panels. In SearchPanelsOverBaseSql, NOT BETWEEN 1 AND 100 drops return code 942 and 1017 rows
// only if they also fall in the day and user list. The expected ALICE and BOB rows both have codes
// outside 1..100, or 0.
const RowsCase reportCases[] = {
    {"TopRowsOfBaseSql",
        " select * from ( select username, returncode from v_sys_unf_trail where username is not null order by "
        "username\n )\n where rownum <= 3",
        {}, "ADAM|1017; ALICE|0; ANNA|942"},
    {"SearchPanelsOverBaseSql",
        " select username, timestamp_sts from \n( \nselect t.username, t.timestamp_sts, t.returncode from "
        "v_sys_unf_trail t\n )\n where TIMESTAMP_STS BETWEEN TO_DATE('05-03-2026 00:00:00', 'dd-mm-yyyy hh24:mi:ss') "
        "AND TO_DATE('05-03-2026 23:59:59', "
        "'dd-mm-yyyy hh24:mi:ss') and USERNAME IN ('ALICE','BOB') and RETURNCODE NOT BETWEEN 1 AND 100",
        {}, "ALICE|2026-03-05 14:28:00; BOB|2026-03-05 13:00:00"},
    {"DateOperatorAgainstToDate",
        " select * from \n( \nselect t.username, t.timestamp_sts from v_sys_unf_trail t\n )\n where TIMESTAMP_STS < "
        "TO_DATE('01-03-2026 00:00:00', 'dd-mm-yyyy hh24:mi:ss')",
        {}, "ANNA|2026-02-20 09:15:00"},
};
// The "Reports" prefix groups the report cases in output.
INSTANTIATE_TEST_SUITE_P(Reports, TranslatorRows, ::testing::ValuesIn(reportCases),
    [](const auto& info) { return std::string(info.param.name); });

// Alert trail statements. NTIMESTAMP# is a column name with a hash sign that must pass through
// translation unchanged. The window bounds go through SYS_EXTRACT_UTC and the text search through
// lower() on both sides.
const RowsCase alertCases[] = {
    {"AlertTrailWindowInUtc",
        "select ROWID, ALN_TRAIL_ID, ALERT_ID, ALERT_CODE, ALERT_NAME,NTIMESTAMP#_LTS,SUBJECT,STATUS_ID from "
        "v_aln_trail "
        "t  where username = 'ALICE' and alert_id = 3 and NTIMESTAMP# between "
        "SYS_EXTRACT_UTC(TO_TIMESTAMP('04-03-2026 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')) and "
        "SYS_EXTRACT_UTC(TO_TIMESTAMP('05-03-2026 23:59:59.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')) and lower(message) "
        "like lower('%fail%') order by t.ALN_TRAIL_ID",
        {}, "L1|1|3|BRUTE|Brute force|2026-03-05 09:00:00|Logons|1"},
    {"AlertTrailStatusAndSubject",
        "select ALN_TRAIL_ID from v_aln_trail t  where status_id = 2 and lower(subject) like lower('%dro%') order by "
        "t.ALN_TRAIL_ID",
        {}, "3"},
};
// The "Alerts" prefix groups the alert cases in output.
INSTANTIATE_TEST_SUITE_P(Alerts, TranslatorRows, ::testing::ValuesIn(alertCases),
    [](const auto& info) { return std::string(info.param.name); });

// Administration windows. In QuotasWithDecodeAndDivision, 1572864/(1024*1024) gives 1.5 and
// 10485760 bytes rounds to 10 MB. A max_bytes or max_blocks of -1 turns into 'Unlimited', so
// decode mixes text and numbers in one column. JobLogLastTenMinutes takes 10 minutes from 14:30,
// giving 14:20, so only the log at 14:25 is later. JobLogLastHundredMinutes reaches back to 12:50
// and also finds log 2. ReservedWordsAndDollarAsColumns uses limit, comment, level, action and
// obj$ as plain column names. The ZANTORIXTESTAPP01 cases read another owner's tables, with and
// without aliases, where the owner prefix must still find the table.
const RowsCase administrationCases[] = {
    {"UsersSearch", "select  t.username from v_acm_user t  where username like '%L%' order by t.username ", {},
        "ALICE"},
    {"QuotasWithDecodeAndDivision",
        "select  \nt.username, t.tablespace_name,\nt.bytes,\nt.bytes/(1024*1024) as MBytes,\nt.max_bytes,\ndecode("
        "t.max_bytes, -1 , 'Unlimited',  Round(t.max_bytes/(1024*1024), 3) ) as Max_MBytes,\nt.blocks, "
        "\ndecode(t.max_blocks, -1, 'Unlimited', t.max_blocks) as Max_Blocks\nfrom v_acm_sys_dba_ts_quotas t\nwhere "
        "t.username = :USERNAME\norder by t.tablespace_name",
        {{"USERNAME", "ALICE"}},
        "ALICE|DATA|0|0|10485760|10|0|1280; ALICE|USERS|1572864|1.5|-1|Unlimited|192|Unlimited"},
    {"QuotaRoundedMegabytes",
        "select decode(t.max_bytes, -1 , 'Unlimited',  Round(t.max_bytes/(1024*1024), 3) ) from "
        "v_acm_sys_dba_ts_quotas "
        "t where t.username = 'BOB'",
        {}, "4.768"},
    {"ProfilesByNumber", "select t.*\nfrom v_acm_sys_profname  t\norder by t.profile#", {}, "0|DEFAULT; 2|MONITORING"},
    {"ProfileLimitsOrderedByLimit",
        "select t.*\nfrom v_acm_sys_dba_profiles  t\norder by t.profile, t.resource_name, t.resource_type, t.limit", {},
        "DEFAULT|CPU_PER_CALL|KERNEL|UNLIMITED; DEFAULT|FAILED_LOGIN_ATTEMPTS|PASSWORD|10; "
        "MONITORING|FAILED_LOGIN_ATTEMPTS|PASSWORD|UNLIMITED"},
    {"ProfileLimitSearch",
        "select  t.limit from v_acm_sys_dba_profiles t  where profile = 'DEFAULT' and resource_name like '%LOGIN%' "
        "order "
        "by t.profile",
        {}, "10"},
    {"ReservedWordsAndDollarAsColumns",
        "select t.limit, t.comment, t.level, t.action, t.obj$ from v_sys_words t order by t.level", {},
        "UNLIMITED|<null>|1|REVOKE|o2; 10|first|2|GRANT|o1"},
    {"ErrorLogSearch",
        "select t.rowid, t.username from v_sys_error_log t where username = 'ALICE' and lower(error_data) like "
        "lower('%ora-%') and timestamp_sts between TO_TIMESTAMP('05-03-2026 10:15:30.000000000', 'dd-mm-yyyy "
        "hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 10:15:30.999999999', 'dd-mm-yyyy hh24:mi:ss.FF') order by "
        "t.timestamp_sts",
        {}, "E1|ALICE"},
    {"DebugLogPolicyLevel",
        "select t.rowid, t.debug_log from v_sys_pol_debug t where policy_type_id = 1 and policy_id = 2 and  rule_id is "
        "null order by t.timestamp_sts",
        {}, "D1|policy hit"},
    {"DebugLogRuleLevelAndName",
        "select t.rowid from v_sys_pol_debug t where  cond_id is null and lower(rule_name) like lower('%night%') order "
        "by t.timestamp_sts",
        {}, "D2"},
    {"JobLogLastTenMinutes",
        " select * from v_sys_manage_aud_sched_job_log t where t.log_date > systimestamp - INTERVAL '10' MINUTE(2) "
        "order "
        "by t.log_id",
        {}, "1|2026-03-05 14:25:00|TRAIL_JOB|SUCCEEDED"},
    {"JobLogLastHundredMinutes",
        " select t.log_id from v_sys_manage_aud_sched_job_log t where t.log_date > systimestamp - INTERVAL '100' "
        "MINUTE(3) order by t.log_id",
        {}, "1; 2"},
    {"SystemPrivilegesWithoutUnused",
        "select t.name\nfrom v_sys_system_privilege_map t\nwhere privilege <> 0   -- 0 = ZANTORIX Unused\norder by "
        "t.name",
        {}, "ALTER USER; CREATE SESSION"},
    {"OtherOwnersTable", "select  first_name, last_name from ZANTORIXTESTAPP01.emp where dept_id = 2", {},
        "Ann|Lee; Eve|Ray"},
    {"OtherOwnersTablesJoinedByObjectName",
        "select emp.first_name, dept.dept_name from ZANTORIXTESTAPP01.emp, ZANTORIXTESTAPP01.dept where emp.dept_id = "
        "dept.dept_id and emp.salary > 2000 order by 1",
        {}, "Ann|Sales; Eve|Sales"},
    {"OtherOwnersTableWithAlias",
        "select e.first_name from ZANTORIXTESTAPP01.EMP e, ZANTORIXTESTAPP01.DEPT d where e.dept_id = d.dept_id and "
        "d.dept_name = 'Research'",
        {}, "Tom"},
};
// The "Administration" prefix groups these cases in output.
INSTANTIATE_TEST_SUITE_P(Administration, TranslatorRows, ::testing::ValuesIn(administrationCases),
    [](const auto& info) { return std::string(info.param.name); });

// Dialect rules checked one at a time. MINUS is run as a set difference. || skips NULL, and ''
// counts as NULL, so profile = '' matches nothing. LIKE is case-sensitive, and / divides as real
// numbers, so 10/4 is 2.5. A date minus a date is a count of days, e.g. 14:30 four days after
// 10:00 gives 4 + 4.5/24 = 4.1875. A date plus a number adds days. DECODE returns text once its
// first result is text, so 0.5 shows as .5. RR maps 49 to 2049 and 50 to 1950. A number wider than
// a to_char mask, such as 12345 in '999', shows as ####. ROWNUM works in WHERE, as a column and
// inside a UNION member.
const RowsCase dialectCases[] = {
    {"MinusBecomesExcept", "select username from v_acm_user minus select grantee from v_zantorix_user_role", {}, "BOB"},
    {"ConcatenationSkipsNull", "select 'a' || null || 'b', null || null, 'n=' || 5 from dual", {}, "ab|<null>|n=5"},
    {"ConcatenationOfColumns",
        "select t.username || ' (' || t.profile || ')' from v_acm_user t where t.username = 'BOB'", {},
        "BOB (DEFAULT)"},
    {"EmptyLiteralIsNull", "select nvl('', 'empty'), (select count(*) from v_acm_user where profile = '') from dual",
        {}, "empty|0"},
    {"LikeTellsCase",
        "select (select count(*) from v_acm_user where username like 'a%'), (select count(*) from v_acm_user where "
        "username like 'A%') from dual",
        {}, "0|1"},
    {"RealDivision", "select 5*1/(24*60), 10/4, 10/5, 7/2.0 from dual", {}, "0.00347222222222|2.5|2|3.5"},
    {"DateMinusDateInDays",
        "select to_date('05-03-2026','dd-mm-yyyy') - to_date('01-03-2026','dd-mm-yyyy'), sysdate - t.date_created from "
        "v_acc_pol t where t.policy_id = 2",
        {}, "4|4.1875"},
    {"DatePlusDays", "select t.date_created + 1, 2 + t.date_created from v_acc_pol t where t.policy_id = 2", {},
        "2026-03-02 10:00:00|2026-03-03 10:00:00"},
    {"MinutesAsFractionOfDay", "select sysdate - 5*1/(24*60) from dual", {}, "2026-03-05 14:25:00"},
    {"ColumnArithmeticStaysNumeric",
        "select t.salary + 500, t.salary - 1000 from ZANTORIXTESTAPP01.emp t where emp_id = 1", {}, "3500|2000"},
    {"ToCharOfDates",
        "select to_char(sysdate, 'dd-mm-yyyy hh24:mi:ss'), to_char(sysdate, 'DD-MON-YYYY HH:MI AM'), "
        "to_char(systimestamp, 'hh24:mi:ss.FF3'), to_char(sysdate, 'fmDay, Month DD') from dual",
        {}, "05-03-2026 14:30:00|05-MAR-2026 02:30 PM|14:30:00.250|Thursday, March 5"},
    {"ToCharOfNumbers",
        "select to_char(1234.5, '9,999.99'), to_char(0.5), to_char(42), to_char(7, 'FM000'), to_char(-3.25, "
        "'FM990.999') from dual",
        {}, " 1,234.50|.5|42|007|-3.25"},
    {"TruncOfDates",
        "select trunc(sysdate), trunc(systimestamp, 'HH24'), trunc(sysdate, 'MI'), trunc(sysdate, 'MM'), "
        "trunc(sysdate, 'YYYY') from dual",
        {}, "2026-03-05 00:00:00|2026-03-05 14:00:00|2026-03-05 14:30:00|2026-03-01 00:00:00|2026-01-01 00:00:00"},
    {"TruncOfDatesToUnitsInAnyCase",
        "select trunc(systimestamp, ' mi '), trunc(systimestamp, 'hh12'), trunc(systimestamp, 'J'), "
        "trunc(systimestamp, 'dy') from dual",
        {}, "2026-03-05 14:30:00|2026-03-05 14:00:00|2026-03-05 00:00:00|2026-03-01 00:00:00"},
    {"TruncOfNumbers", "select trunc(12.75), trunc(12.758, 2), trunc(-1.5), trunc(1234, -2) from dual", {},
        "12|12.75|-1|1200"},
    {"DecodeMatchesNullAndDefault",
        "select decode(null, null, 'none', 'some'), decode(3, 1, 'one', 2, 'two', 'many'), decode(2, 1, 'one') from "
        "dual",
        {}, "none|many|<null>"},
    {"DecodeAfterATextGivesText", "select decode(1, -1, 'Unlimited', 0.5), decode(1, 1, 2, 'x') + 1 from dual", {},
        ".5|3"},
    {"Nvl2AndGreatest", "select nvl2(null, 'a', 'b'), greatest(3, 7, 5), least('b', 'a') from dual", {}, "b|7|a"},
    {"DateAndTimestampLiterals", "select DATE '2026-03-01', TIMESTAMP '2026-03-01 10:11:12.5' from dual", {},
        "2026-03-01 00:00:00|2026-03-01 10:11:12.500"},
    {"AddMonthsAndLastDay", "select add_months(DATE '2026-01-31', 1), last_day(sysdate) from dual", {},
        "2026-02-28 00:00:00|2026-03-31 14:30:00"},
    {"ToDateMasks",
        "select to_date('01-MAR-49', 'DD-MON-RR'), to_date('01-mar-50', 'dd-mon-rr'), to_date('05/03/2026 02:07:09 "
        "PM', "
        "'dd-mm-yyyy hh:mi:ss AM'), to_timestamp('2026-03-05 14:07:09.123', 'yyyy-mm-dd hh24:mi:ss.FF3'), "
        "to_date('5 March 2026', 'DD MONTH YYYY') from dual",
        {}, "2049-03-01 00:00:00|1950-03-01 00:00:00|2026-03-05 14:07:09|2026-03-05 14:07:09.123|2026-03-05 00:00:00"},
    {"ToDateOfColumnAtRunTime",
        "select to_date(t.first_name || '-2026', 'dd-mm-yyyy') from (select '05-03' as first_name from dual) t", {},
        "2026-03-05 00:00:00"},
    {"ToCharMaskElements",
        "select to_char(sysdate, 'Mon DY Q J DDD'), to_char(sysdate, 'YY\"w\"IW'), to_char(12345, '999'), "
        "to_char(1234, '$9,999'), to_char(1, 'FM9.99') from dual",
        {}, "Mar THU 1 2461105 064|26w10|####| $1,234|1."},
    {"RownumBelow", "select username from v_acm_user where rownum < 3 order by username", {}, "ALICE; BOB"},
    {"RownumFirstRowWithCriterion",
        "select username from v_acm_user where account_status = 'OPEN' and rownum = 1 and username like 'Z%'", {},
        "ZANTORIX"},
    {"RownumAsColumn", "select rownum, username from v_acm_user order by username", {}, "1|ALICE; 2|BOB; 3|ZANTORIX"},
    {"RownumInUnionMember",
        "select username from v_acm_user where rownum <= 1 union all select 'PUBLIC' from dual order by 1", {},
        "ALICE; PUBLIC"},
    {"BindNamesInAnyCase", "select count(*) from v_acm_user where username = :UserName or profile = :PROFILE",
        {{"username", "BOB"}, {"profile", "MONITORING"}}, "2"},
    {"DateBindComparesWithText", "select count(*) from v_sys_unf_trail where timestamp_sts >= :FROM_DATE",
        {{"FROM_DATE", QDateTime(QDate(2026, 3, 5), QTime(14, 0))}}, "3"},
    {"WithClause", "with a as (select username from v_acm_user where profile = 'DEFAULT') select count(*) from a", {},
        "2"},
    {"CaseExpression",
        "select case when salary > 2500 then 'high' when salary = 2500 then 'mid' else 'low' end from "
        "ZANTORIXTESTAPP01.emp order by emp_id",
        {}, "high; low; mid"},
};
// The "Dialect" prefix groups these cases in output. DateBindComparesWithText binds a QDateTime of
// 14:00 and expects 3 trail rows at or after it.
INSTANTIATE_TEST_SUITE_P(Dialect, TranslatorRows, ::testing::ValuesIn(dialectCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A statement that must prepare but fail when it is run, paired with the Oracle error code the
// ServerError must carry.
struct RunTimeError
{
    // Plain SQL text run with no binds.
    const char* sql;
    // The expected value of ServerError::code(), compared as a bare number.
    int code;
};

// Errors of the functions surface when the statement runs, with Oracle's code.
TEST(TranslatorRunTime, FunctionErrorsKeepOracleCodes)
{
    // Each statement fails on data only while running: a division by zero, a policy name that is
    // neither a date nor a number, SYSDATE plus SYSDATE, and a to_char mask containing an invalid
    // element.
    const RunTimeError cases[] = {
        {"select 1/0 from dual", 1476},
        {"select to_date(t.policy_name, 'dd-mm-yyyy') from v_acc_pol t", 1858},
        {"select sysdate + sysdate from dual", 975},
        {"select to_number(t.policy_name) from v_acc_pol t", 1722},
        {"select to_char(t.policy_id, '9x9') from v_acc_pol t", 1481},
    };
    // A single fixture serves all five statements, since none of them changes the schema.
    zx::test::TranslatorFixture fixture;
    // The cases run in order inside one test, so one case failing does not stop the later ones
    // from being checked.
    for (const RunTimeError& c : cases) {
        // rows() returns normally only if the statement gave rows. ADD_FAILURE then records the
        // SQL as having run and the loop goes on. Any exception other than ServerError is not
        // caught here and ends the test.
        try {
            fixture.rows(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql << " ran";
        } catch (const zx::db::ServerError& error) {
            // The message is added to the output so that a wrong code shows what the server error
            // said.
            EXPECT_EQ(error.code(), c.code) << c.sql << ": " << error.message().toStdString();
        }
    }
}

} // namespace
