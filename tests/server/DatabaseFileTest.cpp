// The database file: made for its owner only, refused when it is not a Zantorix database, and
// failures named with their cause.
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using zx::db::ServerError;

namespace {

/// The error of a logon to the file, or an empty text.
QString logOnTo(const QString& file)
{
    zx::test::EmbeddedDatabase::registerDriver();
    zx::db::Session session;
    session.setLogonUsername(QStringLiteral("ZANTORIX"));
    session.setLogonPassword(QStringLiteral("zantorix"));
    session.setLogonDatabase(zx::embedded::EmbeddedDriver::descriptorFor(file));
    try {
        session.logOn();
    } catch (const ServerError& error) {
        return error.message();
    }
    return {};
}

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DatabaseFile, ANewOneIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.db"));
    EXPECT_EQ(logOnTo(file), QString());
    zx::embedded::SqliteDatabase open(file); // while it is open, its journal files are there
    open.scalar(QStringLiteral("SELECT count(*) FROM sys_version"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    for (const QString& path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(path))
            continue;
        EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions()) << path.toStdString();
        EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

TEST(DatabaseFile, AnInMemoryDatabaseLeavesNoFileBehind)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        zx::embedded::SqliteDatabase memory(QStringLiteral(":memory:"));
        EXPECT_TRUE(memory.created());
        memory.exec(QStringLiteral("CREATE TABLE t (x)"));
    }
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

struct ForeignFile
{
    const char* title;
    std::function<void(const QString& file)> make;
    const char* why;
};

void PrintTo(const ForeignFile& c, std::ostream* out)
{
    *out << c.title;
}

class DatabaseFileRefused : public ::testing::TestWithParam<ForeignFile>
{
};

TEST_P(DatabaseFileRefused, NamingItAndLeavingItAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("other.db"));
    GetParam().make(file);
    const QByteArray before = contents(file);
    const QString error = logOnTo(file);
    EXPECT_EQ(error,
        QStringLiteral("ORA-01122: database file %1 failed verification check - %2")
            .arg(file, QString::fromUtf8(GetParam().why)));
    EXPECT_EQ(contents(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

const ForeignFile foreignFiles[] = {
    {"empty file", [](const QString& file) { QFile(file).open(QIODevice::WriteOnly); },
        "the file is empty, not a Zantorix database"},
    {"another program's database",
        [](const QString& file) {
            zx::embedded::SqliteDatabase other(file);
            other.exec(QStringLiteral("PRAGMA journal_mode=DELETE; CREATE TABLE notes(body TEXT);"
                                      " INSERT INTO notes VALUES ('mine');"));
        },
        "not a Zantorix database"},
    {"a text file",
        [](const QString& file) {
            QFile text(file);
            text.open(QIODevice::WriteOnly);
            text.write(QByteArray("not a database at all, but long enough to have a header of sorts\n").repeated(20));
        },
        "not a database file"},
};
INSTANTIATE_TEST_SUITE_P(Files, DatabaseFileRefused, ::testing::ValuesIn(foreignFiles));

TEST(DatabaseFile, AFolderThatIsNotThereIsNamedWithTheCause)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing/folder/zantorix.db"));
    EXPECT_EQ(logOnTo(file),
        QStringLiteral("ORA-01157: cannot identify/lock data file %1 - No such file or directory").arg(file));
}

} // namespace
