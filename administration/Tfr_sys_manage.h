#pragma once

#include "AdminWindowTypes.h"

#include <QPointer>
#include <QWidget>

namespace zx::administration {

class CardView;

/// The System Components window: whether each server-side component runs, starting and stopping
/// them, the audit_trail parameter, the schema's switches, the purge by hand and the purge job's
/// run log. Everything is read when the window is shown.
class Tfr_sys_manage : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_manage(QWidget* parent = nullptr);

    db::DataSet* const v_sys_component;
    db::DataSet* const v_sys_manage_acc;
    db::DataSet* const v_sys_manage_aud;
    db::DataSet* const v_sys_manage_rtp_ddl;
    db::DataSet* const v_sys_manage_rtp_dml;
    db::DataSet* const v_sys_manage_aud_sched_job;
    db::DataSet* const v_sys_manage_aud_sched_job_log;
    db::DataSet* const v_sys_param_ACCSLNT;
    db::DataSet* const v_sys_param_AUDMAP;
    db::DataSet* const v_sys_param_DMLRTC;
    db::DataSet* const v_sys_param_DMLMAP;

    ui::GridView* const cxGrid_Component;
    QPushButton* const Button_Refresh;
    QTabWidget* const cxPageControl_Details;
    // Access Control
    QPushButton* const Button_ACC_Start;
    QPushButton* const Button_ACC_Refresh;
    QCheckBox* const CheckBox_Silent;
    QPushButton* const Button_Silent_Set;
    // Standard Audit
    QPushButton* const Button_AUD_Refresh;
    QRadioButton* const RadioButton_NONE;
    QRadioButton* const RadioButton_DB;
    QRadioButton* const RadioButton_DB_EXTENDED;
    QPushButton* const Button_AUD_Set;
    // RTP DDL and RTP DML
    QPushButton* const Button_DDL_Start;
    QPushButton* const Button_DDL_Refresh;
    QPushButton* const Button_DML_Refresh;
    // DB Audit Trails Purge
    QPushButton* const Button_Job_Start;
    QPushButton* const Button_Job_Refresh;
    QPushButton* const Button_Manual_Purge;
    QCheckBox* const CheckBox_DML_Map;
    QPushButton* const Button_DML_Map_Set;
    QCheckBox* const CheckBox_DML_Rtn;
    QPushButton* const Button_DML_Rtn_Set;
    QCheckBox* const CheckBox_AUD_Map;
    QPushButton* const Button_AUD_Map_Set;
    // The purge job's run log
    QTabWidget* const cxPageControl_Log;
    ui::GridView* const cxGrid_Log;
    QPushButton* const Button_Log_Refresh;
    QRadioButton* const RadioButton_10;
    QRadioButton* const RadioButton_100;
    QRadioButton* const RadioButton_All;
    ui::StatusBar* const StatusBar1;

    CardView* const cxCard_Acc;
    CardView* const cxCard_Aud;
    CardView* const cxCard_Rtp_Ddl;
    CardView* const cxCard_Rtp_Dml;
    CardView* const cxCard_Job;

    void Button_RefreshClick();
    void refreshAccessControl();
    void refreshStandardAudit();
    void refreshRtpDdl();
    void refreshRtpDml();
    void refreshPurge();
    void refreshLog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// A component that starts and stops with a 1/0 flag.
    struct Component
    {
        db::DataSet* view;
        QString notFound;
        QString procedure;
        QString activated;
        QString inactivated;
        QString statusText;
        std::function<void()> refresh;
    };

    bool runs(const Component& component) const;
    void startStop(const Component& component);
    void setSwitch(const QString& procedure, QCheckBox* box, const QString& success);
    void setAuditTrail();
    void manualPurge();
    bool reopen(db::DataSet* view, const QString& status, const QString& notFound);
    bool readSwitch(db::DataSet* parameter, const QString& notFound, QCheckBox* box);
    void colourSilent();
    void selectDetailsTab();
    void layOut();

    Component accessControl();
    Component rtpDdl();
    Component purgeJob();
};

extern QPointer<Tfr_sys_manage> fr_sys_manage;

} // namespace zx::administration
