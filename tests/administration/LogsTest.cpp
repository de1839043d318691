#include "UsersFixture.h"
#include "administration/LogDeleteDialog.h"
#include "administration/LogTimeWindow.h"
#include "administration/Tfr_sys_error_log.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

class Logs : public zx::test::UsersFixture
{
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        fr_sys_error_log->show();
        fr_sys_pol_debug->show();
    }
};

TEST_F(Logs, ErrorLogSearchJoinsUserTextAndTimeWindow)
{
    Tfr_sys_error_log* log = fr_sys_error_log;
    log->timeWindow->CheckBox_Date->setChecked(false);
    log->Button_Search->click();
    EXPECT_EQ(log->v_sys_error_log->sqlText(), "select t.rowid, t.* from v_sys_error_log t order by t.timestamp_sts");
    EXPECT_EQ(log->v_sys_error_log->recordCount(), 4);
    log->DBLookupComboBox1->setKeyValue("HR");
    log->Edit2->setText("Numeric");
    log->timeWindow->CheckBox_Date->setChecked(true);
    log->timeWindow->JvDatePickerEdit_FR->setText("01-02-2016");
    log->timeWindow->JvSpinEdit_Hr_FR->setValue(7);
    log->timeWindow->JvDatePickerEdit_TO->setText("03-02-2099");
    QTest::keyClick(log->Edit2, Qt::Key_Return);
    EXPECT_EQ(log->v_sys_error_log->sqlText(),
        "select t.rowid, t.* from v_sys_error_log t where username = 'HR' and lower(error_data) like "
        "lower('%Numeric%') and timestamp_sts between TO_TIMESTAMP('01-02-2016 07:00:00.000000000', "
        "'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('03-02-2099 23:59:59.999999999', 'dd-mm-yyyy "
        "hh24:mi:ss.FF') order by t.timestamp_sts");
    ASSERT_EQ(log->v_sys_error_log->recordCount(), 1);
    EXPECT_EQ(log->v_sys_error_log->fieldText("USERNAME"), "HR");
    EXPECT_EQ(log->StatusBar1->text(), "");

    log->timeWindow->JvDatePickerEdit_FR->setText("31-04-2016");
    answer({MessageBox::Yes});
    log->Button_Search->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Date Debug From 31-04-2016 is not a valid date !"});
}

TEST_F(Logs, ADoubleClickShowsTheWholeErrorText)
{
    Tfr_sys_error_log* log = fr_sys_error_log;
    log->timeWindow->CheckBox_Date->setChecked(false);
    log->DBLookupComboBox1->setKeyValue("SCOTT");
    log->Button_Search->click();
    ASSERT_EQ(log->v_sys_error_log->recordCount(), 1);
    QString shown;
    whileModal([&] { emit log->cxGrid1DBTableView1->rowDoubleClicked(0); },
        [&](QDialog* memo) { shown = memo->findChild<QPlainTextEdit*>()->toPlainText(); });
    EXPECT_EQ(shown, "ORA-01403: no data found\nORA-06512: at \"ZANTORIX.P_ACC_DB_AF_LOGON\", line 41");
}

TEST_F(Logs, DebugLevelsAndPolicyIdsGoBare)
{
    Tfr_sys_pol_debug* debug = fr_sys_pol_debug;
    debug->timeWindow->CheckBox_Date->setChecked(false);
    debug->DBLookupComboBox_Level->setKeyValue("Policy");
    debug->Button_Search->click();
    EXPECT_EQ(debug->v_sys_pol_debug->sqlText(),
        "select t.rowid, t.* from v_sys_pol_debug t where  rule_id is null order by t.timestamp_sts");
    const int policyRows = debug->v_sys_pol_debug->recordCount();
    EXPECT_GT(policyRows, 0);
    for (int row = 0; row < policyRows; ++row)
        EXPECT_TRUE(debug->v_sys_pol_debug->value(row, "RULE_ID").isNull());
    debug->DBLookupComboBox_Pol_Type->setKeyValue(1);
    debug->DBLookupComboBox_Level->setKeyValue("Rule");
    debug->Edit2->setText("c");
    debug->Button_Search->click();
    EXPECT_EQ(debug->v_sys_pol_debug->sqlText(),
        "select t.rowid, t.* from v_sys_pol_debug t where policy_type_id = 1 and  cond_id is null and "
        "lower(cond_code) like lower('%C%') order by t.timestamp_sts");
    // The policy names offered follow the type chosen.
    EXPECT_EQ(debug->v_policy_all->variable("POLICY_TYPE_ID").toInt(), 1);
}

