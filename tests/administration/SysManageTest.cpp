#include "UsersFixture.h"
#include "administration/CardView.h"
#include "administration/Tfr_sys_job.h"
#include "administration/Tfr_sys_manage.h"
#include "platform/db/DataSet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

using SysManage = zx::test::UsersFixture;

/// The purge job's state and what its button says and sends.
struct JobState
{
    const char* title;
    const char* enabled;
    const char* state;
    const char* caption;
    const char* call;
    const char* message;
};

class PurgeJob : public SysManage, public ::testing::WithParamInterface<JobState>
{
};

TEST_P(PurgeJob, CaptionAndFlagComeFromTheSameTest)
{
    const JobState& c = GetParam();
    execOnFile(QString("UPDATE sys_scheduler_job SET enabled = '%1', state = '%2' WHERE job_name = 'ZANTORIX_TRANS'")
                   .arg(c.enabled, c.state));
    fr_sys_manage->show();
    EXPECT_EQ(fr_sys_manage->Button_Job_Start->text(), c.caption);
    EXPECT_EQ(fr_sys_manage->cxCard_Job->shownValue("State"), c.state);
    recordCalls();
    answer({MessageBox::Yes});
    fr_sys_manage->Button_Job_Start->click();
    EXPECT_EQ(takeCalls(), QStringList {c.call});
    EXPECT_EQ(takeBoxes(), QStringList {QString("Info: ") + c.message});
    EXPECT_EQ(fr_sys_manage->Button_Job_Start->text(), QString(c.caption) == "Stop" ? "Start" : "Stop");
}

INSTANTIATE_TEST_SUITE_P(Job, PurgeJob,
    ::testing::Values(JobState {"EnabledScheduled", "TRUE", "SCHEDULED", "Stop", "P_SYS_MANAGE_AUD_SCHED_JOB(0);",
                          "Standard Audit & RTP-DML Collection successfully inactivated !"},
        JobState {"EnabledRunning", "TRUE", "RUNNING", "Stop", "P_SYS_MANAGE_AUD_SCHED_JOB(0);",
            "Standard Audit & RTP-DML Collection successfully inactivated !"},
        JobState {"EnabledRetry", "TRUE", "RETRY SCHEDULED", "Stop", "P_SYS_MANAGE_AUD_SCHED_JOB(0);",
            "Standard Audit & RTP-DML Collection successfully inactivated !"},
        JobState {"DisabledDisabled", "FALSE", "DISABLED", "Start", "P_SYS_MANAGE_AUD_SCHED_JOB(1);",
            "Standard Audit & RTP-DML Collection successfully activated !"},
        JobState {"DisabledBroken", "FALSE", "BROKEN", "Start", "P_SYS_MANAGE_AUD_SCHED_JOB(1);",
            "Standard Audit & RTP-DML Collection successfully activated !"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(SysManage, ShowReadsEveryComponentAndStartStopsTheTriggers)
{
    fr_sys_manage->show();
    Tfr_sys_manage* window = fr_sys_manage;
    EXPECT_EQ(window->v_sys_component->recordCount(), 5);
    EXPECT_EQ(window->Button_ACC_Start->text(), "Stop");
    EXPECT_EQ(window->Button_DDL_Start->text(), "Start");
    EXPECT_TRUE(window->RadioButton_DB->isChecked());
    EXPECT_FALSE(window->CheckBox_Silent->isChecked());
    EXPECT_TRUE(window->CheckBox_AUD_Map->isChecked());
    EXPECT_EQ(window->cxCard_Acc->shownValue("Trigger Name"), "ZANTORIX_ACC_DB_AF_LOGON");
    recordCalls();
    answer({MessageBox::Yes});
    window->Button_DDL_Start->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_SYS_MANAGE_RTP_DDL(1);"});
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Real-Time Protection - DDL successfully activated !"});
    EXPECT_EQ(window->Button_DDL_Start->text(), "Stop");
    ASSERT_TRUE(window->v_sys_component->locate("SYS_COMPONENT_NAME", "Real Time Protection DDL"));
    EXPECT_EQ(window->v_sys_component->fieldText("STATUS"), "ENABLED");

    // The switches go quoted and commit; Start/Stop sends its flag bare.
    window->CheckBox_Silent->click();
    answer({MessageBox::Yes, MessageBox::Yes});
    window->Button_Silent_Set->click();
    window->CheckBox_DML_Rtn->setChecked(false);
    window->Button_DML_Rtn_Set->click();
    EXPECT_EQ(takeCalls(), (QStringList {"P_ACC_SILENT('1');", "P_RTP_DML_RTC('0');"}));
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: Access Control Silent mode successfully set !",
            "Info: RTP DML Return Code mode successfully set !"}));
    EXPECT_EQ(window->CheckBox_Silent->styleSheet(), "color: navy;");

    answer({MessageBox::No});
    window->Button_Manual_Purge->click();
    EXPECT_EQ(takeCalls(), QStringList {});
    answer({MessageBox::Yes, MessageBox::Yes});
    window->Button_Manual_Purge->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_SYS_TRAIL_TRANS;"});
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Confirm: Start DB Audit Trails Purge procedure ?",
            "Confirm: Start DB Audit "
            "Trails Purge procedure ?",
            "Info: DB Audit Trails Purge completed !"}));
}

