// Who may use what: ZANTORIX's views, tables and procedures only through grants.
#include "UserSessions.h"
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/ZantorixServer.h"
#include "server/dictionary/ObjectCatalog.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

using zx::db::ServerError;
using zx::db::Session;

namespace {

class Privileges : public UserSessions
{
};

TEST_F(Privileges, AnAccountWithoutProductRoleRunsNoProcedureOfTheSchema)
{
    const auto outcome = call(QStringLiteral("HR"), QStringLiteral("P_ACM_USER_PASS_SET('ZANTORIX', 'x');"));
    EXPECT_EQ(outcome.errorCode, 6550);
    EXPECT_TRUE(
        outcome.errorMessage.contains(QLatin1String("PLS-00201: identifier 'P_ACM_USER_PASS_SET' must be declared")))
        << outcome.errorMessage.toStdString();
    // The password is the one it was.
    auto owner = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    EXPECT_NO_THROW(owner->logOn());
}

struct CallCase
{
    const char* user;
    const char* call;
    bool allowed;
};

void PrintTo(const CallCase& c, std::ostream* out)
{
    *out << c.user << ": " << c.call;
}

class PrivilegesCalls : public Privileges, public ::testing::WithParamInterface<CallCase>
{
};

TEST_P(PrivilegesCalls, RunOnlyWhatTheRolesAreGranted)
{
    const auto outcome = call(QString::fromLatin1(GetParam().user), QString::fromLatin1(GetParam().call));
    const bool undeclared = outcome.errorMessage.contains(QLatin1String("PLS-00201"));
    EXPECT_EQ(!undeclared, GetParam().allowed) << outcome.errorMessage.toStdString();
}

const CallCase calls[] = {
    {"ZX_AUDIT", "P_ACM_USER_PASS_SET('ZANTORIX', 'x');", false},
    {"ZX_AUDIT", "ZANTORIX.P_ACM_USER_DROP('ZX_ADMIN', 1);", false},
    {"HR", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 1', 1);", false}, {"HR", "P_ITS_CLASS_DEL(1);", false},
    {"SCOTT", "P_ACC_POL_DEL(1);", false}, {"ZX_ACCTMGR", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 0', 1);", false},
    {"ZX_ACCTMGR", "P_ACM_USER_PASS_EXPIRE('SCOTT');", true},
    {"ZX_AUDIT", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 0', 1);", true},
    {"ZX_ADMIN", "P_ACM_USER_PASS_EXPIRE('SCOTT');", true}, {"ZX_SECANALYST", "P_ACM_USER_PASS_EXPIRE('SCOTT');", true},
    {"HR", "P_SYS_SET_CURRENT_SCHEMA;", true}, {"HR", "P_ACM_USER_PASS_OWN('new');", false},
    {"ZX_AUDIT", "P_ACM_USER_PASS_OWN('new');", true},
    {"SYSTEM", "P_ACM_USER_PASS_EXPIRE('SCOTT');", true}, // EXECUTE ANY PROCEDURE through DBA
};
INSTANTIATE_TEST_SUITE_P(Calls, PrivilegesCalls, ::testing::ValuesIn(calls));

struct QueryCase
{
    const char* user;
    const char* sql;
    const char* answer; ///< the answer's beginning: an error code or the first rows
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.user << ": " << c.sql;
}

class PrivilegesQueries : public Privileges, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(PrivilegesQueries, ReadOnlyWhatTheRolesAreGranted)
{
    const QString answer = rows(QString::fromLatin1(GetParam().user), QString::fromLatin1(GetParam().sql));
    EXPECT_TRUE(answer.startsWith(QString::fromLatin1(GetParam().answer))) << answer.toStdString();
}

const QueryCase queries[] = {
    {"HR", "select username from v_acm_user where username = 'HR'", "ORA-00942"},
    {"HR", "select count(*) from v_acm_user", "ORA-00942"},
    {"HR", "select username from sys_user where username = 'HR'", "ORA-00942"},
    {"HR", "select username from \"SYS_USER\" where username = 'HR'", "ORA-"},
    {"HR", "select username from zantorix.sys_user where username = 'HR'", "ORA-00942"},
    {"HR", "select count(*) from dual where exists (select 1 from sys_user)", "ORA-00942"},
    {"HR", "select (select max(username) from sys_user) from dual", "ORA-00942"},
    {"HR", "select name from sqlite_master", "ORA-"},
    {"HR", "select 1 from dual", "1"},
    {"HR", "select count(*) from v_zantorix_user_role where grantee = user", "0"},
    {"ZX_AUDIT", "select granted_role from v_zantorix_user_role where grantee = user", "ZANTORIX_AUDIT"},
    {"ZX_AUDIT", "select count(*) from v_sys_unf_its_issue where 1 = 0", "0"},
    {"ZX_AUDIT", "select count(*) from v_its_issue where 1 = 0", "0"},
    {"ZX_AUDIT", "select name from v_acm_sys_profname where name = 'DEFAULT'", "ORA-00942"},
    {"ZX_ACCTMGR", "select name from v_acm_sys_profname where name = 'DEFAULT'", "DEFAULT"},
    {"ZX_ACCTMGR", "select count(*) from v_sys_unf_trail where 1 = 0", "ORA-00942"},
    {"ZX_ADMIN", "select username from v_acm_user where username = 'HR'", "HR"},
    {"ZX_ADMIN", "select count(*) from sys_unf_trail where 1 = 0", "ORA-00942"},
    {"SYSTEM", "select username from v_acm_user where username = 'HR'", "HR"}, // SELECT ANY TABLE
    // The dictionary: SELECT ANY TABLE stops there, SELECT ANY DICTIONARY reads it but the accounts.
    {"SYSTEM", "select password_verifier from sys_user where username = 'HR'", "ORA-00942"},
    {"SYSTEM", "select count(*) from sys_role_grant where grantee = 'ZX_ADMIN' and granted_role = 'ZANTORIX_ADMIN'",
        "1"},
    {"ZANTORIX", "select password_verifier from sys_user where username = 'HR'", "null"},
    {"ZANTORIX", "select count(*) from sys_user where password_verifier is not null", "0"},
    {"ZANTORIX", "select count(*) from sys_user where username = 'HR'", "1"},
};
INSTANTIATE_TEST_SUITE_P(Queries, PrivilegesQueries, ::testing::ValuesIn(queries));

TEST_F(Privileges, WritesNeedTheirOwnPrivilege)
{
    // Granted SELECT only: insufficient privileges; nothing granted: no such table.
    asOwner(QStringLiteral("INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)"
                           " VALUES ('ZX_AUDIT', 'ZANTORIX', 'ITS_ISSUE', 'ZANTORIX', 'SELECT')"));
    EXPECT_EQ(execute(QStringLiteral("ZX_AUDIT"), QStringLiteral("delete from its_issue")), 1031);
    EXPECT_EQ(execute(QStringLiteral("ZX_AUDIT"), QStringLiteral("delete from v_its_issue")), 1732);
    // SQLite's own refusal tells nothing of an object the session may not see.
    EXPECT_EQ(
        rows(QStringLiteral("HR"), QStringLiteral("select no_such_column from sys_user")), QStringLiteral("ORA-00942"));
    EXPECT_EQ(execute(QStringLiteral("HR"), QStringLiteral("delete from its_issue")), 942);
    EXPECT_EQ(
        execute(QStringLiteral("HR"), QStringLiteral("update sys_user set status_id = 8 where username = 'ZANTORIX'")),
        942);
    EXPECT_EQ(execute(QStringLiteral("HR"),
                  QStringLiteral("insert into sys_role_grant(grantee, granted_role) values ('HR', 'DBA')")),
        942);
    EXPECT_EQ(
        rows(QStringLiteral("ZX_ADMIN"), QStringLiteral("select count(*) from v_acm_user where username = 'ZANTORIX'")),
        QStringLiteral("1"));
}

TEST_F(Privileges, GrantsReachThroughPublicAndNestedRoles)
{
    const QString sql = QStringLiteral("select username from v_acm_user where username = 'SCOTT'");
    EXPECT_EQ(rows(QStringLiteral("HR"), sql), QStringLiteral("ORA-00942"));
    asOwner(QStringLiteral(
        "INSERT INTO sys_role(role) VALUES ('OUTER_R'), ('INNER_R');"
        "INSERT INTO sys_role_grant(grantee, granted_role) VALUES ('HR', 'OUTER_R'), ('OUTER_R', 'INNER_R');"
        "INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)"
        " VALUES ('INNER_R', 'ZANTORIX', 'V_ACM_USER', 'ZANTORIX', 'SELECT');"));
    EXPECT_EQ(rows(QStringLiteral("HR"), sql), QStringLiteral("SCOTT"));
    // A role the user holds but has not as a default role is not enabled.
    asOwner(QStringLiteral(
        "UPDATE sys_role_grant SET default_role = 'NO' WHERE grantee = 'HR' AND granted_role = 'OUTER_R'"));
    EXPECT_EQ(rows(QStringLiteral("HR"), sql), QStringLiteral("ORA-00942"));
    asOwner(QStringLiteral("INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)"
                           " VALUES ('PUBLIC', 'ZANTORIX', 'V_ACM_USER', 'ZANTORIX', 'SELECT')"));
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), sql), QStringLiteral("SCOTT"));
}

TEST_F(Privileges, TheTrailMarkingClauseReadsWithTheCallersPrivileges)
{
    // ZX_AUDIT may mark the trail, but learns nothing through the clause of what it may not read:
    // the marking runs with the schema owner's rights, the clause with the caller's.
    const QString audit = QStringLiteral("ZX_AUDIT");
    const QString issue = rows(audit, QStringLiteral("select min(issue_id) from v_its_issue"));
    const QString marked = QStringLiteral("select count(*) from v_sys_unf_trail where issue_id = ") + issue;
    const QString before = rows(audit, marked);
    for (const char* clause : {"where exists (select 1 from sys_user where username = ''ZANTORIX'' and status_id = 0)",
             "where 1 = (select count(*) from sys_role_grant where grantee = ''HR'')",
             "where exists (select 1 from sqlite_master)"}) {
        const auto outcome = call(
            audit, QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('%1', %2);").arg(QString::fromLatin1(clause), issue));
        EXPECT_EQ(outcome.errorCode, 942) << clause << ": " << outcome.errorMessage.toStdString();
    }
    EXPECT_EQ(rows(audit, marked), before);
    // What it may read, its clause may read.
    const auto outcome = call(audit,
        QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where exists (select 1 from v_its_issue where issue_id = %1)', %1);")
            .arg(issue));
    EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    EXPECT_EQ(rows(audit, marked), rows(audit, QStringLiteral("select count(*) from v_sys_unf_trail")));
}

TEST_F(Privileges, SessionsKeepToTheirTransactionsAndTheirFile)
{
    for (const char* sql :
        {"commit", "savepoint x", "attach database ':memory:' as other", "pragma writable_schema = 1"}) {
        EXPECT_NE(execute(QStringLiteral("HR"), QString::fromLatin1(sql)), 0) << sql;
        EXPECT_NE(execute(QStringLiteral("ZANTORIX"), QString::fromLatin1(sql)), 0) << sql;
    }
}

TEST_F(Privileges, EveryViewAndProcedureOfTheSchemaIsGrantedToAProductRole)
{
    zx::embedded::SqliteDatabase db(m_database.filePath());
    const auto missing = db.rows(QStringLiteral(
        "SELECT o.object_type || ' ' || o.object_name FROM sys_object o"
        " WHERE o.owner = 'ZANTORIX' AND o.object_type IN ('VIEW', 'PROCEDURE')"
        " AND NOT EXISTS (SELECT 1 FROM sys_tab_priv p WHERE p.owner = o.owner AND p.table_name = o.object_name"
        " AND (p.grantee = 'PUBLIC' OR p.grantee IN (SELECT role FROM zantorix_role)))"
        " ORDER BY 1"));
    QStringList names;
    for (const QVariantList& row : missing)
        names.append(row.value(0).toString());
    EXPECT_TRUE(names.isEmpty()) << names.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(db.scalar(QStringLiteral(
                            "SELECT count(*) FROM sys_object WHERE owner = 'ZANTORIX' AND object_type = 'PROCEDURE'"))
                  .toInt(),
        10);
}

TEST_F(Privileges, ObjectsFollowTheSchemaAndTakeTheirGrantsAlong)
{
    // SCOTT's table, granted to HR; its owner reads it without a grant.
    asOwner(QStringLiteral("CREATE TABLE \"SCOTT.BONUS\"(ename TEXT); INSERT INTO \"SCOTT.BONUS\" VALUES ('KING');"));
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        zx::server::ObjectCatalog::synchronize(db, zx::server::ZantorixServer().procedures().names());
        EXPECT_EQ(db.scalar(QStringLiteral(
                                "SELECT object_type FROM sys_object WHERE owner = 'SCOTT' AND object_name = 'BONUS'"))
                      .toString(),
            QStringLiteral("TABLE"));
    }
    const QString sql = QStringLiteral("select ename from scott.bonus");
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), sql), QStringLiteral("KING"));
    EXPECT_EQ(rows(QStringLiteral("HR"), sql), QStringLiteral("ORA-00942"));
    asOwner(QStringLiteral("INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)"
                           " VALUES ('HR', 'SCOTT', 'BONUS', 'SCOTT', 'SELECT')"));
    EXPECT_EQ(rows(QStringLiteral("HR"), sql), QStringLiteral("KING"));
    EXPECT_EQ(execute(QStringLiteral("HR"), QStringLiteral("delete from scott.bonus")), 1031);
    // Dropping SCOTT drops the table: its row and its grants go. A connected user is not dropped
    // (ORA-01940): SCOTT logs off first.
    m_sessions.erase(QStringLiteral("SCOTT"));
    const auto outcome = call(QStringLiteral("ZX_ADMIN"), QStringLiteral("P_ACM_USER_DROP('SCOTT', 1);"));
    EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    zx::embedded::SqliteDatabase db(m_database.filePath());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sys_object WHERE owner = 'SCOTT'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sys_tab_priv WHERE owner = 'SCOTT'")).toInt(), 0);
}

