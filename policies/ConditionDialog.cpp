#include "ConditionDialog.h"

#include "CaptionBand.h"
#include "ConditionListWindow.h"
#include "FactorIdentityCaller.h"
#include "LookupData.h"
#include "RowAuditFields.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

QLineEdit* lineEdit(QWidget* parent, const QString& name, bool editable)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    ui::InputColors::setEditable(edit, editable);
    if (!editable)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QString condText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

ConditionDialog::ConditionDialog(Mode mode, const PolicyFamily& family, db::DataSet* conditions, QWidget* parent)
    : RecordDialog(mode, parent)
    , m_family(family)
    , m_conditions(conditions)
{
    const bool adding = mode == Mode::Add;
    setObjectName(family.instance(adding ? QStringLiteral("_cond_add") : QStringLiteral("_cond_upd")));
    setWindowTitle(adding ? QStringLiteral("Add ") + family.conditionName : family.conditionName);

    v_sys_factor = session_data_set(this,
        QStringLiteral("v_sys_factor_") + QString(family.prefix).remove(QStringLiteral("_pol")),
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_factor t"),
            QStringLiteral("where exists ("), QStringLiteral("select a. factor_id from v_sys_factor_pol_type a"),
            QStringLiteral("where a.factor_id = t.factor_id"),
            QStringLiteral("and a.policy_type_id = %1 -- %2").arg(family.policyTypeId).arg(family.factorTypeComment),
            QStringLiteral(")"), QStringLiteral("order by t.factor_code")});
    v_sys_operation_code = session_data_set(this, QStringLiteral("v_sys_operation_code"),
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_operation_code t"),
            QStringLiteral("order by t.code_symbol")});
    v_sys_factor_trust_level = session_data_set(this, QStringLiteral("v_sys_factor_trust_level"),
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_factor_trust_level t"),
            QStringLiteral("order by t.trust_level_no")});
    v_acm_user = session_data_set(this, QStringLiteral("v_acm_user"),
        {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")});
    v_sys_objects = session_data_set(this, QStringLiteral("v_sys_objects"),
        {QStringLiteral("select t.* "), QStringLiteral("from v_sys_objects  t"),
            QStringLiteral("where owner = :USERNAME"), QStringLiteral("and object_type = 'FUNCTION'"),
            QStringLiteral("order by t.owner, t.object_name")});
    v_sys_objects->setMaster(v_acm_user, {QStringLiteral("USERNAME")});

    DBEdit_Rule_Name = lineEdit(this, QStringLiteral("DBEdit_Rule_Name"), false);
    if (!adding)
        DBEdit_Cond_Code = lineEdit(this, QStringLiteral("DBEdit_Cond_Code"), false);
    DBLookupComboBox_Factor = ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Factor"),
        v_sys_factor, QStringLiteral("FACTOR_ID"), QStringList {QStringLiteral("FACTOR_NAME")});
    if (adding) {
        CheckBox_Status = new QCheckBox(QStringLiteral("Active"), this);
        CheckBox_Status->setObjectName(QStringLiteral("CheckBox_Status"));
    }
    auto* kinds = new QGroupBox(QStringLiteral("Condition Evaluation"), this);
    auto* kindRow = new QHBoxLayout(kinds);
    RadioGroup_Cond_Eval = new QButtonGroup(this);
    RadioGroup_Cond_Eval->setObjectName(QStringLiteral("RadioGroup_Cond_Eval"));
    const QStringList kindNames {
        QStringLiteral("Operand"), QStringLiteral("Trust Level"), QStringLiteral("Validate Expression")};
    for (int i = 0; i < kindNames.size(); ++i) {
        auto* radio = new QRadioButton(kindNames.at(i), kinds);
        RadioGroup_Cond_Eval->addButton(radio, i);
        kindRow->addWidget(radio);
        m_kinds.append(radio);
    }
    QWidget* pages = createPages();
    Button_Main = ui::named<QPushButton>(this, adding ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
        adding ? QStringLiteral("Add") : QStringLiteral("Save"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, windowTitle()));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rule Name"), DBEdit_Rule_Name);
    if (DBEdit_Cond_Code)
        form->addRow(QStringLiteral("Condition Code"), DBEdit_Cond_Code);
    form->addRow(QStringLiteral("Factor"), DBLookupComboBox_Factor);
    if (CheckBox_Status)
        form->addRow(QString(), CheckBox_Status);
    layout->addLayout(form);
    layout->addWidget(kinds);
    layout->addWidget(pages);
    layout->addWidget(Button_Main, 0, Qt::AlignRight);
    if (!adding)
        layout->addWidget(new RowAuditFields(conditions, this));
    layout->addWidget(StatusBar1);
    setMinimumWidth(560);

    setStatusBar(StatusBar1);
    if (adding) {
        setParentList(conditions, ParentRefresh::Refresh);
        // After "Clear entry data ?" the kind stays chosen and the dialog stays open.
        setEntryInputs(
            {DBLookupComboBox_Factor, DBLookupComboBox_Opr_Code, Edit_Operand_1, Edit_Operand_2,
                DBLookupComboBox_Trust_Level, DBLookupComboBox_Expr_Owner, DBLookupComboBox_Expr_Func, CheckBox_Status},
            true);
    }
    register_identity_target(pickerTag(), Edit_Operand_1);
    connect(RadioGroup_Cond_Eval, &QButtonGroup::idClicked, this, &ConditionDialog::kindChosen);
    connect(DBLookupComboBox_Opr_Code, &ui::DBLookupComboBox::keyValueChanged, this, &ConditionDialog::operatorChanged);
    connect(Button_Main, &QPushButton::clicked, this, &ConditionDialog::Button_MainClick);
    connect(Button_Fct_Ident1, &QPushButton::clicked, this, &ConditionDialog::Button_Fct_Ident1Click);
    PageControl1->hide();
}

