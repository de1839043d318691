#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QMenu;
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

/// "Fine-Grained Audit Policies": searches the database's fine-grained audit policies, drops the
/// focused one (with Force for the policy of a DML rule) and exports the list.
class Tfr_rtp_dml_fga_pol : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_fga_pol(QWidget* parent = nullptr);

    db::DataSet* v_acm_user;
    db::DataSet* v_rtp_dml_sys_dba_audit_pol;
    ui::DBLookupComboBox* DBLookupComboBox1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button_Search;
    ui::GridView* cxGrid1;
    QPushButton* Button_FGA_Drop;
    QCheckBox* CheckBox_Force_Del;
    QPushButton* Button_Export;
    QMenu* PopupMenu_Export;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_SearchClick();
    void Button_FGA_DropClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline QPointer<Tfr_rtp_dml_fga_pol> fr_rtp_dml_fga_pol;

} // namespace zx::policies