/// A deletion option and what remains of the error log.
struct Deletion
{
    const char* title;
    QCheckBox* const LogDeleteDialog::*option;
    const char* user;
    const char* call;
    int remaining;
};

class ErrorLogDeletion : public Logs, public ::testing::WithParamInterface<Deletion>
{
};

TEST_P(ErrorLogDeletion, SendsTheOptionWithNullForWhatItDoesNotUseAndCommits)
{
    const Deletion& c = GetParam();
    execOnFile("UPDATE sys_error_log SET timestamp_sts = '2016-02-02 10:00:00.000000' WHERE username = 'HR'");
    fr_sys_error_log->timeWindow->CheckBox_Date->setChecked(false);
    fr_sys_error_log->Button_Search->click();
    answer({});
    fr_sys_error_log->Button_Delete->click();
    LogDeleteDialog* dialog = fr_sys_error_log_del;
    ASSERT_TRUE(dialog->isVisible());
    (dialog->*c.option)->click();
    if (*c.user)
        dialog->DBLookupComboBox_User->setKeyValue(c.user);
    dialog->JvDatePickerEdit_FR->setText("01-02-2016");
    dialog->JvDatePickerEdit_TO->setText("03-02-2016");
    recordCalls();
    answer({MessageBox::Yes});
    dialog->Button_Delete->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: System Error Logs deleted. Refresh data !"});
    EXPECT_EQ(takeCalls(), QStringList {c.call});
    EXPECT_TRUE(dialog->isVisible());
    // Committed: a new session sees it.
    EXPECT_EQ(scalar("select count(*) from v_sys_error_log").toInt(), c.remaining);
    zx::shell::DM->Zantorix->rollback();
    EXPECT_EQ(scalar("select count(*) from v_sys_error_log").toInt(), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Log, ErrorLogDeletion,
    ::testing::Values(
        Deletion {"All", &LogDeleteDialog::CheckBox_All, "", "P_SYS_ERROR_LOG_DEL(1, NULL, NULL, NULL);", 0},
        Deletion {
            "ByUser", &LogDeleteDialog::CheckBox_User, "SCOTT", "P_SYS_ERROR_LOG_DEL(2, 'SCOTT', NULL, NULL);", 3},
        Deletion {"ByDate", &LogDeleteDialog::CheckBox_Date, "",
            "P_SYS_ERROR_LOG_DEL(3, NULL, TO_TIMESTAMP('01-02-2016 00:00:00.000000000', 'dd-mm-yyyy "
            "hh24:mi:ss.FF'), TO_TIMESTAMP('03-02-2016 23:59:59.999999999', 'dd-mm-yyyy "
            "hh24:mi:ss.FF'));",
            3}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Logs, DeletionChecksItsOptionAndInputs)
{
    fr_sys_pol_debug->timeWindow->CheckBox_Date->setChecked(false);
    fr_sys_pol_debug->Button_Search->click();
    fr_sys_pol_debug->Button_Delete->click();
    LogDeleteDialog* dialog = fr_sys_pol_debug_del;
    ASSERT_TRUE(dialog->isVisible());
    recordCalls();
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    dialog->Button_Delete->click();
    dialog->CheckBox_User->click();
    dialog->Button_Delete->click();
    dialog->DBLookupComboBox_User->setKeyValue("SCOTT");
    dialog->CheckBox_Date->click();
    EXPECT_FALSE(dialog->DBLookupComboBox_User->hasValue());
    EXPECT_FALSE(dialog->CheckBox_User->isChecked());
    dialog->JvDatePickerEdit_FR->setText("30-02-2016");
    dialog->Button_Delete->click();
    dialog->CheckBox_Policy->click();
    dialog->Button_Delete->click();
    dialog->DBLookupComboBox_Pol_Type->setKeyValue(1);
    dialog->Button_Delete->click();
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Error: Select a Delete Option !", "Error: Enter Username !",
            "Error: Date Log From 30-02-2016 is not a valid date !", "Error: Enter Policy Type !",
            "Error: Enter Policy !"}));
    EXPECT_EQ(takeCalls(), QStringList {});
    dialog->DBLookupComboBox_Policy->setKeyValue(1);
    answer({MessageBox::Yes});
    dialog->Button_Delete->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Policy Debug Logs deleted. Refresh data !"});
    EXPECT_EQ(takeCalls(), QStringList {"P_SYS_POL_DEBUG_DEL(4, NULL, 1, 1, NULL, NULL);"});
    EXPECT_EQ(scalar("select count(*) from v_sys_pol_debug where policy_type_id = 1 and policy_id = 1").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from v_sys_pol_debug").toInt(), 0);
}

} // namespace
