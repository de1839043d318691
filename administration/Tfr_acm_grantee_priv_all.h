#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

/// Everything one user or role holds: its system privileges, object privileges and granted roles,
/// re-read whenever the window is activated.
class Tfr_acm_grantee_priv_all : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_acm_grantee_priv_all(QWidget* parent = nullptr);

    QLineEdit* const Edit1;
    QLineEdit* const Edit2;
    QTabWidget* const cxPageControl_Priv;
    db::DataSet* const v_acm_priv_sys;
    db::DataSet* const v_acm_priv_obj;
    db::DataSet* const v_acm_sys_dba_role_privs;
    ui::GridView* const cxGrid_Sys;
    ui::GridView* const cxGrid_Obj;
    ui::GridView* const cxGrid_Role;
    QPushButton* const Button_Refresh_Sys;
    QPushButton* const Button_Refresh_Obj;
    QPushButton* const Button_Refresh_Role;
    ui::StatusBar* const StatusBar1;

    /// The Users or Roles list's Privileges: the grantee and its type ("User" or "Role") in the
    /// header, then the window shown and brought forward.
    void showGrantee(const QString& grantee, const QString& granteeType);
    /// What every activation does: each tab re-read (or opened) for the grantee of the header.
    void readAll();

    /// Every activation reads the tabs again for the grantee in the header.
    void FormActivate() override;

private:
    struct Tab
    {
        db::DataSet* dataSet;
        QString refreshing;
        QString opening;
    };
    QList<Tab> tabs() const;
    void refreshTab(const Tab& tab);

    bool m_reading = false;
};

extern QPointer<Tfr_acm_grantee_priv_all> fr_acm_grantee_priv_all;

} // namespace zx::administration
