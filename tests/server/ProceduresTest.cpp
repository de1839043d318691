#include "DictionaryProbe.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

using zx::db::Script;
using zx::db::ServerError;
using zx::db::Session;

namespace {

class Procedures : public ::testing::Test
{
protected:
    std::unique_ptr<Session> session(const QString& user, const QString& password)
    {
        return zx::test::newSession(m_database.descriptor(), user, password);
    }

    /// Runs one call the way the console does and returns its command's outcome.
    static zx::db::ScriptCommand call(Session& on, const QString& callLine) { return zx::test::runCall(on, callLine); }

    static int logOnCode(Session& s)
    {
        try {
            s.logOn();
        } catch (const ServerError& error) {
            return error.code();
        }
        return 0;
    }

    zx::test::EmbeddedDatabase m_database;
};

TEST_F(Procedures, SetCurrentSchemaQualifiedByTheOwner)
{
    auto s = session(QStringLiteral("zx_audit"), QStringLiteral("zx_audit"));
    s->logOn();
    auto& state = dynamic_cast<zx::embedded::EmbeddedConnection&>(s->connection()).state();
    EXPECT_TRUE(state.currentSchema.isEmpty());
    const auto outcome = call(*s, QStringLiteral("ZANTORIX.P_SYS_SET_CURRENT_SCHEMA;"));
    EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    EXPECT_EQ(state.currentSchema, QStringLiteral("ZANTORIX"));
    EXPECT_EQ(state.user, QStringLiteral("ZX_AUDIT"));
}

TEST_F(Procedures, OwnPasswordChangeHoldsForTheNextLogon)
{
    auto s = session(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
    s->logOn();
    const auto outcome = call(*s, QStringLiteral("P_ACM_USER_PASS_OWN('It''s-new');"));
    EXPECT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    s->logOff(); // logging off commits

    EXPECT_EQ(logOnCode(*session(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"))), 1017);
    EXPECT_EQ(logOnCode(*session(QStringLiteral("ZX_ADMIN"), QStringLiteral("It's-new"))), 0);
}

struct BadPassword
{
    const char* argument;
    const char* message;
};

void PrintTo(const BadPassword& c, std::ostream* out)
{
    *out << c.argument;
}

class OwnPasswordRefused : public Procedures, public ::testing::WithParamInterface<BadPassword>
{
};

TEST_P(OwnPasswordRefused, WithAnApplicationError)
{
    auto s = session(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
    s->logOn();
    const auto outcome
        = call(*s, QStringLiteral("P_ACM_USER_PASS_OWN(%1);").arg(QString::fromUtf8(GetParam().argument)));
    EXPECT_EQ(outcome.errorCode, 20010);
    EXPECT_EQ(outcome.errorMessage,
        QStringLiteral("ORA-20010: %1\nORA-06512: at \"ZANTORIX.P_ACM_USER_PASS_OWN\", line 1")
            .arg(QString::fromUtf8(GetParam().message)));
    s->logOff();
    EXPECT_EQ(logOnCode(*session(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"))), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnPasswordRefused,
    ::testing::Values(BadPassword {"''", "Password is empty !"}, BadPassword {"NULL", "Password is empty !"},
        BadPassword {"'1234567890123456789012345678901'", "Password longer than 30 characters !"}));

TEST_F(Procedures, ExpiredPasswordIsChangedWithoutASession)
{
    auto s = session(QStringLiteral("zx_expired"), QStringLiteral("zx_expired"));
    EXPECT_EQ(logOnCode(*s), 28001);
    ASSERT_FALSE(s->isConnected());

    s->changePassword(QStringLiteral("Renewed-1"));
    EXPECT_EQ(s->logonPassword(), QStringLiteral("Renewed-1"));
    EXPECT_EQ(
        zx::test::accountState(m_database.filePath(), QStringLiteral("ZX_EXPIRED")).status, QStringLiteral("OPEN"));

    EXPECT_EQ(logOnCode(*s), 0);
    EXPECT_TRUE(s->logonWarning().isEmpty());
}

struct RefusedChange
{
    const char* user;
    const char* oldPassword;
    const char* newPassword;
    int code;
};

void PrintTo(const RefusedChange& c, std::ostream* out)
{
    *out << c.user << '/' << c.oldPassword;
}

class PasswordChangeRefused : public Procedures, public ::testing::WithParamInterface<RefusedChange>
{
};

TEST_P(PasswordChangeRefused, LeavesThePasswordAsItWas)
{
    const RefusedChange& c = GetParam();
    auto s = session(QString::fromUtf8(c.user), QString::fromUtf8(c.oldPassword));
    try {
        s->changePassword(QString::fromUtf8(c.newPassword));
        FAIL() << "changed";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), c.code);
    }
    // A locked account answers the same to every password.
    EXPECT_EQ(logOnCode(*session(QString::fromUtf8(c.user), QString::fromUtf8(c.newPassword))),
        c.code == 28000 ? 28000 : 1017);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordChangeRefused,
    ::testing::Values(RefusedChange {"ZX_EXPIRED", "wrong", "Renewed-1", 1017},
        RefusedChange {"NOBODY", "x", "Renewed-1", 1017}, RefusedChange {"ZX_LOCKED", "zx_locked", "Renewed-1", 28000},
        RefusedChange {"ZX_EXPIRED", "zx_expired", "", 988}));

TEST_F(Procedures, PasswordChangeWhileConnected)
{
    auto s = session(QStringLiteral("SCOTT"), QStringLiteral("tiger"));
    s->logOn();
    s->changePassword(QStringLiteral("lion"));
    s->logOff();
    EXPECT_EQ(logOnCode(*session(QStringLiteral("SCOTT"), QStringLiteral("tiger"))), 1017);
    EXPECT_EQ(logOnCode(*session(QStringLiteral("SCOTT"), QStringLiteral("lion"))), 0);
}

} // namespace
