#pragma once

#include "AdminWindowTypes.h"

#include <QDialog>
#include <QPointer>

namespace zx::administration {

/// The Grant Object Privileges dialog: searches the database's objects, and grants the ticked
/// privileges on the current object, or on every listed object of one type, to a user or role.
class Tfr_acm_priv_object_grant : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_acm_priv_object_grant(QWidget* parent = nullptr);

    db::DataSet* const v_acm_grantee;
    db::DataSet* const v_acm_user;
    db::DataSet* const v_acm_sys_table_priv_obj_type;
    ui::DBLookupComboBox* const DBLookupComboBox_Owner;
    QLineEdit* const Edit1;
    ui::DBLookupComboBox* const DBLookupComboBox_Type;
    QPushButton* const Button_Search;
    db::DataSet* const v_sys_objects;
    /// The privileges of the current object's type; a detail of the objects by OBJECT_TYPE.
    db::DataSet* const v_acm_sys_table_privilege;
    ui::GridView* const cxGrid1DBTableView1;
    QListWidget* const CheckListBox1;
    QCheckBox* const CheckBox1;
    QCheckBox* const CheckBox_Grant_All;
    QCheckBox* const CheckBox2;
    ui::DBLookupComboBox* const DBLookupComboBox3;
    QPushButton* const Button_Grant;
    ui::StatusBar* const StatusBar1;

    void Button_SearchClick();
    void Button_GrantClick();
    /// The privilege names the check list offers, in order.
    QStringList offeredPrivileges() const;
    /// Ticks the privileges named (the others are unticked).
    void tickPrivileges(const QStringList& names);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPrivileges();
    /// Grants the ticked privileges on the current object, counting each granted; false at the first failure.
    bool grantObject(const QString& grantee, bool grantOption, int& granted);
};

extern QPointer<Tfr_acm_priv_object_grant> fr_acm_priv_object_grant;

} // namespace zx::administration
