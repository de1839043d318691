// Standard audit policies on the server: what the procedures store, the rules they refuse with,
// NOT EXISTS never audited for success alone, and copy and delete taking the audits along.
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/OwnerCalls.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class AudPolServer : public zx::test::OwnerCalls
{
};

struct Refusal
{
    const char* name;
    const char* line;
    const char* error;
};

const Refusal refusals[] = {
    {"NotExistsForSuccess", "P_AUD_POL_STMT_INS(2, 'NOT EXISTS', 'HR', 2, 1);",
        "ORA-20010: NOT EXISTS cannot be audited for Success !"},
    {"NotExistsForSuccessOnUpdate", "P_AUD_POL_STMT_UPD(1, 'NOT EXISTS', '<*>', 2);",
        "ORA-20010: NOT EXISTS cannot be audited for Success !"},
    {"UnknownOption", "P_AUD_POL_STMT_INS(2, 'DANCE TABLE', 'HR', 1, 1);",
        "ORA-20010: Statement Audit DANCE TABLE is not an audit option !"},
    {"UnknownUser", "P_AUD_POL_STMT_INS(2, 'SELECT TABLE', 'NOBODY', 1, 1);",
        "ORA-20010: Audit User NOBODY does not exist !"},
    {"StatementInObjectPolicy", "P_AUD_POL_STMT_INS(1, 'SELECT TABLE', 'HR', 1, 1);",
        "ORA-20010: Statement Audits belong to Statement [Priv.] policies only !"},
    {"Duplicate", "P_AUD_POL_STMT_INS(2, 'CREATE ANY TABLE', '<*>', 3, 1);",
        "ORA-20010: Statement Audit CREATE ANY TABLE for <*> already exists in this Policy !"},
    {"SuccessFailureOutOfRange", "P_AUD_POL_STMT_INS(2, 'SELECT TABLE', 'HR', 4, 1);",
        "ORA-20010: Success/Failure must be between 1 and 3 !"},
    {"OperationNotForType", "P_AUD_POL_OBJ_INS(1, 'EXECUTE', 'HR', 'TABLE', 'EMPLOYEES', 1, 1);",
        "ORA-20010: EXECUTE cannot be audited on TABLE !"},
    {"ObjectInStatementPolicy", "P_AUD_POL_OBJ_INS(2, 'SELECT', 'HR', 'TABLE', 'EMPLOYEES', 1, 1);",
        "ORA-20010: Object Audits belong to Object policies only !"},
    {"UnknownOwner", "P_AUD_POL_OBJ_INS(1, 'SELECT', 'NOBODY', 'TABLE', 'T', 1, 1);",
        "ORA-20010: Object Owner NOBODY does not exist !"},
    {"UnknownObject", "P_AUD_POL_OBJ_INS(1, 'SELECT', 'HR', 'TABLE', 'NOPE', 1, 1);",
        "ORA-20010: Object TABLE HR.NOPE does not exist !"},
    {"ObjectOfAnotherType", "P_AUD_POL_OBJ_INS(1, 'SELECT', 'HR', 'VIEW', 'EMPLOYEES', 1, 1);",
        "ORA-20010: Object VIEW HR.EMPLOYEES does not exist !"},
    {"UnknownObjectOnUpdate", "P_AUD_POL_OBJ_UPD(1, 'SELECT', 'SCOTT', 'TABLE', 'BONUS', 1);",
        "ORA-20010: Object TABLE SCOTT.BONUS does not exist !"},
    {"PolicyNameTaken", "P_AUD_POL_INS('AUDIT_HR', '', 1, 1, 0);",
        "ORA-20010: Standard Audit Policy AUDIT_HR already exists !"},
    {"TypeOutOfRange", "P_AUD_POL_INS('X', '', 3, 1, 0);", "ORA-20010: Type must be between 1 and 2 !"},
    {"UndefinedStays", "P_AUD_POL_DEL(0);", "ORA-20010: Standard Audit Policy UNDEFINED cannot be deleted !"},
    {"UnknownPolicy", "P_AUD_POL_STAT(99);", "ORA-20010: Standard Audit Policy 99 does not exist !"},
};

class AudPolRefusals : public AudPolServer, public ::testing::WithParamInterface<Refusal>
{
};

} // namespace

TEST_P(AudPolRefusals, NothingChanges)
{
    const QString counts = "select (select count(*) from aud_pol) || '/' || (select count(*) from aud_pol_stmt) "
                           "|| '/' || (select count(*) from aud_pol_obj)";
    const QString before = scalar(counts).toString();
    EXPECT_EQ(call(GetParam().line), GetParam().error);
    EXPECT_EQ(scalar(counts).toString(), before);
}

