#include "LogDeleteDialog.h"

#include "AdminListParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/SqlLiterals.h"
#include "shell/TextRoutines.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zx::administration {

QPointer<LogDeleteDialog> fr_sys_error_log_del;
QPointer<LogDeleteDialog> fr_sys_pol_debug_del;

db::DataSet* policy_type_lookup(QObject* parent)
{
    return named_data_set(QStringLiteral("v_sys_pol_type"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_pol_type t"),
            QStringLiteral("order by policy_type_id")},
        parent);
}

db::DataSet* policy_lookup(db::DataSet* types, QObject* parent)
{
    auto* policies = named_data_set(QStringLiteral("v_policy_all"),
        {QStringLiteral("select * from"), QStringLiteral("("), QStringLiteral("-- ACC"),
            QStringLiteral("select 1 as policy_type_id, policy_id, policy_name, status_id "),
            QStringLiteral("from v_acc_pol"), QStringLiteral("union all"), QStringLiteral("-- AUD"),
            QStringLiteral("select 2 as policy_type_id, policy_id, policy_name, status_id "),
            QStringLiteral("from v_aud_pol"), QStringLiteral("union all"), QStringLiteral("-- RTP-DDL"),
            QStringLiteral("select 3 as policy_type_id, policy_id, policy_name, status_id "),
            QStringLiteral("from v_rtp_ddl_pol "), QStringLiteral("union all"), QStringLiteral("-- RTP-DML"),
            QStringLiteral("select 4 as policy_type_id, policy_id, policy_name, status_id "),
            QStringLiteral("from v_rtp_dml_pol "), QStringLiteral("order by 1, 2"), QStringLiteral(") a"),
            QStringLiteral("where a.policy_type_id = :POLICY_TYPE_ID")},
        parent);
    policies->declareVariable(QStringLiteral("POLICY_TYPE_ID"), db::FieldType::Integer);
    policies->setMaster(types, {QStringLiteral("POLICY_TYPE_ID")});
    return policies;
}

db::DataSet* log_user_lookup(QObject* parent)
{
    return named_data_set(QStringLiteral("v_acm_user"),
        {QStringLiteral("select t.*  "), QStringLiteral("from v_acm_user t"), QStringLiteral("order by t.username")},
        parent);
}

namespace {

QCheckBox* optionBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

ui::DBLookupComboBox* twoColumnLookup(
    const QString& name, db::DataSet* list, const QString& key, const QStringList& shown, QWidget* parent)
{
    auto* combo = ui::named<ui::DBLookupComboBox>(parent, name, list, key);
    combo->setListSource(list, key, shown);
    return combo;
}

} // namespace

LogDeleteDialog::LogDeleteDialog(bool withPolicy, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , v_acm_user(log_user_lookup(this))
    , v_sys_pol_type(policy_type_lookup(this))
    , v_policy_all(policy_lookup(v_sys_pol_type, this))
    , CheckBox_All(optionBox(QStringLiteral("CheckBox_All"), QStringLiteral("ALL"), this))
    , CheckBox_User(optionBox(QStringLiteral("CheckBox_User"), QStringLiteral("by Username"), this))
    , CheckBox_Date(optionBox(QStringLiteral("CheckBox_Date"), QStringLiteral("by Log Date"), this))
    , CheckBox_Policy(optionBox(QStringLiteral("CheckBox_Policy"), QStringLiteral("by Type && Policy"), this))
    , DBLookupComboBox_User(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_User"), v_acm_user, QStringLiteral("USERNAME")))
    , JvDatePickerEdit_FR(new ui::DatePicker(this))
    , JvDatePickerEdit_TO(new ui::DatePicker(this))
    , DBLookupComboBox_Pol_Type(
          twoColumnLookup(QStringLiteral("DBLookupComboBox_Pol_Type"), v_sys_pol_type, QStringLiteral("POLICY_TYPE_ID"),
              {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("POLICY_TYPE_NAME")}, this))
    , DBLookupComboBox_Policy(twoColumnLookup(QStringLiteral("DBLookupComboBox_Policy"), v_policy_all,
          QStringLiteral("POLICY_ID"), {QStringLiteral("POLICY_NAME")}, this))
    , Button_Delete(ui::named<QPushButton>(this, QStringLiteral("Button_Delete"), QStringLiteral("Delete")))
    , StatusBar1(new ui::StatusBar(this))
    , m_withPolicy(withPolicy)
{
    setModal(false);
    JvDatePickerEdit_FR->setObjectName(QStringLiteral("JvDatePickerEdit_FR"));
    JvDatePickerEdit_TO->setObjectName(QStringLiteral("JvDatePickerEdit_TO"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    ui::InputColors::setEditable(DBLookupComboBox_User, false);
    ui::InputColors::setEditable({JvDatePickerEdit_FR, JvDatePickerEdit_TO}, true);
    CheckBox_Policy->setVisible(withPolicy);
    for (QCheckBox* box : {CheckBox_All, CheckBox_User, CheckBox_Date, CheckBox_Policy})
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
            if (checked)
                optionChecked(box);
        });
    connect(Button_Delete, &QPushButton::clicked, this, &LogDeleteDialog::Button_DeleteClick);

    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {CheckBox_All, CheckBox_User, CheckBox_Date, CheckBox_Policy})
        options->addWidget(box);
    auto* form = new QFormLayout;
    form->addRow(options);
    form->addRow(QStringLiteral("Username"), DBLookupComboBox_User);
    form->addRow(QStringLiteral("Date Log From"), JvDatePickerEdit_FR);
    form->addRow(QStringLiteral("Date Log To"), JvDatePickerEdit_TO);
    if (withPolicy) {
        form->addRow(QStringLiteral("Policy Type"), DBLookupComboBox_Pol_Type);
        form->addRow(QStringLiteral("Policy Name"), DBLookupComboBox_Policy);
    } else {
        DBLookupComboBox_Pol_Type->hide();
        DBLookupComboBox_Policy->hide();
    }
    ui::lay_out_form_dialog(this, form, {Button_Delete}, StatusBar1);
}

void LogDeleteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QList<db::DataSet*> lookups {v_acm_user};
    if (m_withPolicy)
        lookups << v_sys_pol_type << v_policy_all;
    open_closed(lookups);
}

