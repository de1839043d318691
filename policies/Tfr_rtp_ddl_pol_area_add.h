#pragma once

#include "shell/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class AreaOperand;
class PolicyListWindow;

/// "Add Secured Area Factor": one factor of the DDL list's current policy.
class Tfr_rtp_ddl_pol_area_add : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// list: the DDL policy list; areas: the editor's area data set, refreshed after an add.
    Tfr_rtp_ddl_pol_area_add(PolicyListWindow* list, db::DataSet* areas, QWidget* parent = nullptr);

    db::DataSet* v_area_factor;
    ui::DBEdit* DBEdit1;
    ui::DBLookupComboBox* DBLookupComboBox_Area_Factor;
    QComboBox* cxComboBox_Area_Opr_Code;
    QLineEdit* Edit_Area_Operand;
    QCheckBox* CheckBox_U;
    QPushButton* Button_Add;
    ui::StatusBar* StatusBar1;
    AreaOperand* test;

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;
};

inline QPointer<Tfr_rtp_ddl_pol_area_add> fr_rtp_ddl_pol_area_add;

} // namespace zx::policies
