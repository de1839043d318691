#include "UserField.h"
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/LogOnCode.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

using zx::db::Script;
using zx::db::ServerError;
using zx::db::Session;

namespace {

/// The user procedures called as the console calls them, on a private copy of the demo database.
class UserProcedures : public ::testing::Test
{
protected:
    std::unique_ptr<Session> logOn(const QString& user, const QString& password)
    {
        auto session = zx::test::newSession(m_database.descriptor(), user, password);
        session->logOn();
        return session;
    }

    int logOnCode(const QString& user, const QString& password) const
    {
        return zx::test::logOnCode(m_database.descriptor(), user, password);
    }

    /// Runs one call line as the block RUN1 on the admin session; the command's outcome.
    zx::db::ScriptCommand call(const QString& callLine, Session* on = nullptr)
    {
        return zx::test::runCall(on ? *on : *m_admin, callLine);
    }

    /// Runs the call and commits; fails the test when the call fails.
    void run(const QString& callLine)
    {
        const auto outcome = call(callLine);
        ASSERT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
        m_admin->commit();
    }

    QString column(const QString& user, const QString& field) const
    {
        return zx::test::userField(m_admin.get(), user, field);
    }

    /// Creates an object in the user's schema, as the user's own DDL would.
    void createTable(const QString& owner, const QString& table)
    {
        auto& connection = dynamic_cast<zx::embedded::EmbeddedConnection&>(m_admin->connection());
        connection.database().exec(QString("CREATE TABLE \"%1.%2\"(id INTEGER)").arg(owner, table));
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<Session> m_admin = logOn("ZANTORIX", "zantorix");
};

struct Refusal
{
    const char* title;
    const char* callLine;
    const char* message;
};

class UserProcedureRefusals : public UserProcedures, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(UserProcedureRefusals, RaiseTheApplicationErrorAndChangeNothing)
{
    const Refusal& c = GetParam();
    const auto outcome = call(QString::fromUtf8(c.callLine));
    const QString procedure = QString::fromUtf8(c.callLine).section('(', 0, 0);
    EXPECT_EQ(outcome.errorCode, 20010);
    EXPECT_EQ(outcome.errorMessage,
        QString("ORA-20010: %1\nORA-06512: at \"ZANTORIX.%2\", line 1").arg(QString::fromUtf8(c.message), procedure));
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(column("SCOTT", "PROFILE"), "DEFAULT");
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 0);
}

INSTANTIATE_TEST_SUITE_P(Users, UserProcedureRefusals,
    ::testing::Values(
        Refusal {"CreateEmptyName", "P_ACM_USER_CREATE('', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "User name is empty !"},
        Refusal {"CreateBadName", "P_ACM_USER_CREATE('1ABC', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "User name 1ABC is not valid !"},
        Refusal {"CreateTakenName", "P_ACM_USER_CREATE('scott', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "User SCOTT already exists !"},
        Refusal {"CreateRoleName", "P_ACM_USER_CREATE('DBA', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "DBA is the name of a role !"},
        Refusal {"CreateUnknownProfile", "P_ACM_USER_CREATE('NEWU', 'NOPE', 'BY', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "Profile NOPE does not exist !"},
        Refusal {"CreateUnknownMode",
            "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'SOMETIMES', 'PW', '', 0, 0, 'USERS', 'TEMP'); ",
            "Unknown password mode SOMETIMES !"},
        Refusal {"CreateEmptyPassword", "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'BY', '', '', 0, 0, 'USERS', 'TEMP'); ",
            "Password is empty !"},
        Refusal {"CreateUnknownTablespace",
            "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'NOPE', 'TEMP'); ",
            "Tablespace NOPE does not exist !"},
        Refusal {"CreateTemporaryAsDefault",
            "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'TEMP', 'TEMP'); ",
            "Tablespace TEMP is not a permanent tablespace !"},
        Refusal {"CreatePermanentAsTemporary",
            "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'BY', 'PW', '', 0, 0, 'USERS', 'USERS'); ",
            "Tablespace USERS is not a temporary tablespace !"},
        Refusal {"CreateBadFlag", "P_ACM_USER_CREATE('NEWU', 'DEFAULT', 'BY', 'PW', '', 2, 0, 'USERS', 'TEMP'); ",
            "Password expired must be 1 or 0 !"},
        Refusal {"AlterUnknownUser", "P_ACM_USER_ALTER('NOBODY', 'DEFAULT', 1, 'USERS', 'TEMP'); ",
            "User NOBODY does not exist !"},
        Refusal {"AlterUnknownProfile", "P_ACM_USER_ALTER('SCOTT', 'NOPE', 1, 'USERS', 'TEMP'); ",
            "Profile NOPE does not exist !"},
        Refusal {"AlterUnknownTablespace", "P_ACM_USER_ALTER('SCOTT', 'DEFAULT', 1, 'USERS', 'NOPE'); ",
            "Tablespace NOPE does not exist !"},
        Refusal {"ExpireUnknownUser", "P_ACM_USER_PASS_EXPIRE('NOBODY'); ", "User NOBODY does not exist !"},
        Refusal {"PasswordUnknownUser", "P_ACM_USER_PASS_SET('NOBODY', 'pw');", "User NOBODY does not exist !"},
        Refusal {"PasswordEmpty", "P_ACM_USER_PASS_SET('SCOTT', '');", "Password is empty !"},
        Refusal {"PasswordTooLong", "P_ACM_USER_PASS_SET('SCOTT', '1234567890123456789012345678901');",
            "Password longer than 30 characters !"},
        Refusal {"DropEmptyName", "P_ACM_USER_DROP('', 0); ", "User name is empty !"},
        Refusal {"DropUnknownUser", "P_ACM_USER_DROP('NOBODY', 1); ", "User NOBODY does not exist !"},
        Refusal {"DropBadCascade", "P_ACM_USER_DROP('SCOTT', 2); ", "Cascade must be 1 or 0 !"},
        Refusal {
            "DropSys", "P_ACM_USER_DROP('SYS', 1); ", "User SYS is maintained by the database and cannot be dropped !"},
        Refusal {"DropSchemaOwner", "P_ACM_USER_DROP('ZANTORIX', 1); ",
            "User ZANTORIX is maintained by the database and cannot be dropped !"}),
    [](const auto& info) { return std::string(info.param.title); });

struct Creation
{
    const char* title;
    const char* callLine;
    const char* user;
    const char* password;
    int logOnCode;
    const char* status;
    const char* passMode;
    const char* externalName;
};

class UserCreation : public UserProcedures, public ::testing::WithParamInterface<Creation>
{
};

TEST_P(UserCreation, CreatesTheUserWithItsStateAndLogon)
{
    const Creation& c = GetParam();
    run(QString::fromUtf8(c.callLine));
    EXPECT_EQ(column(c.user, "ACCOUNT_STATUS"), c.status);
    EXPECT_EQ(column(c.user, "PASS_MODE"), c.passMode);
    EXPECT_EQ(column(c.user, "EXTERNAL_NAME"), c.externalName);
    EXPECT_EQ(column(c.user, "DEFAULT_TABLESPACE"), "USERS");
    EXPECT_EQ(column(c.user, "TEMPORARY_TABLESPACE"), "TEMP");
    EXPECT_EQ(logOnCode(c.user, c.password), c.logOnCode);
}

INSTANTIATE_TEST_SUITE_P(Users, UserCreation,
    ::testing::Values(
        // A new user holds no CREATE SESSION until one is granted.
        Creation {"ByPassword", "P_ACM_USER_CREATE('ALICE', 'DEFAULT', 'BY', 'Wonder1', '', 0, 0, 'USERS', 'TEMP'); ",
            "ALICE", "Wonder1", 1045, "OPEN", "PASSWORD", ""},
        Creation {"Expired", "P_ACM_USER_CREATE('ALICE', 'DEFAULT', 'BY', 'Wonder1', '', 1, 0, 'USERS', 'TEMP'); ",
            "ALICE", "Wonder1", 28001, "EXPIRED", "PASSWORD", ""},
        Creation {"ExpiredAndLocked",
            "P_ACM_USER_CREATE('ALICE', 'DEFAULT', 'BY', 'Wonder1', '', 1, 1, 'USERS', 'TEMP'); ", "ALICE", "Wonder1",
            28000, "EXPIRED & LOCKED", "PASSWORD", ""},
        Creation {"Externally",
            "P_ACM_USER_CREATE('OPS$ALICE', 'DEFAULT', 'EXTERNALLY', 'ignored', 'CN=ALICE', 0, 0, 'USERS', 'TEMP'); ",
            "OPS$ALICE", "ignored", 1017, "OPEN", "EXTERNAL", "CN=ALICE"},
        Creation {"Globally",
            "P_ACM_USER_CREATE('GALICE', 'DEFAULT', 'GLOBALLY', '', 'CN=ALICE,O=ZX', 0, 0, 'USERS', 'TEMP'); ",
            "GALICE", "", 1017, "OPEN", "GLOBAL", "CN=ALICE,O=ZX"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(UserProcedures, AlterLocksUnlocksAndMovesTheUser)
{
    run("P_ACM_USER_ALTER('SCOTT', 'ZANTORIX_ACCOUNTS', 1, 'ZANTORIX_DATA', 'TEMP'); ");
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "LOCKED");
    EXPECT_FALSE(column("SCOTT", "LOCK_DATE").isEmpty());
    EXPECT_EQ(column("SCOTT", "PROFILE"), "ZANTORIX_ACCOUNTS");
    EXPECT_EQ(column("SCOTT", "DEFAULT_TABLESPACE"), "ZANTORIX_DATA");
    EXPECT_EQ(column("SCOTT", "EXPIRY_DATE"), "") << "the new profile's passwords do not age";
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 28000);

    run("P_ACM_USER_ALTER('SCOTT', 'DEFAULT', 0, 'USERS', 'TEMP'); ");
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(column("SCOTT", "LOCK_DATE"), "");
    EXPECT_FALSE(column("SCOTT", "EXPIRY_DATE").isEmpty());
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 0);
}

TEST_F(UserProcedures, ExpireAndSetPassword)
{
    run("P_ACM_USER_PASS_EXPIRE('SCOTT'); ");
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "EXPIRED");
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 28001);

    run("P_ACM_USER_PASS_SET('SCOTT', 'It''s Mine');");
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 1017);
    EXPECT_EQ(logOnCode("SCOTT", "It's Mine"), 0);
}

TEST_F(UserProcedures, DropWithoutCascadeRefusesAUserOwningObjects)
{
    createTable("SCOTT", "EMP");
    m_admin->commit();
    const auto outcome = call("P_ACM_USER_DROP('SCOTT', 0); ");
    EXPECT_EQ(outcome.errorCode, 1922);
    EXPECT_EQ(outcome.errorMessage, "ORA-01922: CASCADE must be specified to drop 'SCOTT'");
    m_admin->rollback();
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 0);

    run("P_ACM_USER_DROP('SCOTT', 1); ");
    EXPECT_EQ(column("SCOTT", "USERNAME"), "");
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 1017);
    auto& connection = dynamic_cast<zx::embedded::EmbeddedConnection&>(m_admin->connection());
    EXPECT_TRUE(connection.database().scalar("SELECT name FROM sqlite_master WHERE name = 'SCOTT.EMP'").isNull());
}

TEST_F(UserProcedures, DropTakesTheGrantsAlongAndKeepsOtherSchemas)
{
    createTable("HR", "EMPLOYEES");
    createTable("HRX", "KEEP");
    m_admin->commit();
    run("P_ACM_USER_DROP('HR', 1); ");
    auto& db = dynamic_cast<zx::embedded::EmbeddedConnection&>(m_admin->connection()).database();
    EXPECT_TRUE(db.scalar("SELECT 1 FROM sys_role_grant WHERE grantee = 'HR'").isNull());
    EXPECT_TRUE(db.scalar("SELECT name FROM sqlite_master WHERE name = 'HR.EMPLOYEES'").isNull());
    EXPECT_FALSE(db.scalar("SELECT name FROM sqlite_master WHERE name = 'HRX.KEEP'").isNull());
}

TEST_F(UserProcedures, DropOfTheConnectedUserIsRefused)
{
    auto self = logOn("ZX_ADMIN", "zx_admin");
    const auto outcome = call("P_ACM_USER_DROP('ZX_ADMIN', 1); ", self.get());
    EXPECT_EQ(outcome.errorCode, 1940);
    self->rollback();
}

} // namespace
