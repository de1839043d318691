#include "AdministrationWindows.h"

#include "PrivilegeGrantDialog.h"
#include "PrivilegeListWindow.h"
#include "Tfr_acm_grantee_priv_all.h"
#include "Tfr_acm_priv_object.h"
#include "Tfr_acm_priv_object_grant.h"
#include "Tfr_acm_profile.h"
#include "Tfr_acm_role.h"
#include "Tfr_acm_user.h"
#include "Tfr_acm_user_add.h"
#include "Tfr_acm_user_quota.h"
#include "Tfr_acm_user_upd.h"
#include "Tfr_sec_pass_user.h"
#include "Tfr_sys_error_log.h"
#include "Tfr_sys_job.h"
#include "Tfr_sys_manage.h"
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
    create_quota_windows(fr_acm_user);
    create_role_windows(shell::fr_MAIN);
    fr_acm_profile = new Tfr_acm_profile(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_profile"), fr_acm_profile);
    fr_acm_profile_limit = new Tfr_acm_profile_limit(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_profile_limit"), fr_acm_profile_limit);
    fr_acm_grantee_priv_all = new Tfr_acm_grantee_priv_all(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_grantee_priv_all"), fr_acm_grantee_priv_all);
    create_log_windows(shell::fr_MAIN);
    fr_acm_priv_object = new Tfr_acm_priv_object(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_object"), fr_acm_priv_object);
    fr_acm_priv_object_grant = new Tfr_acm_priv_object_grant(fr_acm_priv_object);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_object_grant"), fr_acm_priv_object_grant);
    fr_acm_priv_system = new PrivilegeListWindow(PrivilegeListWindow::Kind::System, shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_system"), fr_acm_priv_system);
    fr_acm_priv_system_grant = new PrivilegeGrantDialog(PrivilegeGrantDialog::systemPrivilege, fr_acm_priv_system);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_system_grant"), fr_acm_priv_system_grant);
    fr_acm_priv_role = new PrivilegeListWindow(PrivilegeListWindow::Kind::Role, shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_role"), fr_acm_priv_role);
    fr_acm_priv_role_grant = new PrivilegeGrantDialog(PrivilegeGrantDialog::role, fr_acm_priv_role);
    WindowRegistry::add(QStringLiteral("fr_acm_priv_role_grant"), fr_acm_priv_role_grant);
    fr_sys_manage = new Tfr_sys_manage(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_sys_manage"), fr_sys_manage);
    fr_sys_job = new Tfr_sys_job(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_sys_job"), fr_sys_job);
}

} // namespace zx::administration
