/*
 * Edits the current policy of a list. The editor captures the list's current record and opens
 * three detail data sets tied to it by POLICY_ID: rules, users with user_apply 1 and users with
 * user_apply 2. The settings panel and the save arguments change with the family's hasRuleEval and
 * hasDdlSettings flags, and DDL families add a secured area panel. showEvent opens the lookups and
 * the details, loadRow fills the inputs from the record, and Save sends the family's UPD
 * procedure. The rule dialogs and the users window are attached afterwards through setRuleDialogs
 * and setUsersWindow.
 */
#include "PolicyEditor.h"

#include "Policy.h"
#include "PolicyListWindow.h"
#include "RowAuditFields.h"
#include "SecuredAreaPanel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

// lookups is declared before m_family, so it is built first and reads the flag from list->family()
// instead of the not yet bound m_family.
PolicyEditor::PolicyEditor(PolicyListWindow* list, QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
    , lookups(this, list->family().hasRuleEval)
    , m_family(list->family())
    , m_list(list)
{
    setObjectName(m_family.instance(QStringLiteral("_upd")));
    setWindowTitle(m_family.editorCaption);
    // The editor, its details and its child dialogs act on the policy it was opened for.
    captureRecord(list->dataSet(), m_family.view(), QStringLiteral("POLICY_ID"));
    // Rules ordered by rule_id. The :POLICY_ID parameter comes from the master record that
    // detail() sets.
    m_rules = detail(m_family.view(QStringLiteral("_rule")),
        {QStringLiteral("select t.rowid, t.* "),
            QStringLiteral("from %1 t").arg(m_family.view(QStringLiteral("_rule"))),
            QStringLiteral("where policy_id = :POLICY_ID"), QStringLiteral("order by t.rule_id")});
    // Builds a user query for one list value. userSql(1, "Apply") yields "and user_apply = 1 --
    // 1=Apply", because the first arg() fills both %1 and the second fills %2.
    const auto userSql = [this](int list, const char* comment) {
        return QStringList {QStringLiteral("select t.rowid, t.* "),
            QStringLiteral("from %1 t").arg(m_family.view(QStringLiteral("_user"))),
            QStringLiteral("where policy_id = :POLICY_ID"),
            QStringLiteral("and user_apply = %1 -- %1=%2").arg(list).arg(QLatin1String(comment)),
            QStringLiteral("order by t.user_id")};
    };
    m_userApply = detail(m_family.view(QStringLiteral("_user_apply")), userSql(1, "Apply"));
    m_userExclude = detail(m_family.view(QStringLiteral("_user_exclude")), userSql(2, "Exclude"));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSettings());
    auto* middle = new QHBoxLayout;
    middle->addWidget(createRules(), 3);
    // Only DDL families get the area panel, which shares the row with the rules at a 3:2 stretch.
    if (m_family.hasDdlSettings) {
        m_areaPanel = new SecuredAreaPanel(this);
        middle->addWidget(m_areaPanel, 2);
    }
    layout->addLayout(middle, 1);
    layout->addWidget(new RowAuditFields(record(), this));
    layout->addWidget(StatusBar1);

    setParentList(list->dataSet(), ParentRefresh::RefreshRecord);
    setStatusBar(StatusBar1);
    resize(1150, 720);
}

// Each detail lives on the DM->Zantorix connection and belongs to the editor. It follows the
// captured record through POLICY_ID and is only opened later, in showEvent.
db::DataSet* PolicyEditor::detail(const QString& name, const QStringList& sql)
{
    auto* dataSet = new db::DataSet(shell::DM->Zantorix, this);
    dataSet->setObjectName(name);
    dataSet->setSql(sql);
    dataSet->setMaster(record(), {QStringLiteral("POLICY_ID")});
    return dataSet;
}

