#include "benchmark/TestRun.h"
#include "benchmark/TestTables.h"
#include "platform/db/Session.h"
#include "platform/ui/MemoryTable.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QObject>

#include <gtest/gtest.h>

namespace zx::benchmark {
namespace {

/// A run of the benchmark's loop on a copy of the demo database, its result lines kept.
class DemoRunTest : public ::testing::Test
{
protected:
    void SetUp() override { m_session.setLogonDatabase(m_database.descriptor()); }

    /// The preloaded commands of one kind ("DML", "DDL", "SEC"), every row active.
    QList<TestCommand> preloaded(const QString& kind)
    {
        QList<TestCommand> commands = TestTables::commands(*TestTables::createCommands(kind, &m_owner));
        for (TestCommand& command : commands)
            command.active = true;
        return commands;
    }

    QStringList run(const QList<TestUser>& users, const QList<TestCommand>& dml, const QList<TestCommand>& security,
        const TestOptions& options)
    {
        TestRun run(&m_session);
        run.setPause([](int) {});
        QStringList lines;
        QObject::connect(&run, &TestRun::lineAdded, [&lines](const QString& line) { lines.append(line); });
        run.run(users, dml, {}, security, options);
        return lines;
    }

    const QString m_password = QStringLiteral("Pelvida586");
    zx::test::EmbeddedDatabase m_database;
    zx::db::Session m_session;
    QObject m_owner;
};

/// The preloaded DML commands as the test accounts of the demo database.
TEST_F(DemoRunTest, PreloadedDmlRunsAsTheTestAccounts)
{
    TestOptions options;
    options.dml = true;
    options.dmlCommit = true;
    const QStringList lines = run(
        {{0, QStringLiteral("ZANTORIXTESTAPP01"), m_password}, {1, QStringLiteral("ZANTORIXTESTDEV02"), m_password}},
        preloaded(QStringLiteral("DML")), {}, options);
    QStringList expected;
    for (const QString& user : {QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("ZANTORIXTESTDEV02")}) {
        expected << user + QStringLiteral(" connected.");
        for (const char* outcome :
            {"DML1 -  executed", "DML2 -  selected", "DML3 -  executed", "DML4 -  executed", "DML5 -  selected"})
            expected << user + QStringLiteral(" DML Try: 1:1 - ") + QString::fromLatin1(outcome);
        expected << user + QStringLiteral(" dissconnected.");
    }
    EXPECT_EQ(lines.mid(2, lines.size() - 5), expected);
}

/// The preloaded security commands revoke CONNECT of ZANTORIXTESTDEV01; the account keeps its own
/// CREATE SESSION, so the next run still logs it on.
TEST_F(DemoRunTest, SecurityCommandsLeaveTheDeveloperAbleToLogOn)
{
    TestOptions options;
    options.security = true;
    options.tries = 2;
    const QStringList lines = run(
        {{0, QStringLiteral("ZANTORIXTESTDBA01"), m_password}, {1, QStringLiteral("ZANTORIXTESTDEV01"), m_password}},
        {}, preloaded(QStringLiteral("SEC")), options);
    EXPECT_TRUE(lines.contains(QStringLiteral("ZANTORIXTESTDBA01 SEC Try: 2 - SEC6 -  executed")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ZANTORIXTESTDEV01 connected."))) << lines.join('\n').toStdString();

    zx::db::Session developer;
    developer.setLogonDatabase(m_database.descriptor());
    developer.setLogonUsername(QStringLiteral("ZANTORIXTESTDEV01"));
    developer.setLogonPassword(m_password);
    EXPECT_NO_THROW(developer.logOn());
}

} // namespace
} // namespace zx::benchmark
