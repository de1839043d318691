#pragma once

#include "AdminWindowTypes.h"

#include <QPointer>
#include <QWidget>

namespace zx::administration {

/// The Roles window: searches the database's roles by name, adds, opens and drops them, and shows
/// everything granted to one.
class Tfr_acm_role : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_acm_role(QWidget* parent = nullptr);

    QLineEdit* const Edit1;
    QPushButton* const Button_Search;
    db::DataSet* const v_acm_role;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Drop;
    QPushButton* const Button_Privileges;
    QPushButton* const Button_Export;
    ui::StatusBar* const StatusBar1;
    QMenu* PopupMenu_Export = nullptr;

    void Button_SearchClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_DropClick();
    void Button_PrivilegesClick();
};

extern QPointer<Tfr_acm_role> fr_acm_role;

/// Creates the Roles window with its add dialog and editor, registered by name.
void create_role_windows(QWidget* mainWindow);

} // namespace zx::administration
