#include "server/dictionary/Accounts.h"

#include "DictionaryProbe.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/PasswordVerifier.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QFile>

#include <gtest/gtest.h>
#include <memory>

using zx::db::ServerError;
using zx::embedded::Clock;
using zx::embedded::SqliteDatabase;
using zx::server::Accounts;
using zx::server::NewAccount;
using zx::server::PasswordVerifier;

namespace {

class AccountsOnCopy : public ::testing::Test
{
protected:
    QString verifierOf(const QString& user)
    {
        return m_db
            ->scalar(QStringLiteral("SELECT password_verifier FROM sys_user WHERE username = ?"), QVariantList {user})
            .toString();
    }

    NewAccount account(const QString& name, const QString& password)
    {
        NewAccount a;
        a.name = name;
        a.password = password;
        return a;
    }

    /// The database file's bytes with its write-ahead log, after every connection is closed.
    QByteArray fileBytes()
    {
        m_db.reset();
        QByteArray bytes;
        for (const QString& path : {m_database.filePath(), m_database.filePath() + QStringLiteral("-wal")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<SqliteDatabase> m_db = std::make_unique<SqliteDatabase>(m_database.filePath());
};

TEST(PasswordVerifier, MatchesOnlyItsPassword)
{
    const QString verifier = PasswordVerifier::make(QStringLiteral("Open Sesame"));
    EXPECT_TRUE(PasswordVerifier::matches(verifier, QStringLiteral("Open Sesame")));
    EXPECT_FALSE(PasswordVerifier::matches(verifier, QStringLiteral("open sesame")));
    EXPECT_FALSE(PasswordVerifier::matches(verifier, QString()));
    EXPECT_FALSE(PasswordVerifier::matches(QString(), QString()));
    EXPECT_FALSE(PasswordVerifier::matches(QStringLiteral("PBKDF2-SHA512$1$00$00"), QStringLiteral("x")));
}

TEST_F(AccountsOnCopy, SamePasswordGivesDifferentVerifiers)
{
    Accounts accounts(*m_db);
    accounts.create(account(QStringLiteral("TWIN_A"), QStringLiteral("same-Password")));
    accounts.create(account(QStringLiteral("TWIN_B"), QStringLiteral("same-Password")));
    const QString a = verifierOf(QStringLiteral("TWIN_A"));
    const QString b = verifierOf(QStringLiteral("TWIN_B"));
    EXPECT_TRUE(a.startsWith(QLatin1String("PBKDF2-SHA512$")));
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordVerifier::matches(a, QStringLiteral("same-Password")));
    EXPECT_TRUE(PasswordVerifier::matches(b, QStringLiteral("same-Password")));
}

TEST_F(AccountsOnCopy, NoPasswordIsKeptInClear)
{
    Accounts accounts(*m_db);
    accounts.create(account(QStringLiteral("CLEAR_CHECK"), QStringLiteral("First-Clear-Text-81")));
    accounts.changePassword(
        QStringLiteral("CLEAR_CHECK"), QStringLiteral("First-Clear-Text-81"), QStringLiteral("Second-Clear-Text-82"));
    accounts.setPassword(QStringLiteral("CLEAR_CHECK"), QStringLiteral("Third-Clear-Text-83"));
    const QByteArray bytes = fileBytes();
    ASSERT_FALSE(bytes.isEmpty());
    for (const char* password : {"First-Clear-Text-81", "Second-Clear-Text-82", "Third-Clear-Text-83", "tiger",
             "zx_secanalyst", "zx_acctmgr", "manager"})
        EXPECT_FALSE(bytes.contains(password)) << password;
}

struct CreateCase
{
    const char* title;
    NewAccount account;
    int code;
    const char* message;
};

void PrintTo(const CreateCase& c, std::ostream* out)
{
    *out << c.title;
}

NewAccount with(std::function<void(NewAccount&)> change)
{
    NewAccount a;
    a.name = QStringLiteral("NEWBIE");
    a.password = QStringLiteral("pw");
    change(a);
    return a;
}

class CreateRefused : public AccountsOnCopy, public ::testing::WithParamInterface<CreateCase>
{
};

TEST_P(CreateRefused, WithOraclesError)
{
    const CreateCase& c = GetParam();
    try {
        Accounts(*m_db).create(c.account);
        FAIL() << "created";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(m_db->scalar(QStringLiteral("SELECT 1 FROM sys_user WHERE username = 'NEWBIE'")).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateRefused,
    ::testing::Values(CreateCase {"name of a user", with([](NewAccount& a) { a.name = QStringLiteral("scott"); }), 1920,
                          "ORA-01920: user name 'SCOTT' conflicts with another user or role name"},
        CreateCase {"name of a role", with([](NewAccount& a) { a.name = QStringLiteral("ZANTORIX_AUDIT"); }), 1920,
            "ORA-01920: user name 'ZANTORIX_AUDIT' conflicts with another user or role name"},
        CreateCase {"no name", with([](NewAccount& a) { a.name = QStringLiteral("  "); }), 1935,
            "ORA-01935: missing user or role name"},
        CreateCase {"unknown profile", with([](NewAccount& a) { a.profile = QStringLiteral("NOPE"); }), 2380,
            "ORA-02380: profile NOPE does not exist"},
        CreateCase {"unknown tablespace", with([](NewAccount& a) { a.defaultTablespace = QStringLiteral("NOPE"); }),
            959, "ORA-00959: tablespace 'NOPE' does not exist"},
        CreateCase {"temporary as default", with([](NewAccount& a) { a.defaultTablespace = QStringLiteral("TEMP"); }),
            12910, "ORA-12910: cannot specify temporary tablespace as default tablespace"},
        CreateCase {"permanent as temporary",
            with([](NewAccount& a) { a.temporaryTablespace = QStringLiteral("USERS"); }), 12911,
            "ORA-12911: permanent tablespace cannot be temporary tablespace"},
        CreateCase {"empty password", with([](NewAccount& a) { a.password.clear(); }), 988,
            "ORA-00988: missing or invalid password(s)"},
        CreateCase {"password too long", with([](NewAccount& a) { a.password = QString(31, QLatin1Char('x')); }), 988,
            "ORA-00988: missing or invalid password(s)"}));

TEST_F(AccountsOnCopy, ExternallyIdentifiedUserHasNoPasswordToLogOnWith)
{
    NewAccount external = account(QStringLiteral("OPS$JOE"), QString());
    external.passMode = QStringLiteral("EXTERNALLY");
    external.externalName = QStringLiteral("CN=joe");
    Accounts accounts(*m_db);
    accounts.create(external);
    EXPECT_TRUE(verifierOf(QStringLiteral("OPS$JOE")).isEmpty());
    try {
        accounts.logOn(QStringLiteral("ops$joe"), QString());
        FAIL() << "logged on";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 1017);
    }
}

struct StateCase
{
    const char* title;
    std::function<void(Accounts&)> change; ///< made on the day the account is created
    double logonDay; ///< when it logs on afterwards
    int code; ///< of that logon, 0 when accepted
    const char* status; ///< after that logon
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.title;
}

const QString user = QStringLiteral("STATEFUL");
const QString password = QStringLiteral("pw-1");

void failTenTimes(Accounts& accounts)
{
    for (int i = 0; i < 10; ++i) {
        try {
            accounts.logOn(user, QStringLiteral("wrong"));
        } catch (const ServerError&) { }
    }
}

class AccountState : public AccountsOnCopy, public ::testing::WithParamInterface<StateCase>
{
protected:
    void TearDown() override { Clock::setFixed({}); }
};

TEST_P(AccountState, DecidesTheNextLogon)
{
    const StateCase& c = GetParam();
    const QDateTime start(QDate(2031, 5, 1), QTime(8, 0));
    Clock::setFixed(start);
    Accounts accounts(*m_db);
    accounts.create(account(user, password));
    c.change(accounts);
    Clock::setFixed(start.addMSecs(qint64(c.logonDay * 86400000.0)));
    int code = 0;
    try {
        accounts.logOn(user, password);
    } catch (const ServerError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(zx::test::accountState(m_database.filePath(), user).status, QString::fromUtf8(c.status));
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountState,
    ::testing::Values(StateCase {"locked", [](Accounts& a) { a.lock(user); }, 0, 28000, "LOCKED"},
        StateCase {"locked stays locked", [](Accounts& a) { a.lock(user); }, 30, 28000, "LOCKED"},
        StateCase {"unlocked", [](Accounts& a) { a.lock(user), a.unlock(user); }, 0, 0, "OPEN"},
        StateCase {"failed logons lock for a day", failTenTimes, 0.5, 28000, "LOCKED(TIMED)"},
        StateCase {"timed lock made lasting", [](Accounts& a) { failTenTimes(a), a.lock(user); }, 2, 28000, "LOCKED"},
        StateCase {"timed lock opened", [](Accounts& a) { failTenTimes(a), a.unlock(user); }, 0, 0, "OPEN"},
        StateCase {"expired", [](Accounts& a) { a.expirePassword(user); }, 0, 28001, "EXPIRED"},
        StateCase {"expired and locked", [](Accounts& a) { a.expirePassword(user), a.lock(user); }, 0, 28000,
            "EXPIRED & LOCKED"},
        StateCase {"expired, then given a password",
            [](Accounts& a) { a.expirePassword(user), a.setPassword(user, password); }, 0, 0, "OPEN"},
        StateCase {"DEFAULT profile: 180 days of life", [](Accounts&) {}, 100, 0, "OPEN"},
        StateCase {"profile with a shorter life",
            [](Accounts& a) { a.setProfile(user, QStringLiteral("unlimited_grace")); }, 100, 0, "EXPIRED(GRACE)"},
        StateCase {"profile without ageing",
            [](Accounts& a) { a.setProfile(user, QStringLiteral("ZANTORIX_ACCOUNTS")); }, 400, 0, "OPEN"}));

TEST_F(AccountsOnCopy, UnknownUserOrProfile)
{
    Accounts accounts(*m_db);
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { accounts.lock(QStringLiteral("nobody")); }, "ORA-01918: user 'NOBODY' does not exist"},
        {[&] { accounts.setPassword(QStringLiteral("\"Nobody\""), password); },
            "ORA-01918: user 'Nobody' does not exist"},
        {[&] { accounts.setProfile(QStringLiteral("SCOTT"), QStringLiteral("nope")); },
            "ORA-02380: profile NOPE does not exist"},
    };
    for (const auto& [change, message] : cases) {
        try {
            change();
            ADD_FAILURE() << "no error: " << message.toStdString();
        } catch (const ServerError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

} // namespace
