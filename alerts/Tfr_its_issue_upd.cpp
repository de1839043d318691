#include "Tfr_its_issue_upd.h"

#include "Tfr_its_issue.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zx::alerts {

QPointer<Tfr_its_issue_upd> fr_its_issue_upd;

Tfr_its_issue_upd::Tfr_its_issue_upd(Tfr_its_issue* list, QWidget* parent)
    : ItsDialog({.mode = Mode::Edit,
                    .word = QStringLiteral("Issue"),
                    .lookups = ItsDialogSetup::Lookups::ClassAndGroup,
                    .classOrder = ItsLookups::ClassOrder::ById,
                    .list = list->v_its_issue,
                    .keyField = QStringLiteral("ISSUE_ID")},
        parent)
{
    setObjectName(QStringLiteral("fr_its_issue_upd"));
}

void Tfr_its_issue_upd::loadRow(const zx::db::DataSet& row)
{
    Edit1->setText(row.fieldText(QStringLiteral("ISSUE_NAME")));
    DBLookupComboBox1->setKeyValue(row.fieldValue(QStringLiteral("CLASS_ID")));
    // After the class, so that the group lookup holds that class's groups.
    DBLookupComboBox2->setKeyValue(row.fieldValue(QStringLiteral("GROUP_ID")));
    Memo1->setPlainText(row.fieldText(QStringLiteral("ISSUE_DESC")));
}

QList<zx::shell::ServerCall> Tfr_its_issue_upd::serverCalls() const
{
    return {{QStringLiteral("P_ITS_ISSUE_UPD"), {parentKey(), nameArg(), descArg(), groupArg()}}};
}

} // namespace zx::alerts
