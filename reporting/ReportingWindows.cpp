#include "ReportingWindows.h"

#include "ReportDetailDialogs.h"
#include "Tfr_REP_CENTER.h"
#include "Tfr_REP_CENTER_ADD.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

namespace zx::reporting {

void create_reporting_windows()
{
    using Mode = zx::shell::RecordDialog::Mode;
    using Detail = Tfr_REP_CENTER::Detail;
    fr_REP_CENTER = new Tfr_REP_CENTER(zx::shell::fr_MAIN);
    zx::shell::WindowRegistry::add(fr_REP_CENTER->objectName(), fr_REP_CENTER);
    fr_REP_CENTER_ADD = new Tfr_REP_CENTER_ADD(zx::shell::fr_MAIN);
    zx::shell::WindowRegistry::add(fr_REP_CENTER_ADD->objectName(), fr_REP_CENTER_ADD);
    fr_REP_CENTER->setAddWizard(fr_REP_CENTER_ADD);
    const auto dialogs = [](Detail detail, ReportDetailDialog* add, ReportDetailDialog* edit, const char* addName,
                             const char* editName) {
        add->setObjectName(QString::fromLatin1(addName));
        edit->setObjectName(QString::fromLatin1(editName));
        fr_REP_CENTER->setDetailDialogs(detail, add, edit);
        zx::shell::WindowRegistry::add(add->objectName(), add);
        zx::shell::WindowRegistry::add(edit->objectName(), edit);
    };
    dialogs(Detail::Columns, new ReportColumnDialog(Mode::Add, fr_REP_CENTER),
        new ReportColumnDialog(Mode::Edit, fr_REP_CENTER), "fr_REP_COL_ADD", "fr_REP_COL_UPD");
    dialogs(Detail::Parameters, new ReportParamDialog(Mode::Add, fr_REP_CENTER),
        new ReportParamDialog(Mode::Edit, fr_REP_CENTER), "fr_REP_PRM_ADD", "fr_REP_PRM_UPD");
    dialogs(Detail::Privileges, new ReportPrivilegeDialog(Mode::Add, fr_REP_CENTER),
        new ReportPrivilegeDialog(Mode::Edit, fr_REP_CENTER), "fr_REP_PRV_ADD", "fr_REP_PRV_UPD");
}

} // namespace zx::reporting