QWidget* ConditionDialog::createPages()
{
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* operand = new QWidget(PageControl1);
    operand->setObjectName(QStringLiteral("TabSheet_Operand"));
    auto* operandForm = new QFormLayout(operand);
    DBLookupComboBox_Opr_Code
        = ui::named<ui::DBLookupComboBox>(operand, QStringLiteral("DBLookupComboBox_Opr_Code"), v_sys_operation_code,
            QStringLiteral("CODE_ID"), QStringList {QStringLiteral("CODE_SYMBOL"), QStringLiteral("CODE_VALUE")});
    DBLookupComboBox_Opr_Code->setListCaptions({QStringLiteral("Opr. Symbol"), QStringLiteral("Opr. Name")});
    Edit_Operand_1 = lineEdit(operand, QStringLiteral("Edit_Operand_1"), true);
    Button_Fct_Ident1 = ui::named<QPushButton>(operand, QStringLiteral("Button_Fct_Ident1"), QStringLiteral("F.Id."));
    Edit_Operand_2 = lineEdit(operand, QStringLiteral("Edit_Operand_2"), true);
    operandForm->addRow(QStringLiteral("Operation Code"), DBLookupComboBox_Opr_Code);
    auto* first = new QHBoxLayout;
    first->addWidget(Edit_Operand_1, 1);
    first->addWidget(Button_Fct_Ident1);
    operandForm->addRow(QStringLiteral("Operand 1"), first);
    operandForm->addRow(QStringLiteral("Operand 2"), Edit_Operand_2);
    if (mode() == Mode::Edit) {
        Button_List = ui::named<QPushButton>(operand, QStringLiteral("Button_List"), QStringLiteral("Operand List"));
        operandForm->addRow(QString(), Button_List);
        connect(Button_List, &QPushButton::clicked, this, &ConditionDialog::Button_ListClick);
    }

    auto* trust = new QWidget(PageControl1);
    trust->setObjectName(QStringLiteral("TabSheet_Trust_Level"));
    auto* trustForm = new QFormLayout(trust);
    DBLookupComboBox_Trust_Level = ui::named<ui::DBLookupComboBox>(trust,
        QStringLiteral("DBLookupComboBox_Trust_Level"), v_sys_factor_trust_level, QStringLiteral("TRUST_LEVEL_NO"),
        QStringList {QStringLiteral("TRUST_LEVEL_NAME")});
    trustForm->addRow(QStringLiteral("Min. Trust Level"), DBLookupComboBox_Trust_Level);

    auto* validate = new QWidget(PageControl1);
    validate->setObjectName(QStringLiteral("TabSheet_Val_Expr"));
    auto* validateForm = new QFormLayout(validate);
    DBLookupComboBox_Expr_Owner
        = ui::named<ui::DBLookupComboBox>(validate, QStringLiteral("DBLookupComboBox_Expr_Owner"), v_acm_user,
            QStringLiteral("USERNAME"), QStringList {QStringLiteral("USERNAME")});
    DBLookupComboBox_Expr_Func
        = ui::named<ui::DBLookupComboBox>(validate, QStringLiteral("DBLookupComboBox_Expr_Func"), v_sys_objects,
            QStringLiteral("OBJECT_NAME"), QStringList {QStringLiteral("OBJECT_NAME"), QStringLiteral("OBJECT_TYPE")});
    validateForm->addRow(QStringLiteral("Function Owner"), DBLookupComboBox_Expr_Owner);
    validateForm->addRow(QStringLiteral("Function Name"), DBLookupComboBox_Expr_Func);

    for (QWidget* page : {operand, trust, validate})
        PageControl1->addWidget(page);
    return PageControl1;
}

