#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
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
    // Nothing of the deleted report stays on the right.
    EXPECT_TRUE(center().Edit_Report_Name->text().isEmpty());
    EXPECT_TRUE(center().Memo_Base_SQL->toPlainText().isEmpty());
    EXPECT_FALSE(findControl(QStringLiteral("RPT_Panel_PRM_GRANTEE")));
    EXPECT_EQ(center().Grid_REP->model()->columnCount(), 0);
}

// With "Product Role Grants" (a copy) loaded, a search that leaves only another report in the list
// makes that one the list's current row: Delete refuses it rather than delete a report the user does
// not see; once the list shows the loaded report again, Delete deletes that one.
TEST_F(ReportSaveTest, deleteNeverActsOnAReportOtherThanTheOneShown)
{
    load(QStringLiteral("product role grants"));
    cloneAndLoadIt();
    const QString copy = center().v_rpt_rep->fieldText(QStringLiteral("REPORT_ID"));
    const int before = reports();
    center().Edit1->setText(QStringLiteral("database"));
    center().Button_SearchClick();
    ASSERT_EQ(center().v_rpt_rep_Q->recordCount(), 1);
    EXPECT_EQ(boxesOf([this] { center().Button_DelClick(); }, {MessageBox::Yes}),
        QStringList {QStringLiteral(
            "Error: Report Database Users of the list is not the loaded report, Load it before Delete !")});
    EXPECT_EQ(reports(), before);
    EXPECT_EQ(center().Edit_Report_Name->text(), QStringLiteral("Product Role Grants"));

    center().Edit1->clear();
    center().Button_SearchClick();
    ASSERT_EQ(center().v_rpt_rep_Q->fieldText(QStringLiteral("REPORT_ID")), copy);
    EXPECT_EQ(boxesOf([this] { center().Button_DelClick(); }, {MessageBox::Yes, MessageBox::Yes}),
        (QStringList {QStringLiteral("Confirm: Delete selected Report ?"), QStringLiteral("Info: Report deleted !")}));
    EXPECT_EQ(reports(), before - 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep where report_id = ") + copy).toInt(), 0);

    // With no report loaded, Delete acts on the list's row, as ever.
    ASSERT_FALSE(center().v_rpt_rep->isActive());
    center().Edit1->setText(QStringLiteral("access control"));
    center().Button_SearchClick();
    ASSERT_EQ(center().v_rpt_rep_Q->recordCount(), 1);
    EXPECT_EQ(boxesOf([this] { center().Button_DelClick(); }, {MessageBox::Yes, MessageBox::Yes}),
        (QStringList {QStringLiteral("Confirm: Delete selected Report ?"), QStringLiteral("Info: Report deleted !")}));
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from v_rpt_rep where report_name = 'Access Control Policies'")).toInt(),
        0);
}

