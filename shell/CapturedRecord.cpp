#include "CapturedRecord.h"

#include "platform/db/Session.h"

namespace zx::shell {

CapturedRecord::CapturedRecord(db::DataSet* list, const QString& view, const QString& keyField, QObject* parent)
    : db::DataSet(list->session(), parent)
    , m_list(list)
    , m_keyField(keyField.toUpper())
{
    setObjectName(view + QStringLiteral("_record"));
    setSql({QStringLiteral("select t.rowid, t.* "), QStringLiteral("from %1 t").arg(view),
        QStringLiteral("where t.%1 = :%2").arg(keyField.toLower(), m_keyField)});
    declareVariable(m_keyField);
    // Until the dialog opens, the record is the list's current row.
    const auto follow = [this] {
        if (!m_held)
            capture();
    };
    connect(list, &db::DataSet::currentRowChanged, this, follow);
    connect(list, &db::DataSet::rowsReset, this, follow);
    connect(list, &db::DataSet::opened, this, follow);
    connect(list, &db::DataSet::closed, this, follow);
}

void CapturedRecord::capture()
{
    const bool hasRow = m_list && m_list->isActive() && m_list->currentRow() >= 0;
    setVariable(m_keyField, hasRow ? m_list->fieldValue(m_keyField) : QVariant());
    if (!hasRow || !session() || !session()->isConnected()) {
        close();
        return;
    }
    if (isActive())
        refresh();
    else
        open();
}

} // namespace zx::shell
