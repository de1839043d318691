/*
 * Builds the lookup data sets of the alert add dialog and editor, with one cream combo box over
 * each, all parented to the given widget. Each set reads through DM->Zantorix from SQL given as
 * lines. The policy set is bound to the policy-type set on POLICY_TYPE_ID, and a change of key in
 * the policy-type box clears the policy box. Nothing here reads rows until open() is called, and
 * open() opens only the sets that are not active yet.
 */
#include "AlertLookups.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "shell/UnitDM.h"

#include <QWidget>

namespace zx::alerts {

namespace {

// Shared maker of every lookup set below: a data set on the DM->Zantorix connection, carrying its
// object name and its SQL as lines; it is not opened here.
zx::db::DataSet* lookupSet(const char* name, const QStringList& sql, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QString::fromLatin1(name));
    dataSet->setSql(sql);
    return dataSet;
}

zx::db::DataSet* policies(zx::db::DataSet* types, QObject* parent)
{
    // The four policy views are joined into one list, and each row is tagged with its policy type
    // 1 to 4. The outer filter then keeps one type: with :POLICY_TYPE_ID = 3, only the rows of
    // v_rtp_ddl_pol remain.
    auto* dataSet = lookupSet("v_policy_all",
        {QStringLiteral("select a.* from ("),
            QStringLiteral("select 1 as policy_type_id, policy_id, policy_name, status_id from v_acc_pol"),
            QStringLiteral("union all"),
            QStringLiteral("select 2 as policy_type_id, policy_id, policy_name, status_id from v_aud_pol"),
            QStringLiteral("union all"),
            QStringLiteral("select 3 as policy_type_id, policy_id, policy_name, status_id from v_rtp_ddl_pol"),
            QStringLiteral("union all"),
            QStringLiteral("select 4 as policy_type_id, policy_id, policy_name, status_id from v_rtp_dml_pol"),
            QStringLiteral("order by 1, 2) a"), QStringLiteral("where a.policy_type_id = :POLICY_TYPE_ID")},
        parent);
    // The variable is declared as an integer before setMaster links it to the POLICY_TYPE_ID
    // column of the policy-type set.
    dataSet->declareVariable(QStringLiteral("POLICY_TYPE_ID"), zx::db::FieldType::Integer);
    dataSet->setMaster(types, {QStringLiteral("POLICY_TYPE_ID")});
    return dataSet;
}

zx::ui::DBLookupComboBox* lookup(
    const char* name, zx::db::DataSet* source, const QString& key, const QStringList& shown, QWidget* parent)
{
    // The box lists the rows of source, stores the key column as its value and shows the shown
    // columns; cream marks it as an entry field.
    auto* box = new zx::ui::DBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(source, key, shown);
    zx::ui::InputColors::paint(box, zx::ui::InputColors::cream);
    return box;
}

QStringList intervalTypes()
{
    // The loop bound 5 must match the count of names, or names[id] reads past the array.
    const char* names[] = {"None", "Sec", "Min", "Hour", "Day"};
    QStringList sql;
    for (int id = 0; id < 5; ++id) {
        // Only the selects after the first one are preceded by "union all".
        if (id > 0)
            sql << QStringLiteral("union all");
        // For id 2 this yields "select 2 as Intv_Type_Id, 'Min' as Intv_Type_Name from dual", so
        // the ids run from 0 None to 4 Day with no table behind them.
        sql << QStringLiteral("select %1 as Intv_Type_Id, '%2' as Intv_Type_Name from dual")
                   .arg(id)
                   .arg(QString::fromLatin1(names[id]));
    }
    sql << QStringLiteral("order by 1");
    return sql;
}

} // namespace

// Members are built in their declaration order. v_policy_all needs v_sys_pol_type, and each box
// needs its set, so the sets must stay declared before the boxes and the policy-type set before
// the policy set.
AlertLookups::AlertLookups(QWidget* parent)
    : QObject(parent)
    , v_aln_alert_type(lookupSet("v_aln_alert_type",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_aln_alert_type t"),
              QStringLiteral("order by type_id")},
          parent))
    , v_aln_channel(lookupSet("v_aln_channel",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_aln_channel t"),
              QStringLiteral("order by t.channel_id")},
          parent))
    , v_sys_pol_type(lookupSet("v_sys_pol_type",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_pol_type t"),
              QStringLiteral("order by policy_type_id")},
          parent))
    , v_policy_all(policies(v_sys_pol_type, parent))
    , v_interval_type(lookupSet("v_interval_type", intervalTypes(), parent))
    , DBLookupComboBox1(lookup(
          "DBLookupComboBox1", v_aln_alert_type, QStringLiteral("TYPE_ID"), {QStringLiteral("TYPE_NAME")}, parent))
    , DBLookupComboBox2(lookup(
          "DBLookupComboBox2", v_aln_channel, QStringLiteral("CHANNEL_ID"), {QStringLiteral("CHANNEL_NAME")}, parent))
    , DBLookupComboBox3(lookup("DBLookupComboBox3", v_sys_pol_type, QStringLiteral("POLICY_TYPE_ID"),
          {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("POLICY_TYPE_NAME")}, parent))
    , DBLookupComboBox4(lookup(
          "DBLookupComboBox4", v_policy_all, QStringLiteral("POLICY_ID"), {QStringLiteral("POLICY_NAME")}, parent))
    , DBLookupComboBox5(lookup("DBLookupComboBox5", v_interval_type, QStringLiteral("INTV_TYPE_ID"),
          {QStringLiteral("INTV_TYPE_NAME")}, parent))
{
    // Another policy type offers other policies: the picked policy no longer belongs to it.
    connect(DBLookupComboBox3, &zx::ui::DBLookupComboBox::keyValueChanged, DBLookupComboBox4,
        [this] { DBLookupComboBox4->clearValue(); });
}

void AlertLookups::open()
{
    // Sets that are already active are skipped, so a second call does not re-read them.
    for (zx::db::DataSet* dataSet : {v_aln_alert_type, v_aln_channel, v_sys_pol_type, v_policy_all, v_interval_type}) {
        if (!dataSet->isActive())
            dataSet->open();
    }
}

} // namespace zx::alerts
