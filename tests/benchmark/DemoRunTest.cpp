#include "benchmark/TestRun.h"
#include "benchmark/TestTables.h"
#include "platform/db/Session.h"
#include "platform/ui/MemoryTable.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QObject>

#include <gtest/gtest.h>

namespace zx::benchmark {
namespace {

/// The preloaded DML commands as the test accounts of the demo database.
TEST(DemoRunTest, PreloadedDmlRunsAsTheTestAccounts)
{
    zx::test::EmbeddedDatabase::registerDriver();
    zx::test::EmbeddedDatabase database;
    zx::db::Session session;
    session.setLogonDatabase(database.descriptor());
    TestRun run(&session);
    run.setPause([](int) {});
    QStringList lines;
    QObject::connect(&run, &TestRun::lineAdded, [&lines](const QString& line) { lines.append(line); });
    QObject owner;
    zx::ui::MemoryTable* dml = TestTables::createCommands(QStringLiteral("DML"), &owner);
    QList<TestCommand> commands = TestTables::commands(*dml);
    for (TestCommand& command : commands)
        command.active = true;
    TestOptions options;
    options.dml = true;
    options.dmlCommit = true;
    const QString password = QStringLiteral("Pelvida586");
    run.run({{0, QStringLiteral("ZANTORIXTESTAPP01"), password}, {1, QStringLiteral("ZANTORIXTESTDEV02"), password}},
        commands, {}, {}, options);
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
TEST(DemoRunTest, SecurityCommandsLeaveTheDeveloperAbleToLogOn)
{
    zx::test::EmbeddedDatabase::registerDriver();
    zx::test::EmbeddedDatabase database;
    zx::db::Session session;
    session.setLogonDatabase(database.descriptor());
    TestRun run(&session);
    run.setPause([](int) {});
    QStringList lines;
    QObject::connect(&run, &TestRun::lineAdded, [&lines](const QString& line) { lines.append(line); });
    QObject owner;
    zx::ui::MemoryTable* sec = TestTables::createCommands(QStringLiteral("SEC"), &owner);
    QList<TestCommand> commands = TestTables::commands(*sec);
    for (TestCommand& command : commands)
        command.active = true;
    TestOptions options;
    options.security = true;
    options.tries = 2;
    const QString password = QStringLiteral("Pelvida586");
    const QList<TestUser> users {
        {0, QStringLiteral("ZANTORIXTESTDBA01"), password}, {1, QStringLiteral("ZANTORIXTESTDEV01"), password}};
    run.run(users, {}, {}, commands, options);
    EXPECT_TRUE(lines.contains(QStringLiteral("ZANTORIXTESTDBA01 SEC Try: 2 - SEC6 -  executed")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ZANTORIXTESTDEV01 connected."))) << lines.join('\n').toStdString();

    zx::db::Session developer;
    developer.setLogonDatabase(database.descriptor());
    developer.setLogonUsername(QStringLiteral("ZANTORIXTESTDEV01"));
    developer.setLogonPassword(password);
    EXPECT_NO_THROW(developer.logOn());
}

} // namespace
} // namespace zx::benchmark
