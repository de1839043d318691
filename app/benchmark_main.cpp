#include "benchmark/Tfr_test.h"
#include "platform/db/Driver.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/oci/OciDriver.h"
#include "platform/ui/Application.h"
#include "server/ZantorixServer.h"
#include "shell/UnitDM.h"

#include <memory>

int main(int argc, char* argv[])
{
    zx::ui::Application application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZantorixBenchmark"));
    // Databases whose HOST is "embedded" live beside the executable.
    zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
        std::make_shared<zx::server::ZantorixServer>(), QCoreApplication::applicationDirPath()));
    // Every other database is a real Oracle server, reached through the Oracle client library.
    zx::db::Drivers::add(std::make_shared<zx::oci::OciDriver>());

    // The data module gives the grid style and message dialog; its own session stays unconnected.
    zx::shell::TDM::create();
    int result = 0;
    {
        zx::benchmark::Tfr_test fr_test;
        fr_test.show();
        result = QApplication::exec();
    }
    zx::shell::TDM::destroy();
    return result;
}
