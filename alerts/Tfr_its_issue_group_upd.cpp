#include "Tfr_its_issue_group_upd.h"

#include "Tfr_its_issue_group.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zx::alerts {

QPointer<Tfr_its_issue_group_upd> fr_its_issue_group_upd;

Tfr_its_issue_group_upd::Tfr_its_issue_group_upd(Tfr_its_issue_group* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Edit,
                    .word = QStringLiteral("Group"),
                    .lookups = ItsDialogSetup::Lookups::Class,
                    .classOrder = ItsLookups::ClassOrder::ByName,
                    .list = list->v_its_group,
                    .keyField = QStringLiteral("GROUP_ID")},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_group_upd"));
}

void Tfr_its_issue_group_upd::loadRow(const zx::db::DataSet& row)
{
    Edit1->setText(row.fieldText(QStringLiteral("GROUP_NAME")));
    DBLookupComboBox1->setKeyValue(row.fieldValue(QStringLiteral("CLASS_ID")));
    Memo1->setPlainText(row.fieldText(QStringLiteral("GROUP_DESC")));
}

QList<zx::shell::ServerCall> Tfr_its_issue_group_upd::serverCalls() const
{
    return {{QStringLiteral("P_ITS_GROUP_UPD"), {parentKey(), nameArg(), descArg(), classArg()}}};
}

} // namespace zx::alerts