void ConditionDialog::openLookups()
{
    open_if_closed({v_sys_factor, v_sys_operation_code, v_sys_factor_trust_level, v_acm_user});
}

void ConditionDialog::showEvent(QShowEvent* event)
{
    openLookups();
    RecordDialog::showEvent(event);
}

void ConditionDialog::setRule(const QVariant& ruleId, const QString& ruleName)
{
    m_ruleId = ruleId;
    DBEdit_Rule_Name->setText(ruleName);
}

ConditionDialog::Kind ConditionDialog::kind() const
{
    return Kind(RadioGroup_Cond_Eval->checkedId());
}

void ConditionDialog::setKind(Kind kind)
{
    if (kind == NoKind) {
        RadioGroup_Cond_Eval->setExclusive(false);
        for (QRadioButton* radio : m_kinds)
            radio->setChecked(false);
        RadioGroup_Cond_Eval->setExclusive(true);
        PageControl1->hide();
        return;
    }
    m_kinds.at(kind)->setChecked(true);
    kindChosen(kind);
}

void ConditionDialog::kindChosen(int kind)
{
    PageControl1->setCurrentIndex(kind);
    PageControl1->show();
    if (mode() == Mode::Edit && shell::debug_mode) {
        static const char* const traces[]
            = {"RadioBtn_Operand Click", "RadioBtn_Trust_Level Click", "RadioBtn_Val_Expr Click"};
        ui::MessageBox::plain(QLatin1String(traces[kind]));
    }
    operatorChanged();
}

void ConditionDialog::operatorChanged()
{
    // A (NOT) IN condition is added inactive: its list is filled afterwards.
    if (!CheckBox_Status || kind() != Operand)
        return;
    const QString symbol = DBLookupComboBox_Opr_Code->displayText();
    if (DBLookupComboBox_Opr_Code->hasValue() && (symbol == QLatin1String("IN") || symbol == QLatin1String("NOT IN"))) {
        CheckBox_Status->setChecked(false);
        CheckBox_Status->setEnabled(false);
    } else {
        CheckBox_Status->setEnabled(true);
    }
}

bool ConditionDialog::openCondition()
{
    const db::DataSet& row = *m_conditions;
    const int eval = row.fieldValue(QStringLiteral("COND_EVAL")).toInt();
    if (eval < 1 || eval > 3) {
        // Opening would show another condition's kind and page; a save would write them into this one.
        shell::show_error(QStringLiteral("Unknown Condition Evaluation Type not in 1,2,3 !"));
        return false;
    }
    openLookups();
    m_conditionId = row.fieldValue(QStringLiteral("COND_ID"));
    m_ruleId = row.fieldValue(QStringLiteral("RULE_ID"));
    DBEdit_Cond_Code->setText(row.fieldText(QStringLiteral("COND_CODE")));
    DBLookupComboBox_Factor->setKeyValue(row.fieldValue(QStringLiteral("FACTOR_ID")));
    DBLookupComboBox_Opr_Code->setKeyValue(row.fieldValue(QStringLiteral("OPR_CODE_ID")));
    Edit_Operand_1->setText(condText(row.fieldValue(QStringLiteral("OPERAND_1"))));
    Edit_Operand_2->setText(condText(row.fieldValue(QStringLiteral("OPERAND_2"))));
    DBLookupComboBox_Trust_Level->setKeyValue(row.fieldValue(QStringLiteral("MIN_TRUST_LEVEL_NO")));
    // The owner moves its data set first, so the function list is the owner's.
    DBLookupComboBox_Expr_Owner->setKeyValue(row.fieldValue(QStringLiteral("VALIDATE_EXPR_OWNER")));
    DBLookupComboBox_Expr_Func->setKeyValue(row.fieldValue(QStringLiteral("VALIDATE_EXPR_OBJECT")));
    setKind(Kind(eval - 1));
    return true;
}

