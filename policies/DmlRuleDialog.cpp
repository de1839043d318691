/*
 * Adds or edits one real-time protection DML rule of a policy, using the owning PolicyEditor's
 * record and rules data sets. The left panel picks an owner and an object, the statement types,
 * the audit trail, the column option and the object's columns. In the editor, the columns are
 * ticked from the rule's audit policy. The right panel holds one page per authorization type:
 * nothing, a condition evaluation with formula and condition list (the list appears in the editor
 * only), or column-condition lines built by dragging a column onto the lines list. openRule loads
 * the rules' current row into the editor before it is shown. validate and serverCalls then feed
 * the RecordDialog save, which calls the INS or UPD procedure with the same trailing area
 * arguments.
 */
#include "DmlRuleDialog.h"

#include "CaptionBand.h"
#include "ColumnCondition.h"
#include "DropTarget.h"
#include "FormulaWindow.h"
#include "LookupData.h"
#include "PolicyEditor.h"
#include "PolicyFamily.h"
#include "PolicyListWindow.h"
#include "RowAuditFields.h"
#include "RuleConditionsPanel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CapturedRecord.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

/// A lookup of texts read from dual: "select 'DB' as Audit_Trail from dual", "union all", ...
db::DataSet* textLookup(QObject* owner, const QString& name, const QString& column, const QStringList& values)
{
    // For "DB" and "DB_EXTENDED" under column Audit_Trail this yields three lines: "select 'DB' as
    // Audit_Trail from dual", "union all", "select 'DB_EXTENDED' as Audit_Trail from dual".
    QStringList lines;
    for (const QString& value : values) {
        if (!lines.isEmpty())
            lines.append(QStringLiteral("union all"));
        lines.append(QStringLiteral("select '%1' as %2 from dual").arg(value, column));
    }
    return session_data_set(owner, name, lines);
}

// Trace messages for the authorization-type switch and the column probe appear only when
// shell::debug_mode is set.
void debugText(const QString& text)
{
    if (shell::debug_mode)
        ui::MessageBox::plain(text);
}

} // namespace

// Maps a type in radio order to its server code: No Condition 3, Rule Conditions 1, Column
// Condition 2. openRule applies the inverse mapping.
int DmlRuleDialog::authTypeCode(AuthType type)
{
    static const int codes[] = {3, 1, 2};
    return codes[type];
}

