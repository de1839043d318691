#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::policies {

class FactorIdentityDialog;

/// "System Factors": the context factors (read-only), the policy types each applies to, and each
/// factor's identities with add, open and delete. Fills when shown.
class Tfr_sys_factor : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_factor(QWidget* parent = nullptr);

    void setDialogs(FactorIdentityDialog* add, FactorIdentityDialog* editor);

    db::DataSet* v_sys_factor;
    db::DataSet* v_sys_factor_pol_type;
    db::DataSet* v_sys_factor_identity;
    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    ui::GridView* cxGrid2;
    ui::GridView* cxGrid3;
    QPushButton* Button_Identity_Refresh;
    QPushButton* Button_Identity_Del;
    QPushButton* Button_Identity_Open;
    QPushButton* Button_Identity_Add;

public Q_SLOTS:
    void Button_RefreshClick();
    void Button_Identity_RefreshClick();
    void Button_Identity_AddClick();
    void Button_Identity_OpenClick();
    void Button_Identity_DelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FactorIdentityDialog* m_add = nullptr;
    FactorIdentityDialog* m_editor = nullptr;
};

inline QPointer<Tfr_sys_factor> fr_sys_factor;

} // namespace zx::policies
