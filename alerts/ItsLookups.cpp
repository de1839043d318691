#include "ItsLookups.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "shell/UnitDM.h"

#include <QWidget>

namespace zx::alerts {

namespace {

zx::db::DataSet* classSet(ItsLookups::ClassOrder order, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_its_class"));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_class t"),
        order == ItsLookups::ClassOrder::ByName ? QStringLiteral("order by class_name")
                                                : QStringLiteral("order by class_id")});
    return dataSet;
}

zx::db::DataSet* groupSet(zx::db::DataSet* classes, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_its_group"));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_group t"),
        QStringLiteral("where class_id = :CLASS_ID"), QStringLiteral("order by group_name")});
    dataSet->declareVariable(QStringLiteral("CLASS_ID"), zx::db::FieldType::Integer);
    dataSet->setMaster(classes, {QStringLiteral("CLASS_ID")});
    return dataSet;
}

zx::ui::DBLookupComboBox* lookup(
    const char* name, zx::db::DataSet* source, const QString& key, const QString& shown, QWidget* parent)
{
    auto* box = new zx::ui::DBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(source, key, {shown});
    zx::ui::InputColors::paint(box, zx::ui::InputColors::cream);
    return box;
}

} // namespace

ItsLookups::ItsLookups(ClassOrder order, bool withGroups, QWidget* parent)
    : QObject(parent)
    , v_its_class(classSet(order, parent))
    , v_its_group(withGroups ? groupSet(v_its_class, parent) : nullptr)
    , DBLookupComboBox1(
          lookup("DBLookupComboBox1", v_its_class, QStringLiteral("CLASS_ID"), QStringLiteral("CLASS_NAME"), parent))
    , DBLookupComboBox2(withGroups ? lookup("DBLookupComboBox2", v_its_group, QStringLiteral("GROUP_ID"),
                            QStringLiteral("GROUP_NAME"), parent)
                                   : nullptr)
{
    if (DBLookupComboBox2)
        connect(DBLookupComboBox1, &zx::ui::DBLookupComboBox::keyValueChanged, this, &ItsLookups::classChanged);
}

void ItsLookups::reread()
{
    const QVariant classKey = DBLookupComboBox1->requestedKey();
    const QVariant groupKey = DBLookupComboBox2 ? DBLookupComboBox2->requestedKey() : QVariant();
    if (v_its_class->isActive())
        v_its_class->refresh();
    else
        v_its_class->open();
    // Putting the class back moves the class data set to it, and the groups follow.
    DBLookupComboBox1->setKeyValue(classKey);
    if (DBLookupComboBox2) {
        if (v_its_group->isActive())
            v_its_group->refresh();
        DBLookupComboBox2->setKeyValue(groupKey);
    }
}

void ItsLookups::classChanged()
{
    DBLookupComboBox2->clearValue();
}

} // namespace zx::alerts
