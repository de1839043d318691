#include "benchmark/TestRun.h"
#include "benchmark/TestTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/MemoryTable.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QObject>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace zx::benchmark {
namespace {

QList<TestCommand> allActive(const QString& kind)
{
    QObject owner;
    QList<TestCommand> commands = TestTables::commands(*TestTables::createCommands(kind, &owner));
    for (TestCommand& command : commands)
        command.active = true;
    return commands;
}

/// The benchmark's run loop writes to the demo database while the console searches the trail of
/// the same file: both finish, and no statement reports the file locked.
TEST(ConcurrentUseTest, ConsoleSearchesTheTrailWhileTheBenchmarkRuns)
{
    zx::test::EmbeddedDatabase::registerDriver();
    zx::test::EmbeddedDatabase database;
    const QList<TestCommand> dml = allActive(QStringLiteral("DML"));
    const QList<TestCommand> ddl = allActive(QStringLiteral("DDL"));
    const QList<TestCommand> security = allActive(QStringLiteral("SEC"));
    QStringList lines;
    std::atomic<bool> finished {false};
    std::thread benchmark([&] {
        zx::db::Session session;
        session.setLogonDatabase(database.descriptor());
        TestRun run(&session);
        run.setPause([](int) {});
        QObject::connect(&run, &TestRun::lineAdded, [&lines](const QString& line) { lines.append(line); });
        TestOptions options;
        options.logon = true;
        options.dml = true;
        options.ddl = true;
        options.security = true;
        options.sleepMs = 0;
        options.tries = 15;
        options.ratio = 2;
        const QString password = QStringLiteral("Pelvida586");
        run.run(
            {{0, QStringLiteral("ZANTORIXTESTAPP01"), password}, {3, QStringLiteral("ZANTORIXTESTDBA01"), password}},
            dml, ddl, security, options);
        finished = true;
    });
    zx::db::Session console;
    console.setLogonDatabase(database.descriptor());
    console.setLogonUsername(QStringLiteral("ZANTORIX"));
    console.setLogonPassword(QStringLiteral("zantorix"));
    console.logOn();
    int searches = 0;
    QString consoleError;
    do {
        zx::db::DataSet trail(&console);
        trail.setSqlText(QStringLiteral("select TIMESTAMP_STS, USERNAME, ACTION_NAME, OBJECT_OWNER, OBJECT_NAME, "
                                        "RETURNCODE from v_sys_unf_trail where username like 'ZANTORIXTEST%' "
                                        "order by timestamp_sts desc"));
        try {
            trail.open();
            ++searches;
        } catch (const zx::db::ServerError& error) {
            consoleError = error.message();
            break;
        }
    } while (!finished);
    benchmark.join();
    EXPECT_TRUE(consoleError.isEmpty()) << consoleError.toStdString();
    EXPECT_GE(searches, 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Test duration: "))) << lines.last().toStdString();
    int executed = 0;
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("locked"), Qt::CaseInsensitive)) << line.toStdString();
        if (line.contains(QStringLiteral(" DML Try: ")) && line.endsWith(QStringLiteral(" executed")))
            ++executed;
    }
    EXPECT_EQ(executed, 2 * 15 * 2 * 3); // two users, 15 tries, ratio 2, three changing commands
}

} // namespace
} // namespace zx::benchmark
