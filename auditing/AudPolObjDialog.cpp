#include "AudPolObjDialog.h"

#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace zx::auditing {

QPointer<Tfr_aud_pol_obj_add> fr_aud_pol_obj_add;
QPointer<Tfr_aud_pol_obj_upd> fr_aud_pol_obj_upd;

using shell::ServerArg;

namespace {

db::DataSet* detail(db::DataSet* rows, db::DataSet* master, const QStringList& masterFields)
{
    for (const QString& field : masterFields)
        rows->declareVariable(field);
    rows->setMaster(master, masterFields);
    return rows;
}

} // namespace

AudPolObjDialog::AudPolObjDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent)
    : AudPolAuditDialog(mode, list, audits, parent)
    , v_acm_user(named_data_set("v_acm_user",
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , v_aud_sys_object_type(detail(
          named_data_set("v_aud_sys_object_type",
              {QStringLiteral("select distinct t.owner, t.object_type"), QStringLiteral("from v_sys_objects t"),
                  QStringLiteral("where t.owner = :USERNAME"), QStringLiteral("order by t.owner, t.object_type ")},
              this),
          v_acm_user, {QStringLiteral("USERNAME")}))
    , v_sys_objects(
          detail(named_data_set("v_sys_objects",
                     {QStringLiteral("select t.* "), QStringLiteral("from v_sys_objects t"),
                         QStringLiteral("where t.owner = :OWNER"), QStringLiteral("and t.object_type = :OBJECT_TYPE"),
                         QStringLiteral("order by t.owner, t.object_type, t.object_name")},
                     this),
              v_aud_sys_object_type, {QStringLiteral("OWNER"), QStringLiteral("OBJECT_TYPE")}))
    , v_aud_sys_obj_opt(detail(
          named_data_set("v_aud_sys_obj_opt",
              {QStringLiteral("select t.* "), QStringLiteral("from v_aud_sys_obj_opt t"),
                  QStringLiteral("where t.obj_type = :OBJECT_TYPE"), QStringLiteral("and exists"), QStringLiteral("("),
                  QStringLiteral("select a.obj_type, a.audit_option from v_aud_sys_obj_opt_act a"),
                  QStringLiteral(" where a.obj_type = t.obj_type"),
                  QStringLiteral(" and   a.audit_option = t.audit_option"), QStringLiteral(" and   act_enabled = 1"),
                  QStringLiteral(")"), QStringLiteral("order by t.audit_option")},
              this),
          v_aud_sys_object_type, {QStringLiteral("OBJECT_TYPE")}))
    , DBLookupComboBox_Audit_Opr(lookup("DBLookupComboBox_Audit_Opr", v_aud_sys_obj_opt, "AUDIT_OPTION"))
    , DBLookupComboBox_Object_Owner(lookup("DBLookupComboBox_Object_Owner", v_acm_user, "USERNAME"))
    , DBLookupComboBox_Object_Type(lookup("DBLookupComboBox_Object_Type", v_aud_sys_object_type, "OBJECT_TYPE"))
    , DBLookupComboBox_Object_Name(lookup("DBLookupComboBox_Object_Name", v_sys_objects, "OBJECT_NAME"))
{
    for (ui::DBLookupComboBox* box : {DBLookupComboBox_Audit_Opr, DBLookupComboBox_Object_Owner,
             DBLookupComboBox_Object_Type, DBLookupComboBox_Object_Name, DBLookupComboBox_Success})
        box->setMinimumWidth(260);

    auto* object = new QGroupBox(QStringLiteral("Audited Object"), this);
    auto* objectForm = new QFormLayout(object);
    objectForm->addRow(QStringLiteral("Object Owner"), DBLookupComboBox_Object_Owner);
    objectForm->addRow(QStringLiteral("Object Type"), DBLookupComboBox_Object_Type);
    objectForm->addRow(QStringLiteral("Object Name"), DBLookupComboBox_Object_Name);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Audit Operation"), DBLookupComboBox_Audit_Opr);
    auto* success = new QFormLayout;
    success->addRow(QStringLiteral("Success/Failure"), DBLookupComboBox_Success);
    auto* inputs = new QVBoxLayout;
    inputs->addLayout(form);
    inputs->addWidget(object);
    inputs->addLayout(success);
    layOut(inputs,
        {DBLookupComboBox_Object_Owner, DBLookupComboBox_Object_Type, DBLookupComboBox_Object_Name,
            DBLookupComboBox_Audit_Opr, DBLookupComboBox_Success},
        520);
    setLists({v_acm_user, v_aud_sys_object_type, v_sys_objects, v_aud_sys_obj_opt});
}

void AudPolObjDialog::loadRow(const db::DataSet& row)
{
    // Owner, type, name and operation in this order: each pick re-reads the lists after it.
    openLists();
    DBLookupComboBox_Object_Owner->setKeyValue(row.fieldValue(QStringLiteral("OBJECT_OWNER")));
    DBLookupComboBox_Object_Type->setKeyValue(row.fieldValue(QStringLiteral("OBJECT_TYPE")));
    DBLookupComboBox_Object_Name->setKeyValue(row.fieldValue(QStringLiteral("OBJECT_NAME")));
    DBLookupComboBox_Audit_Opr->setKeyValue(row.fieldValue(QStringLiteral("SQL_OPERATION")));
    DBLookupComboBox_Success->setKeyValue(row.fieldValue(QStringLiteral("SUCCESS_FAILURE")));
}

bool AudPolObjDialog::validate()
{
    const std::pair<const char*, ui::DBLookupComboBox*> required[] = {
        {"Enter Object Owner !", DBLookupComboBox_Object_Owner},
        {"Enter Object Type !", DBLookupComboBox_Object_Type},
        {"Enter Object Name !", DBLookupComboBox_Object_Name},
        {"Enter Audit Operation !", DBLookupComboBox_Audit_Opr},
        {"Enter Success/Failure !", DBLookupComboBox_Success},
    };
    for (const auto& [message, box] : required) {
        if (!box->hasValue())
            return fail(QString::fromLatin1(message), box);
    }
    return true;
}

QList<ServerArg> AudPolObjDialog::auditArgs() const
{
    return {ServerArg::text(DBLookupComboBox_Audit_Opr->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Owner->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Type->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Name->keyValue().toString()),
        ServerArg::number(DBLookupComboBox_Success->keyValue())};
}

} // namespace zx::auditing
