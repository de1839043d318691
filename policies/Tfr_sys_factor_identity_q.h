#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

/// "Search Factor Identities": the identity picker of the "F.Id." buttons. Open writes the focused
/// identity's value into the field factor_identity_caller names and closes.
class Tfr_sys_factor_identity_q : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_sys_factor_identity_q(QWidget* parent = nullptr);

    db::DataSet* v_sys_factor;
    db::DataSet* v_sys_factor_trust_level;
    db::DataSet* v_sys_factor_identity;
    ui::DBLookupComboBox* DBLookupComboBox1;
    QLineEdit* Edit1;
    ui::DBLookupComboBox* DBLookupComboBox2;
    QPushButton* Button_Search;
    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    QPushButton* Button_Open;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_SearchClick();
    void Button_RefreshClick();
    void Button_OpenClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline QPointer<Tfr_sys_factor_identity_q> fr_sys_factor_identity_q;

} // namespace zx::policies