DmlRuleDialog::DmlRuleDialog(Mode mode, PolicyEditor* policyEditor, QWidget* parent)
    : RecordDialog(mode, parent)
    , m_policyEditor(policyEditor)
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("fr_rtp_dml_pol_rule_add") : QStringLiteral("fr_rtp_dml_pol_rule_upd"));
    setWindowTitle(adding ? QStringLiteral("Add Real-Time Protection DML Rule")
                          : QStringLiteral(" Real-Time Protection DML Rule"));
    // Code 0 ("None") is the evaluation that the No Condition and Column Condition types set.
    v_cond_eval = constant_lookup(this, QStringLiteral("v_cond_eval"), QStringLiteral("cond_eval"),
        {{0, QStringLiteral("None")}, {1, QStringLiteral("Any True")}, {2, QStringLiteral("All True")},
            {3, QStringLiteral("Formula")}});
    v_audit_trail = textLookup(this, QStringLiteral("v_audit_trail"), QStringLiteral("Audit_Trail"),
        {QStringLiteral("DB"), QStringLiteral("DB_EXTENDED")});
    v_column_option = textLookup(this, QStringLiteral("v_column_option"), QStringLiteral("Column_Option"),
        {QStringLiteral("ANY_COLUMNS"), QStringLiteral("ALL_COLUMNS")});
    v_sys_logic_opr = textLookup(this, QStringLiteral("v_sys_logic_opr"), QStringLiteral("Logic_Operand"),
        {QStringLiteral("AND"), QStringLiteral("OR")});
    v_sys_operation_code = session_data_set(this, QStringLiteral("v_sys_operation_code"),
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_operation_code t"),
            QStringLiteral("order by t.code_symbol")});
    v_acm_user = session_data_set(this, QStringLiteral("v_acm_user"),
        {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")});
    // The objects follow the owner lookup: :USERNAME comes from v_acm_user, and only tables and
    // views are listed.
    v_sys_objects = session_data_set(this, QStringLiteral("v_sys_objects"),
        {QStringLiteral("select t.* "), QStringLiteral("from v_sys_objects  t"),
            QStringLiteral("where owner = :USERNAME"), QStringLiteral("and object_type in ('TABLE', 'VIEW')"),
            QStringLiteral("order by t.owner, t.object_name")});
    v_sys_objects->setMaster(v_acm_user, {QStringLiteral("USERNAME")});
    // Its variables are set by code from the two lookups whenever the object changes.
    v_sys_dba_tab_cols = session_data_set(this, QStringLiteral("v_sys_dba_tab_cols"),
        {QStringLiteral("select t.*"), QStringLiteral("from v_sys_dba_tab_cols t"),
            QStringLiteral("where owner=:OWNER "), QStringLiteral("and table_name = :OBJECT_NAME"),
            QStringLiteral("order by t.internal_column_id")});
    // Both variables are filled from the owner and object lookups in objectChanged, which reopens
    // the data set each time.
    v_sys_dba_tab_cols->declareVariable(QStringLiteral("OWNER"));
    v_sys_dba_tab_cols->declareVariable(QStringLiteral("OBJECT_NAME"));
    shell::WindowRegistry::addDetailDataSet(v_sys_dba_tab_cols);
    // The audit-policy probe and the rule's audit-policy data set exist only in the editor.
    // objectChanged tests the probe to tell the two modes apart.
    if (!adding) {
        v_rtp_dml_sys_dba_audit_pol_cl = session_data_set(this, QStringLiteral("v_rtp_dml_sys_dba_audit_pol_cl"),
            {QStringLiteral("select  t.*"), QStringLiteral("from v_rtp_dml_sys_dba_audit_pol_cl t"),
                QStringLiteral("where object_schema = :OBJ_OWNER"), QStringLiteral("and object_name = :OBJ_NAME"),
                QStringLiteral("and policy_name = :FGA_POLICY_NAME"),
                QStringLiteral("and policy_column = :POLICY_COLUMN")});
        // All four variables are set before every open, so each open checks a single column of a
        // single policy.
        for (const char* name : {"OBJ_OWNER", "OBJ_NAME", "FGA_POLICY_NAME", "POLICY_COLUMN"})
            v_rtp_dml_sys_dba_audit_pol_cl->declareVariable(QLatin1String(name));
        v_rtp_dml_pol_rule_dba_aud_pol = session_data_set(this, QStringLiteral("v_rtp_dml_pol_rule_dba_aud_pol"),
            {QStringLiteral("select t.*"), QStringLiteral("from v_rtp_dml_pol_rule_dba_aud_pol t"),
                QStringLiteral("where rule_id = :RULE_ID")});
        v_rtp_dml_pol_rule_dba_aud_pol->declareVariable(QStringLiteral("RULE_ID"), db::FieldType::Integer);
        shell::WindowRegistry::addDetailDataSet(v_rtp_dml_pol_rule_dba_aud_pol);
    }

    // The policy name is bound to the editor's record and shown read-only, and it takes focus only
    // by mouse.
    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataBinding(policyEditor->record(), QStringLiteral("POLICY_NAME"));
    ui::InputColors::setEditable(DBEdit1, false);
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    Edit_Rule_Name = new QLineEdit(this);
    Edit_Rule_Name->setObjectName(QStringLiteral("Edit_Rule_Name"));
    Edit_Rule_Name->setMaxLength(200);
    Memo_Rule_Desc = new QPlainTextEdit(this);
    Memo_Rule_Desc->setObjectName(QStringLiteral("Memo_Rule_Desc"));
    Memo_Rule_Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Rule_Desc->setMaximumHeight(60);
    // The description is limited to 1000 characters, with CR-LF line breaks.
    ui::limit_memo(Memo_Rule_Desc, 1000, ui::LineBreaks::CrLf);
    ui::InputColors::setEditable({Edit_Rule_Name, Memo_Rule_Desc}, true);

    Button_Main = ui::named<QPushButton>(this, adding ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
        adding ? QStringLiteral("Add") : QStringLiteral("Save"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, windowTitle().trimmed()));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), DBEdit1);
    form->addRow(QStringLiteral("Rule Name"), Edit_Rule_Name);
    form->addRow(QStringLiteral("Rule Description"), Memo_Rule_Desc);
    auto* switches = new QHBoxLayout;
    // The add dialog offers the Active flag. The editor offers Silent Deny and the cache delete
    // instead, so each pointer is set only in its own mode.
    if (adding) {
        CheckBox_Status = ui::named<QCheckBox>(this, QStringLiteral("CheckBox_Status"), QStringLiteral("Active"));
        switches->addWidget(CheckBox_Status);
    } else {
        CheckBox_SLT_Deny
            = ui::named<QCheckBox>(this, QStringLiteral("CheckBox_SLT_Deny"), QStringLiteral("Silent Deny"));
        Button_Cache_Pol_Del
            = ui::named<QPushButton>(this, QStringLiteral("Button_Cache_Pol_Del"), QStringLiteral("Del. Cache"));
        switches->addWidget(CheckBox_SLT_Deny);
        switches->addWidget(Button_Cache_Pol_Del);
        connect(CheckBox_SLT_Deny, &QCheckBox::toggled, this, &DmlRuleDialog::paintSilentDeny);
        connect(Button_Cache_Pol_Del, &QPushButton::clicked, this, &DmlRuleDialog::Button_Cache_Pol_DelClick);
        paintSilentDeny();
    }
    switches->addStretch(1);
    switches->addWidget(Button_Main);
    form->addRow(switches);
    layout->addLayout(form);
    auto* panels = new QHBoxLayout;
    // Both panels must be built here, before setEntryInputs and the connects below, because those
    // use the widgets the panels create.
    panels->addWidget(createArea(), 2);
    panels->addWidget(createAuthorization(), 3);
    layout->addLayout(panels, 1);
    if (!adding)
        layout->addWidget(new RowAuditFields(policyEditor->rules(), this));
    layout->addWidget(StatusBar1);
    resize(adding ? 1000 : 1150, adding ? 560 : 680);

    setStatusBar(StatusBar1);
    // New rules go under the policy's POLICY_ID, and the editor's rules list is refreshed after an
    // add.
    if (adding) {
        bindParentKey(policyEditor->record(), QStringLiteral("POLICY_ID"));
        setParentList(policyEditor->rules(), ParentRefresh::Refresh);
        // "Active" and the authorization type stay; the columns and lines go with the owner.
        setEntryInputs({Edit_Rule_Name, Memo_Rule_Desc, DBLookupComboBox_Owner, DBLookupComboBox_Object, CheckBox_SEL,
                           CheckBox_INS, CheckBox_UPD, CheckBox_DEL, DBLookupComboBox_Aud_Trail,
                           DBLookupComboBox_Col_Opt, DBLookupComboBox_Cond_Eval, DBLookupComboBox_Logic_Opr,
                           DBLookupComboBox_Opr_Code, Edit_Operand_1, Edit_Operand_2},
            true);
    }
    connect(DBLookupComboBox_Owner, &ui::DBLookupComboBox::keyValueChanged, this, &DmlRuleDialog::ownerChanged);
    connect(DBLookupComboBox_Object, &ui::DBLookupComboBox::keyValueChanged, this, &DmlRuleDialog::objectChanged);
    connect(RadioGroup_Auth_Type, &QButtonGroup::idClicked, this, &DmlRuleDialog::authTypeChosen);
    connect(Button_Main, &QPushButton::clicked, this, &DmlRuleDialog::Button_MainClick);
    connect(Button_Col_Del, &QPushButton::clicked, this, &DmlRuleDialog::Button_Col_DelClick);
    connect(Button_Col_Clear, &QPushButton::clicked, this, &DmlRuleDialog::Button_Col_ClearClick);
    // Starts the add dialog on the empty page, with evaluation 0. The editor gets its type from
    // openRule.
    if (adding)
        setAuthType(NoCondition);
}

