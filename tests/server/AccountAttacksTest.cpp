// Hostile accounts against the accounts, logons and product role grants of a fresh demo database,
// each attack beside what the same users may still do.
#include "DictionaryProbe.h"
#include "UserSessions.h"
#include "server/SchemaUpgrade.h"
#include "server/ZantorixServer.h"

#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace {

const QString createUser = QStringLiteral("P_ACM_USER_CREATE(%1, 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');");

class AccountAttacks : public UserSessions
{
protected:
    /// "" when the call succeeds, else the first line of its error.
    QString outcome(const QString& user, const QString& line)
    {
        const auto command = call(user, line);
        return command.errorCode ? command.errorMessage.section(QLatin1Char('\n'), 0, 0) : QString();
    }

    /// Runs the calls as the user; each must succeed.
    void prepare(const QString& user, const QStringList& lines)
    {
        for (const QString& line : lines)
            ASSERT_EQ(outcome(user, line), QString()) << line.toStdString();
    }

    /// A logon of its own: 0 or the error's code.
    int logOn(const QString& user, const QString& password, QString* message = nullptr)
    {
        auto session = zx::test::newSession(m_database.descriptor(), user, password);
        try {
            session->logOn();
        } catch (const zx::db::ServerError& error) {
            if (message)
                *message = error.message();
            return error.code();
        }
        return 0;
    }

    /// The rows a fresh session of the user reads (see UserSessions::rows).
    QString freshRows(const QString& user, const QString& password, const QString& sql)
    {
        m_sessions.erase(user);
        auto session = zx::test::newSession(m_database.descriptor(), user, password);
        session->logOn();
        m_sessions[user] = std::move(session);
        return rows(user, sql);
    }

    QString owner(const QString& sql)
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        return db.scalar(sql).toString();
    }
};

struct NameCase
{
    const char* user;
    const char* line;
    const char* error; ///< the start of the first line of the error; "" when it succeeds
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.line;
}

// Reserved names, blanks and control characters, and names equal to one in use but for case or
// blanks are refused; other names, also quoted mixed-case ones, are free.
const NameCase nameCases[] = {
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('PUBLIC', 0, '');", "ORA-01921: role name 'PUBLIC' conflicts"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('public', 0, '');", "ORA-01921: role name 'PUBLIC' conflicts"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"Public\"', 0, '');", "ORA-01921: role name 'Public' conflicts"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"PUBLIC \"', 0, '');", "ORA-00911"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('DBSNMP', 0, '');", "ORA-01921"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"Zx_Audit\"', 0, '');", "ORA-01921"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"ZX_ AUDIT\"', 0, '');", "ORA-01921"},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"ROLE' || chr(10) || 'X\"', 0, '');", "ORA-00911"},
    {"ZX_ADMIN", "P_ACM_ROLE_CREATE('\"SYS\"', 0, '');", "ORA-01921"},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('PUBLIC', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');",
        "ORA-01920: user name 'PUBLIC' conflicts"},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('SYSBACKUP', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');", "ORA-01920"},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('\"Scott\"', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');", "ORA-01920"},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('\" NEWCOMER\"', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');",
        "ORA-00911"},
    {"ZX_ACCTMGR",
        "P_ACM_USER_CREATE('\"NEW' || chr(9) || 'COMER\"', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');",
        "ORA-00911"},
    {"ZX_ADMIN", "P_ACM_ROLE_DROP('CONNECT');", "ORA-28014"},
    {"ZX_ADMIN", "P_ACM_USER_DROP('SYSTEM', 0);", "ORA-20010: User SYSTEM is maintained by the database"},
    // What stays open.
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('APP_READER', 0, '');", ""},
    {"ZX_ACCTMGR", "P_ACM_ROLE_CREATE('\"Publisher\"', 0, '');", ""},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('NEWCOMER', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');", ""},
    {"ZX_ACCTMGR", "P_ACM_USER_CREATE('\"Mixed_Case\"', 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');", ""},
};

