#include "DictionaryProbe.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "server/dictionary/Accounts.h"
#include "server/dictionary/PasswordVerifier.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <vector>

using zx::db::ServerError;
using zx::db::Session;
using zx::embedded::Clock;

namespace {

const QString secret = QStringLiteral("Secret1");

/// The outcome of one logon: 0 and the warning when accepted, else the error's code and text.
struct Outcome
{
    int code = 0;
    QString message;
};

Outcome logOn(const QString& descriptor, const QString& user, const QString& password)
{
    Session session;
    session.setLogonUsername(user);
    session.setLogonPassword(password);
    session.setLogonDatabase(descriptor);
    try {
        session.logOn();
    } catch (const ServerError& error) {
        return {error.code(), error.message()};
    }
    return {0, session.logonWarning()};
}

struct Attempt
{
    const char* user;
    const char* password;
    double day; ///< days after the accounts were made
};

struct LogonCase
{
    const char* title;
    std::vector<Attempt> before; ///< earlier logons, whatever their outcome
    Attempt attempt;
    int code;
    const char* message;
    const char* account; ///< whose state is checked afterwards
    const char* status;
    int failedLogins;
};

constexpr double lifeTime = 30;
const char* const wrong = "wrong";
const char* const right = "Secret1";
const char* const denied = "ORA-01017: invalid username/password; logon denied";
const char* const locked = "ORA-28000: the account is locked";
const char* const expired = "ORA-28001: the password has expired";

void PrintTo(const LogonCase& c, std::ostream* out)
{
    *out << c.title;
}

// TESTER has a profile of 3 failed logons, a life time of 30 days, 5 days of grace and a lock time
// of 1 day; LOCKED_ONE and EXPIRED_ONE are created locked and expired; NOTICE's grace is unlimited.
const LogonCase cases[] = {
    {"accepted", {}, {"TESTER", right, 0}, 0, "", "TESTER", "OPEN", 0},
    {"lower-case name", {}, {"tester", right, 0}, 0, "", "TESTER", "OPEN", 0},
    {"quoted name keeps its case", {}, {"\"Mixed\"", right, 0}, 0, "", "Mixed", "OPEN", 0},
    {"unquoted name is upper-cased", {}, {"Mixed", right, 0}, 1017, denied, "Mixed", "OPEN", 0},
    {"wrong password", {}, {"TESTER", wrong, 0}, 1017, denied, "TESTER", "OPEN", 1},
    {"password is case-sensitive", {}, {"TESTER", "SECRET1", 0}, 1017, denied, "TESTER", "OPEN", 1},
    {"unknown user", {}, {"NOBODY", right, 0}, 1017, denied, "TESTER", "OPEN", 0},
    {"locked account", {}, {"LOCKED_ONE", right, 0}, 28000, locked, "LOCKED_ONE", "LOCKED", 0},
    {"locked account, wrong password: the same answer", {}, {"LOCKED_ONE", wrong, 0}, 28000, locked, "LOCKED_ONE",
        "LOCKED", 0},
    {"timed lock, wrong password: the same answer", {{"TESTER", wrong, 0}, {"TESTER", wrong, 0}, {"TESTER", wrong, 0}},
        {"TESTER", wrong, 0.5}, 28000, locked, "TESTER", "LOCKED(TIMED)", 3},
    {"expired password", {}, {"EXPIRED_ONE", right, 0}, 28001, expired, "EXPIRED_ONE", "EXPIRED", 0},
    {"life time over: grace begins", {}, {"TESTER", right, lifeTime + 1}, 0,
        "ORA-28002: the password will expire within 5 days", "TESTER", "EXPIRED(GRACE)", 0},
    {"grace days count down, rounded up", {{"TESTER", right, lifeTime + 1}}, {"TESTER", right, lifeTime + 3.5}, 0,
        "ORA-28002: the password will expire within 3 days", "TESTER", "EXPIRED(GRACE)", 0},
    {"grace over", {{"TESTER", right, lifeTime + 1}}, {"TESTER", right, lifeTime + 6.5}, 28001, expired, "TESTER",
        "EXPIRED", 0},
    {"no grace left to count", {}, {"NOTICE", right, 91}, 0,
        "ORA-28011: the account will expire soon; change your password now", "NOTICE", "EXPIRED(GRACE)", 0},
    {"lock after the profile's failed logons", {{"TESTER", wrong, 0}, {"TESTER", wrong, 0}, {"TESTER", wrong, 0}},
        {"TESTER", right, 0.5}, 28000, locked, "TESTER", "LOCKED(TIMED)", 3},
    {"timed lock opens after the lock time", {{"TESTER", wrong, 0}, {"TESTER", wrong, 0}, {"TESTER", wrong, 0}},
        {"TESTER", right, 1.01}, 0, "", "TESTER", "OPEN", 0},
    {"accepted logon resets the count", {{"TESTER", wrong, 0}, {"TESTER", wrong, 0}}, {"TESTER", right, 0}, 0, "",
        "TESTER", "OPEN", 0},
    {"counting starts again after a reset",
        {{"TESTER", wrong, 0}, {"TESTER", wrong, 0}, {"TESTER", right, 0}, {"TESTER", wrong, 0}}, {"TESTER", wrong, 0},
        1017, denied, "TESTER", "OPEN", 2},
};

class Logon : public ::testing::TestWithParam<LogonCase>
{
protected:
    void SetUp() override
    {
        Clock::setFixed(m_start);
        zx::embedded::SqliteDatabase db(m_database.filePath());
        db.exec(QStringLiteral("INSERT INTO sys_profile(profile_id, name) VALUES (100, 'TESTPROF');"
                               "INSERT INTO sys_profile_limit(profile_id, resource_name, limit_value)"
                               " SELECT 100, resource_name, CASE resource_name WHEN 'FAILED_LOGIN_ATTEMPTS' THEN '3'"
                               " WHEN 'PASSWORD_LIFE_TIME' THEN '30' WHEN 'PASSWORD_GRACE_TIME' THEN '5'"
                               " WHEN 'PASSWORD_LOCK_TIME' THEN '1' ELSE 'DEFAULT' END FROM sys_resource;"));
        zx::server::Accounts accounts(db);
        auto make = [&](const char* name, const char* profile, bool locked = false, bool expired = false) {
            zx::server::NewAccount account;
            account.name = QString::fromUtf8(name);
            account.password = secret;
            account.profile = QString::fromUtf8(profile);
            account.locked = locked;
            account.expired = expired;
            accounts.create(account);
            // A logon needs CREATE SESSION.
            db.execute(QStringLiteral("INSERT INTO sys_role_grant(grantee, granted_role) VALUES (?, 'CONNECT')"),
                QVariantList {zx::server::Accounts::canonicalName(account.name)});
        };
        make("TESTER", "TESTPROF");
        make("\"Mixed\"", "TESTPROF");
        make("LOCKED_ONE", "TESTPROF", true);
        make("EXPIRED_ONE", "TESTPROF", false, true);
        make("NOTICE", "UNLIMITED_GRACE");
    }

