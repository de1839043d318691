#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MemoryTable.h"
#include "platform/ui/MessageBox.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "reporting/Tfr_REP_CENTER_ADD.h"
#include "shell/UnitDM.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

using zx::reporting::fr_REP_CENTER_ADD;
using zx::reporting::Tfr_REP_CENTER_ADD;
using zx::test::ReportFixture;

namespace {

class ReportWizardTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        wizard().FormActivate();
    }
    static Tfr_REP_CENTER_ADD& wizard() { return *fr_REP_CENTER_ADD; }
    /// A base SQL over the users with one parameter and its test value.
    void enterUsersQuery()
    {
        wizard().Memo_Base_SQL->setPlainText(QStringLiteral(
            "select u.username, u.user_id, u.created\n  from v_acm_user u\n where u.username like :usr"));
        wizard().appendParameter();
        zx::ui::MemoryTable& prm = *wizard().dxMem_rep_prm;
        prm.setValue(0, QStringLiteral("Param_Name"), QStringLiteral("USR"));
        prm.setValue(0, QStringLiteral("Param_Data_Type"), QStringLiteral("ftString"));
        prm.setValue(0, QStringLiteral("Param_Display_Type"), QStringLiteral("ftString"));
        prm.setValue(0, QStringLiteral("Param_Value"), QStringLiteral("ZX%"));
        wizard().cxGrid_Prm->setFocus();
    }
    static QStringList discovered()
    {
        QStringList result;
        const zx::ui::MemoryTable& table = *wizard().dxMem_rep_col;
        for (int row = 0; row < table.count(); ++row)
            result.append(table.value(row, QStringLiteral("Column_Name")).toString() + QLatin1Char('/')
                + table.value(row, QStringLiteral("Col_Data_Type")).toString());
        return result;
    }
    void runAndChooseAll()
    {
        ASSERT_TRUE(boxesOf([] { wizard().Button_RUNClick(); }, {}).isEmpty());
        wizard().Button_Ins_AllClick();
    }
    void nameIt(const QString& name)
    {
        wizard().Edit_Report_Name->setText(name);
        wizard().DBLookupComboBox_Profile->setKeyValue(5);
    }
    static void markSearchField(int row)
    {
        wizard().cxGrid_Search_All->setCurrentIndex(wizard().dxMem_rpt_rep_col->index(row, 0));
        wizard().Button_Search_InsClick();
    }
    static int reports() { return scalar(QStringLiteral("select count(*) from v_rpt_rep")).toInt(); }
};

TEST_F(ReportWizardTest, captionsFollowTheTwoOptions)
{
    EXPECT_EQ(
        Tfr_REP_CENTER_ADD::captionOf(QStringLiteral("DB_USER_NAME"), true, true), QStringLiteral("Db User Name"));
    EXPECT_EQ(
        Tfr_REP_CENTER_ADD::captionOf(QStringLiteral("DB_USER_NAME"), true, false), QStringLiteral("Db_user_name"));
    EXPECT_EQ(
        Tfr_REP_CENTER_ADD::captionOf(QStringLiteral("DB_USER_NAME"), false, true), QStringLiteral("DB USER NAME"));
    wizard().appendParameter();
    wizard().dxMem_rep_prm->setValue(0, QStringLiteral("Param_Name"), QStringLiteral("DATE_FROM"));
    EXPECT_EQ(wizard().dxMem_rep_prm->value(0, QStringLiteral("Param_Caption")), QVariant(QStringLiteral("Date From")));
    EXPECT_EQ(wizard().dxMem_rep_prm->value(0, QStringLiteral("Time_End")), QVariant(0));
}

