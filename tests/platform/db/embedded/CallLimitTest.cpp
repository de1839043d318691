// A call that runs away is stopped: by its time limit or by the console's cancel.
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <atomic>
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
        QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where trail_id in (with r(n) as (select 1 from dual"
                       " union all select n + 1 from r) select n from r)', 3);"));
    EXPECT_EQ(outcome.errorCode, 1013) << outcome.errorMessage.toStdString();
    // Another session can write at once.
    zx::embedded::SqliteDatabase other(m_database.filePath());
    EXPECT_NO_THROW(other.exec(QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")));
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

} // namespace
