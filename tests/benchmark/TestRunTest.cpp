#include "benchmark/TestRun.h"

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "tests/support/ScratchServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <stdexcept>

namespace zx::benchmark {
namespace {

/// A run on a scratch database as the account SCRATCH; result lines and progress are recorded.
class TestRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        descriptor = zx::test::ScratchServer::newDatabase(dir);
        session.setLogonDatabase(descriptor);
        QObject::connect(&run, &TestRun::lineAdded, [this](const QString& line) { lines.append(line); });
        QObject::connect(&run, &TestRun::progressChanged, [this](int value) { progress.append(value); });
        run.setPause([](int) {});
    }

    /// The lines between the two rules, without start and end.
    QStringList body() const { return lines.mid(2, lines.size() - 5); }

    int itemCount()
    {
        zx::db::Session reader;
        reader.setLogonDatabase(descriptor);
        reader.setLogonUsername(QStringLiteral("SCRATCH"));
        reader.setLogonPassword(QStringLiteral("pw"));
        reader.logOn();
        zx::db::DataSet count(&reader);
        count.setSqlText(QStringLiteral("select count(*) as n from items"));
        count.open();
        return count.fieldValue(QStringLiteral("N")).toInt();
    }

    QTemporaryDir dir;
    QString descriptor;
    zx::db::Session session;
    TestRun run {&session};
    QStringList lines;
    QList<int> progress;
    const TestUser scratch {0, QStringLiteral("SCRATCH"), QStringLiteral("pw")};
    const TestUser wrong {1, QStringLiteral("SCRATCH"), QStringLiteral("bad")};
};

TEST_F(TestRunTest, WrongPasswordWithLogonOptionGivesOneLineEachTryAndNoProgress)
{
    TestOptions options;
    options.logon = true;
    options.dml = true;
    options.tries = 3;
    run.run({wrong}, {{true, QStringLiteral("DML2"), QStringLiteral("select id from items")}}, {}, {}, options);
    const QString denied = QStringLiteral(" - ORA-01017: invalid username/password; logon denied");
    EXPECT_EQ(body(),
        (QStringList {QStringLiteral("SCRATCH LOG Try: 1") + denied, QStringLiteral("SCRATCH LOG Try: 2") + denied,
            QStringLiteral("SCRATCH LOG Try: 3") + denied}));
    EXPECT_EQ(progress, QList<int> {0});
    EXPECT_FALSE(session.isConnected());
}

TEST_F(TestRunTest, WrongPasswordWithoutLogonOptionEndsTheTurnAndTheNextUserFollows)
{
    TestOptions options;
    options.dml = true;
    options.tries = 2;
    run.run(
        {wrong, scratch}, {{true, QStringLiteral("DML2"), QStringLiteral("select id from items")}}, {}, {}, options);
    EXPECT_EQ(body(),
        (QStringList {QStringLiteral("SCRATCH - ORA-01017: invalid username/password; logon denied"),
            QStringLiteral("SCRATCH connected."), QStringLiteral("SCRATCH DML Try: 1:1 - DML2 -  selected"),
            QStringLiteral("SCRATCH DML Try: 2:1 - DML2 -  selected"), QStringLiteral("SCRATCH dissconnected.")}));
}

TEST_F(TestRunTest, StartAndEndLinesFrameTheRunAndAShortRunLastsZeroMinutes)
{
    TestOptions options;
    options.logon = true;
    run.run({scratch}, {}, {}, {}, options);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.at(0).startsWith(QLatin1String("Test started at: ")));
    EXPECT_EQ(lines.at(1), QString(54, QLatin1Char('-')));
    EXPECT_EQ(lines.at(2), QStringLiteral("SCRATCH LOG Try: 1 connected."));
    EXPECT_EQ(lines.at(3), QStringLiteral("SCRATCH LOG Try: 1 -  dissconnected."));
    EXPECT_EQ(lines.at(4), QString(54, QLatin1Char('-')));
    EXPECT_TRUE(lines.at(5).startsWith(QLatin1String("Test ended at : ")));
    EXPECT_EQ(lines.at(6), QStringLiteral("Test duration: 0"));
    EXPECT_EQ(progress, (QList<int> {0, 1}));
}