TEST_F(ReportWizardTest, theTestRunDiscoversTheColumnsAndTheirTypes)
{
    EXPECT_EQ(boxesOf([] { wizard().Button_RUNClick(); }), QStringList {QStringLiteral("Error: Enter Report SQL !")});
    wizard().Memo_Base_SQL->setPlainText(QStringLiteral("select 1 from dual"));
    wizard().appendParameter();
    wizard().cxGrid_Prm->setFocus();
    EXPECT_EQ(boxesOf([] { wizard().Button_RUNClick(); }),
        QStringList {QStringLiteral("Error: Unsaved Base SQL Parameter record[s] !")});
    wizard().deleteParameter();

    enterUsersQuery();
    wizard().Button_RUNClick();
    EXPECT_EQ(discovered(), (QStringList {"USERNAME/ftString", "USER_ID/ftInteger", "CREATED/ftDateTime"}));
    EXPECT_TRUE(wizard().V_DATASET->sqlText().endsWith(QStringLiteral(" where rownum <= 100")));
    EXPECT_EQ(wizard().V_DATASET->recordCount(),
        scalar(QStringLiteral("select count(*) from v_acm_user where username like 'ZX%'")).toInt());

    wizard().cxGrid_Col->setCurrentIndex(wizard().dxMem_rep_col->index(1, 0));
    wizard().Button_Ins_OneClick();
    EXPECT_EQ(boxesOf([] { wizard().Button_Ins_OneClick(); }),
        QStringList {QStringLiteral("Error: Column already declared !")});
    EXPECT_EQ(
        wizard().dxMem_rpt_rep_col->value(0, QStringLiteral("Column_Caption")), QVariant(QStringLiteral("User Id")));
    wizard().Button_Ins_AllClick();
    EXPECT_EQ(wizard().dxMem_rpt_rep_col->count(), 3);
    // A new test run discards the chosen columns.
    wizard().Rows_All->setChecked(true);
    wizard().Button_RUNClick();
    EXPECT_EQ(wizard().dxMem_rpt_rep_col->count(), 0);
    EXPECT_FALSE(wizard().V_DATASET->sqlText().contains(QStringLiteral("rownum")));
}

// The types come from the server's description of the statement, never from the rows: an empty
// sample gives the types a filled one gives, and a number that may hold fractions is never integer.
TEST_F(ReportWizardTest, theTestRunTakesTheTypesTheServerDescribes)
{
    enterUsersQuery();
    wizard().Memo_Base_SQL->setPlainText(QStringLiteral(
        "select u.username, u.user_id, u.created, u.lock_date, u.user_id + 0.5 as half, u.user_id * 2 as twice,\n"
        "       count(*) over () as users, to_char(u.created, 'yyyy') as year, trunc(u.created) as day\n"
        "  from v_acm_user u\n where u.username like :usr"));
    const QStringList expected {"USERNAME/ftString", "USER_ID/ftInteger", "CREATED/ftDateTime", "LOCK_DATE/ftDateTime",
        "HALF/ftFloat", "TWICE/ftFloat", "USERS/ftFloat", "YEAR/ftString", "DAY/ftDateTime"};
    for (const char* sample : {"NOBODY%", "ZX%"}) {
        wizard().dxMem_rep_prm->setValue(0, QStringLiteral("Param_Value"), QString::fromLatin1(sample));
        EXPECT_TRUE(boxesOf([] { wizard().Button_RUNClick(); }, {}).isEmpty()) << sample;
        EXPECT_EQ(discovered(), expected) << sample;
    }
    EXPECT_GT(wizard().V_DATASET->recordCount(), 0);
}

// A column of a type no report column takes is neither offered nor shown.
TEST_F(ReportWizardTest, aColumnOfAnUnsupportedTypeIsNotOffered)
{
    wizard().Memo_Base_SQL->setPlainText(
        QStringLiteral("select u.username, cast(null as raw(16)) as tag\n  from v_acm_user u"));
    EXPECT_EQ(boxesOf([] { wizard().Button_RUNClick(); }),
        QStringList {QStringLiteral("Error: Unsupported field type ftVarBytes for Field TAG in Dataset columns !")});
    EXPECT_EQ(wizard().Grid_REP->visibleColumns().size(), 1);
    EXPECT_EQ(discovered(), QStringList {"USERNAME/ftString"});
}