    void TearDown() override { Clock::setFixed({}); }

    Outcome attempt(const Attempt& a)
    {
        Clock::setFixed(m_start.addMSecs(qint64(a.day * 86400000.0)));
        return logOn(m_database.descriptor(), QString::fromUtf8(a.user), QString::fromUtf8(a.password));
    }

    zx::test::EmbeddedDatabase m_database;
    const QDateTime m_start = QDateTime(QDate(2030, 3, 1), QTime(9, 0));
};

TEST_P(Logon, GivesOraclesOutcomeAndRecordsIt)
{
    const LogonCase& c = GetParam();
    for (const Attempt& earlier : c.before)
        attempt(earlier);
    const Outcome outcome = attempt(c.attempt);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
    const auto state = zx::test::accountState(m_database.filePath(), QString::fromUtf8(c.account));
    EXPECT_EQ(state.status, QString::fromUtf8(c.status));
    EXPECT_EQ(state.failedLogins, c.failedLogins);
}

INSTANTIATE_TEST_SUITE_P(Cases, Logon, ::testing::ValuesIn(cases));

using LogonWork = Logon;

TEST_F(LogonWork, EveryOutcomeCostsOneDerivation)
{
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        zx::server::NewAccount external;
        external.name = QStringLiteral("OUTSIDER");
        external.passMode = QStringLiteral("EXTERNALLY");
        external.externalName = QStringLiteral("CN=outsider");
        zx::server::Accounts(db).create(external);
    }
    // Whether the user exists, is locked, has a password at all or gave the right one: the same work.
    const Attempt attempts[] = {{"NOBODY", wrong, 0}, {"TESTER", wrong, 0}, {"TESTER", right, 0},
        {"LOCKED_ONE", right, 0}, {"LOCKED_ONE", wrong, 0}, {"EXPIRED_ONE", right, 0}, {"EXPIRED_ONE", wrong, 0},
        {"OUTSIDER", wrong, 0}, {"", wrong, 0}};
    for (const Attempt& a : attempts) {
        const quint64 before = zx::server::PasswordVerifier::derivations();
        attempt(a);
        EXPECT_EQ(zx::server::PasswordVerifier::derivations() - before, 1u) << a.user << "/" << a.password;
    }
}

