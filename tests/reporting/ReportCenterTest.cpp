#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TimeSpinEdit.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "shell/Tfr_MAIN.h"
#include "shell/UnitDM.h"
#include "tests/support/ExportReadBack.h"
#include "tests/support/InputColour.h"
#include "tests/support/RunCall.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using zx::test::ReportFixture;
using zx::ui::InputColors;
using zx::ui::MessageBox;

namespace {

class ReportCenterTest : public ReportFixture
{
protected:
    static QString columnId(int report, const char* column)
    {
        return scalar(QStringLiteral("select column_id from v_rpt_rep_col where report_id = %1 and column_name = '%2'")
                          .arg(report)
                          .arg(QLatin1String(column)))
            .toString();
    }
    /// Sets a search panel's operator, first operand and Active box as a user does.
    void search(int report, const char* column, const QString& op, const QString& operand, bool active = true)
    {
        const QString id = columnId(report, column);
        auto* box = control<QComboBox>(QStringLiteral("RPT_Combo_Q_") + id);
        ASSERT_TRUE(box) << column;
        auto* check = control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + id);
        if (check->isChecked() != active)
            check->click();
        box->setCurrentText(op);
        control<QLineEdit>(QStringLiteral("RPT_Edit_01_Q_") + id)->setText(operand);
    }
};

TEST_F(ReportCenterTest, loadBuildsThePanelsOfTheReportAndRunShowsItsRows)
{
    load(QStringLiteral("database users"));
    EXPECT_EQ(center().Edit_Report_Name->text(), QStringLiteral("Database Users"));
    // A native report: name locked in pale pink, the base SQL lock cannot be undone.
    EXPECT_TRUE(center().Edit_Report_Name->isReadOnly());
    EXPECT_FALSE(center().CheckBox_SQL_Lock->isEnabled());
    EXPECT_TRUE(center().Memo_Base_SQL->isReadOnly());
    EXPECT_FALSE(center().V_DATASET->isActive());

    const QString user = columnId(2, "USERNAME");
    auto* box = control<QComboBox>(QStringLiteral("RPT_Combo_Q_") + user);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText(), QStringLiteral("LIKE"));
    EXPECT_EQ(box->count(), 14);
    auto* operand = control<QLineEdit>(QStringLiteral("RPT_Edit_01_Q_") + user);
    EXPECT_EQ(operand->text(), QStringLiteral("ZX%"));
    // Inactive: read-only, silver; the Active box switches them.
    EXPECT_TRUE(operand->isReadOnly());
    EXPECT_EQ(operand->palette().color(QPalette::Base), InputColors::silver);
    control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + user)->click();
    EXPECT_FALSE(operand->isReadOnly());
    EXPECT_EQ(operand->palette().color(QPalette::Base), InputColors::cream);

    // The IN panel: a wide first editor, no second; BETWEEN shows the second.
    const QString status = columnId(2, "ACCOUNT_STATUS");
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("RPT_Edit_01_Q_") + status)->width(), 371);
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("RPT_Edit_02_Q_") + status)->isHidden());
    const QString created = columnId(2, "CREATED");
    EXPECT_EQ(control<zx::ui::TimeSpinEdit>(QStringLiteral("RPT_Time_01_Q_") + created)->timeText(),
        QStringLiteral("00:00:00"));
    EXPECT_EQ(control<zx::ui::TimeSpinEdit>(QStringLiteral("RPT_Time_02_Q_") + created)->timeText(),
        QStringLiteral("23:59:59"));
    EXPECT_FALSE(control<QWidget>(QStringLiteral("RPT_Date_02_Q_") + created)->isHidden());

    center().Button_Rep_RunClick();
    const QStringList all = column(QStringLiteral("select username from v_acm_user where username like 'ZX%'"));
    QStringList shown = resultColumn(QStringLiteral("USERNAME"));
    shown.sort();
    QStringList expected = all;
    expected.sort();
    EXPECT_EQ(shown, expected);

    search(2, "ACCOUNT_STATUS", QStringLiteral("IN"), QStringLiteral("LOCKED#EXPIRED"));
    center().Button_Rep_RunClick();
    EXPECT_EQ(center().V_DATASET->recordCount(),
        scalar(QStringLiteral("select count(*) from v_acm_user where username like 'ZX%' and account_status in "
                              "('LOCKED', 'EXPIRED')"))
            .toInt());
    EXPECT_TRUE(center().V_DATASET->sqlText().endsWith(
        QStringLiteral(" where USERNAME LIKE 'ZX%' and ACCOUNT_STATUS IN ('LOCKED', 'EXPIRED')")));
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ReportCenterTest, aSecondLoadLeavesOnlyThePanelsOfTheSecondReport)
{
    load(QStringLiteral("database users"));
    const QString first = QStringLiteral("RPT_Panel_Q_") + columnId(2, "USERNAME");
    ASSERT_TRUE(findControl(first));
    load(QStringLiteral("product role grants"));
    EXPECT_FALSE(findControl(first));
    EXPECT_TRUE(findControl(QStringLiteral("RPT_Panel_PRM_GRANTEE")));
    EXPECT_TRUE(findControl(QStringLiteral("RPT_Panel_Q_") + columnId(4, "GRANTED_ROLE")));
    EXPECT_EQ(center().FlowPanel_Search->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);

    // Run uses the second report's controls: its parameter must be given first.
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
        QStringList {QStringLiteral("Error: Base SQL parameter GRANTEE not completed !")});
    EXPECT_EQ(center().cxPageControl_Rep->currentIndex(), 0);
    control<QLineEdit>(QStringLiteral("RPT_Edit_PRM_GRANTEE"))->setText(QStringLiteral("ZX%"));
    center().Button_Rep_RunClick();
    EXPECT_EQ(center().V_DATASET->recordCount(),
        scalar(QStringLiteral("select count(*) from v_zantorix_user_role where grantee like 'ZX%'")).toInt());
}

