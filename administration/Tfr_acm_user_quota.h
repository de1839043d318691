#pragma once

#include "AdminWindowTypes.h"

#include <QDialog>
#include <QPointer>

namespace zx::administration {

class QuotaDialog;

/// The tablespace quotas of the Users list's current user, shown modally over that list: refresh,
/// add, open and delete a quota.
class Tfr_acm_user_quota : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_acm_user_quota(QWidget* parent = nullptr);

    /// The quotas of the user; a detail of the Users list's data set by USERNAME.
    db::DataSet* const v_acm_sys_dba_ts_quotas;
    ui::DBEdit* const DBEdit_Username;
    ui::DBEdit* const DBEdit_Account_Status;
    ui::DBEdit* const DBEdit_Created;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Delete;
    ui::StatusBar* const StatusBar1;

    void Button_RefreshClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_DeleteClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern QPointer<Tfr_acm_user_quota> fr_acm_user_quota;
/// The quota add dialog ("Add User Quota") and the quota editor ("User Quota"), one design.
extern QPointer<QuotaDialog> fr_acm_user_quota_add;
extern QPointer<QuotaDialog> fr_acm_user_quota_upd;

/// Creates the quota list and its two dialogs over the Users list, registered by name.
void create_quota_windows(QWidget* usersList);

} // namespace zx::administration