QWidget* PolicyEditor::createSettings()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(200);
    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::limit_memo(Memo1, 1000, ui::LineBreaks::AsTyped);
    Memo1->setMaximumHeight(70);
    ui::InputColors::setEditable({Edit1, Memo1}, true);
    form->addRow(QStringLiteral("Policy Name"), Edit1);
    form->addRow(QStringLiteral("Policy Description"), Memo1);
    // Rule evaluation and audit option appear only in families with rule evaluation, while User
    // Appliance appears in every family.
    if (m_family.hasRuleEval) {
        form->addRow(QStringLiteral("Rule Evaluation"), lookups.DBLookupComboBox_Rule_Eval);
        form->addRow(QStringLiteral("Audit Option"), lookups.DBLookupComboBox_Aud_Option);
    }
    form->addRow(QStringLiteral("User Appliance"), lookups.DBLookupComboBox_User_Apply);
    if (m_family.hasRuleEval) {
        // The formula is built in its own window (not yet available); here it is only shown.
        Edit3 = new QLineEdit(panel);
        Edit3->setObjectName(QStringLiteral("Edit3"));
        ui::InputColors::setEditable(Edit3, false);
        Button_Formula = ui::named<QPushButton>(panel, QStringLiteral("Button_Formula"), QStringLiteral("Formula"));
        // Disabled because the formula is edited elsewhere.
        Button_Formula->setEnabled(false);
        auto* formula = new QHBoxLayout;
        formula->addWidget(Edit3, 1);
        formula->addWidget(Button_Formula);
        form->addRow(QStringLiteral("Formula"), formula);
    }

    auto* switches = new QHBoxLayout;
    CheckBox_Use_Cache = ui::named<QCheckBox>(panel, QStringLiteral("CheckBox_Use_Cache"), QStringLiteral("Use Cache"));
    // Checked only as the starting state; loadRow sets it from the record.
    CheckBox_Use_Cache->setChecked(true);
    CheckBox_Debug_Log = ui::named<QCheckBox>(panel, QStringLiteral("CheckBox_Debug_Log"), QStringLiteral("Debug Log"));
    switches->addWidget(CheckBox_Use_Cache);
    switches->addWidget(CheckBox_Debug_Log);
    if (m_family.hasDdlSettings) {
        CheckBox_CMD_Log = ui::named<QCheckBox>(panel, QStringLiteral("CheckBox_CMD_Log"), QStringLiteral("CMD Log"));
        CheckBox_DDL_Log = ui::named<QCheckBox>(panel, QStringLiteral("CheckBox_DDL_Log"), QStringLiteral("DDL Log"));
        CheckBox_SLT_Deny
            = ui::named<QCheckBox>(panel, QStringLiteral("CheckBox_SLT_Deny"), QStringLiteral("Silent Deny"));
        connect(CheckBox_SLT_Deny, &QCheckBox::toggled, this, &PolicyEditor::paintSilentDeny);
        // Called once here so the colour matches the unchecked start before any toggle.
        paintSilentDeny();
        switches->addWidget(CheckBox_CMD_Log);
        switches->addWidget(CheckBox_DDL_Log);
        switches->addWidget(CheckBox_SLT_Deny);
    }
    switches->addStretch(1);
    Button_Save = ui::named<QPushButton>(panel, QStringLiteral("Button_Save"), QStringLiteral("Save"));
    Button_List = ui::named<QPushButton>(panel, QStringLiteral("Button_List"), QStringLiteral("Users"));
    switches->addWidget(Button_Save);
    switches->addWidget(Button_List);
    connect(Button_Save, &QPushButton::clicked, this, &RecordDialog::save);
    connect(Button_List, &QPushButton::clicked, this, &PolicyEditor::Button_ListClick);
    // Cache deletion is offered only in families with rule evaluation.
    if (m_family.hasRuleEval) {
        Button_Cache_Pol_Del
            = ui::named<QPushButton>(panel, QStringLiteral("Button_Cache_Pol_Del"), QStringLiteral("Del. Cache"));
        switches->addWidget(Button_Cache_Pol_Del);
        connect(Button_Cache_Pol_Del, &QPushButton::clicked, this, &PolicyEditor::Button_Cache_Pol_DelClick);
    }
    form->addRow(switches);
    return panel;
}

