#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

class PrivilegeGrantDialog;

/// The one design of the System Privileges and Role Privileges windows: search the grants by
/// lookups, grant through the window's dialog, revoke the focused grant or all listed ones, and
/// (role grants) make a role default or not for its grantee.
class PrivilegeListWindow : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    enum class Kind { System, Role };

    PrivilegeListWindow(Kind kind, QWidget* parent);

    db::DataSet* const v_acm_grantee;
    db::DataSet* const itemLookup; ///< system privileges or roles
    db::DataSet* const v_priv_admin_option;
    db::DataSet* const v_default_role; ///< role list only
    ui::DBLookupComboBox* const DBLookupComboBox_Grantee;
    ui::DBLookupComboBox* const DBLookupComboBox_Item;
    ui::DBLookupComboBox* const DBLookupComboBox_Admin;
    ui::DBLookupComboBox* const DBLookupComboBox_Default;
    QPushButton* const Button_Search;
    db::DataSet* const grants; ///< v_acm_priv_sys or v_acm_sys_dba_role_privs
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Grant;
    QPushButton* const Button_Revoke;
    QCheckBox* const CheckBox_Rev_All;
    QPushButton* const Button_Default;
    QPushButton* const Button_Non_Default;
    QPushButton* const Button_Export;
    ui::StatusBar* const StatusBar1;
    QMenu* PopupMenu_Export = nullptr;

    void Button_SearchClick();
    void Button_GrantClick();
    /// Revokes the focused grant, or every listed one with "All"; the first failure ends the run.
    void Button_RevokeClick();
    void makeDefault(bool isDefault);

protected:
    void FormActivate() override;

private:
    Kind m_kind;
};

extern QPointer<PrivilegeListWindow> fr_acm_priv_system;
extern QPointer<PrivilegeListWindow> fr_acm_priv_role;

} // namespace zx::administration