TEST_F(ReportCenterTest, dateParametersBindTheirDateAndTimeAndTheTrailReportRuns)
{
    load(QStringLiteral("audit trail"));
    auto* from = control<zx::ui::DatePicker>(QStringLiteral("RPT_Date_PRM_DATE_FROM"));
    ASSERT_TRUE(from);
    EXPECT_EQ(from->date(), QDate::currentDate());
    EXPECT_EQ(control<zx::ui::TimeSpinEdit>(QStringLiteral("RPT_Time_PRM_DATE_FROM"))->timeText(),
        QStringLiteral("00:00:00"));
    EXPECT_EQ(
        control<zx::ui::TimeSpinEdit>(QStringLiteral("RPT_Time_PRM_DATE_TO"))->timeText(), QStringLiteral("23:59:59"));
    from->setText(QStringLiteral("01-01-2000"));
    control<zx::ui::DatePicker>(QStringLiteral("RPT_Date_PRM_DATE_TO"))->setText(QStringLiteral("31-12-2099"));
    // Quotes inside the base SQL hold ":mi", which is no bind variable.
    center().Button_Rep_RunClick();
    EXPECT_TRUE(takeBoxes().isEmpty());
    const int trail = scalar(QStringLiteral("select count(*) from v_sys_unf_trail")).toInt();
    ASSERT_GT(trail, 0);
    EXPECT_EQ(center().V_DATASET->recordCount(), trail);

    // A number operand that is no number stops Run before anything reaches the server.
    search(1, "RETURNCODE", QStringLiteral("="), QStringLiteral("0 or 1=1"));
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
        QStringList {QStringLiteral("Error: First Search operand 0 or 1=1 is not a number !")});
    EXPECT_EQ(center().V_DATASET->recordCount(), trail);
    search(1, "RETURNCODE", QStringLiteral("<>"), QStringLiteral("0"));
    center().Button_Rep_RunClick();
    EXPECT_EQ(center().V_DATASET->recordCount(),
        scalar(QStringLiteral("select count(*) from v_sys_unf_trail where returncode <> 0")).toInt());
}

