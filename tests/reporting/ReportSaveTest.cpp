#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "shell/UnitDM.h"
#include "tests/support/RunCall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using zx::test::ReportFixture;
using zx::ui::MessageBox;

namespace {

class ReportSaveTest : public ReportFixture
{
protected:
    QString panelId(const char* column) const
    {
        return center()
            .v_rpt_rep_col
            ->lookup({QStringLiteral("COLUMN_NAME")}, {QString::fromLatin1(column)}, {QStringLiteral("COLUMN_ID")})
            .value(0)
            .toString();
    }
    QLineEdit* operand(const char* column) const
    {
        return control<QLineEdit>(QStringLiteral("RPT_Edit_01_Q_") + panelId(column));
    }
    QCheckBox* active(const char* column) const
    {
        return control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + panelId(column));
    }
    static int reports() { return scalar(QStringLiteral("select count(*) from v_rpt_rep")).toInt(); }
    /// Clones the loaded report and loads the clone (the newest report of that name).
    void cloneAndLoadIt()
    {
        ASSERT_EQ(boxesOf([this] { center().Button_CloneClick(); }),
            QStringList {QStringLiteral("Info: New Report saved !")});
        center().v_rpt_rep_Q->setCurrentRow(center().v_rpt_rep_Q->recordCount() - 1);
        center().Button_Rep_OpenClick();
    }
};

TEST_F(ReportSaveTest, saveStoresThePanelsAsTheColumnsDefaults)
{
    load(QStringLiteral("database users"));
    active("USERNAME")->click();
    operand("USERNAME")->setText(QStringLiteral("O'N%"));
    EXPECT_EQ(boxesOf([this] { center().Button_SaveClick(); }), QStringList {QStringLiteral("Info: Report saved !")});
    EXPECT_EQ(column(QStringLiteral("select operand_1 || '/' || search_active || '/' || code_symbol from v_rpt_rep_col "
                                    "where report_id = 2 and column_name = 'USERNAME'")),
        QStringList {QStringLiteral("O'N%/1/LIKE")});
    // A NULL search order goes as NULL, never as an empty argument.
    EXPECT_TRUE(scalar(QStringLiteral("select report_component from v_rpt_rep where report_id = 2"))
                    .toString()
                    .contains(QStringLiteral("[fr_REP_CENTER.Grid_REP_DBTableView/USERNAME]")));
    EXPECT_TRUE(scalar(QStringLiteral("select report_link from v_rpt_rep where report_id = 2"))
                    .toString()
                    .contains(QStringLiteral("ReportTitleText=Database Users")));
}

TEST_F(ReportSaveTest, cloneCopiesParametersAndColumnsWithTheEditedDefaultsButNoPrivileges)
{
    load(QStringLiteral("audit trail"));
    operand("RETURNCODE")->setText(QStringLiteral("1017"));
    const int before = reports();
    EXPECT_EQ(
        boxesOf([this] { center().Button_CloneClick(); }), QStringList {QStringLiteral("Info: New Report saved !")});
    ASSERT_EQ(reports(), before + 1);
    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    EXPECT_EQ(scalar(QStringLiteral("select rep_native from v_rpt_rep where report_id = ") + id).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("select param_name || '/' || time_end from v_rpt_rep_prm where report_id = ") + id
                  + QStringLiteral(" order by param_id")),
        (QStringList {QStringLiteral("DATE_FROM/0"), QStringLiteral("DATE_TO/1")}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep_prv where report_id = ") + id).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep_col where report_id = ") + id).toInt(), 7);
    EXPECT_EQ(
        scalar(QStringLiteral("select operand_1 from v_rpt_rep_col where column_name = 'RETURNCODE' and report_id = ")
            + id),
        QVariant(QStringLiteral("1017")));
    EXPECT_EQ(scalar(QStringLiteral(
                  "select operand_1 from v_rpt_rep_col where column_name = 'RETURNCODE' and report_id = 1")),
        QVariant(QStringLiteral("0")));
    // The clone is its maker's to load, though it carries no privileges.
    center().Button_SearchClick();
    center().v_rpt_rep_Q->locate(QStringLiteral("REPORT_ID"), id.toLongLong());
    center().Button_Rep_OpenClick();
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_FALSE(center().Edit_Report_Name->isReadOnly());
}

