/*
 * Builds the "Alert" editor: an AlertDialog in Edit mode over a record captured from the list,
 * with a grid of that alert's recipient roles below the fields. v_aln_alert_rcpt is a detail set
 * tied by ALERT_ID to the captured record and is opened on the first show. The two child dialogs
 * share that set. Delete and Active send the current role row's ALERT_RCPT_ID to server
 * procedures. loadRow fills the inputs from a row, and Save sends P_ALN_ALERT_UPD with parentKey()
 * in front of alertArgs(). After a save, the list's current record is refreshed.
 */
#include "Tfr_aln_alert_upd.h"

#include "AlertForms.h"
#include "AlertLookups.h"
#include "AlertRcptDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_aln_alert_upd> fr_aln_alert_upd;

using zx::shell::ServerArg;

namespace {

// The ALERT_ID variable is declared as an integer, and setMaster binds it to the alert's ALERT_ID
// field, so the rows follow the alert record. Rows are ordered by alert_rcpt_id.
zx::db::DataSet* roleGridSet(zx::db::DataSet* alert, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_aln_alert_rcpt"));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_aln_alert_rcpt t"),
        QStringLiteral("where alert_id = :ALERT_ID"), QStringLiteral("order by alert_rcpt_id")});
    dataSet->declareVariable(QStringLiteral("ALERT_ID"), zx::db::FieldType::Integer);
    dataSet->setMaster(alert, {QStringLiteral("ALERT_ID")});
    return dataSet;
}

// The footer counts rows under Role Name. The two status columns are check boxes.
zx::ui::GridView* roleGrid(zx::db::DataSet* roles, QWidget* parent)
{
    auto* view = zx::ui::named<zx::ui::GridView>(parent, QStringLiteral("cxGrid1"));
    view->setGridStyle(zx::shell::DM->Style_Form_Grid);
    view->setFooterVisible(true);
    view->setDataSet(roles);
    using zx::ui::GridColumn;
    view->setColumns({
        {QStringLiteral("RCP_ROLE_NAME"), QStringLiteral("Role Name"), 200, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        GridColumn::checkBoxColumn(QStringLiteral("RCP_ROLE_STATUS_ID"), QStringLiteral("Role Stat."), 70),
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    return view;
}

// Creates a named push button; the name and caption are Latin-1 literals.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return zx::ui::named<QPushButton>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
}

} // namespace

// Initialisation follows declaration order. The role set is built from the captured record before
// the grid and the two child dialogs that take it. rcptAdd also gets record(), and rcptUpd gets
// only the role set. The Add button's object name is "Button_Add_Rcpt".
Tfr_aln_alert_upd::Tfr_aln_alert_upd(zx::db::DataSet* list, QWidget* parent)
    : AlertDialog(Mode::Edit, parent)
    , v_aln_alert_rcpt(
          roleGridSet(captureRecord(list, QStringLiteral("v_aln_alert"), QStringLiteral("ALERT_ID")), this))
    , cxGrid1(roleGrid(v_aln_alert_rcpt, this))
    , Button_Refresh(button(this, "Button_Refresh", "Refresh"))
    , Button_Add(button(this, "Button_Add_Rcpt", "Add"))
    , Button_Open(button(this, "Button_Open", "Open"))
    , Button_Del(button(this, "Button_Del", "Delete"))
    , Button_Stat_Act(button(this, "Button_Stat_Act", "Active"))
    , rcptAdd(new Tfr_aln_alert_rcpt_add(record(), v_aln_alert_rcpt, this))
    , rcptUpd(new Tfr_aln_alert_rcpt_upd(v_aln_alert_rcpt, this))
{
    setObjectName(QStringLiteral("fr_aln_alert_upd"));
    setWindowTitle(QStringLiteral("Alert"));
    resize(900, 840);
    // With RefreshRecord, a save refreshes only the list's current record, not the whole list.
    setParentList(list, ParentRefresh::RefreshRecord);
    // Audit fields are added to the form as read-only rows.
    add_read_only_fields(this, form(), record(), audit_fields());
    // Two check boxes show the channel's and the policy's status from the record. They are
    // disabled, so they only display.
    const struct
    {
        const char* name;
        const char* field;
        const char* label;
    } states[] = {
        {"DBCheckBox_Channel_Stat", "CHANNEL_STATUS_ID", "Channel Stat. "},
        {"DBCheckBox_Pol_Stat", "POLICY_STATUS_ID", "Pol. Stat. "},
    };
    for (const auto& each : states) {
        auto* box = zx::ui::named<zx::ui::DBCheckBox>(this, QString::fromLatin1(each.name));
        box->setDataBinding(record(), QString::fromLatin1(each.field));
        box->setEnabled(false);
        form()->addRow(QString::fromLatin1(each.label), box);
    }
    // The role panel is the last form row, below the status boxes.
    form()->addRow(rolePanel());

    // refresh_if_open re-queries the role set only when it is already open.
    connect(Button_Refresh, &QPushButton::clicked, this, [this] { zx::shell::refresh_if_open(v_aln_alert_rcpt); });
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_aln_alert_upd::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_aln_alert_upd::Button_OpenClick);
    connect(Button_Del, &QPushButton::clicked, this, &Tfr_aln_alert_upd::Button_DelClick);
    connect(Button_Stat_Act, &QPushButton::clicked, this, &Tfr_aln_alert_upd::Button_Stat_ActClick);
}