QWidget* DmlRuleDialog::createArea()
{
    auto* area = new QGroupBox(QStringLiteral("Secured sub-Area"), this);
    auto* form = new QFormLayout(area);
    // Changing the owner clears the object (ownerChanged), which in turn clears and reloads the
    // column list (objectChanged).
    DBLookupComboBox_Owner = ui::named<ui::DBLookupComboBox>(area, QStringLiteral("DBLookupComboBox_Owner"), v_acm_user,
        QStringLiteral("USERNAME"), QStringList {QStringLiteral("USERNAME")});
    DBLookupComboBox_Object
        = ui::named<ui::DBLookupComboBox>(area, QStringLiteral("DBLookupComboBox_Object"), v_sys_objects,
            QStringLiteral("OBJECT_NAME"), QStringList {QStringLiteral("OBJECT_NAME"), QStringLiteral("OBJECT_TYPE")});
    CheckBox_SEL = ui::named<QCheckBox>(area, QStringLiteral("CheckBox_SEL"), QStringLiteral("SELECT"));
    CheckBox_INS = ui::named<QCheckBox>(area, QStringLiteral("CheckBox_INS"), QStringLiteral("INSERT"));
    CheckBox_UPD = ui::named<QCheckBox>(area, QStringLiteral("CheckBox_UPD"), QStringLiteral("UPDATE"));
    CheckBox_DEL = ui::named<QCheckBox>(area, QStringLiteral("CheckBox_DEL"), QStringLiteral("DELETE"));
    // The column list is only a drag source. Dropping a column on the lines list builds a
    // condition for it in dropColumn.
    CheckListBox_Object_Col = new QListWidget(area);
    CheckListBox_Object_Col->setObjectName(QStringLiteral("CheckListBox_Object_Col"));
    CheckListBox_Object_Col->setDragEnabled(true);
    CheckListBox_Object_Col->setDragDropMode(QAbstractItemView::DragOnly);
    ui::InputColors::paint(CheckListBox_Object_Col, ui::InputColors::cream);
    DBLookupComboBox_Aud_Trail = ui::named<ui::DBLookupComboBox>(area, QStringLiteral("DBLookupComboBox_Aud_Trail"),
        v_audit_trail, QStringLiteral("AUDIT_TRAIL"), QStringList {QStringLiteral("AUDIT_TRAIL")});
    DBLookupComboBox_Col_Opt = ui::named<ui::DBLookupComboBox>(area, QStringLiteral("DBLookupComboBox_Col_Opt"),
        v_column_option, QStringLiteral("COLUMN_OPTION"), QStringList {QStringLiteral("COLUMN_OPTION")});
    form->addRow(QStringLiteral("Object Owner"), DBLookupComboBox_Owner);
    form->addRow(QStringLiteral("Object Name"), DBLookupComboBox_Object);
    auto* statements = new QHBoxLayout;
    for (QCheckBox* box : {CheckBox_SEL, CheckBox_INS, CheckBox_UPD, CheckBox_DEL})
        statements->addWidget(box);
    form->addRow(QStringLiteral("Statements"), statements);
    form->addRow(QStringLiteral("Object Columns"), CheckListBox_Object_Col);
    form->addRow(QStringLiteral("Audit Trail"), DBLookupComboBox_Aud_Trail);
    form->addRow(QStringLiteral("Column Options"), DBLookupComboBox_Col_Opt);
    return area;
}

