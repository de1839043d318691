// A call that runs away is stopped: by its time limit or by the console's cancel.
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using zx::db::ServerError;

namespace {

const QString endless = QStringLiteral(
    "select count(*) from (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)");

class CallLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_session
            = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        m_session->logOn();
    }

    zx::embedded::EmbeddedConnection& connection()
    {
        return dynamic_cast<zx::embedded::EmbeddedConnection&>(m_session->connection());
    }

    /// The error code of reading the query's first rows, 0 when it gives them.
    int read(const QString& sql)
    {
        try {
            auto cursor = connection().query(sql, {});
            zx::db::RowStore rows(int(cursor->columnNames().size()));
            cursor->fetch(rows, 10);
        } catch (const ServerError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("ORA-01013: user requested cancel of current operation"));
            return error.code();
        }
        return 0;
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::db::Session> m_session;
};

TEST_F(CallLimit, StopsAQueryThatOutrunsIt)
{
    connection().setCallTimeLimit(200);
    EXPECT_EQ(read(endless), 1013);
    // The session works on, each call with its own time.
    EXPECT_EQ(read(QStringLiteral("select 1 from dual")), 0);
}

TEST_F(CallLimit, StopsAWriteAndReleasesTheLock)
{
    connection().setCallTimeLimit(200);
    const auto outcome = zx::test::runCall(*m_session,
        QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where rowid in (with r(n) as (select 1 from dual"
                       " union all select n + 1 from r) select n from r)', 3);"));
    EXPECT_EQ(outcome.errorCode, 1013) << outcome.errorMessage.toStdString();
    // Another session can write at once.
    zx::embedded::SqliteDatabase other(m_database.filePath());
    EXPECT_NO_THROW(other.exec(QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")));
}

TEST_F(CallLimit, AMarkingClauseRunsWithoutTheWriteLock)
{
    // While the clause runs (until its time is up), another session writes without waiting.
    connection().setCallTimeLimit(1500);
    std::atomic<bool> running {true};
    int code = 0;
    std::thread marking([&] {
        code = zx::test::runCall(*m_session,
            QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where rowid in (with r(n) as (select 1 from dual"
                           " union all select n + 1 from r) select n from r)', 3);"))
                   .errorCode;
        running = false;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    zx::embedded::SqliteDatabase other(m_database.filePath());
    other.setBusyTimeout(0);
    const bool wasRunning = running;
    EXPECT_NO_THROW(
        other.exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE its_class SET class_name = class_name; COMMIT;")));
    marking.join();
    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(code, 1013);
}

TEST_F(CallLimit, TheConsoleCancelsARunningCall)
{
    connection().setCallTimeLimit(0);
    std::atomic<bool> done {false};
    // The console presses Cancel until the call ends (a press before the call starts is lost).
    std::thread console([this, &done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            connection().cancel();
        }
    });
    EXPECT_EQ(read(endless), 1013);
    done = true;
    console.join();
    EXPECT_EQ(read(QStringLiteral("select 1 from dual")), 0);
}

/// Session::runLong with a wait of the test's own that records what it was given.
class LongCallWait : public CallLimit
{
protected:
    void SetUp() override
    {
        CallLimit::SetUp();
        m_session->setCancellable(true);
    }

    void TearDown() override { zx::db::Session::setLongCallWait({}); }

    /// The error code of a marking call with the clause run through runLong(), 0 on success.
    int markLong(const QString& clause)
    {
        const QString block = QStringLiteral("BEGIN\nP_SYS_UNF_TRAIL_MARK_MLT('%1', 3);\nEND;").arg(clause);
        try {
            m_session->runLong([&block](zx::db::Connection& c) { c.execute(block, {}); });
        } catch (const ServerError& error) {
            return error.code();
        }
        return 0;
    }

    const QString m_endlessClause = QStringLiteral(
        "where rowid in (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)");
};

TEST_F(LongCallWait, IsUsedOnlyForACallThatOutlastsTheMomentAndItsCancelStopsTheCall)
{
    connection().setCallTimeLimit(0);
    int waits = 0;
    zx::db::Session::setLongCallWait(
        [&waits](const std::function<bool()>& ended, const std::function<void()>& cancel) {
            ++waits;
            EXPECT_FALSE(ended());
            while (!ended()) {
                cancel();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        100);
    EXPECT_EQ(markLong(QStringLiteral("where 1 = 0")), 0);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(markLong(m_endlessClause), 1013);
    EXPECT_EQ(waits, 1);
    // The session works on.
    EXPECT_EQ(markLong(QStringLiteral("where 1 = 0")), 0);
    EXPECT_EQ(read(QStringLiteral("select 1 from dual")), 0);
}

TEST_F(LongCallWait, ASessionThatIsNotCancellableRunsItsCallsWhereTheyAreMade)
{
    m_session->setCancellable(false);
    int waits = 0;
    zx::db::Session::setLongCallWait(
        [&waits](const std::function<bool()>& ended, const std::function<void()>&) {
            ++waits;
            while (!ended())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        0);
    std::thread::id ranOn;
    m_session->runLong([&ranOn](zx::db::Connection&) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(waits, 0);
}

TEST_F(LongCallWait, AnyOtherUseOfTheConnectionWaitsForTheCall)
{
    connection().setCallTimeLimit(300);
    bool endedWhenServed = false;
    zx::db::Session::setLongCallWait(
        [this, &endedWhenServed](const std::function<bool()>& ended, const std::function<void()>&) {
            // Something the wait's events start meanwhile (a timer's refresh, say) waits its turn.
            m_session->connection();
            endedWhenServed = ended();
            while (!ended())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        20);
    EXPECT_EQ(markLong(m_endlessClause), 1013);
    EXPECT_TRUE(endedWhenServed);
}

} // namespace
