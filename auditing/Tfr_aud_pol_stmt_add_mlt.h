#pragma once

#include "AudPolBulkAdder.h"

class QLineEdit;

namespace zx::auditing {

/// "Add Statement Audits": many statement audits of the list's current policy at once, one per
/// ticked option and ticked user. NOT EXISTS is never sent for success alone: such a pair is logged
/// as refused, also when the grid was changed after the search.
class Tfr_aud_pol_stmt_add_mlt : public AudPolBulkAdder
{
    Q_OBJECT

public:
    /// Columns of the options table.
    enum Column { Selected, AuditOption, IsShortcut, IsSysPriv, SuccessId };

    Tfr_aud_pol_stmt_add_mlt(db::DataSet* policies, QWidget* parent = nullptr);

    db::DataSet* const v_aud_sys_stmt_opt;
    db::DataSet* const v_acm_user;
    db::DataSet* const v_is_shortcut;
    db::DataSet* const v_is_sys_priv;
    db::DataSet* const v_aud_sys_stmt_opt_stmt;
    db::DataSet* const v_aud_sys_stmt_opt_obj_type;

    QLineEdit* const Edit_Aud_Option;
    ui::DBLookupComboBox* const DBLookupComboBox_Is_Shortcut;
    ui::DBLookupComboBox* const DBLookupComboBox_Is_Sys_Priv;
    ui::DBLookupComboBox* const DBLookupComboBox_Stmt;
    ui::DBLookupComboBox* const DBLookupComboBox_Obj_Type;
    QPushButton* const Button_Search_AO;
    QStandardItemModel* const dxMem_aud_option;
    QLineEdit* const Edit_Aud_User;
    QPushButton* const Button_Search_AU;
    QListWidget* const CheckListBox_Aud_User;

    void Button_Search_AOClick();
    void Button_Search_AUClick();

protected:
    void showEvent(QShowEvent* event) override;
    Pair addPair(int row, const QString& user, bool active) override;
};

extern QPointer<Tfr_aud_pol_stmt_add_mlt> fr_aud_pol_stmt_add_mlt;

} // namespace zx::auditing
