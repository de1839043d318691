#include "RuleDialog.h"

#include "CaptionBand.h"
#include "FormulaWindow.h"
#include "LookupData.h"
#include "PolicyEditor.h"
#include "PolicyListWindow.h"
#include "RowAuditFields.h"
#include "RuleConditionsPanel.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CapturedRecord.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

RuleDialog::RuleDialog(Mode mode, PolicyEditor* policyEditor, QWidget* parent)
    : RecordDialog(mode, parent)
    , m_family(policyEditor->family())
    , m_policyEditor(policyEditor)
{
    const bool adding = mode == Mode::Add;
    setObjectName(m_family.instance(adding ? QStringLiteral("_rule_add") : QStringLiteral("_rule_upd")));
    setWindowTitle(adding ? m_family.ruleAddCaption : m_family.ruleEditorCaption);
    v_cond_eval = constant_lookup(this, QStringLiteral("v_cond_eval"), QStringLiteral("cond_eval"),
        {{1, QStringLiteral("Any True")}, {2, QStringLiteral("All True")}, {3, QStringLiteral("Formula")}});

    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataBinding(policyEditor->record(), QStringLiteral("POLICY_NAME"));
    ui::InputColors::setEditable(DBEdit1, false);
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(200);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMaximumHeight(80);
    ui::limit_memo(Memo1, 1000, ui::LineBreaks::CrLf);
    ui::InputColors::setEditable({Edit1, Memo1}, true);
    DBLookupComboBox1 = ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), v_cond_eval,
        QStringLiteral("COND_EVAL_CODE"), QStringList {QStringLiteral("COND_EVAL_NAME")});
    Button_Main = ui::named<QPushButton>(this, adding ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
        adding ? QStringLiteral("Add") : QStringLiteral("Save"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, windowTitle()));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), DBEdit1);
    form->addRow(QStringLiteral("Rule Name"), Edit1);
    form->addRow(QStringLiteral("Rule Description"), Memo1);
    form->addRow(adding ? m_family.ruleEvalLabel : QStringLiteral("Cond Evaluation"), DBLookupComboBox1);
    if (!adding) {
        Edit3 = new QLineEdit(this);
        Edit3->setObjectName(QStringLiteral("Edit3"));
        ui::InputColors::setEditable(Edit3, false);
        // The formula is built in its own window; here it is shown and saved.
        Button_Formula = ui::named<QPushButton>(this, QStringLiteral("Button_Formula"), QStringLiteral("Formula"));
        Button_Formula->setEnabled(false);
        auto* formula = new QHBoxLayout;
        formula->addWidget(Edit3, 1);
        formula->addWidget(Button_Formula);
        form->addRow(QStringLiteral("Formula"), formula);
    }
    layout->addLayout(form);
    layout->addWidget(Button_Main, 0, Qt::AlignRight);
    if (!adding) {
        m_panel = new RuleConditionsPanel(m_family, this);
        layout->addWidget(m_panel, 1);
        layout->addWidget(new RowAuditFields(policyEditor->rules(), this));
        resize(1000, 640);
    } else {
        setMinimumWidth(520);
    }
    layout->addWidget(StatusBar1);

    setStatusBar(StatusBar1);
    if (adding) {
        bindParentKey(policyEditor->record(), QStringLiteral("POLICY_ID"));
        setParentList(policyEditor->rules(), ParentRefresh::Refresh);
        setEntryInputs({Edit1, Memo1, DBLookupComboBox1});
    }
    connect(Button_Main, &QPushButton::clicked, this, &RuleDialog::Button_MainClick);
}

void RuleDialog::setFormulaWindow(FormulaWindow* formula)
{
    Button_Formula->setEnabled(formula != nullptr);
    connect(Button_Formula, &QPushButton::clicked, formula, [this, formula] { formula->edit(Edit3); });
}

void RuleDialog::showEvent(QShowEvent* event)
{
    open_if_closed({v_cond_eval});
    if (m_panel)
        m_panel->activate();
    RecordDialog::showEvent(event);
}

bool RuleDialog::openRule()
{
    const db::DataSet* rules = m_policyEditor->rules();
    if (!rules->isActive() || rules->currentRow() < 0)
        return false;
    open_if_closed({v_cond_eval});
    m_ruleId = rules->fieldValue(QStringLiteral("RULE_ID"));
    Edit1->setText(rules->fieldText(QStringLiteral("RULE_NAME")));
    ui::set_memo_text(Memo1, rules->fieldText(QStringLiteral("RULE_DESC")));
    DBLookupComboBox1->setKeyValue(rules->fieldValue(QStringLiteral("COND_EVAL")));
    Edit3->setText(rules->fieldText(QStringLiteral("FORMULA")));
    m_panel->showRule(m_ruleId, Edit1->text());
    return true;
}

bool RuleDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(
            mode() == Mode::Add ? QStringLiteral("Enter Rule Name !") : QStringLiteral("Enter Rule Name"), Edit1);
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter Condition Evaluation !"), DBLookupComboBox1);
    if (mode() == Mode::Edit && m_ruleId.isNull())
        return fail(QStringLiteral("Select a record !"), nullptr);
    return true;
}

QList<shell::ServerCall> RuleDialog::serverCalls() const
{
    const ServerArg eval = ServerArg::number(DBLookupComboBox1->keyValue());
    if (mode() == Mode::Add)
        return {{m_family.procedure(QStringLiteral("RULE_INS")),
            {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(ui::memo_text(Memo1)), eval,
                ServerArg::number(0)}}};
    return {{m_family.procedure(QStringLiteral("RULE_UPD")),
        {ServerArg::number(m_ruleId), ServerArg::text(Edit1->text()), ServerArg::text(ui::memo_text(Memo1)), eval,
            ServerArg::text(Edit3->text())}}};
}

shell::ServerCallOptions RuleDialog::callOptions() const
{
    if (mode() == Mode::Add)
        return {.statusText = m_family.ruleAddStatus, .successText = m_family.ruleAddedText};
    return {.statusText = m_family.ruleSaveStatus, .successText = m_family.ruleSavedText};
}

void RuleDialog::Button_MainClick()
{
    if (!save() || mode() == Mode::Add)
        return;
    // The editor re-reads the rule it holds in the policy editor's list of rules.
    db::DataSet* rules = m_policyEditor->rules();
    if (rules->isActive() && rules->locate(QStringLiteral("RULE_ID"), m_ruleId))
        rules->refreshRecord();
}

} // namespace zx::policies
