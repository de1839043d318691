#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridFilter.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridView.h"
#include "platform/ui/IniText.h"
#include "reporting/ReportLayoutText.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

using zx::test::ReportFixture;
using zx::ui::GridLayout;

namespace {

class ReportTextsTest : public ReportFixture
{
protected:
    zx::ui::GridView& grid() const { return *center().Grid_REP; }
    int col(const char* field) const { return grid().model()->columnOfField(QString::fromLatin1(field)); }
    void loadAndRunUsers()
    {
        load(QStringLiteral("database users"));
        center().Button_Rep_RunClick();
        ASSERT_GT(center().V_DATASET->recordCount(), 3);
    }
};

TEST_F(ReportTextsTest, theLayoutSavedWithTheReportComesBackAtTheNextLoad)
{
    loadAndRunUsers();
    grid().setColumnVisible(col("PROFILE"), false);
    grid().sortBy(col("USERNAME"), Qt::DescendingOrder);
    grid().groupBy(col("ACCOUNT_STATUS"));
    zx::ui::GridFilter filter;
    filter.setConditions({{zx::ui::GridFilter::Operator::Like, QStringLiteral("%Z%")}}, true);
    grid().setFilter(col("USERNAME"), filter);
    grid().model()->setSummaries(col("USER_ID"), {zx::ui::GridSummary::Kind::Max, QStringLiteral("Max = 0")}, {});
    const GridLayout saved = grid().gridLayout();
    ASSERT_EQ(boxesOf([this] { center().Button_SaveClick(); }), QStringList {QStringLiteral("Info: Report saved !")});

    load(QStringLiteral("product role grants"));
    EXPECT_NE(grid().gridLayout(), saved);
    load(QStringLiteral("database users"));
    EXPECT_EQ(grid().gridLayout(), saved);
}

TEST_F(ReportTextsTest, restoreDropsRemovedColumnsKeepsNewOnesAndIgnoresForeignText)
{
    loadAndRunUsers();
    const QString text = QStringLiteral(
        "[fr_REP_CENTER.Grid_REP_DBTableView]\nColumns=GONE,USER_ID,USERNAME\nSortColumn=GONE\nGroupBy=GONE,USER_ID\n"
        "[fr_REP_CENTER.Grid_REP_DBTableView/GONE]\nFieldName=GONE\nWidth=80\n"
        "[fr_REP_CENTER.Grid_REP_DBTableView/USER_ID]\nFieldName=USER_ID\nWidth=77\nVisible=1\nOptions=foo\n"
        "[fr_REP_CENTER.Grid_REP_DBTableView/USERNAME]\nFieldName=USERNAME\nWidth=140\nVisible=0\n"
        "[cxGridDBTableView1/Some.Foreign]\nAny=thing\nnot a key line\n");
    zx::reporting::restore_report_layout(grid(), text, QStringLiteral("fr_REP_CENTER"));
    const GridLayout layout = grid().gridLayout();
    QStringList fields;
    for (const auto& column : layout.columns)
        fields.append(column.field);
    EXPECT_FALSE(fields.contains(QStringLiteral("GONE")));
    EXPECT_EQ(fields.mid(0, 2), (QStringList {"USER_ID", "USERNAME"}));
    EXPECT_TRUE(fields.contains(QStringLiteral("ACCOUNT_STATUS")));
    EXPECT_EQ(layout.groupFields, QStringList {QStringLiteral("USER_ID")});
    EXPECT_FALSE(layout.columns.at(1).visible);
    // Text of another program or nothing at all leaves the grid as it was.
    zx::reporting::restore_report_layout(grid(), QStringLiteral("garbage\n[x]\ny"), QStringLiteral("fr_REP_CENTER"));
    zx::reporting::restore_report_layout(grid(), QString(), QStringLiteral("fr_REP_CENTER"));
    EXPECT_EQ(grid().gridLayout(), layout);
}

// Columns a stored layout names but the report no longer has are removed at Load, each named in
// debug from the last to the first: "null field on " + its index + its name; without debug silently.
TEST_F(ReportTextsTest, loadNamesInDebugEachStoredColumnTheReportNoLongerHas)
{
    const QString layout
        = QStringLiteral("[fr_REP_CENTER.Grid_REP_DBTableView]\nColumns=GONE,USER_ID,OLD#2\n"
                         "[fr_REP_CENTER.Grid_REP_DBTableView/GONE]\nFieldName=GONE\nIndex=0\nWidth=80\n"
                         "[fr_REP_CENTER.Grid_REP_DBTableView/USER_ID]\nFieldName=USER_ID\nIndex=1\nWidth=77\n"
                         "[fr_REP_CENTER.Grid_REP_DBTableView/OLD#2]\nFieldName=OLD#2\nIndex=2\nWidth=60\n");
    execOnFile(
        QStringLiteral("UPDATE rpt_rep SET report_component = '%1' WHERE report_name = 'Database Users'").arg(layout));
    load(QStringLiteral("database users"));
    EXPECT_EQ(col("GONE"), -1);
    EXPECT_EQ(col("OLD#2"), -1);
    EXPECT_EQ(grid().gridLayout().columns.first().field, QStringLiteral("USER_ID"));

    zx::shell::set_debug_mode(true);
    takeBoxes();
    const QString plain = QGuiApplication::applicationDisplayName() + QStringLiteral(": ");
    const QStringList traces {QStringLiteral("select t.rowid, t.* from v_rpt_rep t  where lower(report_name) like "
                                             "lower('%database users%') order by t.report_name"),
        QStringLiteral("Loading configuration for report: Database Users"), QStringLiteral("null field on 2OLD#2"),
        QStringLiteral("null field on 0GONE"),
        QStringLiteral("Report Column: 8, Field Name: USERNAME, Field Type: ftString"),
        QStringLiteral("Report Column: 9, Field Name: ACCOUNT_STATUS, Field Type: ftString"),
        QStringLiteral("Report Column: 12, Field Name: CREATED, Field Type: ftDateTime"),
        QStringLiteral("Report Column: 13, Field Name: USER_ID, Field Type: ftInteger")};
    QStringList expected;
    for (const QString& trace : traces) {
        expected.append(plain + trace);
        zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Ok);
    }
    load(QStringLiteral("database users"));
    EXPECT_EQ(takeBoxes(), expected);
}

