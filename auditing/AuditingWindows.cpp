#include "AuditingWindows.h"

#include "Tfr_sys_unf_trail.h"
#include "Tfr_sys_unf_trail_mark.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

namespace zx::auditing {

void create_auditing_windows()
{
    using shell::WindowRegistry;
    fr_sys_unf_trail = new Tfr_sys_unf_trail(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_sys_unf_trail"), fr_sys_unf_trail);
    fr_sys_unf_trail_mark = new Tfr_sys_unf_trail_mark(fr_sys_unf_trail);
    WindowRegistry::add(QStringLiteral("fr_sys_unf_trail_mark"), fr_sys_unf_trail_mark);
}

} // namespace zx::auditing
