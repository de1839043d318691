#include "AuditingWindows.h"

#include "AudPolAuditTab.h"
#include "AudPolObjDialog.h"
#include "AudPolStmtDialog.h"
#include "AuditCatalogs.h"
#include "AuditSettings.h"
#include "Tfr_aud_pol.h"
#include "Tfr_aud_pol_obj_add_mlt.h"
#include "Tfr_aud_pol_stmt_add_mlt.h"
#include "Tfr_aud_pol_upd.h"
#include "Tfr_sys_trail_monitor.h"
#include "Tfr_sys_unf_trail.h"
#include "Tfr_sys_unf_trail_mark.h"
#include "platform/db/DataSet.h"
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
    fr_sys_trail_monitor = new Tfr_sys_trail_monitor(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_sys_trail_monitor"), fr_sys_trail_monitor);
    fr_aud_std_sys_stm = new Tfr_aud_std_sys_stm(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_std_sys_stm"), fr_aud_std_sys_stm);
    fr_aud_std_object_tab = new Tfr_aud_std_object_tab(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_std_object_tab"), fr_aud_std_object_tab);
    fr_aud_std_object = new Tfr_aud_std_object(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_std_object"), fr_aud_std_object);
    fr_aud_sys_action = new Tfr_aud_sys_action(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_sys_action"), fr_aud_sys_action);
    fr_aud_sys_stmt_opt = new Tfr_aud_sys_stmt_opt(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_sys_stmt_opt"), fr_aud_sys_stmt_opt);
    fr_aud_sys_obj_opt = new Tfr_aud_sys_obj_opt(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_sys_obj_opt"), fr_aud_sys_obj_opt);
    fr_sys_system_privilege = new Tfr_sys_system_privilege(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_sys_system_privilege"), fr_sys_system_privilege);
    fr_aud_pol = new Tfr_aud_pol(shell::fr_MAIN);
    WindowRegistry::add(QStringLiteral("fr_aud_pol"), fr_aud_pol);
    fr_aud_pol_add = new Tfr_aud_pol_add(fr_aud_pol, fr_aud_pol);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_add"), fr_aud_pol_add);
    fr_aud_pol_copy = new Tfr_aud_pol_copy(fr_aud_pol, fr_aud_pol);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_copy"), fr_aud_pol_copy);
    fr_aud_pol_upd = new Tfr_aud_pol_upd(fr_aud_pol, fr_aud_pol);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_upd"), fr_aud_pol_upd);
    fr_aud_pol->setDialogs(fr_aud_pol_add, fr_aud_pol_copy, nullptr);
    fr_aud_pol->setEditor(fr_aud_pol_upd);
    AudPolAuditTab* statements = fr_aud_pol_upd->TabSheet_Stmt;
    fr_aud_pol_stmt_add = new Tfr_aud_pol_stmt_add(fr_aud_pol->v_aud_pol, statements, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_stmt_add"), fr_aud_pol_stmt_add);
    fr_aud_pol_stmt_upd = new Tfr_aud_pol_stmt_upd(fr_aud_pol->v_aud_pol, statements, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_stmt_upd"), fr_aud_pol_stmt_upd);
    statements->setDialogs(fr_aud_pol_stmt_add, fr_aud_pol_stmt_upd);
    fr_aud_pol_stmt_add_mlt = new Tfr_aud_pol_stmt_add_mlt(fr_aud_pol->v_aud_pol, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_stmt_add_mlt"), fr_aud_pol_stmt_add_mlt);
    statements->setBulkAdder(fr_aud_pol_stmt_add_mlt);
    AudPolAuditTab* objects = fr_aud_pol_upd->TabSheet_Obj;
    fr_aud_pol_obj_add = new Tfr_aud_pol_obj_add(fr_aud_pol->v_aud_pol, objects, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_obj_add"), fr_aud_pol_obj_add);
    fr_aud_pol_obj_upd = new Tfr_aud_pol_obj_upd(fr_aud_pol->v_aud_pol, objects, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_obj_upd"), fr_aud_pol_obj_upd);
    objects->setDialogs(fr_aud_pol_obj_add, fr_aud_pol_obj_upd);
    fr_aud_pol_obj_add_mlt = new Tfr_aud_pol_obj_add_mlt(fr_aud_pol->v_aud_pol, fr_aud_pol_upd);
    WindowRegistry::add(QStringLiteral("fr_aud_pol_obj_add_mlt"), fr_aud_pol_obj_add_mlt);
    objects->setBulkAdder(fr_aud_pol_obj_add_mlt);
    // Logout closes the object lists of the object dialogs and the editor's setting checks.
    for (db::DataSet* detail :
        {fr_aud_pol_obj_add->v_sys_objects, fr_aud_pol_obj_add->v_aud_sys_obj_opt, fr_aud_pol_obj_upd->v_sys_objects,
            fr_aud_pol_obj_upd->v_aud_sys_obj_opt, statements->settings, objects->settings})
        WindowRegistry::addDetailDataSet(detail);
}

} // namespace zx::auditing
