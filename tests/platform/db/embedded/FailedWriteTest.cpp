// A write that fails mid-transaction loses nothing silently: the session hears that its
// transaction was rolled back, and what follows runs in a new transaction.
#include "FailingVfs.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>

using zx::db::ServerError;
using zx::test::FailingVfs;

namespace {

class FailedWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FailingVfs::install();
        m_session
            = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        m_session->logOn();
        // A small page cache: a large change writes to the file before it commits.
        connection().database().exec(QStringLiteral("PRAGMA cache_size = 10"));
    }

    void TearDown() override { FailingVfs::setFailing(false); }

    zx::embedded::EmbeddedConnection& connection()
    {
        return dynamic_cast<zx::embedded::EmbeddedConnection&>(m_session->connection());
    }

    void insertClass(const QString& name)
    {
        connection().execute(QStringLiteral("insert into its_class(class_name, date_created, user_created)"
                                            " values ('%1', sysdate, user)")
                                 .arg(name),
            {});
    }

    /// The classes named in a test, as another program reads them.
    QString committed()
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        return db
            .scalar(QStringLiteral("SELECT group_concat(class_name, ',') FROM (SELECT class_name FROM its_class"
                                   " WHERE class_name LIKE 'T\\_%' ESCAPE '\\' ORDER BY class_id)"))
            .toString();
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::db::Session> m_session;
};

TEST_F(FailedWrite, SaysTheTransactionWasRolledBackAndStartsANewOne)
{
    insertClass(QStringLiteral("T_before"));
    FailingVfs::setFailing(true);
    try {
        // Large enough to spill the cache to the file mid-transaction.
        connection().execute(QStringLiteral("insert into its_class(class_name, class_desc, date_created, user_created)"
                                            " select 'T_bulk' || trail_id, '%1', sysdate, user from sys_unf_trail")
                                 .arg(QString(2000, QLatin1Char('x'))),
            {});
        ADD_FAILURE() << "the write did not fail";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 2091) << error.message().toStdString();
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("ORA-02091: transaction rolled back\nORA-27072: File I/O error")))
            << error.message().toStdString();
    }
    FailingVfs::setFailing(false);

    // What follows is a transaction of its own: rolled back, it leaves nothing; committed, it stays.
    insertClass(QStringLiteral("T_discarded"));
    EXPECT_NO_THROW(connection().rollback());
    EXPECT_EQ(committed(), QString());
    insertClass(QStringLiteral("T_kept"));
    EXPECT_NO_THROW(connection().commit());
    EXPECT_EQ(committed(), QStringLiteral("T_kept"));
}

TEST_F(FailedWrite, AtCommitSaysSoAndLeavesNoTransactionBehind)
{
    insertClass(QStringLiteral("T_lost"));
    FailingVfs::setFailing(true);
    try {
        connection().commit();
        ADD_FAILURE() << "the commit did not fail";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 2091) << error.message().toStdString();
    }
    FailingVfs::setFailing(false);
    EXPECT_NO_THROW(connection().rollback());
    insertClass(QStringLiteral("T_next"));
    EXPECT_NO_THROW(connection().commit());
    EXPECT_EQ(committed(), QStringLiteral("T_next"));
}

} // namespace