QWidget* DmlRuleDialog::createAuthorization()
{
    auto* panel = new QGroupBox(QStringLiteral("Rule Authorization"), this);
    auto* layout = new QVBoxLayout(panel);
    auto* types = new QGroupBox(QStringLiteral("Authorization Type"), panel);
    auto* typeRow = new QHBoxLayout(types);
    RadioGroup_Auth_Type = new QButtonGroup(this);
    RadioGroup_Auth_Type->setObjectName(QStringLiteral("RadioGroup_Auth_Type"));
    const QStringList names {
        QStringLiteral("No Condition"), QStringLiteral("Rule Conditions"), QStringLiteral("Column Condition")};
    // Each radio's id equals both its AuthType value and its page index, so checkedId, m_types and
    // PageControl1 share one numbering.
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names.at(i), types);
        RadioGroup_Auth_Type->addButton(radio, i);
        typeRow->addWidget(radio);
        m_types.append(radio);
    }
    layout->addWidget(types);

    PageControl1 = new QStackedWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Page 0 is empty, for No Condition.
    PageControl1->addWidget(new QWidget(PageControl1));

    auto* rulePage = new QWidget(PageControl1);
    auto* ruleLayout = new QVBoxLayout(rulePage);
    auto* ruleForm = new QFormLayout;
    DBLookupComboBox_Cond_Eval = ui::named<ui::DBLookupComboBox>(rulePage, QStringLiteral("DBLookupComboBox_Cond_Eval"),
        v_cond_eval, QStringLiteral("COND_EVAL_CODE"), QStringList {QStringLiteral("COND_EVAL_NAME")});
    ruleForm->addRow(QStringLiteral("Cond. Evaluation"), DBLookupComboBox_Cond_Eval);
    ruleLayout->addLayout(ruleForm);
    // The formula edit, the formula button and the conditions panel exist only in the editor. Any
    // code that uses them must check the mode first.
    if (mode() == Mode::Edit) {
        Edit_Rule_Formula = new QLineEdit(rulePage);
        Edit_Rule_Formula->setObjectName(QStringLiteral("Edit_Rule_Formula"));
        Edit_Rule_Formula->setReadOnly(true);
        ui::InputColors::paint(Edit_Rule_Formula, ui::InputColors::cream);
        Button_Formula = ui::named<QPushButton>(rulePage, QStringLiteral("Button_Formula"), QStringLiteral("Formula"));
        Button_Formula->setEnabled(false);
        auto* formula = new QHBoxLayout;
        formula->addWidget(Edit_Rule_Formula, 1);
        formula->addWidget(Button_Formula);
        ruleForm->addRow(QStringLiteral("Formula"), formula);
        // The panel reports through this dialog's status bar.
        m_panel = new RuleConditionsPanel(PolicyFamily::rtpDml(), rulePage);
        m_panel->setStatusText([this](const QString& text) { StatusBar1->setText(text); });
        ruleLayout->addWidget(m_panel, 1);
    } else {
        ruleLayout->addStretch(1);
    }
    PageControl1->addWidget(rulePage);

    auto* columnPage = new QWidget(PageControl1);
    auto* columnForm = new QFormLayout(columnPage);
    DBLookupComboBox_Opr_Code
        = ui::named<ui::DBLookupComboBox>(columnPage, QStringLiteral("DBLookupComboBox_Opr_Code"), v_sys_operation_code,
            QStringLiteral("CODE_SYMBOL"), QStringList {QStringLiteral("CODE_SYMBOL"), QStringLiteral("CODE_VALUE")});
    const auto operand = [columnPage](const QString& name) {
        auto* edit = new QLineEdit(columnPage);
        edit->setObjectName(name);
        ui::InputColors::setEditable(edit, true);
        return edit;
    };
    Edit_Operand_1 = operand(QStringLiteral("Edit_Operand_1"));
    Edit_Operand_2 = operand(QStringLiteral("Edit_Operand_2"));
    DBLookupComboBox_Logic_Opr
        = ui::named<ui::DBLookupComboBox>(columnPage, QStringLiteral("DBLookupComboBox_Logic_Opr"), v_sys_logic_opr,
            QStringLiteral("LOGIC_OPERAND"), QStringList {QStringLiteral("LOGIC_OPERAND")});
    ListBox_Aud_Cond = new QListWidget(columnPage);
    ListBox_Aud_Cond->setObjectName(QStringLiteral("ListBox_Aud_Cond"));
    ListBox_Aud_Cond->setAcceptDrops(true);
    // A drop on the lines list runs dropColumn, which reads the dragged column from the column
    // list's current item.
    accept_drops(ListBox_Aud_Cond->viewport(), [this] { dropColumn(); });
    ui::InputColors::paint(ListBox_Aud_Cond, ui::InputColors::cream);
    Button_Col_Del = ui::named<QPushButton>(columnPage, QStringLiteral("Button_Col_Del"), QStringLiteral("Delete"));
    Button_Col_Clear = ui::named<QPushButton>(columnPage, QStringLiteral("Button_Col_Clear"), QStringLiteral("Clear"));
    columnForm->addRow(QStringLiteral("Operation Code"), DBLookupComboBox_Opr_Code);
    columnForm->addRow(QStringLiteral("Operand 1"), Edit_Operand_1);
    columnForm->addRow(QStringLiteral("Operand 2"), Edit_Operand_2);
    columnForm->addRow(QStringLiteral("Logical Operation"), DBLookupComboBox_Logic_Opr);
    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(ListBox_Aud_Cond, 1);
    auto* lineButtons = new QVBoxLayout;
    lineButtons->addWidget(Button_Col_Del);
    lineButtons->addWidget(Button_Col_Clear);
    lineButtons->addStretch(1);
    linesRow->addLayout(lineButtons);
    columnForm->addRow(QStringLiteral("Authorization Condition"), linesRow);
    PageControl1->addWidget(columnPage);
    layout->addWidget(PageControl1, 1);
    return panel;
}

