#pragma once

#include "AdminWindowTypes.h"

#include <QPointer>
#include <QWidget>

namespace zx::administration {

/// The Users window: searches the database's users by name and adds, opens, and drops them (with
/// or without their objects).
class Tfr_acm_user : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_acm_user(QWidget* parent = nullptr);

    QLineEdit* const Edit1;
    QPushButton* const Button_Search;
    zx::db::DataSet* const v_acm_user;
    zx::ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Drop;
    QCheckBox* const CheckBox1;
    QPushButton* const Button_Privileges;
    QPushButton* const Button_Quotas;
    QPushButton* const Button_Export;
    zx::ui::StatusBar* const StatusBar1;
    /// The Export... menu: Excel, Text, Html, XML and the hidden grid configuration item.
    QMenu* PopupMenu_Export = nullptr;

    void Button_SearchClick();
    void Button_RefreshClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_DropClick();
    void Button_QuotasClick();
    void Button_PrivilegesClick();

    /// Re-runs the last search and makes the user's row current; "User not found !" when the
    /// result no longer holds it.
    void SEC_USER_REFRESH_RECORD(const QString& userName);

private:
    void layOut();
};

/// The one Users window; null before it is created and after it is freed.
extern QPointer<Tfr_acm_user> fr_acm_user;

} // namespace zx::administration