// Save re-reads the saved report's row in the list, not whichever row is current there.
TEST_F(ReportSaveTest, saveRereadsTheSavedReportsRowInTheList)
{
    load(QStringLiteral("product role grants"));
    cloneAndLoadIt();
    center().Edit_Report_Name->setText(QStringLiteral("Grants Renamed"));
    center().v_rpt_rep_Q->first();
    const QString current = center().v_rpt_rep_Q->fieldText(QStringLiteral("REPORT_NAME"));
    ASSERT_NE(current, QStringLiteral("Grants Renamed"));
    EXPECT_EQ(boxesOf([this] { center().Button_SaveClick(); }), QStringList {QStringLiteral("Info: Report saved !")});
    EXPECT_EQ(center().v_rpt_rep_Q->fieldText(QStringLiteral("REPORT_NAME")), current);
    EXPECT_TRUE(center().v_rpt_rep_Q->locate(QStringLiteral("REPORT_NAME"), QStringLiteral("Grants Renamed")));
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
        {"P_RPT_REP_COL_INS(2, 'X', 'ftBlob', 'X', 0, NULL, 0, NULL, NULL, NULL);",
            "Unsupported Column Data Type ftBlob !"},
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

// The server holds report rights as v_rpt_rep_access shows them: Read runs, Read-Write changes and
// deletes, a built-in report's SQL and parameters change only for ZANTORIX_ADMIN, report privileges
// are granted by ZANTORIX_ADMIN, and a report's SQL is one query. Beside the attacks, what the same
// users may still do, so that refusing everything fails.
TEST_F(ReportSaveTest, theServerHoldsReportRights)
{
    zx::db::Session& owner = *zx::shell::DM->Zantorix;
    const QString descriptor = owner.logonDatabase();
    // ZANTORIX (an administrator) gives the auditors Read-Write on the built-in users report.
    ASSERT_EQ(zx::test::runCall(owner, QStringLiteral("P_RPT_REP_PRV_INS(2, 'ZANTORIX_AUDIT', 2);")).errorCode, 0);
    owner.commit();
    const QString usersSql = scalar(QStringLiteral("select report_base_sql from v_rpt_rep where report_id = 2"))
                                 .toString()
                                 .replace(QLatin1Char('\''), QStringLiteral("''"));
    auto acctmgr = zx::test::newSession(descriptor, QStringLiteral("ZX_ACCTMGR"), QStringLiteral("zx_acctmgr"));
    auto audit = zx::test::newSession(descriptor, QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit"));
    acctmgr->logOn();
    audit->logOn();
    const QString noWrite = QStringLiteral("No Write Permission on this report !");
    const QString nativeOnly = QStringLiteral("Native Reports can be changed only by ZANTORIX_ADMIN !");
    const QString grantsOnly = QStringLiteral("Report Privileges can be granted only by ZANTORIX_ADMIN !");
    const QString oneQuery = QStringLiteral("Report SQL must be one query (SELECT or WITH ... SELECT) !");
    const struct
    {
        zx::db::Session* session;
        QString call;
        QString message; ///< empty: allowed
    } cases[] = {
        // Read only: runs, never changes, deletes or grants itself more.
        {acctmgr.get(), "P_RPT_REP_UPD(2, 2, 'Mine now', NULL, 'select 1 from dual', NULL, NULL);", noWrite},
        {acctmgr.get(), "P_RPT_REP_DEL(2);", noWrite},
        {acctmgr.get(), "P_RPT_REP_DEL(1);", noWrite},
        {acctmgr.get(), "P_RPT_REP_PRM_INS(2, 'P', 'ftString', 'ftString', 'P', 0);", noWrite},
        {acctmgr.get(), "P_RPT_REP_PRV_INS(2, 'ZANTORIX_ACCTMGR', 2);", grantsOnly},
        {acctmgr.get(), "P_RPT_REP_PRV_INS(4, 'ZANTORIX_ACCTMGR', 2);", grantsOnly},
        // Read-Write on a built-in report: its layout, never its SQL, parameters or existence.
        {audit.get(), "P_RPT_REP_UPD(2, 2, 'Database Users', NULL, 'select 1 from dual', NULL, NULL);", nativeOnly},
        {audit.get(), "P_RPT_REP_PRM_INS(2, 'P', 'ftString', 'ftString', 'P', 0);", nativeOnly},
        {audit.get(), "P_RPT_REP_DEL(2);", nativeOnly},
        {audit.get(), "P_RPT_REP_PRV_DEL(1);", grantsOnly},
        {audit.get(),
            QStringLiteral("P_RPT_REP_UPD(2, 2, 'Database Users', NULL, '%1', 'layout', 'print setup');").arg(usersSql),
            QString()},
        // A report's SQL is one query, whoever stores it.
        {audit.get(), "P_RPT_REP_INS(5, 'Sneaky', NULL, 'update rpt_rep set report_name = ''x''', NULL, NULL);",
            oneQuery},
        {&owner, "P_RPT_REP_INS(5, 'Sneaky', NULL, 'delete from rpt_rep', NULL, NULL);", oneQuery},
        {&owner, "P_RPT_REP_UPD(2, 2, 'Database Users', NULL, 'begin null; end;', NULL, NULL);", oneQuery},
        {audit.get(),
            "P_RPT_REP_INS(5, 'Mine', NULL, 'with t as (select 1 as one from dual) select one from t', NULL, NULL);",
            QString()},
        // The administrator changes a built-in report's parameters and grants.
        {&owner, "P_RPT_REP_PRM_INS(2, 'P', 'ftString', 'ftString', 'P', 0);", QString()},
        {&owner, "P_RPT_REP_PRV_INS(3, 'ZANTORIX_ACCTMGR', 1);", QString()},
    };
    for (const auto& c : cases) {
        const zx::db::ScriptCommand outcome = zx::test::runCall(*c.session, c.call);
        if (c.message.isEmpty())
            EXPECT_EQ(outcome.errorCode, 0) << c.call.toStdString() << " " << outcome.errorMessage.toStdString();
        else
            EXPECT_TRUE(outcome.errorMessage.contains(c.message))
                << c.call.toStdString() << " " << outcome.errorMessage.toStdString();
        c.session->rollback();
    }
    // The creator holds Read-Write on a report of its own: the account manager changes and deletes it.
    ASSERT_EQ(zx::test::runCall(*acctmgr, "P_RPT_REP_INS(5, 'Own', NULL, 'select 1 as one from dual', NULL, NULL);")
                  .errorCode,
        0);
    acctmgr->commit();
    const QString own = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    for (const char* call : {"P_RPT_REP_UPD(%1, 5, 'Own 2', NULL, 'select 2 as two from dual', NULL, NULL);",
             "P_RPT_REP_PRM_INS(%1, 'P', 'ftString', 'ftString', 'P', 0);", "P_RPT_REP_DEL(%1);"}) {
        const zx::db::ScriptCommand outcome = zx::test::runCall(*acctmgr, QString::fromLatin1(call).arg(own));
        EXPECT_EQ(outcome.errorCode, 0) << call << " " << outcome.errorMessage.toStdString();
    }
    acctmgr->rollback();
}

} // namespace