TEST_F(Privileges, OneObjectCatalogHoldsTheFilesObjectsAndTheDemoSchemasRows)
{
    const QString scott = QStringLiteral(
        "select object_type || ' ' || object_name from v_sys_objects where owner = 'SCOTT' order by 1");
    const QString demo = QStringLiteral("FUNCTION F_IS_APP_SERVER; TABLE DEPT; TABLE EMP; TABLE SALGRADE");
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), scott), demo);
    const QStringList procedures = zx::server::ZantorixServer().procedures().names();
    const auto synchronized = [&](const QString& sql) {
        asOwner(sql);
        zx::embedded::SqliteDatabase db(m_database.filePath());
        zx::server::ObjectCatalog::synchronize(db, procedures);
        EXPECT_TRUE(zx::server::ObjectCatalog::isCurrent(db, procedures)) << sql.toStdString();
    };
    // A table of the file joins the demo rows and leaves with its table; the demo rows stay.
    synchronized(QStringLiteral("CREATE TABLE \"SCOTT.BONUS\"(ename TEXT)"));
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), scott),
        QStringLiteral("FUNCTION F_IS_APP_SERVER; TABLE BONUS; TABLE DEPT; TABLE EMP; TABLE SALGRADE"));
    synchronized(QStringLiteral("DROP TABLE \"SCOTT.BONUS\""));
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), scott), demo);
    // A table created under a demo row's name takes the row over; dropped, the row goes with it.
    synchronized(QStringLiteral("CREATE TABLE \"SCOTT.EMP\"(empno INTEGER)"));
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), scott), demo);
    synchronized(QStringLiteral("DROP TABLE \"SCOTT.EMP\""));
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), scott),
        QStringLiteral("FUNCTION F_IS_APP_SERVER; TABLE DEPT; TABLE SALGRADE"));
}

TEST_F(Privileges, ADroppedUserLeavesNoRowInTheObjectCatalog)
{
    const auto outcome = call(QStringLiteral("ZX_ADMIN"), QStringLiteral("P_ACM_USER_DROP('HR', 0);"));
    EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    EXPECT_EQ(rows(QStringLiteral("ZANTORIX"), QStringLiteral("select count(*) from v_sys_objects where owner = 'HR'")),
        QStringLiteral("0"));
}

} // namespace
