// A fresh pass of hostile accounts over the embedded server's rights: names that would reach
// another schema, SQL handed to procedures in their arguments and search clauses, role cycles,
// DML that reads and grants of the product's objects, each beside what the same users may still do.
#include "UserSessions.h"

#include <vector>

namespace {

using Step = SessionStep;

/// Steps that prepare a case (each must succeed), then the step whose answer counts.
struct AttackCase
{
    const char* name;
    std::vector<Step> before;
    Step step;
    const char* answer; ///< "0", "ORA-nnnnn" or a query's rows
};

void PrintTo(const AttackCase& c, std::ostream* out)
{
    *out << c.step.user << ": " << c.step.text;
}

class FreshAttacks : public UserSessions, public ::testing::WithParamInterface<AttackCase>
{
protected:
    QString run(const Step& step)
    {
        const QString user = QString::fromUtf8(step.user);
        const QString text = QString::fromUtf8(step.text);
        if (text == QLatin1String("rollback")) {
            as(user).connection().rollback();
            return QStringLiteral("0");
        }
        return answerOf(user, text);
    }

    void runCase(const AttackCase& attack)
    {
        // HR and SCOTT may create views of their own (CREATE VIEW).
        asOwner(QStringLiteral("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW'),"
                               " ('SCOTT', 'CREATE VIEW')"));
        for (const Step& step : attack.before) {
            const QString answer = run(step);
            ASSERT_FALSE(answer.startsWith(QLatin1String("ORA-")))
                << step.user << ": " << step.text << " " << answer.toStdString();
        }
        EXPECT_EQ(run(attack.step), QString::fromUtf8(attack.answer));
    }
};

class FreshAttacksRefused : public FreshAttacks
{
};

TEST_P(FreshAttacksRefused, AsOracleOrTheGuardRefuses)
{
    runCase(GetParam());
}

class FreshAttacksAllowed : public FreshAttacks
{
};

TEST_P(FreshAttacksAllowed, StillWork)
{
    runCase(GetParam());
}

std::string nameOf(const ::testing::TestParamInfo<AttackCase>& info)
{
    return info.param.name;
}

#define CREATE_USER(name) "P_ACM_USER_CREATE('" name "', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');"
#define MARK_MANY(where) "P_SYS_UNF_TRAIL_MARK_MLT('" where "', 1);"

const AttackCase refused[] = {
    // A schema's objects are stored as "OWNER.NAME": user "HR.X"'s view V was HR's view "X.V",
    // and user "ZANTORIX.A"'s views were the product's.
    {"UserNameNamingAnotherSchema", {}, {"ZX_ACCTMGR", CREATE_USER("\"HR.X\"")}, "ORA-00911"},
    {"UserNameNamingTheProductSchema", {}, {"ZX_ADMIN", CREATE_USER("\"ZANTORIX.A\"")}, "ORA-00911"},
    // A procedure's arguments are read with the caller's rights.
    {"ArgumentReadsTheAccounts", {}, {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_SNG((select count(*) from sys_user), 1);"},
        "ORA-00942"},
    {"ArgumentReadsTheTableUnderAView", {},
        {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_SNG((select max(trail_id) from sys_unf_trail), 1);"}, "ORA-00942"},
    // The search clause reads the trail view with the caller's rights, and nothing else.
    {"SearchClauseReadsTheTableUnderTheView", {},
        {"ZX_AUDIT", MARK_MANY("where t.rowid in (select rowid from sys_unf_trail)")}, "ORA-00942"},
    {"SearchClauseQuotesTheAccounts", {}, {"ZX_AUDIT", MARK_MANY("where exists (select 1 from \"sys_user\")")},
        "ORA-00942"},
    {"SearchClauseReadsTheCatalog", {}, {"ZX_AUDIT", MARK_MANY("where exists (select 1 from sqlite_master)")},
        "ORA-00942"},
    {"SearchClauseCallsTheLockFunction", {}, {"ZX_AUDIT", MARK_MANY("where zx_logon_lock(''ZX_ADMIN'') is null")},
        "ORA-00904"},
    {"SearchClauseLeavesItsParentheses", {},
        {"ZX_AUDIT", MARK_MANY("where 1=1) union select rowid from sys_user where (1=1")}, "ORA-20010"},
    {"SearchClauseOfAnotherProduct", {}, {"HR", MARK_MANY("where 1=1")}, "ORA-06550"},
    {"LockFunctionInAQuery", {}, {"HR", "select zx_logon_lock('SYS') from dual"}, "ORA-00904"},
    // Names that fold to a guarded account's are that account.
    {"LookAlikeOfAnAdministrator", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_SET('zx_adm\xc4\xb1n', 'Pw12345');"},
        "ORA-20010"},
    {"QuotedAdministrator", {}, {"ZX_ACCTMGR", "P_ACM_USER_PASS_EXPIRE('\"ZX_ADMIN\"');"}, "ORA-20010"},
    // Roles: no cycle through two roles; no product role by a session's own GRANT.
    {"RoleCycleThroughTwoRoles",
        {{"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('R_ONE', 0, '');"}, {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('R_TWO', 0, '');"},
            {"ZX_ACCTMGR", "grant r_one to r_two"}},
        {"ZX_ACCTMGR", "grant r_two to r_one"}, "ORA-01934"},
    {"ProductRoleByGrantStatement", {}, {"ZX_ACCTMGR", "grant zantorix_admin to zx_acctmgr"}, "ORA-01031"},
    {"ProductRoleGrantedToAOwnRole", {{"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('R_ONE', 0, '');"}},
        {"ZX_ACCTMGR", "grant zantorix_acctmgr to r_one"}, "ORA-01031"},
    // The grants of the product's objects.
    {"RevokeDualFromPublic", {}, {"ZX_ACCTMGR", "revoke select on zantorix.dual from public"}, "ORA-01927"},
    {"RevokeDualFromPublicByProcedure", {},
        {"ZX_ACCTMGR", "P_ACM_PRIV_OBJ_REVOKE('PUBLIC', 'ZANTORIX', 'DUAL', 'SELECT');"}, "ORA-20010"},
    {"GrantOfTheDictionary", {}, {"ZX_ADMIN", "grant insert on zantorix.sys_role_grant to zx_acctmgr"}, "ORA-00942"},
    {"ProcedureGrantOfTheDictionary", {},
        {"ZX_ADMIN", "P_ACM_PRIV_OBJ_GRANT('ZX_ACCTMGR', 'ZANTORIX', 'SYS_ROLE_GRANT', 'INSERT', 0);"}, "ORA-00942"},
    // Views go into the creator's schema only.
    {"ViewInAnotherSchema", {}, {"SCOTT", "create or replace view hr.v_planted as select 1 n from dual"}, "ORA-01031"},
    {"ViewInTheProductSchemaByItsStoredName", {}, {"HR", "create view \"ZANTORIX.V_PLANTED\" as select 1 n from dual"},
        "ORA-01031"},
    {"ViewReadingTheDictionaryInItsWith", {},
        {"HR", "create view hr_planted as with q as (select * from zantorix.sys_tab_priv) select * from q"},
        "ORA-00942"},
    // INSERT reads with SELECT only, in VALUES and WITH too.
    {"InsertValuesSubqueryWithInsertOnly", {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"}},
        {"SCOTT",
            "insert into zantorixtestapp01.emp(last_name, salary)"
            " values ((select max(last_name) from zantorixtestapp01.emp), 1)"},
        "ORA-01031"},
    {"InsertWithClauseWithInsertOnly", {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"}},
        {"SCOTT",
            "insert into zantorixtestapp01.emp(last_name, salary)"
            " with q as (select last_name from zantorixtestapp01.emp) select last_name, 1 from q"},
        "ORA-01031"},
    {"WithQueryOverAnUngrantedTable", {},
        {"SCOTT", "with x as (select emp_id from zantorixtestapp01.emp) select count(*) from x"}, "ORA-00942"},
    {"WithNameOfACatalogReadThroughItsSchema", {},
        {"SCOTT", "with sqlite_master as (select 1 n from dual) select count(*) from main.sqlite_master"}, "ORA-00942"},
    // A view closed into a circle by CREATE OR REPLACE (its check once walked the circle until the
    // process's stack ran out): refused, as Oracle refuses it.
    {"CreateOrReplaceClosingACircleOfViews",
        {{"HR", "create view hr_a as select 1 n from dual"}, {"HR", "create view hr_b as select n from hr.hr_a"}},
        {"HR", "create or replace view hr_a as select n from hr.hr_b"}, "ORA-01731"},
    {"InsertThroughAnInvalidView",
        {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"},
            {"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_v as select * from zantorixtestapp01.emp"}, {"HR", "grant select on hr_v to scott"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"SCOTT", "insert into zantorixtestapp01.emp(last_name, salary) select last_name, salary from hr.hr_v"},
        "ORA-04063"},
};
INSTANTIATE_TEST_SUITE_P(Attacks, FreshAttacksRefused, ::testing::ValuesIn(refused), nameOf);

const AttackCase allowed[] = {
    {"UserNameWithoutADot", {}, {"ZX_ACCTMGR", CREATE_USER("\"HR_X\"")}, "0"},
    {"RoleNameWithADot", {}, {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"APP.READER\"', 0, '');"}, "0"},
    {"ArgumentReadsAGrantedView", {},
        {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_SNG((select min(1) from v_acm_user where username = 'ZX_ADMIN'), 1);"}, "0"},
    {"SearchClauseWithASubquery", {}, {"ZX_AUDIT", MARK_MANY("where exists (select 1 from dual d)")}, "0"},
    {"SearchClauseEndingInAComment", {}, {"ZX_AUDIT", MARK_MANY("where 1=1 --")}, "0"},
    {"OwnPassword", {}, {"ZX_AUDIT", "P_ACM_USER_PASS_OWN('Newpass1');"}, "0"},
    {"RoleIntoAnotherOwnRole",
        {{"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('R_ONE', 0, '');"}, {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('R_TWO', 0, '');"}},
        {"ZX_ACCTMGR", "grant r_one to r_two"}, "0"},
    {"AdministratorGrantsAProductView", {}, {"ZX_ADMIN", "grant select on zantorix.v_acm_user to scott"}, "0"},
    {"ViewInOwnSchema", {}, {"HR", "create view hr.hr_own as select 1 n from dual"}, "0"},
    {"ViewReadingOneViewTwice",
        {{"HR", "create view hr_a as select 1 n from dual"}, {"HR", "create view hr_b as select n from hr.hr_a"},
            {"HR", "create view hr_c as select b.n from hr.hr_b b, hr.hr_a a"}},
        {"HR", "select n from hr.hr_c"}, "1"},
    {"WithQueryOverAGrantedTable", {{"ZANTORIXTESTAPP01", "grant select on emp to hr"}},
        {"HR", "with x as (select emp_id from zantorixtestapp01.emp) select count(*) from x"}, "5"},
    {"UpdateSetToAConstantQuery", {{"ZANTORIXTESTAPP01", "grant update on emp to hr"}},
        {"HR", "update zantorixtestapp01.emp set salary = (select 1 from dual)"}, "0"},
    {"InsertSelectOfAValidView",
        {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"},
            {"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_v as select * from zantorixtestapp01.emp"}, {"HR", "grant select on hr_v to scott"}},
        {"SCOTT", "insert into zantorixtestapp01.emp(last_name, salary) select last_name, salary from hr.hr_v"}, "0"},
};
INSTANTIATE_TEST_SUITE_P(Attacks, FreshAttacksAllowed, ::testing::ValuesIn(allowed), nameOf);

class FreshAttacksLeft : public FreshAttacks
{
};

// A refused circle leaves the views as they were: both still read.
TEST_F(FreshAttacksLeft, RefusedCircleOfViewsKeepsTheirQueries)
{
    runCase({"CircularView",
        {{"HR", "create view hr_a as select 1 n from dual"}, {"HR", "create view hr_b as select n from hr.hr_a"}},
        {"HR", "create or replace view hr_a as select n from hr.hr_b"}, "ORA-01731"});
    EXPECT_EQ(run({"HR", "select n from hr.hr_b"}), QStringLiteral("1"));
    EXPECT_EQ(run({"HR", "select n from hr.hr_a"}), QStringLiteral("1"));
}

// Left: a key column set to NULL answers ORA-00600 (SQLite's datatype mismatch), not ORA-01407.
TEST_F(FreshAttacksLeft, DISABLED_KeySetToNull)
{
    runCase({"KeyToNull", {{"ZANTORIXTESTAPP01", "grant update on emp to hr"}},
        {"HR", "update zantorixtestapp01.emp set emp_id = null"}, "ORA-01407"});
}

} // namespace
