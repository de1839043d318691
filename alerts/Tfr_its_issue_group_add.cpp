#include "Tfr_its_issue_group_add.h"

#include "Tfr_its_issue_group.h"

namespace zx::alerts {

QPointer<Tfr_its_issue_group_add> fr_its_issue_group_add;

Tfr_its_issue_group_add::Tfr_its_issue_group_add(Tfr_its_issue_group* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Add,
                    .word = QStringLiteral("Group"),
                    .lookups = ItsDialogSetup::Lookups::Class,
                    .classOrder = ItsLookups::ClassOrder::ByName,
                    .list = list->v_its_group},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_group_add"));
}

QList<zx::shell::ServerCall> Tfr_its_issue_group_add::serverCalls() const
{
    return {{QStringLiteral("P_ITS_GROUP_INS"), {nameArg(), descArg(), classArg()}}};
}

} // namespace zx::alerts
