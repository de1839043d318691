#include "AdministrationWindows.h"

#include "Tfr_acm_user.h"
#include "Tfr_acm_user_add.h"
#include "Tfr_acm_user_upd.h"
#include "Tfr_sec_pass_user.h"

#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

namespace zx::administration {

void create_administration_windows()
{
    using shell::WindowRegistry;
    fr_acm_user = new Tfr_acm_user(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_user"), fr_acm_user);
    fr_acm_user_add = new Tfr_acm_user_add(fr_acm_user);
    WindowRegistry::add(QStringLiteral("fr_acm_user_add"), fr_acm_user_add);
    fr_acm_user_upd = new Tfr_acm_user_upd(fr_acm_user);
    WindowRegistry::add(QStringLiteral("fr_acm_user_upd"), fr_acm_user_upd);
    fr_sec_pass_user = new Tfr_sec_pass_user(fr_acm_user_upd);
    WindowRegistry::add(QStringLiteral("fr_sec_pass_user"), fr_sec_pass_user);
}

} // namespace zx::administration
