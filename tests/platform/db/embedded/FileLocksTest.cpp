// SQLite's locks on a database file outlive any stray open and close of the file elsewhere in the
// process, and a write never goes on once they are lost.
#include "platform/db/embedded/FileLocks.h"

#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"
#include "tests/support/Sqlite3Shell.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using zx::db::ServerError;
using zx::embedded::FileLocks;
using zx::embedded::SqliteDatabase;

namespace {

/// The lines of /proc/locks held on a file (by any process), as the kernel lists them.
QStringList locksOn(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QString inode = QLatin1Char(':') + QString::number(status.st_ino) + QLatin1Char(' ');
    QStringList lines;
    for (const QByteArray& line : table.readAll().split('\n'))
        if (QString::fromLatin1(line).contains(inode))
            lines.append(QString::fromLatin1(line));
    return lines;
}

/// Opens a file and closes it again, as a file dialog sniffing its type does.
void openAndClose(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0) << path.toStdString();
    char head[16];
    [[maybe_unused]] const ssize_t read = ::read(descriptor, head, sizeof head);
    ::close(descriptor);
}

class FileLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("locks.db"));
        m_db = std::make_unique<SqliteDatabase>(m_path);
        m_db->exec(QStringLiteral("CREATE TABLE probe(side TEXT, n INTEGER); INSERT INTO probe VALUES ('ours', 1)"));
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<SqliteDatabase> m_db;
};

TEST_F(FileLocksTest, AStrayCloseOfTheFilesLeavesTheLocksAndTheWalInPlace)
{
    ASSERT_FALSE(locksOn(m_path).isEmpty());
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        openAndClose(m_path + suffix);
    EXPECT_FALSE(locksOn(m_path).isEmpty()) << "the database file is unlocked";
    EXPECT_FALSE(locksOn(m_path + QStringLiteral("-shm")).isEmpty()) << "the -shm file is unlocked";

    // Another program writes and ends: it must not take the file for unused and delete the WAL
    // under us, and each side sees what the other committed.
    EXPECT_EQ(zx::test::sqlite3Shell(
                  m_path, QStringLiteral("INSERT INTO probe VALUES ('other', 2); SELECT count(*) FROM probe;")),
        QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(m_path + QStringLiteral("-wal")));
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT n FROM probe WHERE side = 'other'")).toInt(), 2);
    m_db->exec(QStringLiteral("INSERT INTO probe VALUES ('ours', 3)"));
    EXPECT_EQ(zx::test::sqlite3Shell(m_path, QStringLiteral("SELECT max(n) FROM probe WHERE side = 'ours';")),
        QStringLiteral("3"));
    EXPECT_EQ(zx::test::sqlite3Shell(m_path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

/// A session whose locks are lost refuses to write: at the next write (ORA-03113) and at a commit
/// of work begun before (rolled back), and nothing of it reaches the file.
class LostLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileLocks::inUse()) << "the kernel keeps no per-description locks";
        m_session
            = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        m_session->logOn();
        insertClass(QStringLiteral("T_BEFORE"));
        m_session->commit();
    }

    void insertClass(const QString& name)
    {
        m_session->connection().execute(QStringLiteral("insert into its_class(class_name, date_created, user_created)"
                                                       " values ('%1', sysdate, user)")
                                            .arg(name),
            {});
    }

    QString classesOnFile()
    {
        return zx::test::sqlite3Shell(m_database.filePath(),
            QStringLiteral(
                "SELECT group_concat(class_name, ',') FROM its_class WHERE class_name LIKE 'T\\_%' ESCAPE '\\';"));
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::db::Session> m_session;
};

TEST_F(LostLocksTest, TheNextWriteIsRefused)
{
    ASSERT_TRUE(FileLocks::dropLocksForTest(m_database.filePath()));
    try {
        insertClass(QStringLiteral("T_AFTER"));
        FAIL() << "a write without locks was accepted";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 3113);
        EXPECT_TRUE(error.message().contains(m_database.filePath())) << error.message().toStdString();
    }
    EXPECT_EQ(classesOnFile(), QStringLiteral("T_BEFORE"));
}

TEST_F(LostLocksTest, ACommitOfEarlierWorkIsRefusedAndRolledBack)
{
    insertClass(QStringLiteral("T_PENDING"));
    ASSERT_TRUE(FileLocks::dropLocksForTest(m_database.filePath()));
    EXPECT_THROW(m_session->commit(), ServerError);
    EXPECT_EQ(classesOnFile(), QStringLiteral("T_BEFORE"));
}

} // namespace
