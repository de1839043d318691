#include "RefreshKeepingRecord.h"

#include "platform/db/DataSet.h"

namespace zx::ui {

void refresh_keeping_record(db::DataSet* dataSet)
{
    const QString keyField = dataSet->fieldIndex(QStringLiteral("ROWID")) >= 0 ? QStringLiteral("ROWID")
        : dataSet->fieldCount() > 0                                            ? dataSet->fields().front().name
                                                                               : QString();
    const QVariant key = keyField.isEmpty() ? QVariant() : dataSet->fieldValue(keyField);
    dataSet->refresh();
    if (!key.isNull())
        dataSet->locate(keyField, key);
}

} // namespace zx::ui