// Only for the editor, since Button_Formula exists only there. The button opens the formula window
// on Edit_Rule_Formula.
void DmlRuleDialog::setFormulaWindow(FormulaWindow* formula)
{
    Button_Formula->setEnabled(formula != nullptr);
    connect(Button_Formula, &QPushButton::clicked, formula, [this, formula] { formula->edit(Edit_Rule_Formula); });
}

void DmlRuleDialog::openLookups()
{
    // Opens the fixed lookups if they are closed. v_sys_objects and the columns follow the owner
    // and object instead.
    open_if_closed({v_cond_eval, v_audit_trail, v_column_option, v_sys_logic_opr, v_sys_operation_code, v_acm_user});
}

void DmlRuleDialog::showEvent(QShowEvent* event)
{
    openLookups();
    // The add dialog reads the objects anew at every activation.
    if (mode() == Mode::Add && v_sys_objects->isActive())
        v_sys_objects->refresh();
    if (m_panel)
        m_panel->activate();
    RecordDialog::showEvent(event);
}

void DmlRuleDialog::paintSilentDeny()
{
    // Navy when Silent Deny is on, maroon when it is off.
    CheckBox_SLT_Deny->setStyleSheet(
        CheckBox_SLT_Deny->isChecked() ? QStringLiteral("color: #000080;") : QStringLiteral("color: #800000;"));
}

void DmlRuleDialog::ownerChanged()
{
    DBLookupComboBox_Object->clearValue();
}

void DmlRuleDialog::objectChanged()
{
    // The columns are cleared and the query closed first, so that an empty object or a lost
    // connection leaves an empty list.
    CheckListBox_Object_Col->clear();
    v_sys_dba_tab_cols->close();
    if (!DBLookupComboBox_Object->hasValue() || !v_sys_dba_tab_cols->session()->isConnected())
        return;
    const QString owner = DBLookupComboBox_Owner->keyValue().toString();
    const QString object = DBLookupComboBox_Object->keyValue().toString();
    v_sys_dba_tab_cols->setVariable(QStringLiteral("OWNER"), owner);
    v_sys_dba_tab_cols->setVariable(QStringLiteral("OBJECT_NAME"), object);
    v_sys_dba_tab_cols->open();
    // The policy name comes from the rules' current row, which is the rule the editor was opened
    // for.
    const QString policy = m_policyEditor->rules()->fieldText(QStringLiteral("FGA_POLICY_NAME"));
    for (int row = 0; row < v_sys_dba_tab_cols->recordCount(); ++row) {
        const QString column = v_sys_dba_tab_cols->value(row, QStringLiteral("COLUMN_NAME")).toString();
        auto* item = new QListWidgetItem(column, CheckListBox_Object_Col);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        bool checked = false;
        // In the add dialog every column starts unticked.
        if (v_rtp_dml_sys_dba_audit_pol_cl) {
            // The editor ticks the columns of the rule's audit policy, one probe per column.
            db::DataSet* probe = v_rtp_dml_sys_dba_audit_pol_cl;
            probe->close();
            probe->setVariable(QStringLiteral("OBJ_OWNER"), owner);
            probe->setVariable(QStringLiteral("OBJ_NAME"), object);
            probe->setVariable(QStringLiteral("FGA_POLICY_NAME"), policy);
            probe->setVariable(QStringLiteral("POLICY_COLUMN"), column);
            probe->open();
            debugText(QStringLiteral("v_rtp_dml_sys_dba_audit_pol_cl Variables:  OBJ_OWNER: %1 OBJ_NAME: %2 "
                                     "FGA_POLICY_NAME: %3 COLUMN_NAME: %4 Record Count: %5")
                          .arg(owner, object, policy, column)
                          .arg(probe->recordCount()));
            // A column is ticked only when the probe finds exactly one matching policy-column row.
            checked = probe->recordCount() == 1;
        }
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

DmlRuleDialog::AuthType DmlRuleDialog::authType() const
{
    // Returns -1 cast to AuthType when no radio is checked, which validate rejects.
    return AuthType(RadioGroup_Auth_Type->checkedId());
}

void DmlRuleDialog::setAuthType(AuthType type)
{
    // Checking the button programmatically does not emit idClicked, so the handler is called
    // directly.
    m_types.at(type)->setChecked(true);
    authTypeChosen(type);
}

// Shows the page for the type and resets the other pages' data. No Condition sets evaluation 0 and
// empties the formula and lines. Rule Conditions empties the lines and keeps the evaluation.
// Column Condition sets evaluation 0 but keeps the lines.
void DmlRuleDialog::authTypeChosen(int type)
{
    const bool editor = mode() == Mode::Edit;
    PageControl1->setCurrentIndex(type);
    switch (AuthType(type)) {
    case NoCondition:
        DBLookupComboBox_Cond_Eval->setKeyValue(0);
        if (editor)
            Edit_Rule_Formula->clear();
        ListBox_Aud_Cond->clear();
        if (editor)
            debugText(QStringLiteral("RadioBtn_No_Condition Click"));
        break;
    case RuleConditions:
        // The editor restores the rule's stored evaluation and formula. The add dialog leaves the
        // evaluation empty, so the user must pick one.
        if (editor) {
            const db::DataSet* rules = m_policyEditor->rules();
            DBLookupComboBox_Cond_Eval->setKeyValue(rules->fieldValue(QStringLiteral("COND_EVAL")));
            Edit_Rule_Formula->setText(rules->fieldText(QStringLiteral("FORMULA")));
        } else {
            DBLookupComboBox_Cond_Eval->clearValue();
        }
        ListBox_Aud_Cond->clear();
        if (editor)
            debugText(QStringLiteral("RadioBtn_Rule_Cond Click !"));
        break;
    case ColumnCondition:
        DBLookupComboBox_Cond_Eval->setKeyValue(0);
        if (editor)
            Edit_Rule_Formula->clear();
        if (editor)
            debugText(QStringLiteral("RadioBtn_Column_Cond Click"));
        break;
    }
}

QStringList DmlRuleDialog::lines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox_Aud_Cond->count(); ++i)
        lines.append(ListBox_Aud_Cond->item(i)->text());
    return lines;
}