// "Top 100" wraps base SQL that ends in a "--" comment; a change is never run as a test (the cursor
// refuses it before it runs, ORA-24333), whatever the rows option.
TEST_F(ReportWizardTest, theTestRunWrapsACommentedQueryAndNeverRunsAChange)
{
    wizard().Memo_Base_SQL->setPlainText(QStringLiteral("select username from v_acm_user -- every account"));
    ASSERT_TRUE(boxesOf([] { wizard().Button_RUNClick(); }, {}).isEmpty());
    EXPECT_EQ(discovered(), QStringList {"USERNAME/ftString"});
    const int users = scalar(QStringLiteral("select count(*) from v_rpt_rep")).toInt();
    wizard().Memo_Base_SQL->setPlainText(QStringLiteral("update rpt_rep set report_name = 'changed'"));
    for (QRadioButton* rows : {wizard().Rows_Top100, wizard().Rows_All}) {
        rows->setChecked(true);
        try {
            wizard().Button_RUNClick();
            ADD_FAILURE() << "a change ran as a test";
        } catch (const zx::db::ServerError& error) {
            EXPECT_TRUE(error.code() == 24333 || error.code() == 903 || error.code() == 928)
                << error.message().toStdString();
        }
        zx::shell::DM->Zantorix->rollback();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep where report_name = 'changed'")).toInt(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep")).toInt(), users);
}

// Search ">" marks the row current in the grid now, also after the chosen columns changed.
TEST_F(ReportWizardTest, searchMarksTheRowCurrentNow)
{
    enterUsersQuery();
    runAndChooseAll();
    wizard().cxGrid_Search_All->setCurrentIndex(wizard().dxMem_rpt_rep_col->index(2, 0)); // CREATED
    // USERNAME leaves the chosen columns: CREATED stays current, now the second row.
    wizard().cxGrid_Rep_Col->setCurrentIndex(wizard().dxMem_rpt_rep_col->index(0, 0));
    wizard().Button_Del_OneClick();
    ASSERT_EQ(wizard().dxMem_rpt_rep_col->count(), 2);
    wizard().cxGrid_Search_All->setFocus();
    wizard().Button_Search_InsClick();
    QStringList marked;
    for (int row = 0; row < wizard().dxMem_rpt_rep_col->count(); ++row) {
        if (wizard().dxMem_rpt_rep_col->value(row, QStringLiteral("Search_Field")).toInt() == 1)
            marked.append(wizard().dxMem_rpt_rep_col->value(row, QStringLiteral("Column_Name")).toString());
    }
    EXPECT_EQ(marked, QStringList {QStringLiteral("CREATED")});
}

TEST_F(ReportWizardTest, addStoresTheReportWithItsPartsAndItLoadsInTheCenter)
{
    enterUsersQuery();
    runAndChooseAll();
    EXPECT_EQ(boxesOf([] { wizard().Button_AddClick(); }), QStringList {QStringLiteral("Error: Enter Report Name !")});
    nameIt(QStringLiteral("ZX users"));
    EXPECT_EQ(boxesOf([] { wizard().Button_AddClick(); }),
        QStringList {QStringLiteral("Error: Choose at least one Column for Search Options !")});
    EXPECT_EQ(wizard().cxPageControl_Rep->currentIndex(), 3);
    markSearchField(1);
    wizard().dxMem_rpt_rep_col->setValue(1, QStringLiteral("Search_Active"), 1);
    EXPECT_EQ(boxesOf([] { wizard().Button_AddClick(); }), QStringList {QStringLiteral("Info: New Report saved !")});

    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    EXPECT_EQ(column(QStringLiteral("select column_name || '/' || search_field || '/' || search_active || '/' || "
                                    "coalesce(opr_code_id, 'null') from v_rpt_rep_col where report_id = ")
                  + id + QStringLiteral(" order by column_id")),
        (QStringList {"USERNAME/0/0/null", "USER_ID/1/1/null", "CREATED/0/0/null"}));
    EXPECT_EQ(
        column(QStringLiteral("select param_name || '/' || param_caption from v_rpt_rep_prm where report_id = ") + id),
        QStringList {QStringLiteral("USR/Usr")});
    const QString layout
        = scalar(QStringLiteral("select report_component from v_rpt_rep where report_id = ") + id).toString();
    EXPECT_TRUE(layout.contains(QStringLiteral("[fr_REP_CENTER.Grid_REP_DBTableView/USER_ID]")));
    EXPECT_FALSE(layout.contains(QStringLiteral("REP_CENTER_ADD"), Qt::CaseInsensitive));

    load(QStringLiteral("zx users"));
    control<QLineEdit>(QStringLiteral("RPT_Edit_PRM_USR"))->setText(QStringLiteral("ZX_A%"));
    EXPECT_EQ(boxesOf([this] { center().Button_Rep_RunClick(); }),
        QStringList {QStringLiteral("Error: Search operator not completed !")});
}

