#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QLabel;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

/// "Add Statement Audits": many statement audits of the list's current policy at once, one per
/// ticked option and ticked user, each its own committed call, each written to the log with what
/// became of it. NOT EXISTS is never sent for success alone: such a pair is logged as refused.
class Tfr_aud_pol_stmt_add_mlt : public QWidget
{
    Q_OBJECT

public:
    /// Columns of the options table.
    enum Column { Selected, AuditOption, IsShortcut, IsSysPriv, SuccessId, ColumnCount };

    Tfr_aud_pol_stmt_add_mlt(db::DataSet* policies, QWidget* parent = nullptr);

    db::DataSet* const v_aud_sys_stmt_opt;
    db::DataSet* const v_acm_user;
    db::DataSet* const v_is_shortcut;
    db::DataSet* const v_is_sys_priv;
    db::DataSet* const v_aud_sys_stmt_opt_stmt;
    db::DataSet* const v_aud_sys_stmt_opt_obj_type;
    db::DataSet* const v_audit_success_clause;

    QLineEdit* const Edit_Aud_Option;
    ui::DBLookupComboBox* const DBLookupComboBox_Is_Shortcut;
    ui::DBLookupComboBox* const DBLookupComboBox_Is_Sys_Priv;
    ui::DBLookupComboBox* const DBLookupComboBox_Stmt;
    ui::DBLookupComboBox* const DBLookupComboBox_Obj_Type;
    QPushButton* const Button_Search_AO;
    QCheckBox* const CheckBox_ALL_Obj;
    ui::DBLookupComboBox* const DBLookupComboBox_SF;
    QStandardItemModel* const dxMem_aud_option;
    QTableView* const cxGrid_Options;
    QLabel* const Label_Rec_No;
    QLineEdit* const Edit_Aud_User;
    QPushButton* const Button_Search_AU;
    QCheckBox* const CheckBox_ALL_User;
    QListWidget* const CheckListBox_Aud_User;
    QPushButton* const Button_Add;
    QCheckBox* const CheckBox_Status;
    QTabWidget* const cxPageControl;
    QPlainTextEdit* const Memo_Log;
    ui::StatusBar* const StatusBar1;

    /// Set when a run starts; cleared when the administrator declines further error questions.
    bool Prompt_Errors = true;

    void Button_Search_AOClick();
    void Button_Search_AUClick();
    void CheckBox_ALL_ObjClick();
    void CheckBox_ALL_UserClick();
    void Button_AddClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool checkRun();
    void appendOption(const QString& option, int isShortcut, int isSysPriv, int successId);
    db::DataSet* const m_policies;
    bool m_searched = false; ///< the table exists once a search filled it
};

extern QPointer<Tfr_aud_pol_stmt_add_mlt> fr_aud_pol_stmt_add_mlt;

} // namespace zx::auditing