TEST_F(ReportCenterTest, aColumnTypeOrParameterNameChangedAfterLoadIsToldAndTheRestStillApplies)
{
    load(QStringLiteral("product role grants"));
    ASSERT_EQ(
        boxesOf([this] { center().Button_CloneClick(); }), QStringList {QStringLiteral("Info: New Report saved !")});
    center().v_rpt_rep_Q->setCurrentRow(center().v_rpt_rep_Q->recordCount() - 1);
    center().Button_Rep_OpenClick();
    const QString report = center().v_rpt_rep->fieldText(QStringLiteral("REPORT_ID"));
    const QString admin = scalar(QStringLiteral("select column_id from v_rpt_rep_col where report_id = ") + report
        + QStringLiteral(" and column_name = 'ADMIN_OPTION'"))
                              .toString();
    const QString role = scalar(QStringLiteral("select column_id from v_rpt_rep_col where report_id = ") + report
        + QStringLiteral(" and column_name = 'GRANTED_ROLE'"))
                             .toString();
    control<QLineEdit>(QStringLiteral("RPT_Edit_PRM_GRANTEE"))->setText(QStringLiteral("%"));
    control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + admin)->click();
    control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + role)->click();
    // The ADMIN_OPTION column becomes a date-time column after Load: its panel has no date editor.
    zx::test::runCall(*zx::shell::DM->Zantorix,
        QStringLiteral("P_RPT_REP_COL_UPD(%1, 'ADMIN_OPTION', 'ftDateTime', 'Admin Option', 1, 2, 1, 1, NULL, NULL);")
            .arg(admin));
    center().v_rpt_rep_col->refresh();
    const QStringList shown = boxesOf([this] { center().Button_Rep_RunClick(); }, {MessageBox::Ok});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown.first().endsWith(QStringLiteral("RPT_Date_01_Q_") + admin + QStringLiteral(" Component not found !")));
    EXPECT_TRUE(center().V_DATASET->sqlText().endsWith(
        QStringLiteral(" where GRANTED_ROLE IN ('ZANTORIX_ADMIN', 'ZANTORIX_AUDIT')")));
    EXPECT_EQ(center().V_DATASET->recordCount(),
        scalar(QStringLiteral("select count(*) from v_zantorix_user_role where granted_role in ('ZANTORIX_ADMIN', "
                              "'ZANTORIX_AUDIT')"))
            .toInt());

    // A parameter renamed after Load stops Run until the report is loaded again.
    const QString param
        = scalar(QStringLiteral("select param_id from v_rpt_rep_prm where report_id = ") + report).toString();
    zx::test::runCall(*zx::shell::DM->Zantorix,
        QStringLiteral("P_RPT_REP_PRM_UPD(%1, 'WHO', 'ftString', 'ftString', 'Who', 0);").arg(param));
    center().v_rpt_rep_prm->refresh();
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
        QStringList {QStringLiteral("Error: Base SQL paramter not found for parameter Name GRANTEE !")});
}

TEST_F(ReportCenterTest, runWrapsTheUnsavedBaseSqlEvenWhenItEndsInAComment)
{
    load(QStringLiteral("database users"));
    ASSERT_EQ(
        boxesOf([this] { center().Button_CloneClick(); }), QStringList {QStringLiteral("Info: New Report saved !")});
    center().v_rpt_rep_Q->setCurrentRow(center().v_rpt_rep_Q->recordCount() - 1);
    center().Button_Rep_OpenClick();
    ASSERT_TRUE(center().CheckBox_SQL_Lock->isEnabled());
    center().CheckBox_SQL_Lock->click();
    ASSERT_FALSE(center().Memo_Base_SQL->isReadOnly());
    center().Memo_Base_SQL->setPlainText(
        QStringLiteral("select u.username, u.account_status, u.default_tablespace, u.profile, u.created, u.user_id\n"
                       "  from v_acm_user u\n where u.username in ('SYS', 'SCOTT') -- two users only"));
    center().Button_Rep_RunClick();
    EXPECT_EQ(center().V_DATASET->sql(),
        (QStringList {" select * from ", "( ", center().Memo_Base_SQL->toPlainText(), " )", ""}));
    QStringList users = resultColumn(QStringLiteral("USERNAME"));
    users.sort();
    EXPECT_EQ(users, (QStringList {"SCOTT", "SYS"}));
}

TEST_F(ReportCenterTest, enterSearchesInTheSearchTextAndLoadsOnTheList)
{
    center().Edit1->setText(QStringLiteral("grants"));
    QTest::keyClick(center().Edit1, Qt::Key_Return);
    ASSERT_EQ(center().v_rpt_rep_Q->recordCount(), 1);
    QTest::keyClick(center().cxGrid1->tableView(), Qt::Key_Return);
    EXPECT_EQ(center().Edit_Report_Name->text(), QStringLiteral("Product Role Grants"));
    EXPECT_TRUE(findControl(QStringLiteral("RPT_Panel_PRM_GRANTEE")));
}

