#pragma once

#include "AdminWindowTypes.h"
#include "shell/ActivatedWindow.h"

#include <QPointer>

namespace zx::administration {

/// The Database Jobs window: the scheduler jobs and the classic jobs of the database, read when
/// the window is first shown.
class Tfr_sys_job : public shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_sys_job(QWidget* parent = nullptr);

    QTabWidget* const cxPageControl1;
    db::DataSet* const v_sys_job_scheduler;
    db::DataSet* const v_sys_job_classic;
    ui::GridView* const cxGrid_Scheduler;
    ui::GridView* const cxGrid_Classic;
    QPushButton* const Button_Refresh_Scheduler;
    QPushButton* const Button_Refresh_Classic;
    ui::StatusBar* const StatusBar1;

protected:
    void FormActivate() override;
};

extern QPointer<Tfr_sys_job> fr_sys_job;

} // namespace zx::administration
