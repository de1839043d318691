#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

struct StatementCase
{
    const char* user;
    const char* statement;
    int errorCode; ///< 0 for success
    const char* check = nullptr; ///< a count ZANTORIX reads afterwards
    int count = 0;
};

/// One database, statements run in order as the test accounts: each gives Oracle's outcome and
/// changes the privilege tables the administration windows read.
TEST(DictionaryStatementsTest, StatementsGiveOraclesOutcome)
{
    zx::test::EmbeddedDatabase::registerDriver();
    zx::test::EmbeddedDatabase database;
    std::map<QString, std::unique_ptr<zx::db::Session>> sessions;
    auto session = [&](const QString& user, const QString& password) -> zx::db::Session& {
        auto& slot = sessions[user];
        if (!slot) {
            slot = std::make_unique<zx::db::Session>();
            slot->setLogonDatabase(database.descriptor());
            slot->setLogonUsername(user);
            slot->setLogonPassword(password);
            slot->logOn();
        }
        return *slot;
    };
    const char* const ddl1 = "create or replace procedure ZANTORIXTESTAPP01.P_PROC_01 is\n"
                             "begin\n"
                             "  if 1 = 2 then\n"
                             "    raise_application_error(-20010, 'Never raised');\n"
                             "  end if;\n"
                             "end;";
    const char* const ddl3 = "create or replace view ZANTORIXTESTAPP01.v_emp as\n"
                             "select e.emp_id, e.first_name, e.last_name, d.dept_name, e.salary\n"
                             "from ZANTORIXTESTAPP01.emp e join ZANTORIXTESTAPP01.dept d on d.dept_id = e.dept_id";
    const StatementCase cases[] = {
        {"ZANTORIXTESTDBA01", "grant drop any table to ZANTORIXTESTDEV01 with admin option;", 0,
            "sys_sys_priv where grantee = 'ZANTORIXTESTDEV01' and privilege = 'DROP ANY TABLE' and admin_option = "
            "'YES'",
            1},
        {"ZANTORIXTESTDEV02", "grant drop any table to ZANTORIXTESTDEV01", 1031},
        {"ZANTORIXTESTDBA01", "revoke drop any table from ZANTORIXTESTDEV01;", 0,
            "sys_sys_priv where grantee = 'ZANTORIXTESTDEV01' and privilege = 'DROP ANY TABLE'", 0},
        {"ZANTORIXTESTDBA01", "revoke drop any table from ZANTORIXTESTDEV01;", 1952},
        {"ZANTORIXTESTDBA01", "grant alter on ZANTORIXTESTAPP01.EMP to ZANTORIXTESTDEV01 with grant option;", 0,
            "sys_tab_priv where grantee = 'ZANTORIXTESTDEV01' and owner = 'ZANTORIXTESTAPP01' and table_name = 'EMP' "
            "and privilege = 'ALTER' and grantable = 'YES'",
            1},
        {"ZANTORIXTESTDBA01", "revoke alter on ZANTORIXTESTAPP01.EMP from ZANTORIXTESTDEV01;", 0,
            "sys_tab_priv where grantee = 'ZANTORIXTESTDEV01' and privilege = 'ALTER'", 0},
        {"ZANTORIXTESTDBA01", "revoke alter on ZANTORIXTESTAPP01.EMP from ZANTORIXTESTDEV01;", 1927},
        {"ZANTORIXTESTDEV02", "grant select on ZANTORIXTESTAPP01.EMP to ZANTORIXTESTDEV01", 1031},
        {"ZANTORIXTESTDEV02", "grant select on ZANTORIXTESTAPP01.NOTHING to ZANTORIXTESTDEV01", 942},
        {"ZANTORIXTESTAPP01", "grant select on dept to zantorixtestdev01 with grant option", 0,
            "sys_tab_priv where grantee = 'ZANTORIXTESTDEV01' and table_name = 'DEPT' and privilege = 'SELECT' "
            "and grantable = 'YES'",
            1},
        {"ZANTORIXTESTDBA01", "grant CONNECT to ZANTORIXTESTDEV01 with admin option;", 0,
            "sys_role_grant where grantee = 'ZANTORIXTESTDEV01' and granted_role = 'CONNECT' and admin_option = 'YES'",
            1},
        {"ZANTORIXTESTDBA01", "revoke CONNECT from ZANTORIXTESTDEV01;", 0,
            "sys_role_grant where grantee = 'ZANTORIXTESTDEV01' and granted_role = 'CONNECT'", 0},
        {"ZANTORIXTESTDBA01", "revoke CONNECT from ZANTORIXTESTDEV01;", 1951},
        {"ZANTORIXTESTDEV02", "grant CONNECT to ZANTORIXTESTDEV01", 1031},
        {"ZANTORIXTESTDBA01", "grant NO_SUCH_ROLE to ZANTORIXTESTDEV01", 1919},
        {"ZANTORIXTESTDBA01", "grant drop any thing to ZANTORIXTESTDEV01", 990},
        {"ZANTORIXTESTDBA01", "grant CONNECT to NOBODY", 1917},
        {"ZANTORIXTESTAPP01", "alter procedure ZANTORIXTESTAPP01.P_PROC_09 compile;", 4043},
        {"ZANTORIXTESTAPP01", "alter procedure ZANTORIXTESTAPP01.P_PROC_02 compile;", 0},
        {"ZANTORIXTESTDBA01", "alter view ZANTORIXTESTAPP01.v_emp compile;", 4043},
        {"ZANTORIXTESTAPP01", "create view v_emp as select * from emp", 1031},
        {"ZANTORIXTESTDEV01", "create view ZANTORIXTESTAPP01.v_emp as select * from ZANTORIXTESTAPP01.emp", 1031},
        {"ZANTORIXTESTDBA01", ddl3, 0,
            "sys_object where owner = 'ZANTORIXTESTAPP01' and object_name = 'V_EMP' and object_type = 'VIEW'", 1},
        {"ZANTORIXTESTDBA01", "create view ZANTORIXTESTAPP01.v_emp as select * from ZANTORIXTESTAPP01.dept", 955},
        {"ZANTORIXTESTDBA01", "create or replace view ZANTORIXTESTAPP01.emp as select * from ZANTORIXTESTAPP01.dept",
            955},
        {"ZANTORIXTESTDBA01", ddl3, 0, "\"ZANTORIXTESTAPP01.V_EMP\" where salary > 0", 5},
        {"ZANTORIXTESTDBA01", "alter view ZANTORIXTESTAPP01.v_emp compile;", 0},
        {"ZANTORIXTESTDBA01", "grant select on ZANTORIXTESTAPP01.V_EMP to ZANTORIXTESTDEV01", 0},
        {"ZANTORIXTESTDEV02", "create procedure ZANTORIXTESTDEV02.P_X is begin null; end;", 1031},
        {"ZANTORIXTESTAPP01", ddl1, 0,
            "sys_source where owner = 'ZANTORIXTESTAPP01' and name = 'P_PROC_01' and type = 'PROCEDURE' and "
            "(line = 1 and text = 'procedure ZANTORIXTESTAPP01.P_PROC_01 is' or line = 6 and text = 'end;')",
            2},
        {"ZANTORIXTESTAPP01", ddl1, 0,
            "sys_object where owner = 'ZANTORIXTESTAPP01' and object_name = 'P_PROC_01' and object_type = "
            "'PROCEDURE'",
            1},
        {"ZANTORIXTESTAPP01", "create procedure P_PROC_01 is begin null; end;", 955},
        {"ZANTORIXTESTAPP01", "create procedure emp is begin null; end;", 955},
        {"ZANTORIXTESTAPP01", "alter procedure ZANTORIXTESTAPP01.P_PROC_01 compile;", 0},
        {"ZANTORIXTESTDBA01", "flashback table ZANTORIXTESTAPP01.EMP to before drop", 900},
    };
    zx::db::Session& owner = session(QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    // Logged on before its CONNECT role is revoked (a logon needs CREATE SESSION; a session stays).
    session(QStringLiteral("ZANTORIXTESTDEV01"), QStringLiteral("Pelvida586"));
    for (const StatementCase& c : cases) {
        const QString statement = QString::fromLatin1(c.statement);
        zx::db::Script script(&session(QString::fromLatin1(c.user), QStringLiteral("Pelvida586")));
        script.setLines({QStringLiteral("EXEC SQL EXECUTE "), QStringLiteral("-- Name = RUN1"), statement});
        script.execute();
        const zx::db::ScriptCommand* run1 = script.command(QStringLiteral("RUN1"));
        ASSERT_NE(run1, nullptr) << c.statement;
        EXPECT_EQ(run1->errorCode, c.errorCode)
            << c.user << ": " << c.statement << " -> " << run1->errorMessage.toStdString();
        if (c.check != nullptr) {
            zx::db::DataSet count(&owner);
            count.setSqlText(QStringLiteral("select count(*) as n from ") + QString::fromLatin1(c.check));
            count.open();
            EXPECT_EQ(count.fieldValue(QStringLiteral("N")).toInt(), c.count) << c.statement;
        }
    }
    // The view answers its owner and a grantee; a user without a grant does not see it.
    const std::pair<const char*, bool> readers[]
        = {{"ZANTORIXTESTAPP01", true}, {"ZANTORIXTESTDEV01", true}, {"ZANTORIXTESTDEV02", false}};
    for (const auto& [user, allowed] : readers) {
        zx::db::DataSet view(&session(QString::fromLatin1(user), QStringLiteral("Pelvida586")));
        view.setSqlText(QStringLiteral("select dept_name from ZANTORIXTESTAPP01.v_emp where emp_id = 2"));
        if (!allowed) {
            EXPECT_THROW(view.open(), zx::db::ServerError) << user;
            continue;
        }
        view.open();
        EXPECT_EQ(view.fieldValue(QStringLiteral("DEPT_NAME")).toString(), QStringLiteral("Development")) << user;
    }
}

} // namespace