bool DmlRuleDialog::dropColumn()
{
    const QListWidgetItem* column = CheckListBox_Object_Col->currentItem();
    // Builds the new lines from the existing lines, the statement flags, the logical operator, the
    // column, the operator and both operands.
    const ColumnConditionResult result = build_column_condition({lines(), CheckBox_SEL->isChecked(),
        CheckBox_INS->isChecked(), CheckBox_UPD->isChecked(), CheckBox_DEL->isChecked(),
        DBLookupComboBox_Logic_Opr->keyValue().toString(), column ? column->text() : QString(),
        DBLookupComboBox_Opr_Code->keyValue().toString(), Edit_Operand_1->text(), Edit_Operand_2->text()});
    // On failure nothing is added and the operator inputs keep their values for correction. The
    // lambda in the drop handler ignores the result.
    if (!result.ok())
        return fail(result.message, nullptr);
    ListBox_Aud_Cond->addItems(result.added);
    // Clearing the operator inputs makes the next drop start a fresh condition.
    DBLookupComboBox_Logic_Opr->clearValue();
    DBLookupComboBox_Opr_Code->clearValue();
    Edit_Operand_1->clear();
    Edit_Operand_2->clear();
    return true;
}

void DmlRuleDialog::Button_Col_DelClick()
{
    QListWidgetItem* line = ListBox_Aud_Cond->currentItem();
    // Both checks are needed because the current item can remain after its selection is cleared.
    if (line && line->isSelected() && shell::confirm(QStringLiteral("Delete selected Line ?")))
        delete line;
}

void DmlRuleDialog::Button_Col_ClearClick()
{
    if (shell::confirm(QStringLiteral("Clear all Lines ?")))
        ListBox_Aud_Cond->clear();
}

void DmlRuleDialog::Button_Cache_Pol_DelClick()
{
    // m_ruleId is set only by openRule, so the add dialog always stops here.
    if (m_ruleId.isNull())
        return void(fail(QStringLiteral("Select a record !"), nullptr));
    shell::confirmed_call(QStringLiteral("Delete all Cache Records for this Rule ?"),
        {QStringLiteral("P_RTP_DML_POL_CACHE_RULE_DEL"), {ServerArg::number(m_ruleId)}},
        {.successText = QStringLiteral("All Cache Records deleted for this Rule !")});
}

QStringList DmlRuleDialog::checkedColumns() const
{
    // Collects the ticked column names in list order. serverCalls joins them with ", ", so ticking
    // ID and NAME gives "ID, NAME".
    QStringList columns;
    for (int i = 0; i < CheckListBox_Object_Col->count(); ++i) {
        if (CheckListBox_Object_Col->item(i)->checkState() == Qt::Checked)
            columns.append(CheckListBox_Object_Col->item(i)->text());
    }
    return columns;
}

