#pragma once

#include <QList>

class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::policies {

/// The constant lookups of a policy's numbered values, read from dual: v_rule_eval, v_audit_option
/// and v_user_apply, each with its combo box. A dialog holds one set.
class PolicyLookups
{
public:
    /// Creates the data sets and combo boxes as children of owner; withRuleEval adds the rule
    /// evaluation and audit option (ACC and DDL).
    PolicyLookups(QWidget* owner, bool withRuleEval);

    db::DataSet* v_rule_eval = nullptr;
    db::DataSet* v_audit_option = nullptr;
    db::DataSet* v_user_apply = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Rule_Eval = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_Aud_Option = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox_User_Apply = nullptr;

    /// Opens the data sets that are closed (the dialog's activation).
    void open();
    /// The combo boxes the dialog has.
    QList<QWidget*> boxes() const;
    /// The checks of a save, in order: audit option, user appliance, rule evaluation picked; a
    /// missing one is shown as an "Error" ("Enter Audit Option !") and takes the focus.
    bool validate() const;
};

} // namespace zx::policies
