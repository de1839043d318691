#include "Tfr_aud_pol_obj_add_mlt.h"

#include "LoggedCall.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/SqlLiterals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace zx::auditing {

QPointer<Tfr_aud_pol_obj_add_mlt> fr_aud_pol_obj_add_mlt;

namespace {

const BulkAdderWords words {"fr_aud_pol_obj_add_mlt", "Add Object Audits", "Objects for Audit", "Audit Operations",
    "CheckBox_ALL_Obj", "CheckBox_ALL_Opr", "CheckListBox_Aud_Opr", "Choose at least one Object for Audit !",
    "No Audit Operations found !", "Choose at least one Audit Operation !", "-- Object Audits started: "};

} // namespace

Tfr_aud_pol_obj_add_mlt::Tfr_aud_pol_obj_add_mlt(db::DataSet* policies, QWidget* parent)
    : AudPolBulkAdder(words,
        {QStringLiteral("Selected"), QStringLiteral("Owner"), QStringLiteral("Object Type"),
            QStringLiteral("Object Name"), QStringLiteral("Success Failure")},
        policies, parent)
    , v_acm_user(named_data_set("v_acm_user",
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , v_aud_sys_obj_opt_type(named_data_set("v_aud_sys_obj_opt_type",
          {QStringLiteral("select distinct t.obj_type "), QStringLiteral("from v_aud_sys_obj_opt t"),
              QStringLiteral("order by t.obj_type")},
          this))
    , v_aud_sys_obj_opt(named_data_set("v_aud_sys_obj_opt",
          {QStringLiteral("select t.* "), QStringLiteral("from v_aud_sys_obj_opt t"),
              QStringLiteral("where t.obj_type = :OBJ_TYPE"), QStringLiteral("and exists"), QStringLiteral("("),
              QStringLiteral("select a.obj_type, a.audit_option from v_aud_sys_obj_opt_act a"),
              QStringLiteral(" where a.obj_type = t.obj_type"),
              QStringLiteral(" and   a.audit_option = t.audit_option"), QStringLiteral(" and   act_enabled = 1"),
              QStringLiteral(")"), QStringLiteral("order by t.audit_option")},
          this))
    , v_sys_objects(named_data_set("v_sys_objects", {}, this))
    , DBLookupComboBox_Owner(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Owner"), v_acm_user, QStringLiteral("USERNAME")))
    , Edit_Obj_Name(ui::upper_case_edit(this, QStringLiteral("Edit_Obj_Name"), 80))
    , DBLookupComboBox_Obj_Type(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Obj_Type"), v_aud_sys_obj_opt_type, QStringLiteral("OBJ_TYPE")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , dxMem_aud_object(table)
    , CheckListBox_Aud_Opr(checkList)
{
    for (ui::DBLookupComboBox* lookup : {DBLookupComboBox_Owner, DBLookupComboBox_Obj_Type})
        lookup->setMinimumWidth(160);
    v_aud_sys_obj_opt->declareVariable(QStringLiteral("OBJ_TYPE"));
    // The log stays editable here: the administrator may note things in it.

    auto* options = new QGroupBox(QStringLiteral("Search Options"));
    auto* optionBar = new QHBoxLayout(options);
    const std::pair<const char*, QWidget*> fields[] = {{"Object Owner *", DBLookupComboBox_Owner},
        {"Object Name", Edit_Obj_Name}, {"Object Type *", DBLookupComboBox_Obj_Type}};
    for (const auto& [label, field] : fields) {
        optionBar->addWidget(new QLabel(QString::fromLatin1(label)));
        optionBar->addWidget(field);
    }
    optionBar->addWidget(Button_Search);
    optionBar->addStretch(1);
    operationsLayout()->insertWidget(0, options);

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_aud_pol_obj_add_mlt::Button_SearchClick);
    shell::search_keys(Button_Search, {DBLookupComboBox_Owner, DBLookupComboBox_Obj_Type, Edit_Obj_Name});
}

void Tfr_aud_pol_obj_add_mlt::showEvent(QShowEvent* event)
{
    for (db::DataSet* list : {v_acm_user, v_aud_sys_obj_opt_type}) {
        if (!list->isActive())
            list->open();
    }
    AudPolBulkAdder::showEvent(event);
    if (!isAncestorOf(focusWidget()))
        DBLookupComboBox_Owner->setFocus();
}

void Tfr_aud_pol_obj_add_mlt::Button_SearchClick()
{
    checkList->clear();
    if (!DBLookupComboBox_Owner->hasValue()) {
        shell::msg_dlg(QStringLiteral("Object Owner is required for multiple object audits operations !"),
            QStringLiteral("Error"), 1, 1);
        DBLookupComboBox_Owner->setFocus();
        return;
    }
    if (!DBLookupComboBox_Obj_Type->hasValue()) {
        shell::msg_dlg(QStringLiteral("Object Type is required for multiple object audits operations !"),
            QStringLiteral("Error"), 1, 1);
        DBLookupComboBox_Obj_Type->setFocus();
        return;
    }
    const QString type = DBLookupComboBox_Obj_Type->keyValue().toString();
    QString criteria = QStringLiteral(" where owner = ")
        + shell::sql_quoted(DBLookupComboBox_Owner->keyValue().toString()) + QStringLiteral(" and object_type = ")
        + shell::sql_quoted(type);
    if (!Edit_Obj_Name->text().isEmpty())
        criteria += QStringLiteral(" and object_name like ")
            + shell::sql_quoted(QLatin1Char('%') + Edit_Obj_Name->text() + QLatin1Char('%'));
    shell::run_search(v_sys_objects,
        QStringLiteral("select  t.* from v_sys_objects t ") + criteria
            + QStringLiteral(" order by t.owner, t.object_type, t.object_name "),
        shell::statusBarText(StatusBar1), nullptr);
    const int success = defaultSuccess();
    clearTable();
    for (int row = 0; row < v_sys_objects->recordCount(); ++row) {
        appendRow({v_sys_objects->value(row, QStringLiteral("OWNER")).toString(),
                      v_sys_objects->value(row, QStringLiteral("OBJECT_TYPE")).toString(),
                      v_sys_objects->value(row, QStringLiteral("OBJECT_NAME")).toString()},
            {}, success);
    }
    v_sys_objects->close();
    tableFilled();
    v_aud_sys_obj_opt->close();
    v_aud_sys_obj_opt->setVariable(QStringLiteral("OBJ_TYPE"), type);
    v_aud_sys_obj_opt->open();
    QStringList operations;
    for (int row = 0; row < v_aud_sys_obj_opt->recordCount(); ++row)
        operations.append(v_aud_sys_obj_opt->value(row, QStringLiteral("AUDIT_OPTION")).toString());
    fillList(operations);
}

AudPolBulkAdder::Pair Tfr_aud_pol_obj_add_mlt::addPair(int row, const QString& operation, bool active)
{
    const QString owner = table->item(row, Owner)->text();
    const QString type = table->item(row, ObjectType)->text();
    const QString name = table->item(row, ObjectName)->text();
    const int success = table->item(row, SuccessId)->data(Qt::UserRole).toInt();
    return {QStringLiteral("Auditing ") + shell::sql_quoted(operation) + QStringLiteral(" on ") + type
            + QLatin1Char(' ') + owner + QLatin1Char('.') + name + QLatin1Char(' ') + statusText(active),
        logged_call({QStringLiteral("P_AUD_POL_OBJ_INS"),
            {shell::ServerArg::number(policies()->fieldValue(QStringLiteral("POLICY_ID"))),
                shell::ServerArg::text(operation), shell::ServerArg::text(owner), shell::ServerArg::text(type),
                shell::ServerArg::text(name), shell::ServerArg::number(success), shell::ServerArg::flag(active)}})};
}

} // namespace zx::auditing
