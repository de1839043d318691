#include "LookupData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "shell/UnitDM.h"

namespace zx::policies {

db::DataSet* session_data_set(QObject* owner, const QString& name, const QStringList& sql)
{
    auto* dataSet = new db::DataSet(shell::DM->Zantorix, owner);
    dataSet->setObjectName(name);
    dataSet->setSql(sql);
    return dataSet;
}

db::DataSet* constant_lookup(
    QObject* owner, const QString& name, const QString& column, const QList<std::pair<int, QString>>& values)
{
    QStringList lines;
    for (const auto& [code, text] : values) {
        if (!lines.isEmpty())
            lines.append(QStringLiteral("union all"));
        lines.append(QStringLiteral("select %1 as %2_code, '%3' as %2_name from dual").arg(code).arg(column, text));
    }
    return session_data_set(owner, name, lines);
}

void open_if_closed(const QList<db::DataSet*>& dataSets)
{
    for (db::DataSet* dataSet : dataSets) {
        if (dataSet && !dataSet->isActive() && dataSet->session() && dataSet->session()->isConnected())
            dataSet->open();
    }
}

} // namespace zx::policies