// In debug, Add shows the CURRVAL block once it has run, then the new id, before the parts' calls.
TEST_F(ReportWizardTest, addInDebugShowsTheIdCallAfterItRanThenTheId)
{
    enterUsersQuery();
    runAndChooseAll();
    nameIt(QStringLiteral("ZX users traced"));
    markSearchField(1);
    zx::shell::set_debug_mode(true);
    // The block of the insert, the trace pair, the blocks of one parameter and three columns, the end.
    const QStringList shown = boxesOf([] { wizard().Button_AddClick(); },
        {zx::ui::MessageBox::Ok, zx::ui::MessageBox::Ok, zx::ui::MessageBox::Ok, zx::ui::MessageBox::Ok,
            zx::ui::MessageBox::Ok, zx::ui::MessageBox::Ok, zx::ui::MessageBox::Ok, zx::ui::MessageBox::Yes});
    const QString id = scalar(QStringLiteral("select max(report_id) from v_rpt_rep")).toString();
    ASSERT_EQ(scalar(QStringLiteral("select report_name from v_rpt_rep where report_id = ") + id).toString(),
        QStringLiteral("ZX users traced"));
    ASSERT_EQ(shown.size(), 8) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("P_RPT_REP_INS("))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("BEGIN\nP_RPT_REP_CURRVAL(\n:p_report_id\n);\nEND;")))
        << shown.at(1).toStdString();
    EXPECT_TRUE(shown.at(2).endsWith(QStringLiteral(": Report Id: ") + id)) << shown.at(2).toStdString();
    EXPECT_TRUE(shown.at(3).contains(QStringLiteral("P_RPT_REP_PRM_INS(") + id)) << shown.at(3).toStdString();
    EXPECT_EQ(shown.at(7), QStringLiteral("Info: New Report saved !"));
}

TEST_F(ReportWizardTest, aFailingPartLeavesNoTraceOfTheReport)
{
    enterUsersQuery();
    runAndChooseAll();
    nameIt(QStringLiteral("Twice the same parameter"));
    markSearchField(0);
    // A second parameter of the same name: the server refuses it after the report and the first.
    wizard().dxMem_rep_prm->appendRow({QStringLiteral("USR"), QStringLiteral("Usr"), QStringLiteral("ftString"),
        QStringLiteral("ftString"), 0, QStringLiteral("x")});
    const int before = reports();
    EXPECT_EQ(boxesOf([] { wizard().Button_AddClick(); }),
        QStringList {QStringLiteral("Error: Parameter USR already exists in this Report !")});
    EXPECT_EQ(reports(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from v_rpt_rep_prm where param_name = 'USR'")).toInt(), 0);
}

} // namespace

// The wizard closed with a long description and base SQL shows them from their first line when the
// center's Add shows it again, as every add dialog does; Add on the wizard already shown leaves its
// memos where the user is.
TEST_F(ReportWizardTest, addShowsTheKeptMemosFromTheirFirstLine)
{
    QString text;
    for (int line = 0; line < 80; ++line)
        text += QStringLiteral("-- line %1 of a long text kept by the wizard\n").arg(line, 2);
    QPlainTextEdit* memos[] = {wizard().Memo_Rep_Desc, wizard().Memo_Base_SQL};
    center().Button_Add->click();
    ASSERT_TRUE(wizard().isVisible());
    for (QPlainTextEdit* memo : memos) {
        memo->setPlainText(text);
        memo->moveCursor(QTextCursor::End);
    }
    center().Button_Add->click();
    for (QPlainTextEdit* memo : memos)
        EXPECT_EQ(memo->textCursor().position(), text.size()) << memo->objectName().toStdString();
    wizard().hide();
    center().Button_Add->click();
    for (QPlainTextEdit* memo : memos) {
        EXPECT_EQ(memo->textCursor().position(), 0) << memo->objectName().toStdString();
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0) << memo->objectName().toStdString();
        EXPECT_EQ(memo->toPlainText(), text);
    }
    wizard().hide();
}
