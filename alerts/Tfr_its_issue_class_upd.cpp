#include "Tfr_its_issue_class_upd.h"

#include "Tfr_its_issue_class.h"
#include "platform/db/DataSet.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zx::alerts {

QPointer<Tfr_its_issue_class_upd> fr_its_issue_class_upd;

Tfr_its_issue_class_upd::Tfr_its_issue_class_upd(Tfr_its_issue_class* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Edit,
                    .word = QStringLiteral("Class"),
                    .lookups = ItsDialogSetup::Lookups::None,
                    .classOrder = ItsLookups::ClassOrder::ByName,
                    .list = list->v_its_class,
                    .keyField = QStringLiteral("CLASS_ID")},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_class_upd"));
}

void Tfr_its_issue_class_upd::loadRow(const zx::db::DataSet& row)
{
    Edit1->setText(row.fieldText(QStringLiteral("CLASS_NAME")));
    Memo1->setPlainText(row.fieldText(QStringLiteral("CLASS_DESC")));
}

QList<zx::shell::ServerCall> Tfr_its_issue_class_upd::serverCalls() const
{
    return {{QStringLiteral("P_ITS_CLASS_UPD"), {parentKey(), nameArg(), descArg()}}};
}

} // namespace zx::alerts
