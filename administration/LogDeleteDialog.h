#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DatePicker;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::administration {

/// The one design of the two log deletion dialogs, shown non-modally beside their log: exclusive
/// options "ALL", "by Username", "by Log Date" and, for the policy debug log, "by Type & Policy",
/// the inputs each uses and "Delete". The dialog stays open with its settings after a deletion.
class LogDeleteDialog : public QDialog
{
    Q_OBJECT

public:
    /// withPolicy: the policy debug log's dialog, with its policy type and policy lookups.
    LogDeleteDialog(bool withPolicy, QWidget* parent);

    db::DataSet* const v_acm_user;
    db::DataSet* const v_sys_pol_type;
    db::DataSet* const v_policy_all;
    QCheckBox* const CheckBox_All;
    QCheckBox* const CheckBox_User;
    QCheckBox* const CheckBox_Date;
    QCheckBox* const CheckBox_Policy;
    ui::DBLookupComboBox* const DBLookupComboBox_User;
    ui::DatePicker* const JvDatePickerEdit_FR;
    ui::DatePicker* const JvDatePickerEdit_TO;
    ui::DBLookupComboBox* const DBLookupComboBox_Pol_Type;
    ui::DBLookupComboBox* const DBLookupComboBox_Policy;
    QPushButton* const Button_Delete;
    ui::StatusBar* const StatusBar1;

    void Button_DeleteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optionChecked(QCheckBox* box);
    int option() const;
    bool checkDate(const ui::DatePicker* picker, const char* name) const;

    bool m_withPolicy;
};

extern QPointer<LogDeleteDialog> fr_sys_error_log_del;
extern QPointer<LogDeleteDialog> fr_sys_pol_debug_del;

/// The data sets the policy debug windows choose a policy from: the policy types, and the policies
/// of the type that is current among them.
db::DataSet* policy_type_lookup(QObject* parent);
db::DataSet* policy_lookup(db::DataSet* types, QObject* parent);
/// The user lookup of the log windows.
db::DataSet* log_user_lookup(QObject* parent);

} // namespace zx::administration