void LogDeleteDialog::optionChecked(QCheckBox* box)
{
    for (QCheckBox* other : {CheckBox_All, CheckBox_User, CheckBox_Date, CheckBox_Policy}) {
        if (other != box)
            other->setChecked(false);
    }
    const bool byUser = box == CheckBox_User;
    const bool byDate = box == CheckBox_Date;
    const bool byPolicy = box == CheckBox_Policy;
    if (!byUser)
        DBLookupComboBox_User->clearValue();
    ui::InputColors::setEditable(DBLookupComboBox_User, byUser);
    ui::InputColors::setEditable({JvDatePickerEdit_FR, JvDatePickerEdit_TO}, byDate);
    if (!byPolicy) {
        DBLookupComboBox_Pol_Type->clearValue();
        DBLookupComboBox_Policy->clearValue();
    }
    ui::InputColors::setEditable({DBLookupComboBox_Pol_Type, DBLookupComboBox_Policy}, byPolicy);
}

int LogDeleteDialog::option() const
{
    const QList<QCheckBox*> boxes {CheckBox_All, CheckBox_User, CheckBox_Date, CheckBox_Policy};
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            return i + 1;
    }
    return 0;
}

bool LogDeleteDialog::checkDate(const ui::DatePicker* picker, const char* name) const
{
    if (shell::is_valid_date(picker->dayText(), picker->monthText(), picker->yearText()))
        return true;
    shell::show_error(QString::fromLatin1(name) + picker->text() + QStringLiteral(" is not a valid date !"));
    return false;
}

void LogDeleteDialog::Button_DeleteClick()
{
    const auto error = [](const QString& text) { shell::show_error(text); };
    const int chosen = option();
    if (chosen == 0)
        return error(QStringLiteral("Select a Delete Option !"));
    if (chosen == 2 && !DBLookupComboBox_User->hasValue())
        return error(QStringLiteral("Enter Username !"));
    if (chosen == 3
        && (!checkDate(JvDatePickerEdit_FR, "Date Log From ") || !checkDate(JvDatePickerEdit_TO, "Date Log To ")))
        return;
    if (chosen == 4 && !DBLookupComboBox_Pol_Type->hasValue())
        return error(QStringLiteral("Enter Policy Type !"));
    if (chosen == 4 && !DBLookupComboBox_Policy->hasValue())
        return error(QStringLiteral("Enter Policy !"));

    using shell::ServerArg;
    QList<ServerArg> args {ServerArg::number(chosen),
        chosen == 2 ? ServerArg::text(DBLookupComboBox_User->displayText()) : ServerArg::null()};
    if (m_withPolicy) {
        args << (chosen == 4 ? ServerArg::number(DBLookupComboBox_Pol_Type->keyValue()) : ServerArg::null())
             << (chosen == 4 ? ServerArg::number(DBLookupComboBox_Policy->keyValue()) : ServerArg::null());
    }
    if (chosen == 3) {
        args << ServerArg::expression(
            shell::timestamp_literal(JvDatePickerEdit_FR->text(), 0, 0, 0, shell::Bound::Lower))
             << ServerArg::expression(
                    shell::timestamp_literal(JvDatePickerEdit_TO->text(), 23, 59, 59, shell::Bound::Upper));
    } else {
        args << ServerArg::null() << ServerArg::null();
    }
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::RollbackOrCommit;
    options.status = shell::statusBarText(StatusBar1);
    options.statusText = m_withPolicy ? QStringLiteral("Deleting Policy Debug Logs...")
                                      : QStringLiteral("Deleting System Error Logs...");
    options.successText = m_withPolicy ? QStringLiteral("Policy Debug Logs deleted. Refresh data !")
                                       : QStringLiteral("System Error Logs deleted. Refresh data !");
    shell::run_server_procedure(
        {m_withPolicy ? QStringLiteral("P_SYS_POL_DEBUG_DEL") : QStringLiteral("P_SYS_ERROR_LOG_DEL"), args}, options);
}

} // namespace zx::administration
