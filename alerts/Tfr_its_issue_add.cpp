#include "Tfr_its_issue_add.h"

#include "Tfr_its_issue.h"

namespace zx::alerts {

QPointer<Tfr_its_issue_add> fr_its_issue_add;

Tfr_its_issue_add::Tfr_its_issue_add(Tfr_its_issue* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Add,
                    .word = QStringLiteral("Issue"),
                    .lookups = ItsDialogSetup::Lookups::ClassAndGroup,
                    .classOrder = ItsLookups::ClassOrder::ById,
                    .list = list->v_its_issue},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_add"));
    setSuccessText(QStringLiteral("Issue added. Refresh data to view the result !"));
}

QList<zx::shell::ServerCall> Tfr_its_issue_add::serverCalls() const
{
    return {{QStringLiteral("P_ITS_ISSUE_INS"), {nameArg(), descArg(), groupArg()}}};
}

} // namespace zx::alerts
