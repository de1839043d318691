#pragma once

#include "shell/RecordDialog.h"

#include <QVariant>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class FormulaWindow;
class PolicyEditor;
class RuleConditionsPanel;

/// The DML rule add dialog and editor: the guarded table or view with its statements, columns,
/// audit trail and column option, and how access is authorized: without condition, by the rule's
/// conditions, or by a column condition built from the object's columns.
class DmlRuleDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// The authorization types in the order of the radio group, and the codes sent for them.
    enum AuthType { NoCondition = 0, RuleConditions = 1, ColumnCondition = 2 };
    static int authTypeCode(AuthType type);

    DmlRuleDialog(Mode mode, PolicyEditor* policyEditor, QWidget* parent = nullptr);

    /// The editor's opening: loads the policy editor's current rule with its audit policy; false,
    /// after its message, when there is none or its type is unknown (the editor is then not shown).
    bool openRule();
    QVariant ruleId() const { return m_ruleId; }
    AuthType authType() const;
    void setAuthType(AuthType type);
    /// A column dropped on the condition lines: the column list's current item, built as told.
    bool dropColumn();
    QStringList lines() const;
    /// The editor's conditions; nullptr in the add dialog.
    RuleConditionsPanel* conditionsPanel() const { return m_panel; }
    void setFormulaWindow(FormulaWindow* formula);

    db::DataSet* v_cond_eval;
    db::DataSet* v_audit_trail;
    db::DataSet* v_column_option;
    db::DataSet* v_sys_logic_opr;
    db::DataSet* v_sys_operation_code;
    db::DataSet* v_acm_user;
    db::DataSet* v_sys_objects;
    db::DataSet* v_sys_dba_tab_cols;
    db::DataSet* v_rtp_dml_sys_dba_audit_pol_cl = nullptr;
    db::DataSet* v_rtp_dml_pol_rule_dba_aud_pol = nullptr;

    ui::DBEdit* DBEdit1;
    QLineEdit* Edit_Rule_Name;
    QPlainTextEdit* Memo_Rule_Desc;
    QCheckBox* CheckBox_Status = nullptr;
    QCheckBox* CheckBox_SLT_Deny = nullptr;
    QPushButton* Button_Cache_Pol_Del = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Owner;
    ui::DBLookupComboBox* DBLookupComboBox_Object;
    QCheckBox* CheckBox_SEL;
    QCheckBox* CheckBox_INS;
    QCheckBox* CheckBox_UPD;
    QCheckBox* CheckBox_DEL;
    QListWidget* CheckListBox_Object_Col;
    ui::DBLookupComboBox* DBLookupComboBox_Aud_Trail;
    ui::DBLookupComboBox* DBLookupComboBox_Col_Opt;
    QButtonGroup* RadioGroup_Auth_Type;
    QStackedWidget* PageControl1;
    ui::DBLookupComboBox* DBLookupComboBox_Cond_Eval;
    QLineEdit* Edit_Rule_Formula = nullptr;
    QPushButton* Button_Formula = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Opr_Code;
    QLineEdit* Edit_Operand_1;
    QLineEdit* Edit_Operand_2;
    ui::DBLookupComboBox* DBLookupComboBox_Logic_Opr;
    QListWidget* ListBox_Aud_Cond;
    QPushButton* Button_Col_Del;
    QPushButton* Button_Col_Clear;
    QPushButton* Button_Main; ///< "Add" or "Save"
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_MainClick();
    void Button_Col_DelClick();
    void Button_Col_ClearClick();
    void Button_Cache_Pol_DelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    QWidget* createArea();
    QWidget* createAuthorization();
    void ownerChanged();
    void objectChanged();
    void authTypeChosen(int type);
    void paintSilentDeny();
    QStringList checkedColumns() const;
    void openLookups();

    PolicyEditor* m_policyEditor;
    RuleConditionsPanel* m_panel = nullptr;
    QList<QRadioButton*> m_types;
    QVariant m_ruleId;
    bool m_loading = false;
};

} // namespace zx::policies