QWidget* PolicyEditor::createRules()
{
    auto* panel = new QGroupBox(QStringLiteral("Policy Rules"), this);
    auto* layout = new QHBoxLayout(panel);
    cxGrid1 = new ui::GridView(panel);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    ui::GridColumns columns {
        {QStringLiteral("RULE_CODE"), QStringLiteral("Rule Code"), 95, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("RULE_NAME"), QStringLiteral("Rule Name"), 160},
        ui::GridColumn::memoColumn(QStringLiteral("RULE_DESC"), QStringLiteral("Rule Description"), 200),
        ui::GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Active"), 70),
    };
    // Only the DML family shows object owner and name, silent deny and authorisation type.
    if (m_family.policyTypeId == RtpDml) {
        columns.append({QStringLiteral("OBJ_OWNER"), QStringLiteral("Obj. Owner"), 90});
        columns.append({QStringLiteral("OBJ_NAME"), QStringLiteral("Obj. Name"), 90});
        columns.append(ui::GridColumn::checkBoxColumn(QStringLiteral("SILENT_DENY"), QStringLiteral("St. Deny"), 80));
        columns.append({QStringLiteral("AUDIT_CONDITION_TYPE_CODE"), QStringLiteral("Auth. Type"), 110});
    }
    columns.append({QStringLiteral("COND_EVAL_CODE"), QStringLiteral("Cond. Eval."), 100});
    columns.append(
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, ui::GridColumn::dateTimeFormat});
    columns.append({QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100});
    cxGrid1->setColumns(columns);
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(m_rules);
    layout->addWidget(cxGrid1, 1);

    auto* buttons = new QVBoxLayout;
    Button_Rule_Refresh
        = ui::named<QPushButton>(panel, QStringLiteral("Button_Rule_Refresh"), QStringLiteral("Refresh"));
    Button_Rule_Add = ui::named<QPushButton>(panel, QStringLiteral("Button_Rule_Add"), QStringLiteral("Add"));
    Button_Rule_Open = ui::named<QPushButton>(panel, QStringLiteral("Button_Rule_Open"), QStringLiteral("Open"));
    Button_Rule_Del = ui::named<QPushButton>(panel, QStringLiteral("Button_Rule_Del"), QStringLiteral("Delete"));
    Button_Rule_Status = ui::named<QPushButton>(panel, QStringLiteral("Button_Rule_Status"), QStringLiteral("Status"));
    Button_Rule_Status->setStyleSheet(QStringLiteral("color: #800000;"));
    // Enabled once the family's rule dialogs are set.
    Button_Rule_Add->setEnabled(false);
    Button_Rule_Open->setEnabled(false);
    for (QPushButton* each : {Button_Rule_Refresh, Button_Rule_Add, Button_Rule_Open, Button_Rule_Del})
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(Button_Rule_Status);
    layout->addLayout(buttons);
    connect(Button_Rule_Refresh, &QPushButton::clicked, this, &PolicyEditor::Button_Rule_RefreshClick);
    connect(Button_Rule_Add, &QPushButton::clicked, this, &PolicyEditor::Button_Rule_AddClick);
    connect(Button_Rule_Open, &QPushButton::clicked, this, &PolicyEditor::Button_Rule_OpenClick);
    connect(Button_Rule_Del, &QPushButton::clicked, this, &PolicyEditor::Button_Rule_DelClick);
    connect(Button_Rule_Status, &QPushButton::clicked, this, &PolicyEditor::Button_Rule_StatusClick);
    // A double-click clicks Open. Open stays inert until setRuleDialogs enables it, since a
    // disabled QPushButton ignores click().
    connect(cxGrid1, &ui::GridView::rowDoubleClicked, Button_Rule_Open, &QPushButton::click);
    return panel;
}

// Navy when silent deny is on, maroon when it is off.
void PolicyEditor::paintSilentDeny()
{
    CheckBox_SLT_Deny->setStyleSheet(
        CheckBox_SLT_Deny->isChecked() ? QStringLiteral("color: #000080;") : QStringLiteral("color: #800000;"));
}

void PolicyEditor::showEvent(QShowEvent* event)
{
    // Lookups are opened on every show. The details open only when connected and the record is
    // active, and only those not already active, so showing the editor again does not reload them.
    lookups.open();
    if (shell::DM->Zantorix->isConnected() && record()->isActive()) {
        for (db::DataSet* dataSet : {m_rules, m_userApply, m_userExclude}) {
            if (!dataSet->isActive())
                dataSet->open();
        }
        if (m_areaPanel)
            m_areaPanel->openAreas();
    }
    RecordDialog::showEvent(event);
}

void PolicyEditor::loadRow(const db::DataSet& row)
{
    // Each flag is checked only when its field equals 1; any other value leaves it unchecked.
    const Policy policy = Policy::fromRow(row);
    Edit1->setText(policy.name);
    Memo1->setPlainText(policy.desc);
    lookups.DBLookupComboBox_User_Apply->setKeyValue(policy.userApply);
    if (m_family.hasRuleEval) {
        lookups.DBLookupComboBox_Aud_Option->setKeyValue(policy.auditOption);
        lookups.DBLookupComboBox_Rule_Eval->setKeyValue(policy.ruleEval);
        Edit3->setText(policy.formula);
    }
    CheckBox_Use_Cache->setChecked(policy.useCache == 1);
    CheckBox_Debug_Log->setChecked(policy.debugLog == 1);
    if (m_family.hasDdlSettings) {
        CheckBox_SLT_Deny->setChecked(policy.silentDeny == 1);
        paintSilentDeny();
        CheckBox_DDL_Log->setChecked(policy.logDdlBody == 1);
        CheckBox_CMD_Log->setChecked(policy.logCmd == 1);
    }
}

