#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

/// The Object Privileges window: searches who holds which privilege on which object, grants
/// through its dialog and revokes the focused grant or every listed one.
class Tfr_acm_priv_object : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_acm_priv_object(QWidget* parent = nullptr);

    db::DataSet* const v_acm_grantee;
    db::DataSet* const v_acm_user1;
    db::DataSet* const v_acm_sys_table_privilege_map;
    db::DataSet* const v_acm_user2;
    db::DataSet* const v_priv_grantable;
    ui::DBLookupComboBox* const DBLookupComboBox_Grantee;
    ui::DBLookupComboBox* const DBLookupComboBox_Owner;
    QLineEdit* const Edit1;
    ui::DBLookupComboBox* const DBLookupComboBox_Privilege;
    ui::DBLookupComboBox* const DBLookupComboBox_Grantor;
    ui::DBLookupComboBox* const DBLookupComboBox_Grantable;
    QPushButton* const Button_Search;
    db::DataSet* const v_acm_priv_obj;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Grant;
    QPushButton* const Button_Revoke;
    QCheckBox* const CheckBox_Rev_All;
    QPushButton* const Button_Export;
    ui::StatusBar* const StatusBar1;
    QMenu* PopupMenu_Export = nullptr;

    void Button_SearchClick();
    /// Revokes the focused grant, or every listed one with "All"; the first failure ends the run.
    void Button_RevokeClick();

protected:
    void FormActivate() override;
};

extern QPointer<Tfr_acm_priv_object> fr_acm_priv_object;

} // namespace zx::administration
