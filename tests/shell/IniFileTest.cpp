#include "platform/ui/IniFile.h"

#include "platform/ui/IniFileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using zx::ui::IniFile;

namespace {

const char* const sample = "; the console's databases\n"
                           "[Oracle_Client]\n"
                           "OCIDLL_Path=\n"
                           "\n"
                           "[Last_Entry]\n"
                           "Last_DB = PROD\n"
                           "\n"
                           "[PROD]\n"
                           "HOST=db1.example\n"
                           "PORT=1521\n"
                           "SID=ORCL\n"
                           "\n"
                           "[Test]\n"
                           "host=embedded\n";

QString write(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("Zantorix.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(IniFile, ListsSectionsInTheFilesOrder)
{
    QTemporaryDir dir;
    const IniFile ini(write(dir, sample));
    EXPECT_EQ(ini.sections(), (QStringList {"Oracle_Client", "Last_Entry", "PROD", "Test"}));
}

struct ReadCase
{
    const char* section;
    const char* key;
    const char* expected;
};

class IniFileRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniFileRead, ReadsWithoutRegardToCaseAndMarksMissingKeys)
{
    QTemporaryDir dir;
    const IniFile ini(write(dir, sample));
    const ReadCase& c = GetParam();
    EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, IniFileRead,
    ::testing::Values(ReadCase {"PROD", "HOST", "db1.example"}, ReadCase {"prod", "port", "1521"},
        ReadCase {"last_entry", "LAST_DB", "PROD"}, ReadCase {"Oracle_Client", "OCIDLL_Path", ""},
        ReadCase {"PROD", "SERVICE_NAME", "<#ERROR#>"}, ReadCase {"Nowhere", "HOST", "<#ERROR#>"},
        ReadCase {"TEST", "HOST", "embedded"},
        // A key of the next section is not read as one of this.
        ReadCase {"Last_Entry", "HOST", "<#ERROR#>"}));

struct WriteCase
{
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* expected; ///< the whole file afterwards
};

class IniFileWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(IniFileWrite, ChangesOnlyTheValueItWrites)
{
    QTemporaryDir dir;
    const QString path = write(dir, "[A]\nx = 1\n; note\n\n[B]\ny=2\n");
    IniFile ini(path);
    const WriteCase& c = GetParam();
    ini.writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    EXPECT_EQ(contents(path), QByteArray(c.expected));
    EXPECT_EQ(
        IniFile(path).readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(Values, IniFileWrite,
    ::testing::Values(WriteCase {"Existing", "a", "X", "7", "[A]\nx = 7\n; note\n\n[B]\ny=2\n"},
        WriteCase {"NewKey", "A", "z", "3", "[A]\nx = 1\n; note\nz=3\n\n[B]\ny=2\n"},
        WriteCase {"NewKeyInLast", "B", "z", "", "[A]\nx = 1\n; note\n\n[B]\ny=2\nz=\n"},
        WriteCase {"NewSection", "C", "k", "v", "[A]\nx = 1\n; note\n\n[B]\ny=2\n\n[C]\nk=v\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, KeepsWindowsLineEnds)
{
    QTemporaryDir dir;
    const QString path = write(dir, "[Last_Entry]\r\nLast_DB=A\r\n[A]\r\nHOST=h\r\n");
    IniFile(path).writeString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"), QStringLiteral("B"));
    EXPECT_EQ(contents(path), QByteArray("[Last_Entry]\r\nLast_DB=B\r\n[A]\r\nHOST=h\r\n"));
}

TEST(IniFile, MissingFileReadsEmptyAndWriteCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    IniFile ini(path);
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"), QStringLiteral("X"));
    EXPECT_EQ(contents(path), QByteArray("[Last_Entry]\nLast_DB=X\n"));
}

TEST(IniFile, UnwritableFileThrows)
{
    QTemporaryDir dir;
    const QString path = write(dir, sample);
    IniFile ini(path);
    // A folder in the file's place cannot be written, not even by root.
    QFile::remove(path);
    QDir(dir.path()).mkdir(QStringLiteral("Zantorix.ini"));
    EXPECT_THROW(ini.writeString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"), QStringLiteral("X")),
        zx::ui::IniFileError);
}

TEST(IniFile, FailedWriteKeepsTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = write(dir, sample);
    IniFile ini(path);
    // A file size limit stands in for a full disk: writing fails part-way.
    rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = before;
    tight.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(ini.writeString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"), QStringLiteral("X")),
        zx::ui::IniFileError);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(contents(path), QByteArray(sample));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("Zantorix.ini")});
}