TEST_F(ReportCenterTest, runWithoutALoadedReportAndLoadWithoutReadPermission)
{
    for (auto action : {&zx::reporting::Tfr_REP_CENTER::Button_Rep_RunClick,
             &zx::reporting::Tfr_REP_CENTER::Button_SaveClick, &zx::reporting::Tfr_REP_CENTER::Button_CloneClick}) {
        EXPECT_EQ(boxesOf([this, action] { (center().*action)(); }),
            QStringList {QStringLiteral("Error: No Report selected !")});
    }
    EXPECT_EQ(
        boxesOf([this] { center().Button_Rep_OpenClick(); }), QStringList {QStringLiteral("Error: Data not opened !")});
    // A report the user may not read: log on as an account manager, who may read only the users report.
    zx::shell::DM->Zantorix->logOff();
    zx::shell::DM->Zantorix->setLogonUsername(QStringLiteral("ZX_ACCTMGR"));
    zx::shell::DM->Zantorix->setLogonPassword(QStringLiteral("zx_acctmgr"));
    zx::shell::DM->Zantorix->logOn();
    center().Edit1->setText(QStringLiteral("access control"));
    center().Button_SearchClick();
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_OpenClick(); }),
        QStringList {QStringLiteral("Error: No Read Permission on this report !")});
    load(QStringLiteral("database users"));
    EXPECT_EQ(center().Edit_Report_Name->text(), QStringLiteral("Database Users"));
    // The account manager's grants let him run and clone it; the clone is his to load.
    center().Button_Rep_RunClick();
    EXPECT_GT(center().V_DATASET->recordCount(), 0);
    EXPECT_EQ(
        boxesOf([this] { center().Button_CloneClick(); }), QStringList {QStringLiteral("Info: New Report saved !")});
    // The view answers for the logged-on user.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep_access where report_access = 1 and "
                                    "user_created = 'ZX_ACCTMGR'"))
                  .toInt(),
        1);
}

// Numbers stay numbers: an integer parameter refuses a text as the search panels do, and a value
// that does not fit its declared column is an error, never a rounded or zeroed value.
TEST_F(ReportCenterTest, numberParametersAndDeclaredColumnsNeverConvertSilently)
{
    zx::db::Session& session = *zx::shell::DM->Zantorix;
    ASSERT_EQ(zx::test::runCall(session,
                  "P_RPT_REP_INS(5, 'Numbers Only', NULL, 'select u.user_id + 0.5 as half, u.username as name "
                  "from v_acm_user u where u.user_id >= :MIN_ID', NULL, NULL);")
                  .errorCode,
        0);
    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    for (const char* call : {"P_RPT_REP_PRM_INS(%1, 'MIN_ID', 'ftInteger', 'ftInteger', 'Min Id', 0);",
             "P_RPT_REP_COL_INS(%1, 'HALF', 'ftInteger', 'Half', 0, NULL, 0, NULL, NULL, NULL);",
             "P_RPT_REP_COL_INS(%1, 'NAME', 'ftString', 'Name', 0, NULL, 0, NULL, NULL, NULL);"})
        ASSERT_EQ(zx::test::runCall(session, QString::fromLatin1(call).arg(id)).errorCode, 0) << call;
    session.commit();
    load(QStringLiteral("numbers only"));
    auto* minId = control<QLineEdit>(QStringLiteral("RPT_Edit_PRM_MIN_ID"));
    ASSERT_TRUE(minId);
    for (const char* text : {"abc", "1.5", "1 or 1=1"}) {
        minId->setText(QString::fromLatin1(text));
        EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
            QStringList {QStringLiteral("Error: Base SQL parameter MIN_ID value %1 is not a number !").arg(text)});
        EXPECT_FALSE(center().V_DATASET->isActive());
    }
    minId->setText(QStringLiteral("0"));
    try {
        center().Button_Rep_RunClick();
        ADD_FAILURE() << "fractions shown in an integer column";
    } catch (const zx::db::ServerError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Field HALF: value "))) << error.message().toStdString();
    }
    EXPECT_EQ(center().V_DATASET->recordCount(), 0);
}

