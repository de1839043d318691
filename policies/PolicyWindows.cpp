#include "PolicyWindows.h"

#include "SecuredAreaPanel.h"
#include "Tfr_acc_pol.h"
#include "Tfr_acc_pol_add.h"
#include "Tfr_acc_pol_copy.h"
#include "Tfr_acc_pol_upd.h"
#include "Tfr_acc_pol_user.h"
#include "Tfr_rtp_ddl_pol.h"
#include "Tfr_rtp_ddl_pol_add.h"
#include "Tfr_rtp_ddl_pol_area_add.h"
#include "Tfr_rtp_ddl_pol_area_upd.h"
#include "Tfr_rtp_ddl_pol_copy.h"
#include "Tfr_rtp_ddl_pol_upd.h"
#include "Tfr_rtp_ddl_pol_user.h"
#include "Tfr_rtp_dml_pol.h"
#include "Tfr_rtp_dml_pol_add.h"
#include "Tfr_rtp_dml_pol_copy.h"
#include "Tfr_rtp_dml_pol_upd.h"
#include "Tfr_rtp_dml_pol_user.h"

#include "shell/WindowRegistry.h"

namespace zx::policies {

namespace {

template<typename Window>
Window* registered(Window*& instance, Window* window)
{
    instance = window;
    shell::WindowRegistry::add(window->objectName(), window);
    return window;
}

/// Creates a family's windows: the dialogs are owned by the list, the users window by the editor.
template<typename List, typename Add, typename Copy, typename Editor, typename Users>
void createFamily(List*& list, Add*& add, Copy*& copy, Editor*& editor, Users*& users)
{
    registered(list, new List);
    registered(add, new Add(list, list));
    registered(copy, new Copy(list, list));
    registered(editor, new Editor(list, list));
    registered(users, new Users(editor, editor));
    list->setDialogs(add, copy, editor);
    editor->setUsersWindow(users);
}

} // namespace

void createWindows()
{
    createFamily(fr_acc_pol, fr_acc_pol_add, fr_acc_pol_copy, fr_acc_pol_upd, fr_acc_pol_user);
    createFamily(fr_rtp_ddl_pol, fr_rtp_ddl_pol_add, fr_rtp_ddl_pol_copy, fr_rtp_ddl_pol_upd, fr_rtp_ddl_pol_user);
    SecuredAreaPanel* areas = fr_rtp_ddl_pol_upd->areaPanel();
    registered(fr_rtp_ddl_pol_area_add,
               new Tfr_rtp_ddl_pol_area_add(fr_rtp_ddl_pol, areas->areas(), fr_rtp_ddl_pol_upd));
    registered(fr_rtp_ddl_pol_area_upd, new Tfr_rtp_ddl_pol_area_upd(areas->areas(), fr_rtp_ddl_pol_upd));
    areas->setDialogs(fr_rtp_ddl_pol_area_add, fr_rtp_ddl_pol_area_upd);
    createFamily(fr_rtp_dml_pol, fr_rtp_dml_pol_add, fr_rtp_dml_pol_copy, fr_rtp_dml_pol_upd, fr_rtp_dml_pol_user);
}

PolicyFamilyWindows windowsOf(const PolicyFamily& family)
{
    const auto window = [&family](const QString& suffix) {
        return shell::WindowRegistry::window(family.instance(suffix));
    };
    return {qobject_cast<PolicyListWindow*>(window({})), qobject_cast<PolicyAddDialog*>(window(QStringLiteral("_add"))),
            qobject_cast<PolicyCopyDialog*>(window(QStringLiteral("_copy"))),
            qobject_cast<PolicyEditor*>(window(QStringLiteral("_upd"))),
            qobject_cast<PolicyUsersWindow*>(window(QStringLiteral("_user")))};
}

} // namespace zx::policies
