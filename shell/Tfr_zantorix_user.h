#pragma once

#include "ActivatedWindow.h"

#include <QPointer>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::shell {

/// "Zantorix Accounts": the accounts holding a product role above the product roles of the
/// focused account; filled when first shown.
class Tfr_zantorix_user : public ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_zantorix_user(QWidget* parent = nullptr);

    zx::db::DataSet* const v_zantorix_user;
    zx::db::DataSet* const v_zantorix_user_role;
    zx::ui::GridView* cxGrid1;
    zx::ui::GridView* cxGrid2;
    QPushButton* Button_Refresh;
    zx::ui::StatusBar* StatusBar1;

    void FormActivate() override;
    void Button_RefreshClick();
};

/// "Zantorix Roles": the product roles; filled when first shown.
class Tfr_zantorix_role : public ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_zantorix_role(QWidget* parent = nullptr);

    zx::db::DataSet* const v_zantorix_role;
    zx::ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    zx::ui::StatusBar* StatusBar1;

    void FormActivate() override;
    void Button_RefreshClick();
};

/// The product account and role windows, null before they are created and after they are freed.
extern QPointer<Tfr_zantorix_user> fr_zantorix_user;
extern QPointer<Tfr_zantorix_role> fr_zantorix_role;

} // namespace zx::shell
