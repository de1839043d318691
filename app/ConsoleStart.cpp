#include "ConsoleStart.h"

#include "administration/AdministrationWindows.h"
#include "alerts/AlertsWindows.h"
#include "auditing/AuditingWindows.h"
#include "platform/db/Driver.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/oci/OciDriver.h"
#include "policies/PolicyWindows.h"
#include "reporting/ReportingWindows.h"
#include "server/ZantorixServer.h"
#include "shell/WindowRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace zx::app {

void addConsoleDrivers()
{
    zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
        std::make_shared<zx::server::ZantorixServer>(), QCoreApplication::applicationDirPath()));
    zx::db::Drivers::add(std::make_shared<zx::oci::OciDriver>());
}

void createConsoleWindows()
{
    zx::shell::WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::alerts::create_alerts_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::policies::createWindows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::auditing::create_auditing_windows);
    zx::shell::WindowRegistry::addWindowMaker(&zx::reporting::create_reporting_windows);
    zx::shell::WindowRegistry::createAll();
}

} // namespace zx::app