// A float column holding 1234567890123456 shows it whole in the grid, its exports and its print; 19
// digits, more than a float holds, show whole as stored, and the grid and every export say so; an
// integer column holds 19 digits.
TEST_F(ReportCenterTest, numbersShowAndExportWholeAndWhatAColumnTypeCannotHoldIsTold)
{
    zx::db::Session& session = *zx::shell::DM->Zantorix;
    ASSERT_EQ(zx::test::runCall(session,
                  "P_RPT_REP_INS(5, 'Long Numbers', NULL, 'select 1234567890123456 as amount, "
                  "1234567890123456789 as big, 1234567890123456789 as whole, 0.1 as tenth from dual', NULL, NULL);")
                  .errorCode,
        0);
    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    for (const char* call : {"P_RPT_REP_COL_INS(%1, 'AMOUNT', 'ftFloat', 'Amount', 0, NULL, 0, NULL, NULL, NULL);",
             "P_RPT_REP_COL_INS(%1, 'BIG', 'ftFloat', 'Big', 0, NULL, 0, NULL, NULL, NULL);",
             "P_RPT_REP_COL_INS(%1, 'WHOLE', 'ftInteger', 'Whole', 0, NULL, 0, NULL, NULL, NULL);",
             "P_RPT_REP_COL_INS(%1, 'TENTH', 'ftFloat', 'Tenth', 0, NULL, 0, NULL, NULL, NULL);"})
        ASSERT_EQ(zx::test::runCall(session, QString::fromLatin1(call).arg(id)).errorCode, 0) << call;
    session.commit();
    load(QStringLiteral("long numbers"));
    center().Button_Rep_RunClick();
    ASSERT_EQ(center().V_DATASET->recordCount(), 1);

    const QStringList shown {"1234567890123456", "1234567890123456789", "1234567890123456789", "0.1"};
    const zx::ui::GridModel& model = *center().Grid_REP->model();
    QStringList row;
    for (int c = 0; c < model.columnCount(); ++c)
        row.append(model.index(0, c).data().toString());
    EXPECT_EQ(row, shown);
    const QString told = QStringLiteral("Column \"Big\": 1 value a float field cannot hold, shown whole as stored.");
    auto* notice = center().Grid_REP->findChild<QLabel*>(QStringLiteral("valueNoticeText"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->parentWidget()->isHidden());
    EXPECT_EQ(notice->text(), told);

    // Each export item of the toolbar, read back; each names the column in its warning.
    const struct
    {
        const char* item;
        const char* file;
    } exports[] = {{"Button_Exp_Excel", "numbers.xlsx"}, {"Button_Exp_Text", "numbers.txt"},
        {"Button_Exp_Html", "numbers.html"}, {"Button_Exp_Xml", "numbers.xml"}};
    for (const auto& each : exports) {
        const QString path = m_dir.filePath(QString::fromLatin1(each.file));
        zx::ui::FileDialog::setNextFileName(path);
        const QStringList boxes
            = boxesOf([&] { center().findChild<QAction*>(QString::fromLatin1(each.item))->trigger(); });
        ASSERT_EQ(boxes.size(), 1) << each.item;
        EXPECT_TRUE(boxes.front().startsWith("Warning: ")) << boxes.front().toStdString();
        EXPECT_TRUE(boxes.front().contains(
            "Column \"Big\": 1 cell with a value a float field cannot hold, written whole as stored."))
            << boxes.front().toStdString();
        std::vector<QStringList> table;
        if (path.endsWith(".xlsx")) {
            table = zx::test::readSheet(path, zx::test::excelShown);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            table = path.endsWith(".txt") ? zx::test::readSeparated(bytes)
                : path.endsWith(".html")  ? zx::test::readTable(bytes, "tr", {"td"})
                                          : zx::test::readTable(bytes, "row", {"value"});
        }
        ASSERT_FALSE(table.empty()) << each.item;
        EXPECT_EQ(table.back(), shown) << each.item;
    }

    // The print carries the same texts, each on one line once the columns fit them (as the grid's
    // best fit makes them).
    center().Grid_REP->bestFit();
    const QString pdf = m_dir.filePath(QStringLiteral("numbers.pdf"));
    ASSERT_GE(zx::ui::GridPrint::printToPdf(*center().Grid_REP, center().Grid_Report_Link, pdf), 1);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QStringList words
        = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString& text : shown)
        EXPECT_TRUE(words.contains(text)) << text.toStdString() << " in " << words.join(' ').toStdString();
}

