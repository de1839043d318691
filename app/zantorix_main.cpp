#include "administration/AdministrationWindows.h"
#include "alerts/AlertsWindows.h"
#include "auditing/AuditingWindows.h"
#include "platform/db/Driver.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/oci/OciDriver.h"
#include "platform/ui/Application.h"
#include "policies/PolicyWindows.h"
#include "reporting/ReportingWindows.h"
#include "server/ZantorixServer.h"
#include "shell/TSplashScreen.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

#include <memory>

int main(int argc, char* argv[])
{
    zx::ui::Application application(argc, argv);
    // The name, not a display name: Qt would add a display name to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Zantorix"));
    // Databases whose HOST is "embedded" live beside the executable.
    zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
        std::make_shared<zx::server::ZantorixServer>(), QCoreApplication::applicationDirPath()));
    // Every other database is a real Oracle server, reached through the Oracle client library.
    zx::db::Drivers::add(std::make_shared<zx::oci::OciDriver>());

    // Qt needs its application object before any widget, so the splash comes right after it.
    auto splash = std::make_unique<zx::shell::TSplashScreen>();
    splash->showCentred();
    splash->hold(1000);

    zx::shell::WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::alerts::create_alerts_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::policies::createWindows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::auditing::create_auditing_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::reporting::create_reporting_windows);
    zx::shell::WindowRegistry::createAll();
    QObject::connect(
        zx::shell::fr_MAIN, &zx::shell::Tfr_MAIN::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    splash.reset();
    zx::shell::fr_MAIN->showMaximized();

    const int result = QApplication::exec();
    zx::shell::WindowRegistry::destroyAll();
    return result;
}