TEST_F(LogonWork, FailedPasswordChangesCountAsFailedLogons)
{
    for (int i = 0; i < 3; ++i) {
        Session session;
        session.setLogonUsername(QStringLiteral("TESTER"));
        session.setLogonPassword(QString::fromUtf8(wrong));
        session.setLogonDatabase(m_database.descriptor());
        try {
            session.changePassword(QStringLiteral("Guess-1"));
            ADD_FAILURE() << "changed";
        } catch (const ServerError& error) {
            EXPECT_EQ(error.code(), 1017);
        }
    }
    const auto state = zx::test::accountState(m_database.filePath(), QStringLiteral("TESTER"));
    EXPECT_EQ(state.status, QStringLiteral("LOCKED(TIMED)"));
    EXPECT_EQ(state.failedLogins, 3);
    EXPECT_EQ(attempt({"TESTER", right, 0}).code, 28000);
}

TEST_F(LogonWork, AnotherSessionsWriteHoldsNoLogonBackAndEveryFailureCounts)
{
    // Another session holds the database's write lock throughout.
    zx::embedded::SqliteDatabase writer(m_database.filePath());
    writer.exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE sys_param SET param_value = param_value;"));
    const struct
    {
        Attempt attempt;
        int code;
    } logons[] = {
        {{"NOBODY", wrong, 0}, 1017},
        {{"TESTER", wrong, 0}, 1017},
        {{"TESTER", wrong, 0}, 1017},
        {{"TESTER", wrong, 0}, 1017}, // the profile's third failure locks the account
        {{"TESTER", right, 0}, 28000},
        {{"TESTER", wrong, 0}, 28000},
        {{"\"Mixed\"", wrong, 0}, 1017},
        {{"\"Mixed\"", right, 0}, 0}, // and its failed count starts again
        {{"NOTICE", right, 0}, 0},
    };
    for (const auto& logon : logons) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(attempt(logon.attempt).code, logon.code) << logon.attempt.user << "/" << logon.attempt.password;
        // Not a timing goal: waiting for the lock would take the busy timeout (10 s).
        EXPECT_LT(timer.elapsed(), 5000) << logon.attempt.user;
    }
    writer.exec(QStringLiteral("COMMIT"));
    // Once the database is free, the next logon writes what waited.
    EXPECT_EQ(attempt({"TESTER", right, 0.5}).code, 28000);
    auto state = zx::test::accountState(m_database.filePath(), QStringLiteral("TESTER"));
    EXPECT_EQ(state.status, QStringLiteral("LOCKED(TIMED)"));
    EXPECT_EQ(state.failedLogins, 3);
    attempt({"\"Mixed\"", wrong, 0});
    attempt({"\"Mixed\"", wrong, 0});
    state = zx::test::accountState(m_database.filePath(), QStringLiteral("Mixed"));
    EXPECT_EQ(state.status, QStringLiteral("OPEN"));
    EXPECT_EQ(state.failedLogins, 2);
    // An administrator's unlock takes what waited along.
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        zx::server::Accounts(db).unlock(QStringLiteral("TESTER"));
    }
    EXPECT_EQ(attempt({"TESTER", right, 0.5}).code, 0);
}

