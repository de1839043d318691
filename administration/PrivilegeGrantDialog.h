#pragma once

#include "AdminWindowTypes.h"
#include "shell/RecordDialog.h"

#include <QPointer>

namespace zx::administration {

/// The one design of the system privilege and role grant dialogs: a grantee, the granted item
/// (a system privilege or a role), "with Admin Option" and "Grant".
class PrivilegeGrantDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// What differs between the two dialogs.
    struct Kind
    {
        QString name; ///< fr_acm_priv_system_grant
        QString caption;
        QString itemLabel; ///< "System Privilege" or "Role"
        QString itemMissing; ///< "Enter System Privilege !"
        QString status;
        QString procedure;
        QString success;
    };
    static const Kind systemPrivilege;
    static const Kind role;

    PrivilegeGrantDialog(const Kind& kind, QWidget* parent);

    db::DataSet* const v_acm_grantee;
    db::DataSet* const items;
    ui::DBLookupComboBox* const DBLookupComboBox_Grantee;
    ui::DBLookupComboBox* const DBLookupComboBox_Item;
    QCheckBox* const CheckBox_Admin;
    QPushButton* const Button_Grant;
    ui::StatusBar* const StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    Kind m_kind;
};

extern QPointer<PrivilegeGrantDialog> fr_acm_priv_system_grant;
extern QPointer<PrivilegeGrantDialog> fr_acm_priv_role_grant;

} // namespace zx::administration
