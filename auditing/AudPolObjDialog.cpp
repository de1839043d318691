#include "AudPolObjDialog.h"

#include "AudPolAuditTab.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "policies/RowAuditFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::auditing {

QPointer<Tfr_aud_pol_obj_add> fr_aud_pol_obj_add;
QPointer<Tfr_aud_pol_obj_upd> fr_aud_pol_obj_upd;

using shell::ServerArg;

namespace {

ui::DBLookupComboBox* lookup(
    QWidget* owner, const char* name, db::DataSet* list, const char* key, const char* shown = nullptr)
{
    auto* box = new ui::DBLookupComboBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list, QString::fromLatin1(key), {QString::fromLatin1(shown ? shown : key)});
    ui::InputColors::setEditable(box, true);
    box->setMinimumWidth(260);
    return box;
}

db::DataSet* detail(db::DataSet* rows, db::DataSet* master, const QStringList& masterFields)
{
    for (const QString& field : masterFields)
        rows->declareVariable(field);
    rows->setMaster(master, masterFields);
    return rows;
}

} // namespace

AudPolObjDialog::AudPolObjDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent)
    : RecordDialog(mode, parent)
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
    , v_audit_success_clause(named_data_set("v_audit_success_clause",
          {QStringLiteral("select 1 as Audit_Success_Id, 'Success/Failure' as  Audit_Success_Name from dual"),
              QStringLiteral("union all"),
              QStringLiteral("select 2 as Audit_Success_Id, 'Success' as  Audit_Success_Name from dual"),
              QStringLiteral("union all"),
              QStringLiteral("select 3 as Audit_Success_Id, 'Failure' as  Audit_Success_Name from dual")},
          this))
    , DBLookupComboBox_Audit_Opr(lookup(this, "DBLookupComboBox_Audit_Opr", v_aud_sys_obj_opt, "AUDIT_OPTION"))
    , DBLookupComboBox_Object_Owner(lookup(this, "DBLookupComboBox_Object_Owner", v_acm_user, "USERNAME"))
    , DBLookupComboBox_Object_Type(lookup(this, "DBLookupComboBox_Object_Type", v_aud_sys_object_type, "OBJECT_TYPE"))
    , DBLookupComboBox_Object_Name(lookup(this, "DBLookupComboBox_Object_Name", v_sys_objects, "OBJECT_NAME"))
    , DBLookupComboBox_Success(
          lookup(this, "DBLookupComboBox_Success", v_audit_success_clause, "AUDIT_SUCCESS_ID", "AUDIT_SUCCESS_NAME"))
    , CheckBox_Status(new QCheckBox(QStringLiteral("Active"), this))
    , Button_Main(ui::named<QPushButton>(this, mode == Mode::Add ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"), mode == Mode::Add ? QStringLiteral("Add") : QStringLiteral("Save")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(mode == Mode::Add ? QStringLiteral("fr_aud_pol_obj_add") : QStringLiteral("fr_aud_pol_obj_upd"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("Add Object Audit") : QStringLiteral("Object Audit"));
    CheckBox_Status->setObjectName(QStringLiteral("CheckBox_Status"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    CheckBox_Status->setVisible(mode == Mode::Add);

    auto* object = new QGroupBox(QStringLiteral("Audited Object"), this);
    auto* objectForm = new QFormLayout(object);
    objectForm->addRow(QStringLiteral("Object Owner"), DBLookupComboBox_Object_Owner);
    objectForm->addRow(QStringLiteral("Object Type"), DBLookupComboBox_Object_Type);
    objectForm->addRow(QStringLiteral("Object Name"), DBLookupComboBox_Object_Name);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Audit Operation"), DBLookupComboBox_Audit_Opr);
    auto* success = new QFormLayout;
    success->addRow(QStringLiteral("Success/Failure"), DBLookupComboBox_Success);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(object);
    layout->addLayout(success);
    layout->addWidget(CheckBox_Status);
    layout->addWidget(Button_Main, 0, Qt::AlignRight);
    if (mode == Mode::Edit)
        layout->addWidget(new policies::RowAuditFields(audits->audits, this));
    layout->addWidget(StatusBar1);
    setMinimumWidth(520);

    if (mode == Mode::Add) {
        bindParentKey(list, QStringLiteral("POLICY_ID"));
        setParentList(audits->audits, ParentRefresh::Refresh);
        setEntryInputs({DBLookupComboBox_Object_Owner, DBLookupComboBox_Object_Type, DBLookupComboBox_Object_Name,
            DBLookupComboBox_Audit_Opr, DBLookupComboBox_Success});
    } else {
        bindParentKey(audits->audits, QStringLiteral("AUD_OBJ_ID"));
        setParentList(audits->audits, ParentRefresh::RefreshRecord);
        setCloseAfterSave(true);
    }
    setStatusBar(StatusBar1);
    connect(Button_Main, &QPushButton::clicked, this, &RecordDialog::save);
}

void AudPolObjDialog::openLists()
{
    for (db::DataSet* rows :
        {v_audit_success_clause, v_acm_user, v_aud_sys_object_type, v_sys_objects, v_aud_sys_obj_opt}) {
        if (!rows->isActive())
            rows->open();
    }
}

void AudPolObjDialog::showEvent(QShowEvent* event)
{
    openLists();
    RecordDialog::showEvent(event);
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

QList<shell::ServerCall> AudPolObjDialog::serverCalls() const
{
    QList<ServerArg> args {parentKey(), ServerArg::text(DBLookupComboBox_Audit_Opr->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Owner->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Type->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object_Name->keyValue().toString()),
        ServerArg::number(DBLookupComboBox_Success->keyValue())};
    if (mode() == Mode::Add) {
        args.append(ServerArg::flag(CheckBox_Status->isChecked()));
        return {{QStringLiteral("P_AUD_POL_OBJ_INS"), args}};
    }
    return {{QStringLiteral("P_AUD_POL_OBJ_UPD"), args}};
}

shell::ServerCallOptions AudPolObjDialog::callOptions() const
{
    return {.successText = mode() == Mode::Add ? QStringLiteral("Standard Object Audit added !")
                                               : QStringLiteral("Standard Object Audit saved !")};
}

} // namespace zx::auditing
