// Who may change accounts, roles and grants: the administration procedures and the sessions'
// GRANT, REVOKE and CREATE VIEW refuse what Oracle refuses, and still do what the same users may.
#include "UserSessions.h"

#include <vector>

namespace {

struct Step
{
    const char* user;
    const char* text; ///< a procedure call "P_...;" or a statement
};

/// Steps that prepare a case (each must succeed), then the step whose answer counts.
struct GrantCase
{
    const char* name;
    std::vector<Step> before;
    Step step;
    int answer; ///< 0, the ORA code, or 20010 for the product's refusal
};

void PrintTo(const GrantCase& c, std::ostream* out)
{
    *out << c.step.user << ": " << c.step.text;
}

class GrantRules : public UserSessions, public ::testing::WithParamInterface<GrantCase>
{
protected:
    int run(const Step& step)
    {
        const QString user = QString::fromLatin1(step.user);
        const QString text = QString::fromLatin1(step.text);
        if (text.startsWith(QLatin1String("P_")))
            return call(user, text).errorCode;
        return execute(user, text);
    }

    void runCase()
    {
        // HR may create views of its own (CREATE VIEW), as the attacks need.
        asOwner(QStringLiteral("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW')"));
        for (const Step& step : GetParam().before)
            ASSERT_EQ(run(step), 0) << step.user << ": " << step.text;
        EXPECT_EQ(run(GetParam().step), GetParam().answer);
    }
};

class Attacks : public GrantRules
{
};

TEST_P(Attacks, AreRefusedWithOraclesAnswer)
{
    runCase();
}

// Takeovers through the administration procedures, revokes of others' grants and views over
// what their owner cannot read.
const GrantCase attacks[] = {
    {"OwnerPassword", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_SET('ZANTORIX', 'x');"}, 20010},
    {"AdminPassword", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_SET('ZX_ADMIN', 'x');"}, 20010},
    {"LockOwner", {}, {"ZX_ACCTMGR", "P_ACM_USER_ALTER('ZANTORIX', 'ZANTORIX_ACCOUNTS', 1, 'ZANTORIX_DATA', 'TEMP');"},
        20010},
    {"ExpireSys", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_EXPIRE('SYS');"}, 20010},
    {"DropAdmin", {}, {"ZX_ACCTMGR", "P_ACM_USER_DROP('ZX_ADMIN', 1);"}, 20010},
    {"GrantDba", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'DBA', 1);"}, 1031},
    {"GrantSelfAdmin", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_GRANT('ZX_ACCTMGR', 'ZANTORIX_ADMIN', 1);"}, 20010},
    {"GrantProductRole", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'ZANTORIX_AUDIT', 0);"}, 20010},
    {"GrantAnyPrivilege", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_SYS_GRANT('SCOTT', 'GRANT ANY PRIVILEGE', 0);"}, 1031},
    {"RevokeOwnersRole", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_REVOKE('ZANTORIX', 'ZANTORIX_ADMIN');"}, 20010},
    {"AlterProductRole", {}, {"ZX_ACCTMGR", "P_ACM_ROLE_ALTER('ZANTORIX_AUDIT', 1, 'secret');"}, 1031},
    {"GrantOwnersView", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_OBJ_GRANT('SCOTT', 'ZANTORIX', 'V_ACM_USER', 'SELECT', 0);"},
        20010},
    {"RevokeOwnersGrant", {},
        {"ZX_ACCTMGR", "P_ACM_PRIV_OBJ_REVOKE('PUBLIC', 'ZANTORIX', 'P_SYS_SET_CURRENT_SCHEMA', 'EXECUTE');"}, 20010},
    {"AnalystExpires", {}, {"ZX_SECANALYST", "P_ACM_USER_PASS_EXPIRE('SCOTT');"}, 1031},
    {"AuditorCreatesRole", {}, {"ZX_AUDIT", "P_ACM_ROLE_CREATE('ZX_ROLE', 0, '');"}, 6550},
    {"AdminChangesOwner", {}, {"ZX_ADMIN", "P_ACM_USER_PASS_SET('ZANTORIX', 'x');"}, 20010},
    {"AdminRevokesOwnersRole", {}, {"ZX_ADMIN", "P_ACM_PRIV_ROLE_REVOKE('ZANTORIX', 'ZANTORIX_ADMIN');"}, 20010},
    {"AdminGrantsToSystem", {}, {"ZX_ADMIN", "P_ACM_PRIV_SYS_GRANT('SYSTEM', 'CREATE VIEW', 0);"}, 20010},
    {"SqlGrantDba", {}, {"ZX_ACCTMGR", "grant dba to zx_acctmgr"}, 1031},
    {"SqlGrantAnyRole", {}, {"ZX_ACCTMGR", "grant grant any role to scott"}, 1031},
    {"RevokeLogonProcedure", {}, {"HR", "revoke execute on zantorix.p_sys_set_current_schema from public"}, 1927},
    {"RevokeDual", {}, {"HR", "revoke select on zantorix.dual from public"}, 1927},
    {"RevokeAdminsGrant", {}, {"ZX_AUDIT", "revoke select on zantorix.v_sys_unf_trail from zantorix_admin"}, 1927},
    {"RevokeWithoutSeeing", {}, {"HR", "revoke select on zantorix.sys_user from public"}, 942},
    {"ViewOverHidden", {}, {"HR", "create view hr_privs as select * from zantorix.sys_tab_priv"}, 942},
    {"ViewThroughRole", {{"ZANTORIX", "grant zantorix_audit to hr"}},
        {"HR", "create view hr_classes as select * from zantorix.v_its_class"}, 1031},
    {"GrantViewWithoutGrantOption",
        {{"ZANTORIX", "grant select on v_its_class to hr"},
            {"HR", "create view hr_classes as select * from zantorix.v_its_class"}},
        {"HR", "grant select on hr_classes to scott"}, 1720},
    {"GrantOnOthersObject", {}, {"HR", "grant select on zantorixtestapp01.emp to scott"}, 942},
    {"ReGrantWithoutOption", {}, {"ZANTORIXTESTDEV01", "grant select on zantorixtestapp01.emp to scott"}, 1031},
    {"RevokeAllNotGranted", {}, {"HR", "revoke all on zantorix.dual from public"}, 1927},
    {"GrantToYourself", {}, {"ZANTORIXTESTAPP01", "grant select on emp to zantorixtestapp01"}, 1749},
};
INSTANTIATE_TEST_SUITE_P(Refused, Attacks, ::testing::ValuesIn(attacks),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

class Allowed : public GrantRules
{
};

TEST_P(Allowed, StillRun)
{
    runCase();
}

// What the same users may still do.
const GrantCase allowed[] = {
    {"ManagerCreatesUser", {},
        {"ZX_ACCTMGR", "P_ACM_USER_CREATE('ZX_NEW', 'DEFAULT', 'BY', 'secret', '', 0, 0, 'USERS', 'TEMP');"}, 0},
    {"ManagerSetsPassword", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_SET('SCOTT', 'lion');"}, 0},
    {"ManagerLocks", {}, {"ZX_ACCTMGR", "P_ACM_USER_ALTER('SCOTT', 'DEFAULT', 1, 'USERS', 'TEMP');"}, 0},
    {"ManagerSetsQuota", {}, {"ZX_ACCTMGR", "P_ACM_USER_QUOTA('SCOTT', 'USERS', 1, NULL);"}, 0},
    {"ManagerGrantsConnect", {}, {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'CONNECT', 0);"}, 0},
    {"ManagerGrantsOwnRole", {{"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('ZX_ROLE', 0, '');"}},
        {"ZX_ACCTMGR", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'ZX_ROLE', 0);"}, 0},
    {"ManagerChangesOwnPassword", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_SET('ZX_ACCTMGR', 'other');"}, 0},
    {"ManagerDrops", {}, {"ZX_ACCTMGR", "P_ACM_USER_DROP('SCOTT', 1);"}, 0},
    {"AdminGrantsProductRole", {}, {"ZX_ADMIN", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'ZANTORIX_AUDIT', 0);"}, 0},
    {"AdminGrantsDba", {}, {"ZX_ADMIN", "P_ACM_PRIV_ROLE_GRANT('SCOTT', 'DBA', 0);"}, 0},
    {"AdminGrantsSystem", {}, {"ZX_ADMIN", "P_ACM_PRIV_SYS_GRANT('SCOTT', 'CREATE VIEW', 1);"}, 0},
    {"AdminGrantsOwnersView", {}, {"ZX_ADMIN", "P_ACM_PRIV_OBJ_GRANT('SCOTT', 'ZANTORIX', 'V_ACM_USER', 'SELECT', 0);"},
        0},
    {"AdminRevokesOwnersGrant", {{"ZX_ADMIN", "P_ACM_PRIV_OBJ_GRANT('SCOTT', 'ZANTORIX', 'V_ACM_USER', 'SELECT', 0);"}},
        {"ZX_ADMIN", "P_ACM_PRIV_OBJ_REVOKE('SCOTT', 'ZANTORIX', 'V_ACM_USER', 'SELECT');"}, 0},
    {"AdminResetsManager", {}, {"ZX_ADMIN", "P_ACM_USER_PASS_SET('ZX_ACCTMGR', 'other');"}, 0},
    {"AdminAltersProductRole", {}, {"ZX_ADMIN", "P_ACM_ROLE_ALTER('ZANTORIX_AUDIT', 0, '');"}, 0},
    {"OwnerChangesOwnPassword", {}, {"ZANTORIX", "P_ACM_USER_PASS_SET('ZANTORIX', 'other');"}, 0},
    {"OwnerChangesOwnPasswordItself", {}, {"ZANTORIX", "P_ACM_USER_PASS_OWN('other');"}, 0},
    {"ManagerSqlGrantsConnect", {}, {"ZX_ACCTMGR", "grant connect to scott"}, 0},
    {"OwnerRevokesItsGrant", {{"ZANTORIX", "grant select on v_its_class to hr"}},
        {"ZANTORIX", "revoke select on v_its_class from hr"}, 0},
    {"GranteeRevokesWhatItGranted",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to scott"}},
        {"HR", "revoke select on zantorixtestapp01.emp from scott"}, 0},
    {"DbaRevokesOnTheOwnersBehalf", {},
        {"ZANTORIXTESTDBA01", "revoke select on zantorixtestapp01.emp from zantorixtestdev02"}, 0},
    {"BenchmarkObjectGrant", {},
        {"ZANTORIXTESTDBA01", "grant alter on ZANTORIXTESTAPP01.EMP to ZANTORIXTESTDEV01 with grant option"}, 0},
    {"RevokeAllOfWhatWasGranted", {{"ZANTORIXTESTAPP01", "grant select, update on emp to hr"}},
        {"ZANTORIXTESTAPP01", "revoke all on emp from hr"}, 0},
    {"DbaGrantsItselfOnTheOwnersBehalf", {},
        {"ZANTORIXTESTDBA01", "grant select on zantorixtestapp01.emp to zantorixtestdba01"}, 0},
    {"ViewOverPublicGrant", {}, {"HR", "create view hr_dual as select * from zantorix.dual"}, 0},
    {"ViewOverDirectGrant", {{"ZANTORIX", "grant select on v_its_class to hr"}},
        {"HR", "create view hr_classes as select * from zantorix.v_its_class"}, 0},
    {"GrantViewWithGrantOption",
        {{"ZANTORIX", "grant select on v_its_class to hr with grant option"},
            {"HR", "create view hr_classes as select * from zantorix.v_its_class"}},
        {"HR", "grant select on hr_classes to scott"}, 0},
};
INSTANTIATE_TEST_SUITE_P(Users, Allowed, ::testing::ValuesIn(allowed),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

class Grants : public UserSessions
{
protected:
    /// The grantors of a grantee's privilege on ZANTORIXTESTAPP01.EMP, ordered.
    QString grantors(const QString& grantee, const QString& privilege = QStringLiteral("SELECT"))
    {
        return rows(QStringLiteral("ZANTORIX"),
            QStringLiteral("select grantor from sys_tab_priv where grantee = '%1' and owner = 'ZANTORIXTESTAPP01'"
                           " and table_name = 'EMP' and privilege = '%2' order by grantor")
                .arg(grantee, privilege));
    }
};

TEST_F(Grants, ARevokeOfAGrantOptionTakesTheGrantsMadeThroughItAlong)
{
    ASSERT_EQ(execute("ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"), 0);
    ASSERT_EQ(execute("HR", "grant select on zantorixtestapp01.emp to scott with grant option"), 0);
    ASSERT_EQ(execute("SCOTT", "grant select on zantorixtestapp01.emp to zx_audit"), 0);
    EXPECT_FALSE(rows("ZX_AUDIT", "select count(*) from zantorixtestapp01.emp").startsWith("ORA-"));

    ASSERT_EQ(execute("ZANTORIXTESTAPP01", "revoke select on emp from hr"), 0);
    EXPECT_EQ(grantors("HR"), "");
    EXPECT_EQ(grantors("SCOTT"), "");
    EXPECT_EQ(grantors("ZX_AUDIT"), "");
    EXPECT_EQ(rows("ZX_AUDIT", "select count(*) from zantorixtestapp01.emp"), "ORA-00942");
}

TEST_F(Grants, TheProceduresRecordAndRevokeTheGrantorOracleWould)
{
    // The administrator grants through GRANT ANY OBJECT PRIVILEGE: the owner is the grantor.
    ASSERT_EQ(call("ZX_ADMIN", "P_ACM_PRIV_OBJ_GRANT('SCOTT', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 0);").errorCode, 0);
    EXPECT_EQ(grantors("SCOTT"), "ZANTORIXTESTAPP01");
    // A second grant of the same privilege by a holder of the grant option.
    ASSERT_EQ(execute("ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"), 0);
    ASSERT_EQ(execute("HR", "grant select on zantorixtestapp01.emp to scott"), 0);
    EXPECT_EQ(grantors("SCOTT"), "HR; ZANTORIXTESTAPP01");

    // The revoke removes the owner's grant only; HR's stays, so SCOTT still reads.
    ASSERT_EQ(call("ZX_ADMIN", "P_ACM_PRIV_OBJ_REVOKE('SCOTT', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT');").errorCode, 0);
    EXPECT_EQ(grantors("SCOTT"), "HR");
    EXPECT_NE(rows("SCOTT", "select count(*) from zantorixtestapp01.emp"), "ORA-00942");
    // HR's grant is HR's: the administrator's revoke finds none of its own or the owner's.
    EXPECT_EQ(
        call("ZX_ADMIN", "P_ACM_PRIV_OBJ_REVOKE('SCOTT', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT');").errorCode, 1927);
}

TEST_F(Grants, RefusedTakeoversLeaveTheAccountsAsTheyWere)
{
    for (const char* attack :
        {"P_ACM_USER_PASS_SET('ZANTORIX', 'x');", "P_ACM_PRIV_ROLE_GRANT('ZX_ACCTMGR', 'DBA', 1);",
            "P_ACM_PRIV_ROLE_REVOKE('ZANTORIX', 'ZANTORIX_ADMIN');", "P_ACM_USER_PASS_EXPIRE('SYS');"})
        EXPECT_NE(call("ZX_ACCTMGR", attack).errorCode, 0) << attack;
    EXPECT_NO_THROW(zx::test::newSession(m_database.descriptor(), "ZANTORIX", "zantorix")->logOn());
    EXPECT_NO_THROW(zx::test::newSession(m_database.descriptor(), "SYS", "sys")->logOn());
    EXPECT_EQ(rows("ZANTORIX",
                  "select granted_role from sys_role_grant where grantee in ('ZX_ACCTMGR', 'ZANTORIX')"
                  " and granted_role in ('DBA', 'ZANTORIX_ADMIN') order by 1"),
        "ZANTORIX_ADMIN");
}

TEST_F(Grants, AViewReadsWithItsOwnersDirectGrants)
{
    asOwner("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW')");
    ASSERT_EQ(execute("ZANTORIX", "grant select on v_its_class to hr with grant option"), 0);
    ASSERT_EQ(execute("HR", "create view hr_classes as select class_name from zantorix.v_its_class"), 0);
    ASSERT_EQ(execute("HR", "grant select on hr_classes to scott"), 0);
    EXPECT_EQ(
        rows("SCOTT", "select count(*) from hr.hr_classes"), rows("ZANTORIX", "select count(*) from v_its_class"));
}

TEST_F(Grants, AViewWhoseOwnerLostAGrantHasErrorsUntilTheGrantIsBack)
{
    asOwner("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW')");
    ASSERT_EQ(execute("ZANTORIX", "grant select on v_its_class to hr"), 0);
    ASSERT_EQ(execute("HR", "create view hr_classes as select class_name from zantorix.v_its_class"), 0);
    const QString count = rows("HR", "select count(*) from hr.hr_classes");
    ASSERT_FALSE(count.startsWith("ORA-"));

    ASSERT_EQ(execute("ZANTORIX", "revoke select on v_its_class from hr"), 0);
    EXPECT_EQ(rows("HR", "select count(*) from hr.hr_classes"), "ORA-04063");
    EXPECT_EQ(execute("HR", "alter view hr.hr_classes compile"), 0);
    EXPECT_EQ(rows("HR", "select count(*) from hr.hr_classes"), "ORA-04063");

    ASSERT_EQ(execute("ZANTORIX", "grant select on v_its_class to public"), 0);
    EXPECT_EQ(rows("HR", "select count(*) from hr.hr_classes"), count);
}

} // namespace