TEST(PasswordVerifiers, NewOnesCostTheirIterationsAndOldOnesStillVerify)
{
    const QString made = zx::server::PasswordVerifier::make(QStringLiteral("pw"));
    EXPECT_TRUE(made.startsWith(QStringLiteral("PBKDF2-SHA512$210000$"))) << made.toStdString();
    EXPECT_TRUE(zx::server::PasswordVerifier::matches(made, QStringLiteral("pw")));
    // Made with 20,000 iterations before the cost grew: "pw" with salt 00..0f.
    const QString older = QStringLiteral("PBKDF2-SHA512$20000$000102030405060708090a0b0c0d0e0f$"
                                         "a9b6070c29fde9eb70d8598fd72aab97a7252d01ad7bab5524d4d384a80aee14"
                                         "4300cb2594a7158a8b1e1d6aa77a6daf5e68ee8886359bf7f4e4439363fef143");
    EXPECT_TRUE(zx::server::PasswordVerifier::matches(older, QStringLiteral("pw")));
    EXPECT_FALSE(zx::server::PasswordVerifier::matches(older, QStringLiteral("PW")));
}

struct DemoCase
{
    const char* user;
    const char* password;
    int code;
    const char* message;
};

void PrintTo(const DemoCase& c, std::ostream* out)
{
    *out << c.user;
}

// Every demo account logs on with the password written in server/DEMO_ACCOUNTS.md.
const DemoCase demoCases[] = {
    {"ZANTORIX", "zantorix", 0, ""},
    {"ZX_ADMIN", "zx_admin", 0, ""},
    {"ZX_SECANALYST", "zx_secanalyst", 0, ""},
    {"ZX_ACCTMGR", "zx_acctmgr", 0, ""},
    {"ZX_AUDIT", "zx_audit", 0, ""},
    {"SCOTT", "tiger", 0, ""},
    {"HR", "hr", 0, ""},
    {"SYSTEM", "manager", 0, ""},
    {"SYS", "sys", 0, ""},
    {"ZX_EXPIRED", "zx_expired", 28001, expired},
    {"ZX_LOCKED", "zx_locked", 28000, locked},
    {"ZX_GRACE", "zx_grace", 0, "ORA-28002: the password will expire within 7 days"},
    {"ZX_NOTICE", "zx_notice", 0, "ORA-28011: the account will expire soon; change your password now"},
};

class DemoLogon : public ::testing::TestWithParam<DemoCase>
{
};

TEST_P(DemoLogon, ShowsItsLogonPath)
{
    const DemoCase& c = GetParam();
    zx::test::EmbeddedDatabase database;
    const Outcome outcome = logOn(database.descriptor(), QString::fromUtf8(c.user), QString::fromUtf8(c.password));
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Accounts, DemoLogon, ::testing::ValuesIn(demoCases));

TEST(LogonBesideOpenWork, TakesNoLockWhenItHasNothingToRecord)
{
    zx::test::EmbeddedDatabase database;
    // Another session's uncommitted change holds the file's write lock.
    zx::embedded::SqliteDatabase other(database.filePath());
    other.exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE sys_tablespace SET status = 'ONLINE';"));

    const struct
    {
        const char* user;
        const char* password;
        int code;
    } quiet[] = {{"ZX_AUDIT", "zx_audit", 0}, {"ZX_NOTICE", "zx_notice", 0}, {"NOBODY", "x", 1017},
        {"ZX_EXPIRED", "zx_expired", 28001}};
    for (const auto& c : quiet) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(logOn(database.descriptor(), QString::fromUtf8(c.user), QString::fromUtf8(c.password)).code, c.code)
            << c.user;
        EXPECT_LT(timer.elapsed(), 5000) << c.user; // waiting for the lock would take the 10 s busy timeout
    }
    other.exec(QStringLiteral("COMMIT"));
}

} // namespace