bool ConditionDialog::validate()
{
    if (!DBLookupComboBox_Factor->hasValue())
        return fail(QStringLiteral("Enter Factor !"), DBLookupComboBox_Factor);
    switch (kind()) {
    case NoKind:
        return fail(
            QStringLiteral("Condition Evaluation Type not set, choose Operand, Trust Level or Validate Expression !"),
            nullptr);
    case Operand:
        if (!DBLookupComboBox_Opr_Code->hasValue())
            return fail(QStringLiteral("Enter Operation Code !"), DBLookupComboBox_Opr_Code);
        break;
    case TrustLevel:
        if (!DBLookupComboBox_Trust_Level->hasValue())
            return fail(QStringLiteral("Enter Trust Level !"), DBLookupComboBox_Trust_Level);
        break;
    case ValidateExpression:
        if (!DBLookupComboBox_Expr_Owner->hasValue())
            return fail(QStringLiteral("Enter Validate Expression Function Owner !"), DBLookupComboBox_Expr_Owner);
        if (!DBLookupComboBox_Expr_Func->hasValue())
            return fail(QStringLiteral("Enter Validate Expression Function Name !"), DBLookupComboBox_Expr_Func);
        break;
    }
    // The record this dialog acts on must be known: a rule for an add, a condition for a save.
    if ((mode() == Mode::Add ? m_ruleId : m_conditionId).isNull())
        return fail(QStringLiteral("Select a record !"), nullptr);
    return true;
}

QList<shell::ServerCall> ConditionDialog::serverCalls() const
{
    const bool adding = mode() == Mode::Add;
    QList<ServerArg> args {
        ServerArg::number(adding ? m_ruleId : m_conditionId), ServerArg::number(DBLookupComboBox_Factor->keyValue())};
    const ServerArg null = ServerArg::null();
    switch (kind()) {
    case Operand:
        args << ServerArg::number(1) << ServerArg::number(DBLookupComboBox_Opr_Code->keyValue())
             << ServerArg::text(Edit_Operand_1->text()) << ServerArg::text(Edit_Operand_2->text())
             << ServerArg::number(-1) << null << null;
        break;
    case TrustLevel:
        args << ServerArg::number(2) << null << null << null
             << ServerArg::number(DBLookupComboBox_Trust_Level->keyValue()) << null << null;
        break;
    default:
        args << ServerArg::number(3) << null << null << null << ServerArg::number(-1)
             << ServerArg::text(DBLookupComboBox_Expr_Owner->keyValue().toString())
             << ServerArg::text(DBLookupComboBox_Expr_Func->keyValue().toString());
        break;
    }
    if (adding)
        args << ServerArg::flag(CheckBox_Status->isChecked());
    return {{m_family.procedure(adding ? QStringLiteral("COND_INS") : QStringLiteral("COND_UPD")), args}};
}

shell::ServerCallOptions ConditionDialog::callOptions() const
{
    const bool adding = mode() == Mode::Add;
    return {.statusText = (adding ? QStringLiteral("Adding ") : QStringLiteral("Saving ")) + m_family.conditionName
            + QStringLiteral("..."),
        .successText = m_family.conditionName + (adding ? QStringLiteral(" added !") : QStringLiteral(" saved !"))};
}

void ConditionDialog::Button_MainClick()
{
    if (!save() || mode() == Mode::Add)
        return;
    // The editor re-reads the condition it holds, wherever the rule editor's row has gone.
    if (m_conditions->isActive() && m_conditions->locate(QStringLiteral("COND_ID"), m_conditionId))
        m_conditions->refreshRecord();
}

void ConditionDialog::Button_Fct_Ident1Click()
{
    pick_factor_identity(pickerTag());
}

void ConditionDialog::Button_ListClick()
{
    if (m_list && m_list->openFor(m_conditionId))
        m_list->exec();
}

} // namespace zx::policies
