// User names are compared exactly as stored: a blank or a line break is part of a name; no new user
// takes such a name.
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/Accounts.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

struct NameCase
{
    const char* title;
    const char* stored; ///< the name of the user made beside ZX_AUDIT
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.title;
}

class UserNames : public ::testing::TestWithParam<NameCase>
{
protected:
    void SetUp() override
    {
        m_admin = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
        m_admin->logOn();
    }

    QString call(const QString& line)
    {
        const auto outcome = zx::test::runCall(*m_admin, line);
        return outcome.errorCode ? outcome.errorMessage.section(QLatin1Char('\n'), 0, 0) : QString();
    }

    /// The users whose names hold ZX and AUDIT, with their status.
    QString users()
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        return db
            .scalar(QStringLiteral("SELECT group_concat(replace(u.username, char(10), '<LF>') || '=' || s.status, '; ')"
                                   " FROM (SELECT * FROM sys_user ORDER BY username) u"
                                   " JOIN sys_account_status s ON s.status_id = u.status_id"
                                   " WHERE u.username LIKE '%ZX%AUDIT%'"))
            .toString();
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::db::Session> m_admin;
};

TEST_P(UserNames, AreRefusedForNewUsersAndTakenAsTheyStand)
{
    const QString stored = QString::fromUtf8(GetParam().stored);
    const QString shown = QString(stored).replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    // Such a name only deceives the administrator reading a list: no new user takes it.
    EXPECT_EQ(call(QStringLiteral("P_ACM_USER_CREATE(%1, 'DEFAULT', 'BY', 'Pw1', '', 0, 0, 'USERS', 'TEMP');")
                       .arg(quoted(QLatin1Char('"') + stored + QLatin1Char('"')))),
        QStringLiteral("ORA-00911: invalid character"));
    EXPECT_EQ(users(), QStringLiteral("ZX_AUDIT=OPEN"));
    // A file made before names were checked may hold one.
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        zx::server::NewAccount account;
        account.name = QLatin1Char('"') + stored + QLatin1Char('"');
        account.password = QStringLiteral("Pw1");
        zx::server::Accounts(db).create(account);
    }
    ASSERT_TRUE(users().contains(shown + QStringLiteral("=OPEN"))) << users().toStdString();

    // Locking and dropping the new user's row touch it alone.
    EXPECT_EQ(
        call(QStringLiteral("P_ACM_USER_ALTER(%1, 'DEFAULT', 1, 'USERS', 'TEMP');").arg(quoted(stored))), QString());
    EXPECT_TRUE(users().contains(shown + QStringLiteral("=LOCKED"))) << users().toStdString();
    EXPECT_TRUE(users().contains(QStringLiteral("ZX_AUDIT=OPEN"))) << users().toStdString();
    EXPECT_EQ(call(QStringLiteral("P_ACM_USER_DROP(%1, 0);").arg(quoted(stored))), QString());
    EXPECT_EQ(users(), QStringLiteral("ZX_AUDIT=OPEN"));
    // Gone: the name does not reach ZX_AUDIT, whose name it holds.
    EXPECT_TRUE(call(QStringLiteral("P_ACM_USER_DROP(%1, 0);").arg(quoted(stored)))
                    .startsWith(QStringLiteral("ORA-20010: User ")));
    EXPECT_EQ(users(), QStringLiteral("ZX_AUDIT=OPEN"));
}

const NameCase names[] = {
    {"trailing blank", "ZX_AUDIT "},
    {"leading blank", " ZX_AUDIT"},
    {"line break inside", "ZX\nAUDIT"},
    {"line break at the end", "ZX_AUDIT\n"},
};
INSTANTIATE_TEST_SUITE_P(Names, UserNames, ::testing::ValuesIn(names));

} // namespace
