#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

using zx::db::Session;

namespace {

/// The administration procedures called as the console calls them, on a private demo database.
class AdminProcedures : public ::testing::Test
{
protected:
    zx::db::ScriptCommand call(const QString& callLine) { return zx::test::runCall(*m_admin, callLine); }

    /// The first value of a query run on the database itself; "<none>" when it has no row.
    QString value(const QString& sql)
    {
        const QVariant first = database().scalar(sql);
        return first.isNull() ? QString("<none>") : first.toString();
    }

    zx::embedded::SqliteDatabase& database()
    {
        return dynamic_cast<zx::embedded::EmbeddedConnection&>(m_admin->connection()).database();
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<Session> m_admin = [this] {
        auto session = zx::test::newSession(m_database.descriptor(), "ZANTORIX", "zantorix");
        session->logOn();
        return session;
    }();
};

/// One call and what the database holds afterwards.
struct Effect
{
    const char* title;
    const char* callLine;
    const char* error; ///< the start of the error text; "" for success
    const char* query;
    const char* value;
};

class AdminEffects : public AdminProcedures, public ::testing::WithParamInterface<Effect>
{
};

TEST_P(AdminEffects, ChangeWhatTheyNameOrRefuseWithOraclesError)
{
    const Effect& c = GetParam();
    // Two roles, the first granted to the second.
    database().exec("INSERT INTO sys_role(role) VALUES ('ZX_ROLE_A'), ('ZX_ROLE_B')");
    database().exec("INSERT INTO sys_role_grant(grantee, granted_role) VALUES ('ZX_ROLE_B', 'ZX_ROLE_A')");
    const auto outcome = call(c.callLine);
    if (*c.error) {
        EXPECT_TRUE(outcome.errorMessage.startsWith(c.error)) << outcome.errorMessage.toStdString();
    } else {
        EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    }
    EXPECT_EQ(value(c.query), c.value);
}

const char* const scottSysaux = "select max_bytes || '/' || max_blocks from v_acm_sys_dba_ts_quotas where username = "
                                "'SCOTT' and tablespace_name = 'SYSAUX'";
const char* const hrSysaux
    = "select max_bytes from v_acm_sys_dba_ts_quotas where username = 'HR' and tablespace_name = "
      "'SYSAUX'";

INSTANTIATE_TEST_SUITE_P(Admin, AdminEffects,
    ::testing::Values(
        Effect {"QuotaInMegabytes", "P_ACM_USER_QUOTA('SCOTT', 'SYSAUX', 0, 2.5);", "", scottSysaux, "2621440/320"},
        Effect {"QuotaUnlimited", "P_ACM_USER_QUOTA('SCOTT', 'SYSAUX', 1, NULL);", "", scottSysaux, "-1/-1"},
        Effect {"QuotaZeroRemoves", "P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, 0);", "", hrSysaux, "<none>"},
        Effect {"QuotaNeedsAValue", "P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, NULL);", "ORA-20010: Enter the quota",
            hrSysaux, "1572864"},
        Effect {"QuotaNegative", "P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, -1);", "ORA-20010: The quota must be", hrSysaux,
            "1572864"},
        Effect {"QuotaOnTemporary", "P_ACM_USER_QUOTA('SCOTT', 'TEMP', 1, NULL);", "ORA-30041", scottSysaux, "<none>"},
        Effect {
            "QuotaUnknownUser", "P_ACM_USER_QUOTA('NOBODY', 'USERS', 1, NULL);", "ORA-01918", scottSysaux, "<none>"},
        Effect {"QuotaUnknownTablespace", "P_ACM_USER_QUOTA('SCOTT', 'NOPE', 1, NULL);", "ORA-00959", scottSysaux,
            "<none>"},
        Effect {"RoleByPassword", "P_ACM_ROLE_CREATE('ZX_NEW', 1, 'SECRET');", "",
            "select password_required from v_acm_role where role = 'ZX_NEW'", "YES"},
        Effect {"RoleExternally", "P_ACM_ROLE_CREATE('ZX_NEW', 2, 'IGNORED');", "",
            "select password_required from v_acm_role where role = 'ZX_NEW'", "EXTERNAL"},
        Effect {"RoleCreatorHoldsIt", "P_ACM_ROLE_CREATE('ZX_NEW', 0, '');", "",
            "select admin_option from sys_role_grant where grantee = 'ZANTORIX' and granted_role = 'ZX_NEW'", "YES"},
        Effect {"RoleNameOfAUser", "P_ACM_ROLE_CREATE('SCOTT', 0, '');", "ORA-01921",
            "select count(*) from v_acm_role where role = 'SCOTT'", "0"},
        Effect {"RoleNameTaken", "P_ACM_ROLE_CREATE('DBA', 0, '');", "ORA-01921",
            "select password_required from v_acm_role where role = 'DBA'", "NO"},
        Effect {"RoleEmptyName", "P_ACM_ROLE_CREATE('', 0, '');", "ORA-01937",
            "select count(*) from v_acm_role where role = ''", "0"},
        Effect {"RolePasswordModeNeedsOne", "P_ACM_ROLE_CREATE('ZX_NEW', 1, '');", "ORA-00988",
            "select count(*) from v_acm_role where role = 'ZX_NEW'", "0"},
        Effect {"RoleUnknownMode", "P_ACM_ROLE_CREATE('ZX_NEW', 3, '');", "ORA-20010: Authentication mode",
            "select count(*) from v_acm_role where role = 'ZX_NEW'", "0"},
        Effect {"RoleAlter", "P_ACM_ROLE_ALTER('ZX_EXTERNAL_ROLE', 0, 'TYPED');", "",
            "select password_required from v_acm_role where role = 'ZX_EXTERNAL_ROLE'", "NO"},
        Effect {"RoleAlterUnknown", "P_ACM_ROLE_ALTER('NOPE', 0, '');", "ORA-01919",
            "select count(*) from v_acm_role where role = 'NOPE'", "0"},
        Effect {"RoleDropTakesItsGrants", "P_ACM_ROLE_DROP('ZX_ROLE_A');", "",
            "select count(*) from sys_role_grant where granted_role = 'ZX_ROLE_A'", "0"},
        Effect {"RoleDropOraclesOwnRole", "P_ACM_ROLE_DROP('RESOURCE');",
            "ORA-28014: cannot drop administrative user or role",
            "select count(*) > 0 from sys_role_grant where granted_role = 'RESOURCE'", "1"},
        Effect {"RoleDropProductRole", "P_ACM_ROLE_DROP('ZANTORIX_ADMIN');",
            "ORA-20010: Role ZANTORIX_ADMIN is maintained",
            "select count(*) from v_acm_role where role = 'ZANTORIX_ADMIN'", "1"},
        Effect {"ErrorLogAll", "P_SYS_ERROR_LOG_DEL(1, NULL, NULL, NULL);", "", "select count(*) from v_sys_error_log",
            "0"},
        Effect {"ErrorLogByUser", "P_SYS_ERROR_LOG_DEL(2, 'SCOTT', NULL, NULL);", "",
            "select count(*) || '/' || sum(username = 'SCOTT') from v_sys_error_log", "3/0"},
        Effect {"ErrorLogUserMissing", "P_SYS_ERROR_LOG_DEL(2, NULL, NULL, NULL);", "ORA-20010: Enter Username !",
            "select count(*) from v_sys_error_log", "4"},
        Effect {"ErrorLogUnknownOption", "P_SYS_ERROR_LOG_DEL(4, NULL, NULL, NULL);",
            "ORA-20010: Unknown delete option 4", "select count(*) from v_sys_error_log", "4"},
        Effect {"DebugLogByPolicy", "P_SYS_POL_DEBUG_DEL(4, NULL, 1, 1, NULL, NULL);", "",
            "select count(*) from v_sys_pol_debug where policy_type_id = 1 and policy_id = 1", "0"},
        Effect {"DebugLogByPolicyNeedsType", "P_SYS_POL_DEBUG_DEL(4, NULL, NULL, 1, NULL, NULL);",
            "ORA-20010: Enter Policy Type !", "select count(*) > 0 from v_sys_pol_debug", "1"},
        Effect {"TriggerStart", "P_SYS_MANAGE_RTP_DDL(1);", "", "select status from v_sys_manage_rtp_ddl", "ENABLED"},
        Effect {"TriggerStop", "P_SYS_MANAGE_ACC(0);", "", "select status from v_sys_manage_acc", "DISABLED"},
        Effect {"TriggerBadFlag", "P_SYS_MANAGE_ACC(2);", "ORA-20010: The flag must be 1 or 0 !",
            "select status from v_sys_manage_acc", "ENABLED"},
        Effect {"JobStop", "P_SYS_MANAGE_AUD_SCHED_JOB(0);", "",
            "select enabled || '/' || state from v_sys_manage_aud_sched_job", "FALSE/DISABLED"},
        Effect {"AuditTrail", "P_SYS_MANAGE_AUD('DB_EXTENDED');", "", "select param_value from v_sys_manage_aud",
            "DB_EXTENDED"},
        Effect {"AuditTrailOther", "P_SYS_MANAGE_AUD('OS');", "ORA-00096", "select param_value from v_sys_manage_aud",
            "DB"},
        Effect {"SwitchQuoted", "P_ACC_SILENT('1');", "", "select param_value from v_sys_param where parameter_id = 1",
            "1"},
        Effect {"SwitchReturnCode", "P_RTP_DML_RTC('0');", "",
            "select param_value from v_sys_param where parameter_id = 3", "0"},
        Effect {"SwitchOther", "P_AUD_MAP('2');", "ORA-20010: The switch value must be '1' or '0' !",
            "select param_value from v_sys_param where parameter_id = 2", "1"},
        Effect {"RoleGrantToUser", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'ZANTORIX_ADMIN', 1);", "",
            "select admin_option || '/' || default_role from v_acm_sys_dba_role_privs where grantee = 'SCOTT' and "
            "granted_role = 'ZANTORIX_ADMIN'",
            "YES/YES"},
        Effect {"RoleGrantToItself", "P_ACM_PRIV_ROLE_GRANT('DBA', 'DBA', 0);",
            "ORA-01934: circular role grant detected", "select count(*) from sys_role_grant where grantee = 'DBA'",
            "0"},
        Effect {"RoleGrantCircular", "P_ACM_PRIV_ROLE_GRANT('ZX_ROLE_A', 'ZX_ROLE_B', 0);",
            "ORA-01934: circular role grant detected",
            "select count(*) from sys_role_grant where grantee = 'ZX_ROLE_A'", "0"},
        Effect {"RoleGrantUnknownGrantee", "P_ACM_PRIV_ROLE_GRANT('NOBODY', 'DBA', 0);", "ORA-01917",
            "select count(*) from sys_role_grant where grantee = 'NOBODY'", "0"},
        Effect {"RoleGrantUnknownRole", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'NOPE', 0);", "ORA-01919",
            "select count(*) from sys_role_grant where granted_role = 'NOPE'", "0"},
        Effect {"RoleRevoke", "P_ACM_PRIV_ROLE_REVOKE('SCOTT', 'RESOURCE');", "",
            "select count(*) from sys_role_grant where grantee = 'SCOTT' and granted_role = 'RESOURCE'", "0"},
        Effect {"RoleRevokeNotGranted", "P_ACM_PRIV_ROLE_REVOKE('SCOTT', 'DBA');", "ORA-01951",
            "select count(*) from sys_role_grant where grantee = 'SCOTT'", "2"},
        Effect {"RoleNotDefault", "P_ACM_PRIV_ROLE_DEFAULT('SCOTT', 'RESOURCE', 0);", "",
            "select default_role from sys_role_grant where grantee = 'SCOTT' and granted_role = 'RESOURCE'", "NO"},
        Effect {"RoleDefaultNotGranted", "P_ACM_PRIV_ROLE_DEFAULT('SCOTT', 'DBA', 1);", "ORA-01955",
            "select count(*) from sys_role_grant where grantee = 'SCOTT' and granted_role = 'DBA'", "0"},
        Effect {"ObjectTypesTakeTheirPrivileges", "P_SYS_TRAIL_TRANS;", "",
            "select group_concat(priv_name, ',') from (select priv_name from v_acm_sys_table_privilege where "
            "object_type = 'SEQUENCE' order by priv_name)",
            "ALTER,SELECT"},
        Effect {"PurgeRecordsItsRun", "P_SYS_TRAIL_TRANS;", "", "select count(*) from v_sys_manage_aud_sched_job_log",
            "4"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(AdminProcedures, LogDeletionByDateTakesWholeDaysBetweenTheBounds)
{
    auto& db = database();
    db.exec("DELETE FROM sys_error_log");
    for (const char* moment : {"2016-01-31 23:59:59.999999", "2016-02-01 00:00:00.000000", "2016-02-03 23:59:59.999500",
             "2016-02-04 00:00:00.000000"})
        db.exec(QString("INSERT INTO sys_error_log(timestamp_sts, username) VALUES ('%1', 'SCOTT')").arg(moment));
    const auto outcome = call("P_SYS_ERROR_LOG_DEL(3, NULL, TO_TIMESTAMP('01-02-2016 00:00:00.000000000', "
                              "'dd-mm-yyyy hh24:mi:ss.FF'), TO_TIMESTAMP('03-02-2016 23:59:59.999999999', "
                              "'dd-mm-yyyy hh24:mi:ss.FF'));");
    ASSERT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    EXPECT_EQ(
        value("select group_concat(substr(timestamp_sts, 1, 10), ',') from sys_error_log"), "2016-01-31,2016-02-04");
}

} // namespace
