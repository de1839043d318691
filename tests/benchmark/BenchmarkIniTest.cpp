#include "benchmark/BenchmarkIni.h"

#include "platform/db/ClientLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::benchmark {
namespace {

struct IniCase
{
    const char* name;
    QString text;
    QString descriptor; ///< empty when a key is missing
    QString error;
};

class BenchmarkIniTest : public ::testing::TestWithParam<IniCase>
{
protected:
    void TearDown() override { BenchmarkIni::setPath(QString()); }
};

TEST_P(BenchmarkIniTest, ReadsTheKeysInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZantorixBenchmark.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().text.toUtf8());
    file.close();
    BenchmarkIni::setPath(path);
    QString error;
    EXPECT_EQ(BenchmarkIni::readDescriptor(error), GetParam().descriptor);
    EXPECT_EQ(error, GetParam().error);
}

const QString all = QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[ORA_DB]\nHOST=h1\nPORT=1521\n");

INSTANTIATE_TEST_SUITE_P(Keys, BenchmarkIniTest,
    ::testing::Values(
        IniCase {"Sid", all + QStringLiteral("SID=orcl\nSERVICE_NAME=\n"),
            QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(Host=h1)(Port=1521))(CONNECT_DATA=(SID=orcl)))"),
            QString()},
        IniCase {"ServiceName", all + QStringLiteral("SID=\nSERVICE_NAME=pdb1\n"),
            QStringLiteral(
                "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(Host=h1)(Port=1521))(CONNECT_DATA=(SERVICE_NAME=pdb1)))"),
            QString()},
        IniCase {"NoOciPath", QStringLiteral("[ORA_DB]\nHOST=h\nPORT=1\nSID=s\nSERVICE_NAME=\n"), QString(),
            QStringLiteral("Error loading OCIDLL_Path parameter in ZantorixBenchmark.ini !")},
        IniCase {"NoHost", QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[ORA_DB]\nPORT=1\nSID=s\nSERVICE_NAME=\n"),
            QString(), QStringLiteral("Error loading HOST parameter in ZantorixBenchmark.ini !")},
        IniCase {"NoPort", QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[ORA_DB]\nHOST=h\nSID=s\nSERVICE_NAME=\n"),
            QString(), QStringLiteral("Error loading PORT parameter in ZantorixBenchmark.ini !")},
        IniCase {"NoSid", all + QStringLiteral("SERVICE_NAME=x\n"), QString(),
            QStringLiteral("Error loading DB parameter in ZantorixBenchmark.ini !")},
        IniCase {"NoServiceNameThoughSidGiven", all + QStringLiteral("SID=s\n"), QString(),
            QStringLiteral("Error loading SERVICE_NAME parameter in ZantorixBenchmark.ini !")},
        IniCase {"WrongSection", QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[DEMO]\nHOST=h\nPORT=1\nSID=s\n"),
            QString(), QStringLiteral("Error loading HOST parameter in ZantorixBenchmark.ini !")}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return std::string(info.param.name); });

TEST(BenchmarkIniPathTest, AnEmptyClientPathIsNotHandedOn)
{
    if (zx::db::ClientLibrary::isLoaded())
        GTEST_SKIP() << "the client library is loaded already";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZantorixBenchmark.ini"));
    struct Case
    {
        QString ociPath;
        QString expected;
    };
    zx::db::ClientLibrary::setPath(QStringLiteral("/before/libclntsh.so"));
    for (const Case& c : {Case {QString(), QStringLiteral("/before/libclntsh.so")},
             Case {QStringLiteral("/opt/oracle/libclntsh.so"), QStringLiteral("/opt/oracle/libclntsh.so")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Oracle_Client]\nOCIDLL_Path=") + c.ociPath
            + QStringLiteral("\n[ORA_DB]\nHOST=h\nPORT=1\nSID=s\nSERVICE_NAME=\n"))
                       .toUtf8());
        file.close();
        BenchmarkIni::setPath(path);
        QString error;
        EXPECT_FALSE(BenchmarkIni::readDescriptor(error).isEmpty());
        EXPECT_EQ(zx::db::ClientLibrary::path(), c.expected);
    }
    BenchmarkIni::setPath(QString());
    zx::db::ClientLibrary::setPath(QString());
}

} // namespace
} // namespace zx::benchmark
