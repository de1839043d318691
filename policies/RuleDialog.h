#pragma once

#include "PolicyFamily.h"
#include "shell/RecordDialog.h"

#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class FormulaWindow;
class PolicyEditor;
class RuleConditionsPanel;

/// The rule add dialog and the rule editor of the ACC and DDL families: name, description and
/// condition evaluation; the editor also shows the formula and the rule's conditions. The add
/// dialog adds to the policy current in the policy list; the editor saves the rule it was opened for.
class RuleDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    RuleDialog(Mode mode, PolicyEditor* policyEditor, QWidget* parent = nullptr);

    const PolicyFamily& family() const { return m_family; }
    /// The editor: takes the policy editor's current rule; false when there is none.
    bool openRule();
    /// The rule the editor holds (null in the add dialog).
    QVariant ruleId() const { return m_ruleId; }
    /// The editor's conditions; nullptr in the add dialog.
    RuleConditionsPanel* conditionsPanel() const { return m_panel; }
    /// The editor: the rule formula window its "Formula" button shows.
    void setFormulaWindow(FormulaWindow* formula);

    db::DataSet* v_cond_eval;
    ui::DBEdit* DBEdit1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button_Formula = nullptr;
    QPushButton* Button_Main; ///< "Add" or "Save"
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_MainClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    const PolicyFamily& m_family;
    PolicyEditor* m_policyEditor;
    RuleConditionsPanel* m_panel = nullptr;
    QVariant m_ruleId;
};

} // namespace zx::policies