TEST_F(ReportTextsTest, printSetupCarriesTheFortySixPropertiesInOrderAndRoundTrips)
{
    zx::ui::GridPrintSetup setup;
    setup.title = QStringLiteral("Users = 'all'");
    setup.paperCode = 9;
    setup.landscape = true;
    setup.margins = {250, 300, 350, 400};
    setup.others.insert(QStringLiteral("OptionsView"), QStringLiteral("Caption,Footer"));
    const QString text = zx::reporting::print_setup_text(setup, QStringLiteral("fr_REP_CENTER"));
    const zx::ui::IniText ini = zx::ui::IniText::parse(text);
    ASSERT_EQ(ini.sections().size(), 1);
    QStringList keys;
    for (const auto& key : ini.sections().first().keys)
        keys.append(key.first);
    EXPECT_EQ(keys, zx::ui::GridPrintSetup::propertyNames);
    EXPECT_EQ(keys.size(), 46);
    const zx::ui::GridPrintSetup back
        = zx::reporting::print_setup_from_text(text, QStringLiteral("fr_REP_CENTER"), zx::ui::GridPrintSetup());
    EXPECT_EQ(back.title, setup.title);
    EXPECT_EQ(back.paperCode, 9);
    EXPECT_TRUE(back.landscape);
    EXPECT_EQ(back.margins, setup.margins);
    EXPECT_EQ(back.others.value(QStringLiteral("OptionsView")), QStringLiteral("Caption,Footer"));
    EXPECT_EQ(zx::reporting::print_setup_text(back, QStringLiteral("fr_REP_CENTER")), text);
}

TEST_F(ReportTextsTest, printingToAPdfFileShowsTheTitleGroupsAndRows)
{
    loadAndRunUsers();
    grid().groupBy(col("ACCOUNT_STATUS"));
    grid().expandAll();
    zx::ui::GridPrintSetup setup = center().Grid_Report_Link;
    setup.title = QStringLiteral("Database Users");
    const QString pdf = m_dir.filePath(QStringLiteral("users.pdf"));
    EXPECT_GE(zx::ui::GridPrint::printToPdf(grid(), setup, pdf), 1);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Database Users")));
    EXPECT_TRUE(text.contains(QStringLiteral("User Name")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZX_ADMIN")));
    EXPECT_TRUE(text.contains(QStringLiteral("OPEN")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of")));
}

/// The text pdftotext reads from the file.
QString pdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    // The font may set "fi" as one ligature glyph.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
}

// Columns never run off the page: shrunk towards its width when the setup says so (down to a
// readable size), otherwise the columns that do not fit print on further pages, every caption there.
TEST_F(ReportTextsTest, columnsWiderThanThePageShrinkOrContinueOnFurtherPages)
{
    loadAndRunUsers();
    // The grid a seventh wider than the page's 7.5 inches: shrinking fits it, without a font below 6 points.
    int others = 0;
    for (int column : grid().visibleColumns())
        others += column == col("ACCOUNT_STATUS") ? 0 : grid().header()->sectionSize(column);
    grid().header()->resizeSection(col("ACCOUNT_STATUS"), int(7.5 * 8 / 7 * grid().logicalDpiX()) - others);
    zx::ui::GridPrintSetup setup = center().Grid_Report_Link;
    setup.title = QStringLiteral("Database Users");
    const QString pdf = m_dir.filePath(QStringLiteral("wide.pdf"));
    setup.shrinkToPageWidth = false;
    const int continued = zx::ui::GridPrint::printToPdf(grid(), setup, pdf);
    EXPECT_GE(continued, 2);
    const QString text = pdfText(pdf);
    for (int column : grid().visibleColumns()) {
        const QString caption = grid().model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("ZX_ACCTMGR")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(continued)));
    setup.shrinkToPageWidth = true;
    EXPECT_LT(zx::ui::GridPrint::printToPdf(grid(), setup, pdf), continued);
}

// The page setup chosen in the print preview stays with the report: Save stores it, Load brings it back.
TEST_F(ReportTextsTest, thePageSetupChosenInThePreviewIsKeptAndSaved)
{
    loadAndRunUsers();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->printer()->setPageOrientation(QPageLayout::Landscape);
        dialog->printer()->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        dialog->accept();
    });
    center().bbPrintPreviewClick();
    EXPECT_TRUE(center().Grid_Report_Link.landscape);
    EXPECT_NEAR(center().Grid_Report_Link.margins.left(), 1000, 1);
    EXPECT_EQ(boxesOf([this] { center().Button_SaveClick(); }), QStringList {QStringLiteral("Info: Report saved !")});
    center().Grid_Report_Link = zx::ui::GridPrintSetup();
    load(QStringLiteral("database users"));
    EXPECT_TRUE(center().Grid_Report_Link.landscape);
    EXPECT_NEAR(center().Grid_Report_Link.margins.top(), 1000, 1);
}

} // namespace
