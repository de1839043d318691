// What the privilege model refuses, class by class, beside what the same users may still do: ANY
// privileges that stop at the dictionary, grants that go with their grantor, views over views,
// DML that reads, WITH names and exact numbers.
#include "UserSessions.h"

#include <vector>

namespace {

using Step = SessionStep;

/// Steps that prepare a case (each must succeed), then the step whose answer counts.
struct ClassCase
{
    const char* name;
    std::vector<Step> before;
    Step step;
    const char* answer; ///< "0", "ORA-nnnnn" or a query's rows
};

void PrintTo(const ClassCase& c, std::ostream* out)
{
    *out << c.step.user << ": " << c.step.text;
}

class PrivilegeClasses : public UserSessions, public ::testing::WithParamInterface<ClassCase>
{
protected:
    QString run(const Step& step)
    {
        const QString user = QString::fromLatin1(step.user);
        const QString text = QString::fromLatin1(step.text);
        if (text == QLatin1String("logoff")) {
            m_sessions.erase(user);
            return QStringLiteral("0");
        }
        return answerOf(user, text);
    }

    void runCase()
    {
        // HR and SCOTT may create views of their own (CREATE VIEW).
        asOwner(QStringLiteral("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW'),"
                               " ('SCOTT', 'CREATE VIEW')"));
        for (const Step& step : GetParam().before) {
            const QString answer = run(step);
            ASSERT_FALSE(answer.startsWith(QLatin1String("ORA-")))
                << step.user << ": " << step.text << " " << answer.toStdString();
        }
        EXPECT_EQ(run(GetParam().step), QString::fromLatin1(GetParam().answer));
    }
};

class ModelRefuses : public PrivilegeClasses
{
};

TEST_P(ModelRefuses, AsOracleRefuses)
{
    runCase();
}

class ModelAllows : public PrivilegeClasses
{
};

TEST_P(ModelAllows, AsOracleAllows)
{
    runCase();
}

std::string nameOf(const ::testing::TestParamInfo<ClassCase>& info)
{
    return info.param.name;
}

/// A new user that may log on (password its name in lower case).
#define NEW_USER(name, password)                                                                                       \
    Step {"ZX_ADMIN", "P_ACM_USER_CREATE('" name "', 'DEFAULT', 'BY', '" password "', '', 0, 0, 'USERS', 'TEMP');"},   \
        Step                                                                                                           \
    {                                                                                                                  \
        "ZX_ADMIN", "P_ACM_PRIV_ROLE_GRANT('" name "', 'CONNECT', 0);"                                                 \
    }

const ClassCase refused[] = {
    // ANY privileges stop at the dictionary's tables.
    {"InsertAnyIntoRoleGrants", {{"SYSTEM", "grant insert any table to scott"}},
        {"SCOTT",
            "insert into zantorix.sys_role_grant(grantee, granted_role, admin_option, default_role)"
            " values ('SCOTT', 'ZANTORIX_ADMIN', 'YES', 'YES')"},
        "ORA-00942"},
    {"InsertAnyIntoSystemGrants", {{"SYSTEM", "grant insert any table to scott"}},
        {"SCOTT", "insert into zantorix.sys_sys_priv(grantee, privilege, admin_option) values ('SCOTT', 'DBA', 'YES')"},
        "ORA-00942"},
    {"UpdateAnyRoleGrants", {{"SYSTEM", "grant update any table to scott"}},
        {"SCOTT", "update zantorix.sys_role_grant set granted_role = 'DBA'"}, "ORA-00942"},
    {"DeleteAnyObjectGrants", {{"SYSTEM", "grant delete any table to scott"}},
        {"SCOTT", "delete from zantorix.sys_tab_priv"}, "ORA-00942"},
    {"SelectAnyAccounts", {{"SYSTEM", "grant select any table to scott"}},
        {"SCOTT", "select count(*) from zantorix.sys_user"}, "ORA-00942"},
    {"DbaWritesGrants", {},
        {"ZANTORIXTESTDBA01",
            "insert into zantorix.sys_role_grant(grantee, granted_role, admin_option, default_role)"
            " values ('ZANTORIXTESTDEV01', 'ZANTORIX_ADMIN', 'YES', 'YES')"},
        "ORA-00942"},
    {"DbaReadsPasswords", {}, {"SYSTEM", "select count(*) from zantorix.sys_user"}, "ORA-00942"},
    // A revoke takes the grants made through the grant option along, cycles included.
    {"GrantOptionCycle",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to scott with grant option"},
            {"SCOTT", "grant select on zantorixtestapp01.emp to hr with grant option"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"SCOTT", "select count(*) from zantorixtestapp01.emp"}, "ORA-00942"},
    {"GrantOptionCycleLeavesNoRow",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to scott with grant option"},
            {"SCOTT", "grant select on zantorixtestapp01.emp to hr with grant option"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"ZANTORIX",
            "select count(*) from sys_tab_priv where owner = 'ZANTORIXTESTAPP01' and grantee in ('HR', 'SCOTT')"},
        "0"},
    {"DroppedGrantorsGrants",
        {NEW_USER("ZX_GRANTOR", "zx_grantor"),
            {"ZANTORIXTESTAPP01", "grant select on emp to zx_grantor with grant option"},
            {"ZX_GRANTOR", "grant select on zantorixtestapp01.emp to hr with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to scott"}, {"ZX_GRANTOR", "logoff"},
            {"ZX_ADMIN", "P_ACM_USER_DROP('ZX_GRANTOR', 1);"}},
        {"ZANTORIX",
            "select count(*) from sys_tab_priv where owner = 'ZANTORIXTESTAPP01' and grantee in ('HR', 'SCOTT')"},
        "0"},
    {"DroppedGrantorsGranteeReads",
        {NEW_USER("ZX_GRANTOR", "zx_grantor"),
            {"ZANTORIXTESTAPP01", "grant select on emp to zx_grantor with grant option"},
            {"ZX_GRANTOR", "grant select on zantorixtestapp01.emp to hr"}, {"ZX_GRANTOR", "logoff"},
            {"ZX_ADMIN", "P_ACM_USER_DROP('ZX_GRANTOR', 1);"}},
        {"HR", "select count(*) from zantorixtestapp01.emp"}, "ORA-00942"},
    // A view over a view that lost its owner's grant.
    {"ViewOverInvalidView",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_a as select emp_id from zantorixtestapp01.emp"},
            {"HR", "create view hr_b as select emp_id from hr.hr_a"}, {"HR", "grant select on hr_b to scott"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"SCOTT", "select count(*) from hr.hr_b"}, "ORA-04063"},
    {"OthersViewOverInvalidView",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_a as select emp_id from zantorixtestapp01.emp"},
            {"HR", "grant select on hr_a to scott with grant option"},
            {"SCOTT", "create view scott_b as select emp_id from hr.hr_a"},
            {"SCOTT", "grant select on scott_b to zx_audit"}, {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"ZX_AUDIT", "select count(*) from scott.scott_b"}, "ORA-04063"},
    {"GrantOnViewOverOwnViewWithoutGrantOption",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr"},
            {"HR", "create view hr_a as select emp_id from zantorixtestapp01.emp"},
            {"HR", "create view hr_b as select emp_id from hr.hr_a"}},
        {"HR", "grant select on hr_b to scott"}, "ORA-01720"},
    // DML that reads needs SELECT.
    {"InsertSelectWithInsertOnly", {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"}},
        {"SCOTT",
            "insert into zantorixtestapp01.emp(last_name, salary) select last_name, salary"
            " from zantorixtestapp01.emp"},
        "ORA-01031"},
    {"UpdateWhereWithUpdateOnly", {{"ZANTORIXTESTAPP01", "grant update on emp to scott"}},
        {"SCOTT", "update zantorixtestapp01.emp set last_name = 'x' where salary > 2000"}, "ORA-01031"},
    {"UpdateSetReadsWithUpdateOnly", {{"ZANTORIXTESTAPP01", "grant update on emp to scott"}},
        {"SCOTT", "update zantorixtestapp01.emp set last_name = first_name"}, "ORA-01031"},
    {"UpdateSubqueryWithUpdateOnly", {{"ZANTORIXTESTAPP01", "grant update on emp to scott"}},
        {"SCOTT",
            "update zantorixtestapp01.emp set last_name = 'x'"
            " where exists (select 1 from zantorixtestapp01.emp e where e.salary > 2000)"},
        "ORA-01031"},
    {"DeleteWhereWithDeleteOnly", {{"ZANTORIXTESTAPP01", "grant delete on emp to scott"}},
        {"SCOTT", "delete from zantorixtestapp01.emp where salary > 2000"}, "ORA-01031"},
    // A WITH name hides a view in its clause only.
    {"ViewBesideWithOfItsName", {},
        {"HR", "select count(*) from v_acm_user, (with v_acm_user as (select 1 n from dual) select n from v_acm_user)"},
        "ORA-00942"},
    {"WithReadingTheViewOfItsName", {},
        {"HR", "with v_acm_user as (select username from v_acm_user) select count(*) from v_acm_user"}, "ORA-32039"},
    // Numbers compare exactly.
    {"IdWithAFraction", {}, {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_SNG(1.0000000000000001, 1);"}, "ORA-20010"},
};
INSTANTIATE_TEST_SUITE_P(Classes, ModelRefuses, ::testing::ValuesIn(refused), nameOf);

const ClassCase allowed[] = {
    {"InsertAnyIntoApplicationTable", {{"SYSTEM", "grant insert any table to scott"}},
        {"SCOTT", "insert into zantorixtestapp01.dept(dept_name) values ('Sales')"}, "0"},
    {"SelectAnyApplicationTable", {{"SYSTEM", "grant select any table to scott"}},
        {"SCOTT", "select count(*) from zantorixtestapp01.dept"}, "3"},
    {"DbaReadsProductView", {}, {"ZANTORIXTESTDBA01", "select count(*) from zantorix.dual"}, "1"},
    {"CycleWithAnotherRootSurvives",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"ZANTORIXTESTAPP01", "grant select on emp to scott with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to scott with grant option"},
            {"SCOTT", "grant select on zantorixtestapp01.emp to hr with grant option"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"}},
        {"HR", "select count(*) from zantorixtestapp01.emp"}, "5"},
    {"DroppedGranteesGrantorKeepsItsOwn",
        {NEW_USER("ZX_GRANTEE", "zx_grantee"), {"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "grant select on zantorixtestapp01.emp to zx_grantee"},
            {"ZX_ADMIN", "P_ACM_USER_DROP('ZX_GRANTEE', 1);"}},
        {"HR", "select count(*) from zantorixtestapp01.emp"}, "5"},
    {"ViewOverValidView",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_a as select emp_id from zantorixtestapp01.emp"},
            {"HR", "create view hr_b as select emp_id from hr.hr_a"}, {"HR", "grant select on hr_b to scott"}},
        {"SCOTT", "select count(*) from hr.hr_b"}, "5"},
    {"ViewValidAgainWhenTheGrantIsBack",
        {{"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"},
            {"HR", "create view hr_a as select emp_id from zantorixtestapp01.emp"},
            {"HR", "create view hr_b as select emp_id from hr.hr_a"}, {"HR", "grant select on hr_b to scott"},
            {"ZANTORIXTESTAPP01", "revoke select on emp from hr"},
            {"ZANTORIXTESTAPP01", "grant select on emp to hr with grant option"}},
        {"HR", "select count(*) from hr.hr_b"}, "5"},
    {"UpdateWithoutReading", {{"ZANTORIXTESTAPP01", "grant update on emp to scott"}},
        {"SCOTT", "update zantorixtestapp01.emp set last_name = 'x'"}, "0"},
    {"InsertValues", {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"}},
        {"SCOTT", "insert into zantorixtestapp01.emp(last_name, salary) values ('x', 1)"}, "0"},
    {"DeleteAll", {{"ZANTORIXTESTAPP01", "grant delete on emp to scott"}},
        {"SCOTT", "delete from zantorixtestapp01.emp"}, "0"},
    {"UpdateWhereWithSelect",
        {{"ZANTORIXTESTAPP01", "grant update on emp to scott"}, {"ZANTORIXTESTAPP01", "grant select on emp to scott"}},
        {"SCOTT", "update zantorixtestapp01.emp set last_name = first_name where salary > 2000"}, "0"},
    {"InsertSelectWithSelect",
        {{"ZANTORIXTESTAPP01", "grant insert on emp to scott"}, {"ZANTORIXTESTAPP01", "grant select on emp to scott"}},
        {"SCOTT",
            "insert into zantorixtestapp01.emp(last_name, salary) select last_name, salary"
            " from zantorixtestapp01.emp"},
        "0"},
    {"DeveloperDeletesWhere", {}, {"ZANTORIXTESTDEV01", "delete from zantorixtestapp01.emp where emp_id = 5"}, "0"},
    {"WithNameOfAView", {}, {"HR", "with v_acm_user as (select 7 n from dual) select n from v_acm_user"}, "7"},
    {"WithNameOfATable", {}, {"HR", "with sys_user as (select 3 n from dual) select n from sys_user"}, "3"},
    {"WholeId", {}, {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_SNG(1.000, 1);"}, "0"},
};
INSTANTIATE_TEST_SUITE_P(Classes, ModelAllows, ::testing::ValuesIn(allowed), nameOf);

} // namespace