// After a search the list's current row is the loaded report when the list holds it, so Delete acts
// on the report shown on the right.
TEST_F(ReportCenterTest, aSearchKeepsTheLoadedReportCurrent)
{
    load(QStringLiteral("product role grants"));
    center().Edit1->clear();
    center().Button_SearchClick();
    ASSERT_GT(center().v_rpt_rep_Q->recordCount(), 1);
    EXPECT_EQ(center().v_rpt_rep_Q->fieldText(QStringLiteral("REPORT_NAME")), QStringLiteral("Product Role Grants"));
}

// A logout closes the loaded report's rows; the next user, who may not read that report, sees
// nothing of it: no name, base SQL, description, panels or result columns.
TEST_F(ReportCenterTest, aNewLogonLeavesNothingOfThePreviousUsersReport)
{
    load(QStringLiteral("audit trail"));
    control<zx::ui::DatePicker>(QStringLiteral("RPT_Date_PRM_DATE_FROM"))->setText(QStringLiteral("01-01-2000"));
    center().Button_Rep_RunClick();
    ASSERT_GT(center().V_DATASET->recordCount(), 0);
    ASSERT_GT(center().Grid_REP->model()->columnCount(), 0);

    zx::shell::fr_MAIN->dxBarLogoutClick();
    zx::db::Session& session = *zx::shell::DM->Zantorix;
    session.setLogonUsername(QStringLiteral("ZX_ACCTMGR"));
    session.setLogonPassword(QStringLiteral("zx_acctmgr"));
    session.logOn();
    center().FormActivate();

    EXPECT_TRUE(center().Edit_Report_Name->text().isEmpty());
    EXPECT_FALSE(center().DBLookupComboBox_Profile->hasValue());
    EXPECT_TRUE(center().Memo_Rep_Desc->toPlainText().isEmpty());
    EXPECT_TRUE(center().Memo_Base_SQL->toPlainText().isEmpty());
    EXPECT_TRUE(center().FlowPanel_PRM->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_TRUE(center().FlowPanel_Search->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(center().Grid_REP->model()->columnCount(), 0);
    EXPECT_FALSE(center().V_DATASET->isActive());
    EXPECT_FALSE(center().v_rpt_rep_col->isActive());
    // The inputs are as before any Load: editable, cream.
    EXPECT_FALSE(center().Edit_Report_Name->isReadOnly());
    EXPECT_EQ(center().Edit_Report_Name->palette().color(QPalette::Base), InputColors::cream);
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
        QStringList {QStringLiteral("Error: No Report selected !")});
    // He may load what he may read.
    load(QStringLiteral("database users"));
    EXPECT_EQ(center().Edit_Report_Name->text(), QStringLiteral("Database Users"));
}

// Every column of the report is a declared field of its type; a text column is one of size 4000,
// which takes a number or a date the query gives as text and keeps a longer text whole.
TEST_F(ReportCenterTest, textColumnsAreDeclaredFieldsOfSize4000)
{
    zx::db::Session& session = *zx::shell::DM->Zantorix;
    ASSERT_EQ(zx::test::runCall(session,
                  "P_RPT_REP_INS(5, 'Texts Only', NULL, 'select u.user_id as uid, u.created as made, "
                  "rpad(''x'', 4100, ''y'') as long_text from v_acm_user u where u.username = ''SYS''', NULL, NULL);")
                  .errorCode,
        0);
    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    for (const char* name : {"UID", "MADE", "LONG_TEXT"})
        ASSERT_EQ(zx::test::runCall(session,
                      QStringLiteral("P_RPT_REP_COL_INS(%1, '%2', 'ftString', '%2', 0, NULL, 0, NULL, NULL, NULL);")
                          .arg(id, QLatin1String(name)))
                      .errorCode,
            0);
    session.commit();
    load(QStringLiteral("texts only"));
    center().Button_Rep_RunClick();
    ASSERT_EQ(center().V_DATASET->recordCount(), 1);
    for (const zx::db::Field& field : center().V_DATASET->fields()) {
        EXPECT_TRUE(field.declared) << field.name.toStdString();
        EXPECT_EQ(field.type, zx::db::FieldType::Text);
        EXPECT_EQ(field.size, 4000);
    }
    const QVariant uid = center().V_DATASET->value(0, QStringLiteral("UID"));
    EXPECT_EQ(uid.typeId(), QMetaType::QString);
    EXPECT_EQ(
        uid.toString(), scalar(QStringLiteral("select user_id from v_acm_user where username = 'SYS'")).toString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(center().V_DATASET->value(0, QStringLiteral("MADE")).toString())
                    .hasMatch());
    EXPECT_EQ(center().V_DATASET->value(0, QStringLiteral("LONG_TEXT")).toString().size(), 4100);
}

// The report list marks its current row in its row indicator.
TEST_F(ReportCenterTest, theReportListShowsARowIndicator)
{
    center().show();
    center().Edit1->clear();
    center().Button_SearchClick();
    auto* rows = qobject_cast<QTableView*>(center().cxGrid1->tableView());
    ASSERT_TRUE(rows);
    QHeaderView* indicator = rows->verticalHeader();
    EXPECT_EQ(indicator->objectName(), QStringLiteral("rowIndicator"));
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->width(), 12);
    center().v_rpt_rep_Q->setCurrentRow(1);
    QTest::qWait(0);
    const QImage image = indicator->grab().toImage();
    // A dark mark in the current row's section only.
    const auto marked = [&](int row) {
        const int y = indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2;
        return qGray(image.pixel(5, y)) < 100;
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    center().hide();
}

// The date and time editors of the panels: 87 and 71 wide, each pair where its operand starts.
TEST_F(ReportCenterTest, dateAndTimeEditorsHaveTheirPanelsPlacesAndWidths)
{
    const struct
    {
        const char* report;
        QString name;
        int left;
        int width;
    } editors[] = {
        {"audit trail", QStringLiteral("RPT_Date_PRM_DATE_FROM"), 105, 87},
        {"audit trail", QStringLiteral("RPT_Time_PRM_DATE_FROM"), 193, 71},
        {"database users", QStringLiteral("RPT_Date_01_Q_") + columnId(2, "CREATED"), 193, 87},
        {"database users", QStringLiteral("RPT_Time_01_Q_") + columnId(2, "CREATED"), 279, 71},
        {"database users", QStringLiteral("RPT_Date_02_Q_") + columnId(2, "CREATED"), 405, 87},
        {"database users", QStringLiteral("RPT_Time_02_Q_") + columnId(2, "CREATED"), 493, 71},
        {"database users", QStringLiteral("RPT_CheckBox_Active_Q_") + columnId(2, "CREATED"), 621, 61},
    };
    for (const auto& each : editors) {
        load(QString::fromLatin1(each.report));
        const QWidget* editor = findControl(each.name);
        ASSERT_TRUE(editor) << each.name.toStdString();
        EXPECT_EQ(editor->geometry(), QRect(each.left, 3, each.width, 21)) << each.name.toStdString();
    }
}

} // namespace

