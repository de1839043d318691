#include "Tfr_its_issue_class_add.h"

#include "Tfr_its_issue_class.h"

namespace zx::alerts {

QPointer<Tfr_its_issue_class_add> fr_its_issue_class_add;

Tfr_its_issue_class_add::Tfr_its_issue_class_add(Tfr_its_issue_class* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Add,
                    .word = QStringLiteral("Class"),
                    .lookups = ItsDialogSetup::Lookups::None,
                    .classOrder = ItsLookups::ClassOrder::ByName,
                    .list = list->v_its_class},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_class_add"));
}

QList<zx::shell::ServerCall> Tfr_its_issue_class_add::serverCalls() const
{
    return {{QStringLiteral("P_ITS_CLASS_INS"), {nameArg(), descArg()}}};
}

} // namespace zx::alerts