bool DmlRuleDialog::openRule()
{
    const db::DataSet* rules = m_policyEditor->rules();
    // Returns false without a message when there is no rule row. An unknown type also returns
    // false, but with a message.
    if (!rules->isActive() || rules->currentRow() < 0)
        return false;
    const int type = rules->fieldValue(QStringLiteral("AUDIT_CONDITION_TYPE")).toInt();
    if (type < 1 || type > 3) {
        // Opening would keep another rule's type and page; a save would write them into this one.
        shell::show_error(QStringLiteral("Unknown DML Rule Audit Condition Type not in 1,2,3 !"));
        return false;
    }
    // Progress is shown on the policy editor's status bar, because this dialog is not visible yet.
    m_policyEditor->StatusBar1->setText(QStringLiteral("Loading Real-Time Protection DML Rule, please wait..."));
    m_ruleId = rules->fieldValue(QStringLiteral("RULE_ID"));
    // The rule's audit policy is read again for this rule. Its first row supplies the statement
    // flags, the trail, the column option and the condition text.
    db::DataSet* fga = v_rtp_dml_pol_rule_dba_aud_pol;
    fga->close();
    fga->setVariable(QStringLiteral("RULE_ID"), m_ruleId);
    fga->open();
    openLookups();
    Edit_Rule_Name->setText(rules->fieldText(QStringLiteral("RULE_NAME")));
    ui::set_memo_text(Memo_Rule_Desc, rules->fieldText(QStringLiteral("RULE_DESC")));
    CheckBox_SLT_Deny->setChecked(rules->fieldValue(QStringLiteral("SILENT_DENY")).toInt() == 1);
    paintSilentDeny();
    // Setting the owner clears the object through ownerChanged. The explicit clear before setting
    // the object forces a change, so objectChanged reloads and ticks the columns even when the
    // object name equals the previous one.
    DBLookupComboBox_Owner->setKeyValue(rules->fieldValue(QStringLiteral("OBJ_OWNER")));
    DBLookupComboBox_Object->clearValue();
    DBLookupComboBox_Object->setKeyValue(rules->fieldValue(QStringLiteral("OBJ_NAME")));
    const QVariant text = fga->fieldValue(QStringLiteral("POLICY_TEXT"));
    ListBox_Aud_Cond->clear();
    // Only type 2 (column condition) stores its lines in the policy text. The text is split back
    // into list lines.
    if (type == 2 && !text.isNull())
        ListBox_Aud_Cond->addItems(column_condition_lines(text.toString()));
    // Without an audit policy the area is emptied and reported, but opening continues and still
    // returns true.
    if (fga->recordCount() == 0) {
        ListBox_Aud_Cond->clear();
        for (QCheckBox* box : {CheckBox_SEL, CheckBox_INS, CheckBox_UPD, CheckBox_DEL})
            box->setChecked(false);
        DBLookupComboBox_Aud_Trail->clearValue();
        DBLookupComboBox_Col_Opt->clearValue();
        shell::show_error(QStringLiteral("Oracle Audit Policy not found for Rule !"));
    } else {
        const QList<std::pair<const char*, QCheckBox*>> statements {
            {"SEL", CheckBox_SEL}, {"INS", CheckBox_INS}, {"UPD", CheckBox_UPD}, {"DEL", CheckBox_DEL}};
        for (const auto& [field, box] : statements) {
            const QString value = fga->fieldText(QLatin1String(field));
            // Only YES or NO sets a box. Any other value leaves the box as it was and names the
            // field in the error.
            if (value == QLatin1String("YES") || value == QLatin1String("NO"))
                box->setChecked(value == QLatin1String("YES"));
            else
                shell::show_error(QStringLiteral("Wrong FGA %1 value not in YES/NO !").arg(QLatin1String(field)));
        }
        DBLookupComboBox_Aud_Trail->setKeyValue(fga->fieldValue(QStringLiteral("AUDIT_TRAIL")));
        DBLookupComboBox_Col_Opt->setKeyValue(fga->fieldValue(QStringLiteral("POLICY_COLUMN_OPTIONS")));
    }
    DBLookupComboBox_Cond_Eval->setKeyValue(rules->fieldValue(QStringLiteral("COND_EVAL")));
    // Server type 1 maps to Rule Conditions, 2 to Column Condition and 3 to No Condition, the
    // inverse of authTypeCode.
    static const AuthType types[] = {RuleConditions, ColumnCondition, NoCondition};
    // The type's handler keeps the lines read above for a column condition only.
    setAuthType(types[type - 1]);
    // Loads this rule's conditions into the panel, which exists in the editor only.
    m_panel->showRule(m_ruleId, Edit_Rule_Name->text());
    m_policyEditor->StatusBar1->clearText();
    return true;
}

