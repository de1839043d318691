#pragma once

#include "shell/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class AreaOperand;

/// The area editor: operator and operand of the DDL editor's current area factor. The factor
/// itself cannot change: another factor is a delete and an add.
class Tfr_rtp_ddl_pol_area_upd : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// areas: the editor's area data set, whose current row is edited and re-read after a save.
    explicit Tfr_rtp_ddl_pol_area_upd(db::DataSet* areas, QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit101;
    QComboBox* cxComboBox_Area_Opr_Code;
    QLineEdit* Edit_Area_Operand;
    QCheckBox* CheckBox_U;
    QPushButton* Button_Save;
    ui::StatusBar* StatusBar1;
    AreaOperand* test;

protected:
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;
};

inline QPointer<Tfr_rtp_ddl_pol_area_upd> fr_rtp_ddl_pol_area_upd;

} // namespace zx::policies
