#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MemoryTable.h"
#include "platform/ui/TimeSpinEdit.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "reporting/Tfr_REP_CENTER_ADD.h"
#include "shell/UnitDM.h"
#include "tests/support/RunCall.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTime>

using zx::reporting::fr_REP_CENTER_ADD;
using zx::test::ReportFixture;

namespace {

// One parameter value, run in the reporting center and in the wizard's test run: both take it or
// both refuse it with the same message.
struct ParamCase
{
    const char* dataType;
    const char* displayType;
    const char* value; ///< for a date parameter: date, a blank and time
    const char* message; ///< empty when the value runs
};

class ParamValueTest : public ReportFixture, public ::testing::WithParamInterface<ParamCase>
{
protected:
    static bool refused(const ParamCase& which) { return *which.message != 0; }
    static QString baseSql(bool date)
    {
        return date ? QStringLiteral("select u.username from v_acm_user u "
                                     "where u.created >= to_date(:P_VALUE, 'dd-mm-yyyy hh24:mi:ss')")
                    : QStringLiteral("select u.username from v_acm_user u where u.user_id >= :P_VALUE");
    }
    /// A user report "Param Check" with the one parameter P_VALUE of the case's types.
    void addReport(const ParamCase& which)
    {
        zx::db::Session& session = *zx::shell::DM->Zantorix;
        const bool date = QLatin1String(which.displayType) == QLatin1String("ftDateTime");
        ASSERT_EQ(zx::test::runCall(session,
                      QStringLiteral("P_RPT_REP_INS(5, 'Param Check', NULL, '%1', NULL, NULL);")
                          .arg(baseSql(date).replace(QLatin1Char('\''), QStringLiteral("''"))))
                      .errorCode,
            0);
        const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
        ASSERT_EQ(zx::test::runCall(session,
                      QStringLiteral("P_RPT_REP_PRM_INS(%1, 'P_VALUE', '%2', '%3', 'Value', 0);")
                          .arg(id, QLatin1String(which.dataType), QLatin1String(which.displayType)))
                      .errorCode,
            0);
        ASSERT_EQ(zx::test::runCall(session,
                      QStringLiteral("P_RPT_REP_COL_INS(%1, 'USERNAME', 'ftString', 'User', 0, NULL, 0, NULL, NULL, "
                                     "NULL);")
                          .arg(id))
                      .errorCode,
            0);
        session.commit();
    }
    QStringList runInCenter(const ParamCase& which)
    {
        load(QStringLiteral("param check"));
        const QString value = QString::fromLatin1(which.value);
        if (QLatin1String(which.displayType) == QLatin1String("ftDateTime")) {
            control<zx::ui::DatePicker>(QStringLiteral("RPT_Date_PRM_P_VALUE"))->setText(value.section(' ', 0, 0));
            control<zx::ui::TimeSpinEdit>(QStringLiteral("RPT_Time_PRM_P_VALUE"))
                ->setTime(QTime::fromString(value.section(' ', 1), zx::ui::TimeSpinEdit::format));
        } else {
            control<QLineEdit>(QStringLiteral("RPT_Edit_PRM_P_VALUE"))->setText(value);
        }
        return refused(which) ? boxesOf([this] { center().Button_Rep_RunClick(); })
                              : boxesOf([this] { center().Button_Rep_RunClick(); }, {});
    }
    /// The wizard with the same base SQL and the value as the parameter's test value.
    static void enterInWizard(const ParamCase& which)
    {
        auto& wizard = *fr_REP_CENTER_ADD;
        wizard.FormActivate();
        wizard.Memo_Base_SQL->setPlainText(baseSql(QLatin1String(which.displayType) == QLatin1String("ftDateTime")));
        wizard.appendParameter();
        zx::ui::MemoryTable& prm = *wizard.dxMem_rep_prm;
        prm.setValue(0, QStringLiteral("Param_Name"), QStringLiteral("P_VALUE"));
        prm.setValue(0, QStringLiteral("Param_Data_Type"), QString::fromLatin1(which.dataType));
        prm.setValue(0, QStringLiteral("Param_Display_Type"), QString::fromLatin1(which.displayType));
        prm.setValue(0, QStringLiteral("Param_Value"), QString::fromLatin1(which.value));
        wizard.cxGrid_Prm->setFocus();
    }
};

TEST_P(ParamValueTest, theCenterAndTheWizardTakeOrRefuseTheValueAlike)
{
    const ParamCase& which = GetParam();
    const QStringList expected
        = refused(which) ? QStringList {QStringLiteral("Error: ") + which.message} : QStringList {};
    addReport(which);
    EXPECT_EQ(runInCenter(which), expected);
    EXPECT_EQ(center().V_DATASET->isActive(), expected.isEmpty());

    auto& wizard = *fr_REP_CENTER_ADD;
    enterInWizard(which);
    // Columns chosen by an earlier run stay when the value is refused.
    wizard.dxMem_rpt_rep_col->appendRow(
        {QStringLiteral("USERNAME"), QStringLiteral("ftString"), QStringLiteral("User"), 0, 0, 0});
    wizard.cxPageControl_Rep->setCurrentIndex(0);
    EXPECT_EQ(refused(which) ? boxesOf([&wizard] { wizard.Button_RUNClick(); })
                             : boxesOf([&wizard] { wizard.Button_RUNClick(); }, {}),
        expected);
    EXPECT_EQ(wizard.V_DATASET->isActive(), expected.isEmpty());
    if (!expected.isEmpty()) {
        EXPECT_EQ(wizard.dxMem_rpt_rep_col->count(), 1);
        // The value refused is shown, focused, in its grid.
        EXPECT_EQ(wizard.cxPageControl_Rep->currentIndex(), 1);
        EXPECT_EQ(wizard.findChild<QTabWidget*>(QStringLiteral("cxPageControl_SQL"))->currentIndex(), 1);
        EXPECT_EQ(wizard.cxGrid_Prm->currentIndex().column(),
            wizard.dxMem_rep_prm->fieldIndex(QStringLiteral("Param_Value")));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ParamValueTest,
    ::testing::Values(
        ParamCase {"ftInteger", "ftInteger", "abc", "Base SQL parameter P_VALUE value abc is not a number !"},
        ParamCase {"ftInteger", "ftInteger", "1.5", "Base SQL parameter P_VALUE value 1.5 is not a number !"},
        ParamCase {"ftInteger", "ftInteger", "1 or 1=1", "Base SQL parameter P_VALUE value 1 or 1=1 is not a number !"},
        ParamCase {"ftInteger", "ftInteger", "-3", ""}, ParamCase {"ftFloat", "ftFloat", "2.5", ""},
        ParamCase {"ftFloat", "ftFloat", "2,5", "Base SQL parameter P_VALUE value 2,5 is not a number !"},
        ParamCase {"ftString", "ftDateTime", "31-02-2016 00:00:00",
            "Base SQL parameter P_VALUE value 31-02-2016 00:00:00 is not a valid date !"},
        ParamCase {"ftString", "ftDateTime", "1-2-2016 00:00:00",
            "Base SQL parameter P_VALUE value 1-2-2016 00:00:00 is not a valid date !"},
        ParamCase {"ftString", "ftDateTime", "29-02-2016 23:59:59", ""}));

} // namespace