namespace {

// The operator box keeps its 85 pixels and shows every operator whole ("NOT BETWEEN", not "NOT BETV"),
// drops a list as wide as its longest item, and is painted flat cream while its panel is active,
// silver while not.
TEST_F(ReportCenterTest, theOperatorBoxShowsEveryOperatorWholeInItsColour)
{
    load(QStringLiteral("database users"));
    center().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&center()));
    const QString user = columnId(2, "USERNAME");
    auto* box = control<QComboBox>(QStringLiteral("RPT_Combo_Q_") + user);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->geometry(), QRect(105, 3, 85, 21));
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int widest = 0;
    for (int item = 0; item < box->count(); ++item) {
        const QString symbol = box->itemText(item);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(symbol), field.width()) << symbol.toStdString();
        widest = std::max(widest, box->view()->fontMetrics().horizontalAdvance(symbol));
    }
    box->showPopup();
    QWidget* list = box->view()->window();
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(box->view()->viewport()->width(), widest);
    box->hidePopup();

    // Inactive: silver; active: cream, flat.
    EXPECT_EQ(zx::test::fieldColour(box), InputColors::silver);
    control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + user)->click();
    EXPECT_EQ(zx::test::fieldColour(box), InputColors::cream);
    center().hide();
}

} // namespace
