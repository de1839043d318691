#include "UserLookups.h"

#include "platform/db/DataSet.h"
#include "shell/UnitDM.h"

namespace zx::administration {

namespace {

zx::db::DataSet* lookup(QObject* parent, const QString& name, const QStringList& sql)
{
    auto* dataSet = new zx::db::DataSet(shell::DM->Zantorix, parent);
    dataSet->setObjectName(name);
    dataSet->setSql(sql);
    return dataSet;
}

QStringList tablespaceSql(const QString& selectText, const QString& contents)
{
    return {selectText, QStringLiteral("from v_sys_tablespace t"),
        QStringLiteral("where t.contents = '%1'").arg(contents), QStringLiteral("order by t.tablespace_name ")};
}

} // namespace

UserLookups::UserLookups(const QString& selectText, QObject* parent)
    : QObject(parent)
    , v_acm_sys_profname(lookup(this, QStringLiteral("v_acm_sys_profname"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_acm_sys_profname t")}))
    , v_sys_tablespace1(
          lookup(this, QStringLiteral("v_sys_tablespace1"), tablespaceSql(selectText, QStringLiteral("PERMANENT"))))
    , v_sys_tablespace2(
          lookup(this, QStringLiteral("v_sys_tablespace2"), tablespaceSql(selectText, QStringLiteral("TEMPORARY"))))
{ }

void UserLookups::openClosed()
{
    for (zx::db::DataSet* dataSet : {v_acm_sys_profname, v_sys_tablespace1, v_sys_tablespace2})
        open_if_closed(dataSet);
}

void open_if_closed(zx::db::DataSet* dataSet)
{
    if (!dataSet->isActive())
        dataSet->open();
}

} // namespace zx::administration
