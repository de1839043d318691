#include "ReportingWindows.h"

#include "Tfr_REP_CENTER.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

namespace zx::reporting {

void create_reporting_windows()
{
    fr_REP_CENTER = new Tfr_REP_CENTER(zx::shell::fr_MAIN);
    zx::shell::WindowRegistry::add(fr_REP_CENTER->objectName(), fr_REP_CENTER);
}

} // namespace zx::reporting