TEST_F(SysManage, StateValuesShowAsRunningStoppedOrAskingForAttention)
{
    using Kind = CardView::StatusKind;
    const std::pair<const char*, Kind> cases[] = {{"ENABLED", Kind::Active}, {"DB_EXTENDED", Kind::Active},
        {"SCHEDULED", Kind::Active}, {"DISABLED", Kind::Inactive}, {"NONE", Kind::Inactive}, {"", Kind::Inactive},
        {"DB", Kind::Attention}, {"OS", Kind::Attention}, {"RUNNING", Kind::Attention},
        {"RETRY SCHEDULED", Kind::Attention}, {"BROKEN", Kind::Attention}, {"SUCCEEDED", Kind::Attention}};
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(CardView::statusKind(value), kind) << value;
    fr_sys_manage->show();
    EXPECT_FALSE(fr_sys_manage->cxCard_Acc->shownIcon("Status").isNull());
    EXPECT_TRUE(fr_sys_manage->cxCard_Acc->shownIcon("Owner").isNull());
}

TEST_F(SysManage, AnOtherAuditTrailValueIsReportedAndSetWithoutChoiceSendsNothing)
{
    execOnFile("UPDATE sys_parameter SET value = 'OS' WHERE name = 'audit_trail'");
    answer({MessageBox::Yes});
    fr_sys_manage->show();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Wrong audit_trail parameter value not in NONE/DB/DB_EXTENDED !"});
    recordCalls();
    answer({MessageBox::Yes});
    fr_sys_manage->Button_AUD_Set->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Unknown RadioButton !"});
    EXPECT_EQ(takeCalls(), QStringList {});
    fr_sys_manage->RadioButton_DB_EXTENDED->setChecked(true);
    answer({MessageBox::Yes});
    fr_sys_manage->Button_AUD_Set->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_SYS_MANAGE_AUD('DB_EXTENDED');"});
    EXPECT_EQ(takeBoxes(),
        QStringList {"Info: Standard Audit successfully activated ! audit_trail parameter set to DB_EXTENDED !"});
}

TEST_F(SysManage, MissingComponentsAreNamedAtRefreshAndAtStart)
{
    execOnFile("DELETE FROM sys_trigger WHERE trigger_name = 'ZANTORIX_RTP_DB_BF_DDL'");
    answer({MessageBox::Yes});
    fr_sys_manage->show();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Trigger ZANTORIX_RTP_DB_BF_DDL owned by SYS not found !"});
    recordCalls();
    answer({MessageBox::Yes});
    fr_sys_manage->Button_DDL_Start->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Trigger ZANTORIX_RTP_DB_BF_DDL owned by SYS not found !"});
    EXPECT_EQ(takeCalls(), QStringList {});
}

TEST_F(SysManage, LogIntervalsReadTheirMinutes)
{
    fr_sys_manage->show();
    Tfr_sys_manage* window = fr_sys_manage;
    const struct
    {
        QRadioButton* choice;
        const char* sql;
        int rows;
    } intervals[] = {
        {window->RadioButton_100,
            " select * from v_sys_manage_aud_sched_job_log t where t.log_date > systimestamp - INTERVAL '100' "
            "MINUTE(3) "
            "order by t.log_id",
            2},
        {window->RadioButton_All, " select * from v_sys_manage_aud_sched_job_log t order by t.log_id", 3},
        {window->RadioButton_10,
            " select * from v_sys_manage_aud_sched_job_log t where t.log_date > systimestamp - INTERVAL '10' MINUTE(2) "
            "order by t.log_id",
            1},
    };
    for (const auto& interval : intervals) {
        interval.choice->click();
        EXPECT_EQ(window->v_sys_manage_aud_sched_job_log->sqlText(), interval.sql);
        EXPECT_EQ(window->v_sys_manage_aud_sched_job_log->recordCount(), interval.rows) << interval.sql;
    }
}

TEST_F(SysManage, JobsFillWhenShown)
{
    fr_sys_job->show();
    EXPECT_EQ(fr_sys_job->v_sys_job_scheduler->recordCount(), 3);
    EXPECT_EQ(fr_sys_job->v_sys_job_classic->recordCount(), 2);
    ASSERT_TRUE(fr_sys_job->v_sys_job_classic->locate("BROKEN", "Y"));
    EXPECT_EQ(fr_sys_job->v_sys_job_classic->fieldText("SCHEMA_USER"), "HR");
}

} // namespace