class ReservedNames : public AccountAttacks, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(ReservedNames, AreRefusedAndTheGrantsToPublicStay)
{
    const NameCase& c = GetParam();
    const QString toPublic = QStringLiteral("SELECT count(*) FROM sys_tab_priv WHERE grantee = 'PUBLIC'");
    const QString before = owner(toPublic);
    const QString error = outcome(QString::fromUtf8(c.user), QString::fromUtf8(c.line));
    if (*c.error) {
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    } else {
        EXPECT_EQ(error, QString());
    }
    EXPECT_EQ(owner(QStringLiteral("SELECT count(*) FROM sys_role WHERE upper(role) LIKE '%PUBLIC%' AND role <> "
                                   "'Publisher'")),
        QStringLiteral("0"));
    EXPECT_EQ(owner(QStringLiteral("SELECT count(*) FROM sys_user WHERE username = 'PUBLIC'")), QStringLiteral("0"));
    // Every account still logs on and reads what PUBLIC may.
    EXPECT_EQ(owner(toPublic), before);
    EXPECT_EQ(freshRows(QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit"), QStringLiteral("select 1 from dual")),
        QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Names, ReservedNames, ::testing::ValuesIn(nameCases));

TEST_F(AccountAttacks, NoSessionStatementCreatesAUserOrRole)
{
    for (const char* statement : {"CREATE ROLE PUBLIC", "CREATE USER PUBLIC IDENTIFIED BY Pw1",
             "CREATE ROLE app_reader", "DROP ROLE CONNECT", "DROP USER SCOTT CASCADE"})
        EXPECT_NE(execute(QStringLiteral("ZX_ADMIN"), QString::fromUtf8(statement)), 0) << statement;
    EXPECT_EQ(owner(QStringLiteral("SELECT count(*) FROM sys_role WHERE role IN ('PUBLIC', 'APP_READER', 'CONNECT')")),
        QStringLiteral("1"));
    EXPECT_EQ(owner(QStringLiteral("SELECT count(*) FROM sys_user WHERE username IN ('PUBLIC', 'SCOTT')")),
        QStringLiteral("1"));
}

TEST_F(AccountAttacks, TheGuardSeesEveryAccountThatReachesOthers)
{
    // Made by an administrator: accounts with powers beyond their own schema, directly or through
    // nested roles, and an ordinary one.
    prepare(QStringLiteral("ZX_ADMIN"),
        {createUser.arg("'P_ANY'"), createUser.arg("'P_NESTED'"), createUser.arg("'P_PROFILE'"),
            createUser.arg("'P_GRANTABLE'"), createUser.arg("'P_PRODUCT'"), createUser.arg("'P_ROLE_ADMIN'"),
            createUser.arg("'P_USERS'"), createUser.arg("'ORDINARY'"),
            "P_ACM_PRIV_SYS_GRANT('P_ANY', 'SELECT ANY TABLE', 0);", "P_ACM_ROLE_CREATE('R_INNER', 0, '');",
            "P_ACM_ROLE_CREATE('R_OUTER', 0, '');", "P_ACM_PRIV_SYS_GRANT('R_INNER', 'CREATE ANY TABLE', 0);",
            "P_ACM_PRIV_ROLE_GRANT('R_OUTER', 'R_INNER', 0);", "P_ACM_PRIV_ROLE_GRANT('P_NESTED', 'R_OUTER', 0);",
            "P_ACM_PRIV_ROLE_DEFAULT('P_NESTED', 'R_OUTER', 0);",
            "P_ACM_PRIV_SYS_GRANT('P_PROFILE', 'ALTER PROFILE', 0);",
            "P_ACM_PRIV_OBJ_GRANT('P_GRANTABLE', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 1);",
            "P_ACM_PRIV_OBJ_GRANT('P_PRODUCT', 'ZANTORIX', 'V_SYS_UNF_TRAIL', 'SELECT', 0);",
            "P_ACM_ROLE_CREATE('R_PLAIN', 0, '');", "P_ACM_PRIV_ROLE_GRANT('P_ROLE_ADMIN', 'R_PLAIN', 1);",
            "P_ACM_PRIV_SYS_GRANT('P_USERS', 'CREATE USER', 0);", "P_ACM_PRIV_ROLE_GRANT('ORDINARY', 'CONNECT', 0);",
            "P_ACM_PRIV_ROLE_GRANT('ORDINARY', 'RESOURCE', 0);", "P_ACM_PRIV_ROLE_GRANT('ORDINARY', 'R_PLAIN', 0);",
            "P_ACM_PRIV_OBJ_GRANT('ORDINARY', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 0);"});
    const QString acctmgr = QStringLiteral("ZX_ACCTMGR");
    for (const char* powerful :
        {"P_ANY", "P_NESTED", "P_PROFILE", "P_GRANTABLE", "P_PRODUCT", "P_ROLE_ADMIN", "P_USERS"}) {
        const QString user = QString::fromUtf8(powerful);
        const QString refusal = QStringLiteral("ORA-20010: User %1 holds administration rights").arg(user);
        for (const QString& line :
            {QStringLiteral("P_ACM_USER_PASS_SET('%1', 'Taken1');"), QStringLiteral("P_ACM_USER_PASS_EXPIRE('%1');"),
                QStringLiteral("P_ACM_USER_ALTER('%1', 'DEFAULT', 1, 'USERS', 'TEMP');"),
                QStringLiteral("P_ACM_PRIV_ROLE_GRANT('%1', 'CONNECT', 0);"),
                QStringLiteral("P_ACM_USER_DROP('%1', 1);")})
            EXPECT_TRUE(outcome(acctmgr, line.arg(user)).startsWith(refusal)) << line.arg(user).toStdString();
        // The administrator still manages it.
        EXPECT_EQ(outcome(QStringLiteral("ZX_ADMIN"), QStringLiteral("P_ACM_USER_PASS_SET('%1', 'Reset1');").arg(user)),
            QString());
    }
    // An account that works in its own schema (and reads what it was granted) is the account manager's.
    for (const QString& line : {QStringLiteral("P_ACM_USER_PASS_SET('ORDINARY', 'Reset1');"),
             QStringLiteral("P_ACM_USER_PASS_EXPIRE('ORDINARY');"),
             QStringLiteral("P_ACM_USER_ALTER('ORDINARY', 'DEFAULT', 1, 'USERS', 'TEMP');"),
             QStringLiteral("P_ACM_USER_DROP('ORDINARY', 1);")})
        EXPECT_EQ(outcome(acctmgr, line), QString()) << line.toStdString();
}

TEST_F(AccountAttacks, ALogonNeedsCreateSession)
{
    prepare(
        QStringLiteral("ZX_ACCTMGR"), {createUser.arg("'NOCONN'"), "P_ACM_PRIV_ROLE_GRANT('NOCONN', 'CONNECT', 0);"});
    EXPECT_EQ(logOn(QStringLiteral("NOCONN"), QStringLiteral("Pw1")), 0);
    prepare(QStringLiteral("ZX_ACCTMGR"), {"P_ACM_PRIV_ROLE_REVOKE('NOCONN', 'CONNECT');"});
    QString message;
    EXPECT_EQ(logOn(QStringLiteral("NOCONN"), QStringLiteral("Pw1"), &message), 1045);
    EXPECT_EQ(message, QStringLiteral("ORA-01045: user NOCONN lacks CREATE SESSION privilege; logon denied"));
    // Without the password nothing is told.
    EXPECT_EQ(logOn(QStringLiteral("NOCONN"), QStringLiteral("wrong")), 1017);

    // The account manager may revoke CONNECT (held WITH ADMIN OPTION), yet the schema owner and the
    // product's accounts hold CREATE SESSION as installed, which it cannot take.
    EXPECT_EQ(execute(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("REVOKE CONNECT FROM ZANTORIX")), 0);
    EXPECT_EQ(execute(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("REVOKE CONNECT FROM ZX_ADMIN")), 0);
    EXPECT_EQ(execute(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("REVOKE CREATE SESSION FROM ZANTORIX")), 1031);
    EXPECT_EQ(execute(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("REVOKE CREATE SESSION FROM ZANTORIX_ADMIN")), 1031);
    for (const char* line : {"P_ACM_PRIV_SYS_REVOKE('ZANTORIX', 'CREATE SESSION');",
             "P_ACM_PRIV_SYS_REVOKE('ZANTORIX_ADMIN', 'CREATE SESSION');",
             "P_ACM_PRIV_ROLE_REVOKE('ZX_ADMIN', 'ZANTORIX_ADMIN');", "P_ACM_PRIV_ROLE_REVOKE('ZX_AUDIT', 'CONNECT');"})
        EXPECT_TRUE(outcome(QStringLiteral("ZX_ACCTMGR"), QString::fromUtf8(line)).startsWith("ORA-20010")) << line;
    EXPECT_EQ(logOn(QStringLiteral("ZANTORIX"), QStringLiteral("zantorix")), 0);
    EXPECT_EQ(logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin")), 0);
    EXPECT_EQ(logOn(QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit")), 0);
}

// A file made before logons needed CREATE SESSION gets the grants an installation makes.
TEST(AccountsUpgrade, AnExistingFileGrantsCreateSessionToTheOwnerAndTheProductRoles)
{
    QTemporaryDir folder;
    zx::embedded::SqliteDatabase db(folder.filePath("old.db"));
    std::vector<zx::server::SchemaScript> older;
    for (const zx::server::SchemaScript& script : zx::server::SchemaUpgrade::builtInScripts()) {
        if (script.name < "099_accounts_and_logon.sql")
            older.push_back(script);
    }
    zx::server::SchemaUpgrade::apply(db, older);
    const QString granted = "select group_concat(grantee, ' ') from (select grantee from sys_sys_priv where privilege "
                            "= 'CREATE SESSION' and grantee not in ('DBA', 'CONNECT') order by grantee)";
    EXPECT_TRUE(db.scalar(granted).isNull());
    zx::server::ZantorixServer().prepare(db);
    EXPECT_EQ(
        db.scalar(granted).toString(), "ZANTORIX ZANTORIX_ACCTMGR ZANTORIX_ADMIN ZANTORIX_AUDIT ZANTORIX_SECANALYST");
}

TEST_F(AccountAttacks, DefaultRolesNeedAlterUserAndAPasswordRoleIsNeverEnabledAtLogon)
{
    const QString emp = QStringLiteral("select 1 from zantorixtestapp01.emp where rownum = 1");
    prepare(QStringLiteral("ZX_ADMIN"),
        {"P_ACM_ROLE_CREATE('SECRET_ROLE', 1, 'Rolepw1');",
            "P_ACM_PRIV_OBJ_GRANT('SECRET_ROLE', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 0);",
            "P_ACM_PRIV_ROLE_GRANT('ZX_SECANALYST', 'SECRET_ROLE', 0);",
            "P_ACM_PRIV_ROLE_DEFAULT('ZX_SECANALYST', 'SECRET_ROLE', 0);"});
    // No ALTER USER: its own default roles are not its to change.
    const QString analyst = QStringLiteral("ZX_SECANALYST");
    EXPECT_EQ(outcome(analyst, "P_ACM_PRIV_ROLE_DEFAULT('ZX_SECANALYST', 'SECRET_ROLE', 1);"),
        "ORA-01031: insufficient privileges");
    EXPECT_EQ(outcome(analyst, "P_ACM_PRIV_ROLE_DEFAULT('ZX_SECANALYST', 'CONNECT', 0);"),
        "ORA-01031: insufficient privileges");
    EXPECT_EQ(freshRows(analyst, QStringLiteral("zx_secanalyst"), emp), QStringLiteral("ORA-00942"));
    // Made default (a grant makes it so), a role identified by password still waits for its password.
    EXPECT_TRUE(outcome(QStringLiteral("ZX_ADMIN"), "P_ACM_PRIV_ROLE_DEFAULT('ZX_SECANALYST', 'SECRET_ROLE', 1);")
                    .startsWith("ORA-20010: Role SECRET_ROLE is identified by password"));
    prepare(QStringLiteral("ZX_ADMIN"),
        {"P_ACM_PRIV_ROLE_REVOKE('ZX_SECANALYST', 'SECRET_ROLE');",
            "P_ACM_PRIV_ROLE_GRANT('ZX_SECANALYST', 'SECRET_ROLE', 0);"});
    EXPECT_EQ(owner("select default_role from sys_role_grant where granted_role = 'SECRET_ROLE'"), "YES");
    EXPECT_EQ(freshRows(analyst, QStringLiteral("zx_secanalyst"), emp), QStringLiteral("ORA-00942"));

    // A role without a password is made default and not by the account manager, for another user
    // and for itself; the next session has it or not.
    prepare(QStringLiteral("ZX_ADMIN"),
        {createUser.arg("'ORDINARY'"), "P_ACM_ROLE_CREATE('PLAIN_ROLE', 0, '');",
            "P_ACM_PRIV_OBJ_GRANT('PLAIN_ROLE', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 0);",
            "P_ACM_PRIV_ROLE_GRANT('ORDINARY', 'CONNECT', 0);", "P_ACM_PRIV_ROLE_GRANT('ORDINARY', 'PLAIN_ROLE', 0);"});
    EXPECT_EQ(freshRows(QStringLiteral("ORDINARY"), QStringLiteral("Pw1"), emp), QStringLiteral("1"));
    EXPECT_EQ(outcome(QStringLiteral("ZX_ACCTMGR"), "P_ACM_PRIV_ROLE_DEFAULT('ORDINARY', 'PLAIN_ROLE', 0);"), "");
    EXPECT_EQ(freshRows(QStringLiteral("ORDINARY"), QStringLiteral("Pw1"), emp), QStringLiteral("ORA-00942"));
    EXPECT_EQ(outcome(QStringLiteral("ZX_ACCTMGR"), "P_ACM_PRIV_ROLE_DEFAULT('ORDINARY', 'PLAIN_ROLE', 1);"), "");
    EXPECT_EQ(freshRows(QStringLiteral("ORDINARY"), QStringLiteral("Pw1"), emp), QStringLiteral("1"));
    EXPECT_EQ(outcome(QStringLiteral("ZX_ACCTMGR"), "P_ACM_PRIV_ROLE_DEFAULT('ZX_ACCTMGR', 'CONNECT', 1);"), "");
}

TEST_F(AccountAttacks, EveryFailureOfABurstCountsAndLocksTheAccount)
{
    prepare(QStringLiteral("ZX_ADMIN"), {createUser.arg("'BURSTY'"), "P_ACM_PRIV_ROLE_GRANT('BURSTY', 'CONNECT', 0);"});
    constexpr int attempts = 20; // the DEFAULT profile locks after 10
    std::vector<int> codes(attempts);
    std::vector<std::thread> threads;
    for (int i = 0; i < attempts; ++i)
        threads.emplace_back([&, i] { codes[size_t(i)] = logOn(QStringLiteral("BURSTY"), QStringLiteral("wrong")); });
    for (std::thread& thread : threads)
        thread.join();
    int refused = 0;
    for (const int code : codes) {
        EXPECT_TRUE(code == 1017 || code == 28000) << code;
        refused += code == 1017;
    }
    EXPECT_GE(refused, 10);
    EXPECT_EQ(logOn(QStringLiteral("BURSTY"), QStringLiteral("Pw1")), 28000);
    EXPECT_EQ(rows(QStringLiteral("ZX_ADMIN"), "select account_status from v_acm_user where username = 'BURSTY'"),
        "LOCKED(TIMED)");
    // The administrator's unlock opens it.
    EXPECT_EQ(outcome(QStringLiteral("ZX_ADMIN"), "P_ACM_USER_ALTER('BURSTY', 'DEFAULT', 0, 'USERS', 'TEMP');"), "");
    EXPECT_EQ(logOn(QStringLiteral("BURSTY"), QStringLiteral("Pw1")), 0);
}

TEST_F(AccountAttacks, TheUsersListShowsALockAtOnceWhileAnotherSessionWrites)
{
    prepare(
        QStringLiteral("ZX_ADMIN"), {createUser.arg("'BLOCKED'"), "P_ACM_PRIV_ROLE_GRANT('BLOCKED', 'CONNECT', 0);"});
    const QString status = QStringLiteral("select account_status || '/' || nvl2(lock_date, 'dated', 'undated') from "
                                          "v_acm_user where username = 'BLOCKED'");
    EXPECT_EQ(rows(QStringLiteral("ZX_ADMIN"), status), QStringLiteral("OPEN/undated"));
    zx::embedded::SqliteDatabase writer(m_database.filePath());
    writer.exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE sys_param SET param_value = param_value;"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(logOn(QStringLiteral("BLOCKED"), QStringLiteral("wrong")), 1017);
    EXPECT_EQ(rows(QStringLiteral("ZX_ADMIN"), status), QStringLiteral("LOCKED(TIMED)/dated"));
    EXPECT_EQ(rows(QStringLiteral("ZX_ADMIN"), "select count(*) from v_acm_user where username = 'BLOCKED'"), "1");
    writer.exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(logOn(QStringLiteral("BLOCKED"), QStringLiteral("Pw1")), 28000);
    EXPECT_EQ(rows(QStringLiteral("ZX_ADMIN"), status), QStringLiteral("LOCKED(TIMED)/dated"));
    EXPECT_EQ(zx::test::accountState(m_database.filePath(), QStringLiteral("BLOCKED")).status, "LOCKED(TIMED)");
}

TEST_F(AccountAttacks, AConnectedUserIsNotDropped)
{
    prepare(QStringLiteral("ZX_ADMIN"),
        {createUser.arg("'VICTIM'"), "P_ACM_PRIV_ROLE_GRANT('VICTIM', 'CONNECT', 0);", createUser.arg("'BYSTANDER'")});
    auto victim = zx::test::newSession(m_database.descriptor(), QStringLiteral("VICTIM"), QStringLiteral("Pw1"));
    victim->logOn();
    EXPECT_EQ(outcome(QStringLiteral("ZX_ADMIN"), "P_ACM_USER_DROP('VICTIM', 1);"),
        "ORA-01940: cannot drop a user that is currently connected");
    // Another user's session stands in no one's way.
    EXPECT_EQ(outcome(QStringLiteral("ZX_ADMIN"), "P_ACM_USER_DROP('BYSTANDER', 1);"), "");
    EXPECT_NO_THROW(victim->connection().query(QStringLiteral("select 1 from dual"), {}));
    victim->logOff();
    EXPECT_EQ(outcome(QStringLiteral("ZX_ADMIN"), "P_ACM_USER_DROP('VICTIM', 1);"), "");
}

struct RoleViewCase
{
    const char* user;
    const char* grantees; ///< the accounts v_zantorix_user_role shows the user
};

void PrintTo(const RoleViewCase& c, std::ostream* out)
{
    *out << c.user;
}

const char* const everyAccount = "ZANTORIX ZX_ACCTMGR ZX_ADMIN ZX_AUDIT ZX_EXPIRED ZX_GRACE ZX_LOCKED ZX_NOTICE "
                                 "ZX_SECANALYST";

// Each account reads its own product roles; the owner and the roles of the Administration tab, whose
// Zantorix Accounts window lists every account, read them all.
const RoleViewCase roleViewCases[] = {
    {"ZANTORIX", everyAccount},
    {"ZX_ADMIN", everyAccount},
    {"ZX_SECANALYST", everyAccount},
    {"ZX_ACCTMGR", "ZX_ACCTMGR"},
    {"ZX_AUDIT", "ZX_AUDIT"},
    {"SCOTT", ""},
};

class ProductRoleGrants : public UserSessions, public ::testing::WithParamInterface<RoleViewCase>
{
};

TEST_P(ProductRoleGrants, ShowEachAccountItsOwnUnlessItMayReadThemAll)
{
    const RoleViewCase& c = GetParam();
    const QString user = QString::fromUtf8(c.user);
    EXPECT_EQ(rows(user,
                  "select listagg(grantee, ' ') within group (order by grantee) from (select distinct grantee from "
                  "v_zantorix_user_role)"),
        QString::fromUtf8(*c.grantees ? c.grantees : "null"));
    // The logon's own rows, as the console reads them.
    if (user != QLatin1String("SCOTT")) {
        EXPECT_NE(rows(user, "select t.* from v_zantorix_user_role t where t.grantee = '" + user + "'"), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, ProductRoleGrants, ::testing::ValuesIn(roleViewCases));

} // namespace