INSTANTIATE_TEST_SUITE_P(Calls, AudPolRefusals, ::testing::ValuesIn(refusals),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(AudPolServer, NotExistsIsAcceptedForFailureAndForBoth)
{
    EXPECT_EQ(call("P_AUD_POL_STMT_INS(2, 'NOT EXISTS', 'HR', 3, 1);"), "");
    EXPECT_EQ(call("P_AUD_POL_STMT_INS(2, 'NOT EXISTS', 'SCOTT', 1, 0);"), "");
    EXPECT_EQ(scalar("select group_concat(audit_by_user || ':' || success_failure || ':' || status_id, ' ') from "
                     "(select * from aud_pol_stmt where audit_option = 'NOT EXISTS' and policy_id = 2 order by 1)")
                  .toString(),
        "<*>:3:0 HR:3:1 SCOTT:1:0");
}

TEST_F(AudPolServer, AddUpdateStatusAndDeleteAudits)
{
    EXPECT_EQ(call("P_AUD_POL_INS('Watch Orders', 'Orders of the sales schema', 1, 1, 0);"), "");
    const QString id = scalar("select policy_id from aud_pol where policy_name = 'Watch Orders'").toString();
    EXPECT_EQ(scalar("select type_code || '/' || status_code || '/' || use_cache_code || '/' || debug_log_code from "
                     "v_aud_pol where policy_id = "
                  + id)
                  .toString(),
        "Object/ACTIVE/YES/NO");
    EXPECT_EQ(call("P_AUD_POL_OBJ_INS(" + id + ", 'DELETE', 'SCOTT', 'TABLE', 'EMP', 3, 0);"), "");
    const QString audit = scalar("select max(aud_obj_id) from aud_pol_obj").toString();
    EXPECT_EQ(call("P_AUD_POL_OBJ_UPD(" + audit + ", 'UPDATE', 'SCOTT', 'TABLE', 'EMP', 1);"), "");
    EXPECT_EQ(call("P_AUD_POL_OBJ_STAT(" + audit + ");"), "");
    EXPECT_EQ(scalar("select sql_operation || ' ' || success_failure_code || ' ' || status_code || ' ' || "
                     "aud_obj_code from v_aud_pol_obj where aud_obj_id = "
                  + audit)
                  .toString(),
        "UPDATE Success/Failure ACTIVE OBJ" + QString("%1").arg(audit.toInt(), 4, 10, QChar('0')));
    EXPECT_EQ(call("P_AUD_POL_UPD(" + id + ", 'Watch All Orders', '', 0, 1);"), "");
    EXPECT_EQ(
        scalar("select policy_name || ' ' || type_id || use_cache || debug_log from aud_pol where policy_id = " + id)
            .toString(),
        "Watch All Orders 101");
    EXPECT_EQ(call("P_AUD_POL_OBJ_DEL(" + audit + ");"), "");
    EXPECT_EQ(call("P_AUD_POL_OBJ_DEL(" + audit + ");"), "ORA-20010: Object Audit " + audit + " does not exist !");
}

TEST_F(AudPolServer, CopyTakesTheAuditsAndDeleteTakesThemAway)
{
    EXPECT_EQ(call("P_AUD_POL_COPY(2, 'Privileged Statements 2', 'copy');"), "");
    const QString copy
        = scalar("select policy_id from aud_pol where policy_name = 'Privileged Statements 2'").toString();
    const QString audits = "select group_concat(audit_option || ':' || audit_by_user || ':' || success_failure || ':' "
                           "|| status_id, ' ') from (select * from aud_pol_stmt where policy_id = %1 order by "
                           "aud_stmt_id)";
    EXPECT_EQ(scalar(audits.arg(copy)).toString(), scalar(audits.arg(2)).toString());
    EXPECT_EQ(scalar("select type_id || status_id from aud_pol where policy_id = " + copy).toString(), "21");

    zx::embedded::SqliteDatabase db(database.filePath());
    db.execute("insert into aud_pol_cache(policy_id, policy_factor_str, policy_result, date_created, user_created) "
               "values (?, 'HR|ws1', 'TRUE', '2026-01-01 00:00:00.000000', 'ZANTORIX')",
        QVariantList {copy.toInt()});
    EXPECT_EQ(call("P_AUD_POL_DEL(" + copy + ");"), "");
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = " + copy).toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from aud_pol_cache where policy_id = " + copy).toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = 2").toInt(), 4);
}