TEST_F(ReportSaveTest, aFailingCallLeavesNothingOfSaveOrClone)
{
    load(QStringLiteral("database users"));
    cloneAndLoadIt();
    const QString id = center().v_rpt_rep->fieldText(QStringLiteral("REPORT_ID"));
    // The report's own update goes first; the last column's update fails (operand too long).
    center().Memo_Rep_Desc->setPlainText(QStringLiteral("changed"));
    operand("USER_ID")->setText(QString(1100, QLatin1Char('9')));
    EXPECT_EQ(boxesOf([this] { center().Button_SaveClick(); }),
        QStringList {QStringLiteral("Error: Operand 1 longer than 1024 characters !")});
    EXPECT_NE(scalar(QStringLiteral("select report_desc from v_rpt_rep where report_id = ") + id),
        QVariant(QStringLiteral("changed")));

    const int before = reports();
    const int columns = scalar(QStringLiteral("select count(*) from v_rpt_rep_col")).toInt();
    EXPECT_EQ(boxesOf([this] { center().Button_CloneClick(); }),
        QStringList {QStringLiteral("Error: Operand 1 longer than 1024 characters !")});
    EXPECT_EQ(reports(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep_col")).toInt(), columns);
}

TEST_F(ReportSaveTest, deletingTheLoadedReportUnloadsIt)
{
    load(QStringLiteral("product role grants"));
    cloneAndLoadIt();
    const int before = reports();
    EXPECT_EQ(boxesOf([this] { center().Button_DelClick(); }, {MessageBox::No}),
        QStringList {QStringLiteral("Confirm: Delete selected Report ?")});
    EXPECT_EQ(reports(), before);
    EXPECT_EQ(boxesOf([this] { center().Button_DelClick(); }, {MessageBox::Yes, MessageBox::Yes}),
        (QStringList {QStringLiteral("Confirm: Delete selected Report ?"), QStringLiteral("Info: Report deleted !")}));
    EXPECT_EQ(reports(), before - 1);
    EXPECT_EQ(
        boxesOf([this] { center().Button_SaveClick(); }), QStringList {QStringLiteral("Error: No Report selected !")});
}

TEST_F(ReportSaveTest, theServerRefusesUnknownIdsAndNativeColumnChanges)
{
    struct
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"P_RPT_REP_UPD(999, 1, 'x', NULL, 'select 1 from dual', NULL, NULL);", "Report 999 does not exist !"},
        {"P_RPT_REP_DEL(999);", "Report 999 does not exist !"},
        {"P_RPT_REP_COL_INS(2, 'X', 'ftString', 'X', 0, NULL, 0, NULL, NULL, NULL);",
            "Columns cannot be added in Native Reports !"},
        {"P_RPT_REP_COL_INS(2, 'X', 'ftBlob', 'X', 0, NULL, 0, NULL, NULL, NULL);",
            "Columns cannot be added in Native Reports !"},
        {"P_RPT_REP_PRM_INS(2, 'P', 'ftDateTime', 'ftString', 'P', 0);",
            "Unsupported Base SQL Parameter Data Type ftDateTime !"},
        {"P_RPT_REP_PRV_INS(2, 'SCOTT', 1);", "SCOTT is not a Zantorix Role !"},
        {"P_RPT_REP_PRV_INS(2, 'ZANTORIX_ACCTMGR', 1);",
            "Privilege for ZANTORIX_ACCTMGR already exists in this Report !"},
    };
    zx::db::Session& session = *zx::shell::DM->Zantorix;
    for (const auto& each : cases) {
        const zx::db::ScriptCommand outcome = zx::test::runCall(session, QString::fromLatin1(each.call));
        EXPECT_TRUE(outcome.errorMessage.contains(QString::fromLatin1(each.message)))
            << each.call << " " << outcome.errorMessage.toStdString();
    }
}

} // namespace