bool PolicyEditor::validate()
{
    if (Edit1->text().isEmpty())
        return fail(m_family.saveEmptyName, Edit1);
    // A non-empty name still needs the lookups' own validation to pass.
    return lookups.validate();
}

QList<shell::ServerCall> PolicyEditor::serverCalls() const
{
    // Argument order: key, name, description; then either audit option, user apply, rule
    // evaluation and formula, or user apply alone; then DDL silent deny; then use cache and debug
    // log; then DDL log and CMD log. With both flags the call gets 12 arguments, and with neither
    // it gets 6.
    QList<ServerArg> args {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(Memo1->toPlainText())};
    if (m_family.hasRuleEval) {
        args << ServerArg::number(lookups.DBLookupComboBox_Aud_Option->keyValue())
             << ServerArg::number(lookups.DBLookupComboBox_User_Apply->keyValue())
             << ServerArg::number(lookups.DBLookupComboBox_Rule_Eval->keyValue()) << ServerArg::text(Edit3->text());
    } else {
        args << ServerArg::number(lookups.DBLookupComboBox_User_Apply->keyValue());
    }
    if (m_family.hasDdlSettings)
        args << ServerArg::flag(CheckBox_SLT_Deny->isChecked());
    args << ServerArg::flag(CheckBox_Use_Cache->isChecked()) << ServerArg::flag(CheckBox_Debug_Log->isChecked());
    if (m_family.hasDdlSettings)
        args << ServerArg::flag(CheckBox_DDL_Log->isChecked()) << ServerArg::flag(CheckBox_CMD_Log->isChecked());
    return {{m_family.procedure(QStringLiteral("UPD")), args}};
}

shell::ServerCallOptions PolicyEditor::callOptions() const
{
    return {.statusText = m_family.saveStatus, .successText = m_family.savedText};
}

void PolicyEditor::Button_ListClick()
{
    // m_users is a QPointer, so if the users window has been destroyed the button does nothing.
    if (m_users)
        m_users->exec();
}

void PolicyEditor::Button_Cache_Pol_DelClick()
{
    // fail is given no widget to focus. The void cast lets the slot return its result as nothing.
    if (!hasParentKey())
        return void(fail(QStringLiteral("Select a record !"), nullptr));
    shell::confirmed_call(QStringLiteral("Delete all Cache Records for this Policy ?"),
        {m_family.procedure(QStringLiteral("CACHE_POL_DEL")), {parentKey()}},
        {.successText = QStringLiteral("All Cache Records deleted for this Policy !")});
}

void PolicyEditor::Button_Rule_RefreshClick()
{
    shell::refresh_if_open(m_rules);
}

// Add and Open are enabled only for non-null dialogs. Passing nullptr disables them again.
void PolicyEditor::setRuleDialogs(QDialog* add, QDialog* editor, std::function<bool()> openRule)
{
    m_ruleAdd = add;
    m_ruleEditor = editor;
    m_openRule = std::move(openRule);
    Button_Rule_Add->setEnabled(add != nullptr);
    Button_Rule_Open->setEnabled(editor != nullptr);
}

void PolicyEditor::Button_Rule_AddClick()
{
    if (m_ruleAdd)
        m_ruleAdd->exec();
}

void PolicyEditor::Button_Rule_OpenClick()
{
    // Opens the editor only after a row is selected and openRule has loaded that rule and returned
    // true.
    if (m_ruleEditor && shell::check_grid_selection(cxGrid1) && m_openRule())
        m_ruleEditor->exec();
}

shell::ServerCall PolicyEditor::ruleCall(const QString& verb) const
{
    // The family's procedure for the verb, called with the RULE_ID of the rules grid's current
    // row.
    return {m_family.procedure(verb), {ServerArg::number(m_rules->fieldValue(QStringLiteral("RULE_ID")))}};
}

void PolicyEditor::Button_Rule_DelClick()
{
    // A deletion removes a row, so the whole rules set is reloaded.
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Delete selected Rule from Policy ?"),
            ruleCall(QStringLiteral("RULE_DEL")), {.successText = QStringLiteral("Rule deleted from Policy !")}))
        m_rules->refresh();
}

void PolicyEditor::Button_Rule_StatusClick()
{
    // A status change keeps the row count, so only the current record is reloaded.
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Change selected Rule Active Status ?"),
            ruleCall(QStringLiteral("RULE_STAT")), {.successText = QStringLiteral("Rule Active Status changed !")}))
        m_rules->refreshRecord();
}

} // namespace zx::policies
