#include "platform/db/oci/OciLibrary.h"

#include "platform/db/ClientLibrary.h"
#include "platform/db/ServerError.h"

#include <gtest/gtest.h>

namespace {

using zx::oci::OciLibrary;

TEST(OciLibrary, TheConfiguredPathComesFirstThenTheSearchPathThenOracleHome)
{
    qputenv("ORACLE_HOME", "/opt/oracle/home");
    EXPECT_EQ(OciLibrary::candidates(QStringLiteral("/opt/client/libclntsh.so.19.1")),
        QStringList({"/opt/client/libclntsh.so.19.1", "libclntsh.so", "/opt/oracle/home/lib/libclntsh.so"}));
    EXPECT_EQ(OciLibrary::candidates(QStringLiteral(ZX_FAKE_CLIENT_DIR)).first(),
        QStringLiteral(ZX_FAKE_CLIENT_DIR "/libclntsh.so"));
    qunsetenv("ORACLE_HOME");
    EXPECT_EQ(OciLibrary::candidates(QString()), QStringList({"libclntsh.so"}));
}

TEST(OciLibrary, AMissingLibraryIsAClearErrorNamingWhereItWasLookedFor)
{
    if (zx::db::ClientLibrary::isLoaded())
        GTEST_SKIP() << "a client library is loaded in this process already";
    zx::db::ClientLibrary::setPath(QStringLiteral("/nowhere/libclntsh.so"));
    try {
        OciLibrary::load();
        FAIL() << "a library was loaded";
    } catch (const zx::db::ServerError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nowhere/libclntsh.so"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("could not be loaded")));
    }
    zx::db::ClientLibrary::setPath(QString());
}

} // namespace