TEST_F(AudPolServer, ImportBringsTheDatabaseDefaultsIntoPolicyZeroOnce)
{
    EXPECT_EQ(call("P_AUD_POL_ORA_DF_SYNC;"), "");
    // The database's own settings, not those the other policies' audits made.
    const int settings = scalar("select count(*) from aud_stmt_setting where base_success is not null").toInt();
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = 0").toInt(), settings);
    EXPECT_EQ(scalar("select audit_by_user || success_failure from aud_pol_stmt where policy_id = 0 and "
                     "audit_option = 'CREATE SESSION'")
                  .toString(),
        "<*>1");
    EXPECT_EQ(
        scalar("select success_failure from aud_pol_stmt where policy_id = 0 and audit_option = 'NOT EXISTS'").toInt(),
        3);
    EXPECT_EQ(call("P_AUD_POL_ORA_DF_SYNC;"), "");
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = 0").toInt(), settings);
}

TEST_F(AudPolServer, NoAuditRefusesWhatItCannotRemove)
{
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"P_AUD_PRIV_SYS_NOAUDIT('SELECT TABLE', 'SCOTT', 0);",
            "ORA-20010: Statement Audit SELECT TABLE for user SCOTT not found !"},
        {"P_AUD_PRIV_SYS_NOAUDIT('CREATE SESSION', '', 0);",
            "ORA-20010: Statement Audit CREATE SESSION for all users is kept by Oracle Default Audits: tick Force to "
            "NoAudit it !"},
        {"P_AUD_PRIV_SYS_NOAUDIT('SELECT TABLE', 'HR', 2);", "ORA-20010: Force must be 1 or 0 !"},
        {"P_AUD_PRIV_OBJ_NOAUDIT('HR', 'EMPLOYEES', 'TABLE', 'SELECT', 1);",
            "ORA-20010: Object Audit SELECT on TABLE HR.EMPLOYEES not found !"},
    };
    const QString settings = "select (select count(*) from aud_stmt_setting) || '/' || (select count(*) from "
                             "aud_obj_setting)";
    const QString before = scalar(settings).toString();
    for (const auto& c : cases)
        EXPECT_EQ(call(c.line), c.error) << c.line;
    EXPECT_EQ(scalar(settings).toString(), before);
    EXPECT_EQ(call("P_AUD_PRIV_SYS_NOAUDIT('CREATE SESSION', '', 1);"), "");
    EXPECT_EQ(call("P_AUD_PRIV_SYS_NOAUDIT('SELECT TABLE', 'HR', 0);"), "");
    EXPECT_EQ(scalar("select count(*) from aud_stmt_setting where audit_option in ('CREATE SESSION', 'SELECT TABLE')")
                  .toInt(),
        0);
}

TEST(AuditGrants, TheAuditorReadsTheSettingsAndCatalogsAndKeepsStandardAuditPolicies)
{
    zx::test::EmbeddedDatabase database;
    auto auditor = zx::test::newSession(database.descriptor(), "ZX_AUDIT", "zx_audit");
    auditor->logOn();
    for (const char* view : {"v_aud_sys_action", "v_aud_sys_stmt_opt_act", "v_aud_sys_obj_opt_act",
             "v_sys_system_privilege_map", "v_aud_sys_dba_stmt_audit_opts", "v_aud_dba_obj_audit_opts", "v_aud_pol",
             "v_aud_pol_stmt", "v_aud_pol_obj", "v_sys_objects", "v_sys_unf_trail"}) {
        zx::db::DataSet rows(auditor.get());
        rows.setSql({QStringLiteral("select count(*) as n from %1").arg(QLatin1String(view))});
        EXPECT_NO_THROW(rows.open()) << view;
    }
    const zx::db::ScriptCommand added = zx::test::runCall(*auditor, "P_AUD_POL_INS('By the auditor', '', 2, 1, 0);");
    EXPECT_EQ(added.errorCode, 0) << added.errorMessage.toStdString();
    auditor->rollback();
    auditor->logOff();

    // An account manager has no Audit Policies tab: the policies stay closed to it.
    auto manager = zx::test::newSession(database.descriptor(), "ZX_ACCTMGR", "zx_acctmgr");
    manager->logOn();
    EXPECT_NE(zx::test::runCall(*manager, "P_AUD_POL_DEL(1);").errorCode, 0);
    manager->rollback();
    manager->logOff();
}
