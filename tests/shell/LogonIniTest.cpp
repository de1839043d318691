#include "ConsoleFixture.h"
#include "platform/db/ClientLibrary.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/UnitDM.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zx::shell;
using zx::test::ConsoleFixture;

namespace {

struct IniCase
{
    const char* name;
    const char* remove; ///< the line taken out of the standard file
    const char* user;
    const char* message;
};

class LogonIni : public ConsoleFixture, public ::testing::WithParamInterface<IniCase>
{
};

} // namespace

// The keys are checked in this order, each at once; SID is reported as "DB".
TEST_P(LogonIni, MissingInputOrKeyStopsTheLogonWithItsMessage)
{
    const IniCase& c = GetParam();
    writeIni(QString(standardIni()).remove(QString::fromUtf8(c.remove)));
    logOn(QString::fromUtf8(c.user), QStringLiteral("zx_admin"), 1);
    EXPECT_EQ(boxes(), QStringList {QStringLiteral("Error: ") + QString::fromUtf8(c.message)});
    EXPECT_FALSE(DM->Zantorix->isConnected());
    EXPECT_TRUE(fr_sec_ON_LOGIN->StatusBar1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, LogonIni,
    ::testing::Values(IniCase {"NoUser", "", "", "Enter Username !"},
        IniCase {"OciPath", "OCIDLL_Path=\n", "ZX_ADMIN", "Error loading OCIDLL_Path parameter in Zantorix.ini !"},
        IniCase {"Host", "HOST=embedded\n", "ZX_ADMIN", "Error loading HOST parameter in Zantorix.ini !"},
        IniCase {"Port", "PORT=0\n", "ZX_ADMIN", "Error loading PORT parameter in Zantorix.ini !"},
        IniCase {"Sid", "SID=%DB%\n", "ZX_ADMIN", "Error loading DB parameter in Zantorix.ini !"},
        // SID is filled, yet the service name must be present.
        IniCase {
            "ServiceName", "SERVICE_NAME=\n", "ZX_ADMIN", "Error loading SERVICE_NAME parameter in Zantorix.ini !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleFixture, DatabaseListLeavesOutTheSettingsSectionsAndPicksLastDb)
{
    writeIni(QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[OTHER]\nHOST=h\n[Last_Entry]\nLast_DB=DEMO\n"
                            "[DEMO]\nHOST=embedded\nPORT=0\nSID=%DB%\nSERVICE_NAME=\n"));
    fr_sec_ON_LOGIN->show();
    QStringList items;
    for (int i = 0; i < fr_sec_ON_LOGIN->ComboBox_DB->count(); ++i)
        items.append(fr_sec_ON_LOGIN->ComboBox_DB->itemText(i));
    EXPECT_EQ(items, (QStringList {"OTHER", "DEMO"}));
    EXPECT_EQ(fr_sec_ON_LOGIN->ComboBox_DB->currentText(), QStringLiteral("DEMO"));
}

TEST_F(ConsoleFixture, MissingLastDbIsReportedAndTheUserPicksTheDatabase)
{
    writeIni(QString(standardIni()).remove(QStringLiteral("Last_DB=DEMO\n")));
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    fr_sec_ON_LOGIN->show();
    EXPECT_EQ(boxes(), QStringList {"Error: Error loading Last_Entry parameter in Zantorix.ini !"});
    EXPECT_TRUE(fr_sec_ON_LOGIN->ComboBox_DB->currentText().isEmpty());
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"), 1);
    EXPECT_EQ(boxes().constLast(), QStringLiteral("Error: Enter Database !"));
    fr_sec_ON_LOGIN->ComboBox_DB->setCurrentText(QStringLiteral("DEMO"));
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
    EXPECT_TRUE(DM->Zantorix->isConnected());
}

TEST_F(ConsoleFixture, ServiceNameReachesTheDatabaseWhenSidIsEmpty)
{
    writeIni(QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n[Last_Entry]\nLast_DB=DEMO\n"
                            "[DEMO]\nHOST=embedded\nPORT=0\nSID=\nSERVICE_NAME=%DB%\n"));
    logOn(QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit"));
    EXPECT_TRUE(DM->Zantorix->isConnected());
    EXPECT_TRUE(DM->Zantorix->logonDatabase().contains(QLatin1String("(CONNECT_DATA=(SERVICE_NAME=")));
}

TEST(ConnectDescriptor, UsesTheSidWhenGivenElseTheServiceName)
{
    EXPECT_EQ(Tfr_sec_ON_LOGIN::connectDescriptor("db1", "1521", "ORCL", "orcl.example"),
        QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(Host=db1)(Port=1521))(CONNECT_DATA=(SID=ORCL)))"));
    EXPECT_EQ(Tfr_sec_ON_LOGIN::connectDescriptor("db1", "1521", "", "orcl.example"),
        QStringLiteral(
            "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(Host=db1)(Port=1521))(CONNECT_DATA=(SERVICE_NAME=orcl.example)))"));
}

namespace {

struct ClientCase
{
    const char* name;
    const char* iniPath; ///< the value of OCIDLL_Path
    const char* expected; ///< the binding's library path after the logon
};

class LogonClientLibrary : public ConsoleFixture, public ::testing::WithParamInterface<ClientCase>
{
};

} // namespace

// A library path in the INI file goes to the binding before the logon; an empty one passes the
// check and leaves the binding's path as it was.
TEST_P(LogonClientLibrary, HandsANonEmptyPathToTheBinding)
{
    const ClientCase& c = GetParam();
    zx::db::ClientLibrary::setPath(QStringLiteral("/previous/libclntsh.so"));
    writeIni(QString(standardIni())
                 .replace(QLatin1String("OCIDLL_Path="), QLatin1String("OCIDLL_Path=") + QString::fromUtf8(c.iniPath)));
    logOn(QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit"));
    EXPECT_TRUE(DM->Zantorix->isConnected());
    EXPECT_EQ(zx::db::ClientLibrary::path(), QString::fromUtf8(c.expected));
    zx::db::ClientLibrary::setPath(QString());
}

INSTANTIATE_TEST_SUITE_P(Paths, LogonClientLibrary,
    ::testing::Values(ClientCase {"Empty", "", "/previous/libclntsh.so"},
        ClientCase {"Given", "/opt/oracle/libclntsh.so.19.1", "/opt/oracle/libclntsh.so.19.1"}),
    [](const auto& info) { return std::string(info.param.name); });
