#pragma once

#include "PolicyFamily.h"
#include "shell/RecordDialog.h"

#include <QVariant>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class ConditionListWindow;

/// The condition add dialog and the condition editor of one family: a factor and one of three
/// evaluation kinds, each on its own page: an operator with two operands, a minimum trust level, or
/// a validation function. The add dialog adds to the rule it was shown for; the editor saves the
/// condition it was opened for.
class ConditionDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// The evaluation kinds, in the order of the radio group (COND_EVAL 1, 2, 3).
    enum Kind { NoKind = -1, Operand = 0, TrustLevel = 1, ValidateExpression = 2 };

    /// conditions: the rule editor's conditions, refreshed after an add and re-read after a save.
    ConditionDialog(Mode mode, const PolicyFamily& family, db::DataSet* conditions, QWidget* parent = nullptr);

    const PolicyFamily& family() const { return m_family; }
    /// The add dialog: the rule new conditions go to, and its name shown read-only.
    void setRule(const QVariant& ruleId, const QString& ruleName);
    /// The editor: takes the conditions' current row; false (after its message) when its kind is
    /// unknown, and then the editor must not be shown.
    bool openCondition();
    /// The condition the editor holds (null in the add dialog).
    QVariant conditionId() const { return m_conditionId; }
    /// The picker tag of the "F.Id." button: the window's instance name.
    QString pickerTag() const { return objectName(); }
    /// The (NOT) IN list window "Operand List" shows (editor only).
    void setListWindow(ConditionListWindow* list) { m_list = list; }
    Kind kind() const;
    void setKind(Kind kind);

    db::DataSet* v_sys_factor;
    db::DataSet* v_sys_operation_code;
    db::DataSet* v_sys_factor_trust_level;
    db::DataSet* v_acm_user;
    db::DataSet* v_sys_objects;
    QLineEdit* DBEdit_Rule_Name;
    QLineEdit* DBEdit_Cond_Code = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Factor;
    QCheckBox* CheckBox_Status = nullptr;
    QButtonGroup* RadioGroup_Cond_Eval;
    QStackedWidget* PageControl1;
    ui::DBLookupComboBox* DBLookupComboBox_Opr_Code;
    QLineEdit* Edit_Operand_1;
    QPushButton* Button_Fct_Ident1;
    QLineEdit* Edit_Operand_2;
    QPushButton* Button_List = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Trust_Level;
    ui::DBLookupComboBox* DBLookupComboBox_Expr_Owner;
    ui::DBLookupComboBox* DBLookupComboBox_Expr_Func;
    QPushButton* Button_Main; ///< "Add" or "Save"
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_MainClick();
    void Button_Fct_Ident1Click();
    void Button_ListClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    QWidget* createPages();
    void kindChosen(int kind);
    void operatorChanged();
    void openLookups();

    const PolicyFamily& m_family;
    db::DataSet* m_conditions;
    QVariant m_ruleId;
    QVariant m_conditionId;
    ConditionListWindow* m_list = nullptr;
    QList<QRadioButton*> m_kinds;
};

} // namespace zx::policies