bool DmlRuleDialog::validate()
{
    // Checks run in form order and stop at the first failure, which focuses the offending input
    // when one is given.
    if (Edit_Rule_Name->text().isEmpty())
        return fail(QStringLiteral("Enter Rule Name !"), Edit_Rule_Name);
    if (!DBLookupComboBox_Owner->hasValue())
        return fail(QStringLiteral("Enter Object Owner !"), DBLookupComboBox_Owner);
    if (!DBLookupComboBox_Object->hasValue())
        return fail(QStringLiteral("Enter Object Name !"), DBLookupComboBox_Object);
    if (!CheckBox_SEL->isChecked() && !CheckBox_INS->isChecked() && !CheckBox_UPD->isChecked()
        && !CheckBox_DEL->isChecked())
        return fail(QStringLiteral("Choose at least one Statement Type !"), nullptr);
    const QString trail = DBLookupComboBox_Aud_Trail->keyValue().toString();
    if (!DBLookupComboBox_Aud_Trail->hasValue())
        return fail(QStringLiteral("Enter Audit Trail Option !"), DBLookupComboBox_Aud_Trail);
    // The two lookups offer only these values. The check guards against a key typed or set to
    // something else, as serverCalls maps any other trail to 1.
    if (trail != QLatin1String("DB") && trail != QLatin1String("DB_EXTENDED"))
        return fail(QStringLiteral("Wrong Audit Trail Option !"), DBLookupComboBox_Aud_Trail);
    const QString option = DBLookupComboBox_Col_Opt->keyValue().toString();
    if (!DBLookupComboBox_Col_Opt->hasValue())
        return fail(QStringLiteral("Enter Audit Column Option !"), DBLookupComboBox_Col_Opt);
    if (option != QLatin1String("ANY_COLUMNS") && option != QLatin1String("ALL_COLUMNS"))
        return fail(QStringLiteral("Wrong Audit Column Option !"), DBLookupComboBox_Col_Opt);
    // The authorization type is required so that authType() indexes a valid code.
    if (RadioGroup_Auth_Type->checkedId() < 0)
        return fail(QStringLiteral("Enter Rule Authorization Type, choose No Condition, Rule Conditions or Column "
                                   "Condition !"),
            nullptr);
    if (!DBLookupComboBox_Cond_Eval->hasValue())
        return fail(QStringLiteral("Enter Condition Evaluation !"), DBLookupComboBox_Cond_Eval);
    // The editor needs a loaded rule id for the update call.
    if (mode() == Mode::Edit && m_ruleId.isNull())
        return fail(QStringLiteral("Select a record !"), nullptr);
    return true;
}

QList<shell::ServerCall> DmlRuleDialog::serverCalls() const
{
    const QStringList columns = checkedColumns();
    // The shared trailing arguments are owner, object, authorization code, condition text,
    // columns, the four statement flags, trail and column option. The condition text is sent only
    // for Column Condition. The columns are null when none are ticked, the trail is 2 for DB and 1
    // for DB_EXTENDED, and the column option is 1 for ANY_COLUMNS and 2 for ALL_COLUMNS.
    const QList<ServerArg> area {ServerArg::text(DBLookupComboBox_Owner->keyValue().toString()),
        ServerArg::text(DBLookupComboBox_Object->keyValue().toString()), ServerArg::number(authTypeCode(authType())),
        ServerArg::text(authType() == ColumnCondition ? column_condition_text(lines()) : QString()),
        columns.isEmpty() ? ServerArg::null() : ServerArg::text(columns.join(QStringLiteral(", "))),
        ServerArg::flag(CheckBox_SEL->isChecked()), ServerArg::flag(CheckBox_INS->isChecked()),
        ServerArg::flag(CheckBox_UPD->isChecked()), ServerArg::flag(CheckBox_DEL->isChecked()),
        ServerArg::number(DBLookupComboBox_Aud_Trail->keyValue().toString() == QLatin1String("DB") ? 2 : 1),
        ServerArg::number(DBLookupComboBox_Col_Opt->keyValue().toString() == QLatin1String("ANY_COLUMNS") ? 1 : 2)};
    const ServerArg name = ServerArg::text(Edit_Rule_Name->text());
    const ServerArg desc = ServerArg::text(ui::memo_text(Memo_Rule_Desc));
    const ServerArg eval = ServerArg::number(DBLookupComboBox_Cond_Eval->keyValue());
    // The add call leads with the policy's key, name, description, evaluation and Active flag. The
    // update call leads with the rule id, name, description, evaluation, Silent Deny and formula.
    if (mode() == Mode::Add)
        return {{QStringLiteral("P_RTP_DML_POL_RULE_INS"),
            QList<ServerArg> {parentKey(), name, desc, eval, ServerArg::flag(CheckBox_Status->isChecked())} + area}};
    return {{QStringLiteral("P_RTP_DML_POL_RULE_UPD"),
        QList<ServerArg> {ServerArg::number(m_ruleId), name, desc, eval,
            ServerArg::flag(CheckBox_SLT_Deny->isChecked()), ServerArg::text(Edit_Rule_Formula->text())}
            + area}};
}

shell::ServerCallOptions DmlRuleDialog::callOptions() const
{
    if (mode() == Mode::Add)
        return {.statusText = QStringLiteral("Adding Real-Time Protection DML Rule..."),
            .successText = QStringLiteral("Real-Time Protection DML Rule added !")};
    return {.statusText = QStringLiteral("Saving Real-Time Protection DML Rule..."),
        .successText = QStringLiteral("Real-Time Protection DML Rule updated !")};
}

void DmlRuleDialog::Button_MainClick()
{
    if (!save())
        return;
    // The lines list is not among the entry inputs, so it is cleared here whenever the entry was
    // cleared.
    if (mode() == Mode::Add) {
        // "Clear entry data ?" answered Yes emptied the name: the lines go too.
        if (Edit_Rule_Name->text().isEmpty())
            ListBox_Aud_Cond->clear();
        return;
    }
    db::DataSet* rules = m_policyEditor->rules();
    // After an edit, only the saved rule's row in the policy editor is re-read, found by its
    // RULE_ID.
    if (rules->isActive() && rules->locate(QStringLiteral("RULE_ID"), m_ruleId))
        rules->refreshRecord();
}

} // namespace zx::policies
