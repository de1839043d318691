#include "NamedDataSet.h"

#include "platform/db/DataSet.h"
#include "shell/UnitDM.h"

namespace zx::auditing {

db::DataSet* named_data_set(const char* name, const QStringList& sql, QObject* owner)
{
    auto* dataSet = new db::DataSet(shell::DM->Zantorix, owner);
    dataSet->setObjectName(QString::fromLatin1(name));
    dataSet->setSql(sql);
    return dataSet;
}

} // namespace zx::auditing