// The grid takes all spare width. The trailing stretch keeps the five buttons at the top of their
// column.
QWidget* Tfr_aln_alert_upd::rolePanel()
{
    auto* box = new QGroupBox(QStringLiteral("Recipent Roles"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {Button_Refresh, Button_Add, Button_Open, Button_Del, Button_Stat_Act})
        buttons->addWidget(each);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);
    return box;
}

// The base runs first. The role set is opened only when inactive, so showing the dialog again does
// not re-query it.
void Tfr_aln_alert_upd::showEvent(QShowEvent* event)
{
    AlertDialog::showEvent(event);
    if (!v_aln_alert_rcpt->isActive())
        v_aln_alert_rcpt->open();
}

// Text fields take toString() of each value.
void Tfr_aln_alert_upd::loadRow(const zx::db::DataSet& row)
{
    const auto value = [&row](const char* field) { return row.fieldValue(QString::fromLatin1(field)); };
    Edit1->setText(value("ALERT_CODE").toString());
    Edit2->setText(value("ALERT_NAME").toString());
    Memo1->setPlainText(value("ALERT_DESC").toString());
    // Lookups are opened before any setKeyValue, so each combo box has rows to match its key
    // against.
    lookups->open();
    DBLookupComboBox1->setKeyValue(value("TYPE_ID"));
    // The risk level goes through setRiskLevel rather than a lookup combo box.
    setRiskLevel(value("RISK_LEVEL_ID"));
    DBLookupComboBox2->setKeyValue(value("CHANNEL_ID"));
    // The policy after its type, so that the policy lookup already holds that type's policies.
    DBLookupComboBox3->setKeyValue(value("POLICY_TYPE_ID"));
    DBLookupComboBox4->setKeyValue(value("POLICY_ID"));
    Edit3->setText(value("THRESHOLD").toString());
    DBLookupComboBox5->setKeyValue(value("ACML_INTV_ID"));
    Edit4->setText(value("ACML_INTV").toString());
}

// The update sends the same arguments as the insert, with the alert key put in front.
QList<zx::shell::ServerCall> Tfr_aln_alert_upd::serverCalls() const
{
    return {{QStringLiteral("P_ALN_ALERT_UPD"), QList<ServerArg> {parentKey()} + alertArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_alert_upd::callOptions() const
{
    return call_options(QStringLiteral("Saving Alert..."), QStringLiteral("Alert saved !"));
}

void Tfr_aln_alert_upd::Button_AddClick()
{
    // Modal; control returns here when the add dialog closes.
    rcptAdd->exec();
}

void Tfr_aln_alert_upd::Button_OpenClick()
{
    // With no selected role row, nothing opens.
    if (!zx::shell::check_grid_selection(cxGrid1))
        return;
    // Loads the grid's current row before exec so the dialog shows that row.
    rcptUpd->loadCurrentRow();
    rcptUpd->exec();
}

// Returns false, with no question asked, when the grid has no selection. Otherwise it returns
// confirmed_call's result. Progress and success texts go to StatusBar1, and the only argument is
// the current row's ALERT_RCPT_ID sent as a number.
bool Tfr_aln_alert_upd::roleCall(
    const QString& question, const QString& procedure, const QString& status, const QString& success)
{
    if (!zx::shell::check_grid_selection(cxGrid1))
        return false;
    zx::shell::ServerCallOptions options;
    options.statusText = status;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = success;
    return zx::shell::confirmed_call(question,
        {procedure, {ServerArg::number(v_aln_alert_rcpt->fieldValue(QStringLiteral("ALERT_RCPT_ID")))}}, options);
}

void Tfr_aln_alert_upd::Button_DelClick()
{
    // A delete removes the row, so the whole role set is re-read.
    if (roleCall(QStringLiteral("Delete selected Recipient Role from Alert ?"), QStringLiteral("P_ALN_ALERT_RCPT_DEL"),
            QStringLiteral("Deleting Recipient Role from Alert..."),
            QStringLiteral("Recipient Role deleted from Alert !")))
        v_aln_alert_rcpt->refresh();
}

void Tfr_aln_alert_upd::Button_Stat_ActClick()
{
    // A status change keeps the row, so only the current record is re-read.
    if (roleCall(QStringLiteral("Change selected Recipient Role Status ?"), QStringLiteral("P_ALN_ALERT_RCPT_STAT"),
            QStringLiteral("Changing Recipient Role Status..."),
            QStringLiteral("Recipient Role Active Status changed !")))
        v_aln_alert_rcpt->refreshRecord();
}

} // namespace zx::alerts
