#include "RuleConditionsPanel.h"

#include "ConditionDialog.h"
#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

RuleConditionsPanel::RuleConditionsPanel(const PolicyFamily& family, QWidget* parent)
    : QGroupBox(QStringLiteral("Rule Conditions"), parent)
    , m_family(family)
{
    setObjectName(QStringLiteral("GroupBox_Conditions"));
    const QString view = family.view(QStringLiteral("_cond"));
    m_conditions = session_data_set(parent, view,
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from %1 t").arg(view),
            QStringLiteral("where rule_id = :RULE_ID"), QStringLiteral("order by t.cond_id")});
    m_conditions->declareVariable(QStringLiteral("RULE_ID"), db::FieldType::Integer);
    shell::WindowRegistry::addDetailDataSet(m_conditions);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    const ui::GridColumn symbol
        = ui::GridColumn::centredColumn(QStringLiteral("OPR_CODE_SYMBOL"), QStringLiteral("Opr. Symbol"), 80);
    cxGrid1->setColumns({
        {QStringLiteral("COND_CODE"), QStringLiteral("Cond. Code"), 90, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        ui::GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Active"), 60),
        {QStringLiteral("COND_EVAL_CODE"), QStringLiteral("Cond. Eval."), 100},
        {QStringLiteral("FACTOR_NAME"), QStringLiteral("Factor Name"), 130},
        symbol,
        {QStringLiteral("OPERAND_1"), QStringLiteral("Operand 1"), 110},
        {QStringLiteral("OPERAND_2"), QStringLiteral("Operand 2"), 110},
        {QStringLiteral("TRUST_LEVEL_NAME"), QStringLiteral("Min. Trust Level"), 110},
        {QStringLiteral("VALIDATE_EXPR_OWNER"), QStringLiteral("Val. Expr. Owner"), 110},
        {QStringLiteral("VALIDATE_EXPR_OBJECT"), QStringLiteral("Val. Expr. Object"), 120},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, ui::GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100},
    });
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    // The navigator moves between the conditions; the Refresh button beside the grid re-reads them.
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->navigator()->button(ui::GridNavigator::Button::Refresh)->setEnabled(false);
    cxGrid1->setDataSet(m_conditions);

    Button_Refresh = ui::named<QPushButton>(this, QStringLiteral("Button_Cond_Refresh"), QStringLiteral("Refresh"));
    Button_Add = ui::named<QPushButton>(this, QStringLiteral("Button_Cond_Add"), QStringLiteral("Add"));
    Button_Open = ui::named<QPushButton>(this, QStringLiteral("Button_Cond_Open"), QStringLiteral("Open"));
    Button_Del = ui::named<QPushButton>(this, QStringLiteral("Button_Cond_Del"), QStringLiteral("Delete"));
    Button_Status = ui::named<QPushButton>(this, QStringLiteral("Button_Cond_Status"), QStringLiteral("Status"));
    Button_Status->setStyleSheet(QStringLiteral("color: #800000;"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cxGrid1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {Button_Refresh, Button_Add, Button_Open, Button_Del})
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(Button_Status);
    layout->addLayout(buttons);

    connect(Button_Refresh, &QPushButton::clicked, this, &RuleConditionsPanel::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &RuleConditionsPanel::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &RuleConditionsPanel::Button_OpenClick);
    connect(Button_Del, &QPushButton::clicked, this, &RuleConditionsPanel::Button_DelClick);
    connect(Button_Status, &QPushButton::clicked, this, &RuleConditionsPanel::Button_StatusClick);
    connect(cxGrid1, &ui::GridView::rowDoubleClicked, Button_Open, &QPushButton::click);
}

void RuleConditionsPanel::setDialogs(ConditionDialog* add, ConditionDialog* editor)
{
    m_add = add;
    m_editor = editor;
}

void RuleConditionsPanel::showRule(const QVariant& ruleId, const QString& ruleName)
{
    m_ruleId = ruleId;
    m_ruleName = ruleName;
    m_conditions->close();
    m_conditions->setVariable(QStringLiteral("RULE_ID"), ruleId);
    activate();
}

void RuleConditionsPanel::activate()
{
    if (!m_ruleId.isNull() && !m_conditions->isActive() && m_conditions->session()->isConnected())
        m_conditions->open();
    cxGrid1->bestFit();
}

void RuleConditionsPanel::Button_RefreshClick()
{
    shell::refresh_if_open(m_conditions);
}

void RuleConditionsPanel::Button_AddClick()
{
    if (!m_add)
        return;
    m_add->setRule(m_ruleId, m_ruleName);
    m_add->exec();
}

void RuleConditionsPanel::Button_OpenClick()
{
    if (m_editor && shell::check_grid_selection(cxGrid1) && m_editor->openCondition()) {
        m_editor->DBEdit_Rule_Name->setText(m_ruleName);
        m_editor->exec();
    }
}

shell::ServerCall RuleConditionsPanel::conditionCall(const QString& verb) const
{
    return {m_family.procedure(verb), {ServerArg::number(m_conditions->fieldValue(QStringLiteral("COND_ID")))}};
}

void RuleConditionsPanel::Button_DelClick()
{
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Delete selected Condition ?"),
            conditionCall(QStringLiteral("COND_DEL")), {.successText = QStringLiteral("Condition deleted !")}))
        m_conditions->refresh();
}

void RuleConditionsPanel::Button_StatusClick()
{
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Change selected Condition Active Status ?"),
            conditionCall(QStringLiteral("COND_STAT")),
            // The DML rule editor, which gives the panel its status bar, shows the call running.
            {.statusText = m_status ? QStringLiteral("Changing Condition Active Status...") : QString(),
                .status = m_status,
                .successText = QStringLiteral("Condition Active Status changed !")}))
        m_conditions->refreshRecord();
}

} // namespace zx::policies
