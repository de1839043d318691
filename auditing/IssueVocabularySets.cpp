#include "IssueVocabularySets.h"

#include "NamedDataSet.h"
#include "platform/db/DataSet.h"

namespace zx::auditing {

IssueVocabularySets::IssueVocabularySets(QObject* owner)
    : QObject(owner)
    , v_its_class(named_data_set("v_its_class",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_class t"),
              QStringLiteral("order by t.class_name")},
          owner))
    , v_its_group(named_data_set("v_its_group",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_group t"),
              QStringLiteral("where class_id = :CLASS_ID"), QStringLiteral("order by t.group_name")},
          owner))
    , v_its_issue(named_data_set("v_its_issue",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_issue t"),
              QStringLiteral("where group_id = :GROUP_ID"), QStringLiteral("order by t.issue_name")},
          owner))
{
    v_its_group->declareVariable(QStringLiteral("CLASS_ID"), db::FieldType::Integer);
    v_its_group->setMaster(v_its_class, {QStringLiteral("CLASS_ID")});
    v_its_issue->declareVariable(QStringLiteral("GROUP_ID"), db::FieldType::Integer);
    v_its_issue->setMaster(v_its_group, {QStringLiteral("GROUP_ID")});
}

void IssueVocabularySets::openClosed()
{
    for (db::DataSet* dataSet : {v_its_class, v_its_group, v_its_issue}) {
        if (!dataSet->isActive())
            dataSet->open();
    }
}

void IssueVocabularySets::refresh()
{
    for (db::DataSet* dataSet : {v_its_class, v_its_group, v_its_issue}) {
        if (dataSet->isActive())
            dataSet->refresh();
        else
            dataSet->open();
    }
}

} // namespace zx::auditing