TEST_F(TestRunTest, RatioRepeatsTheDmlPassesAndEveryOutcomeHasItsLine)
{
    TestOptions options;
    options.dml = true;
    options.ratio = 3;
    options.dmlCommit = true;
    const QList<TestCommand> dml {
        {true, QStringLiteral("INS"), QStringLiteral("insert into items (name) values ('a')")},
        {false, QStringLiteral("OFF"), QStringLiteral("delete from items")},
        {true, QStringLiteral("SEL"), QStringLiteral("select  id from items")},
        {true, QStringLiteral("BAD"), QStringLiteral("insert into nowhere values (1)")},
        {true, QStringLiteral("BLANKSEL"), QStringLiteral("  select nothing from nowhere")},
    };
    run.run({scratch}, dml, {}, {}, options);
    const QStringList result = body();
    ASSERT_EQ(result.size(), 14);
    for (int r = 1; r <= 3; ++r) {
        const QString prefix = QStringLiteral("SCRATCH DML Try: 1:%1 - ").arg(r);
        EXPECT_EQ(result.at(1 + (r - 1) * 4), prefix + QStringLiteral("INS -  executed"));
        EXPECT_EQ(result.at(2 + (r - 1) * 4), prefix + QStringLiteral("SEL -  selected"));
        EXPECT_TRUE(result.at(3 + (r - 1) * 4).startsWith(prefix + QStringLiteral("BAD - ORA-00942")))
            << result.at(3 + (r - 1) * 4).toStdString();
        // A text starting with blanks goes through the script as a change.
        EXPECT_TRUE(result.at(4 + (r - 1) * 4).startsWith(prefix + QStringLiteral("BLANKSEL - ORA-")))
            << result.at(4 + (r - 1) * 4).toStdString();
    }
    EXPECT_EQ(itemCount(), 3);
}

TEST_F(TestRunTest, AFailedRowRollsBackOnlyItselfSoEveryExecutedLineStaysTrue)
{
    // Checked, each successful change is committed at once; unchecked, the session commits after
    // every active row: either way the failure's rollback keeps the change its line called executed.
    for (const bool commitEvery : {true, false}) {
        QTemporaryDir caseDir;
        descriptor = zx::test::ScratchServer::newDatabase(caseDir);
        session.setLogonDatabase(descriptor);
        lines.clear();
        TestOptions options;
        options.dml = true;
        options.dmlCommit = commitEvery;
        run.run({scratch},
            {{true, QStringLiteral("INS"), QStringLiteral("insert into items (name) values ('a')")},
                {true, QStringLiteral("BAD"), QStringLiteral("insert into nowhere values (1)")}},
            {}, {}, options);
        const QStringList result = body();
        ASSERT_EQ(result.size(), 4) << "commit every DML " << commitEvery;
        EXPECT_EQ(result.at(1), QStringLiteral("SCRATCH DML Try: 1:1 - INS -  executed"));
        EXPECT_TRUE(result.at(2).startsWith(QLatin1String("SCRATCH DML Try: 1:1 - BAD - ORA-")));
        EXPECT_EQ(itemCount(), 1) << "commit every DML " << commitEvery;
    }
}

TEST_F(TestRunTest, UncheckedCommitStillKeepsAPassWithoutFailures)
{
    TestOptions options;
    options.dml = true;
    options.tries = 2;
    run.run({scratch}, {{true, QStringLiteral("INS"), QStringLiteral("insert into items (name) values ('a')")}}, {}, {},
        options);
    EXPECT_EQ(itemCount(), 2);
}

TEST_F(TestRunTest, ScriptedCommandsWriteExecutedOrTheErrorAndSecurityRunsOnlyForTheDbaUser)
{
    TestOptions options;
    options.ddl = true;
    options.security = true;
    run.run({scratch}, {},
        {{true, QStringLiteral("DDL1"), QStringLiteral("update items set name = 'x';")},
            {true, QStringLiteral("DDL2"), QStringLiteral("drop nothing")}},
        {{true, QStringLiteral("SEC1"), QStringLiteral("update items set name = 'y'")}}, options);
    const QStringList result = body();
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(result.at(1), QStringLiteral("SCRATCH DDL Try: 1 - DDL1 -  executed"));
    EXPECT_TRUE(result.at(2).startsWith(QLatin1String("SCRATCH DDL Try: 1 - DDL2 - ORA-")))
        << result.at(2).toStdString();
}

TEST_F(TestRunTest, UnexpectedErrorEndsTheRunCleanly)
{
    int turnsEnded = 0;
    QObject::connect(&run, &TestRun::turnEnded, [&turnsEnded] { ++turnsEnded; });
    run.setPause([](int) { throw std::runtime_error("disk gone"); });
    TestOptions options;
    options.dml = true;
    run.run(
        {scratch, scratch}, {{true, QStringLiteral("SEL"), QStringLiteral("select id from items")}}, {}, {}, options);
    EXPECT_EQ(body(),
        (QStringList {QStringLiteral("SCRATCH connected."), QStringLiteral("SCRATCH DML Try: 1:1 - SEL -  selected"),
            QStringLiteral("Test ended by an unexpected error: disk gone")}));
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("Test duration: ")));
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_FALSE(session.isConnected());
    EXPECT_FALSE(run.isRunning());
}

} // namespace
} // namespace zx::benchmark
