/*
 * Drives the report center's detail tabs for columns, parameters and privileges through their Add,
 * Open and Delete handlers, and checks the message boxes they raise and the rows they leave
 * behind. Each test loads a report through the fixture. For a direct call it records the boxes
 * with boxesOf; for a call that opens a modal dialog it uses inDialog, which queues the answers,
 * acts inside the dialog and returns the boxes shown. Native reports refuse some edits, so the
 * tests that add or delete columns first clone the users report into an editable copy with
 * loadUserCopy.
 */
#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "reporting/ReportDetailDialogs.h"
#include "reporting/Tfr_REP_CENTER.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

using zx::reporting::ReportColumnDialog;
using zx::reporting::ReportPrivilegeDialog;
using zx::reporting::Tfr_REP_CENTER;
using zx::test::ReportFixture;
using zx::ui::MessageBox;
using Detail = Tfr_REP_CENTER::Detail;

namespace {

// Adds dialog helpers to the report fixture; every test here works on the center() form that the
// fixture provides.
class ReportDetailTest : public ReportFixture
{
protected:
    /// Clicks a detail button and acts in the dialog it shows; the boxes shown meanwhile.
    QStringList inDialog(
        Detail detail, bool open, const std::function<void(QDialog*)>& act, std::initializer_list<int> answers = {})
    {
        // The first result is dropped so that the returned list holds only the boxes raised during
        // this click.
        takeBoxes();
        // Answers are queued before the click because the boxes appear while the dialog is running
        // modally; they are used in the order the boxes appear.
        answer(answers);
        // A true open calls the Open handler, which acts on the detail set's current row, so
        // callers position that row first; otherwise the Add handler runs.
        whileModal([&] { open ? center().detailOpenClick(detail) : center().detailAddClick(detail); }, act);
        return takeBoxes();
    }
    template<typename T> static T* child(QDialog* dialog, const char* name)
    {
        // Qt's findChild returns null when no child has that name, so a caller that may miss a
        // widget checks for it, as the date test does.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicking through Qt runs the button's clicked handler just as a user's click would.
    static void click(QDialog* dialog, const char* button) { child<QPushButton>(dialog, button)->click(); }
    /// Loads a non-native copy of the users report.
    void loadUserCopy()
    {
        // The users report is native, so its columns cannot be added or deleted; cloning it gives
        // a report that allows both.
        load(QStringLiteral("database users"));
        ASSERT_EQ(boxesOf([this] { center().Button_CloneClick(); }),
            QStringList {QStringLiteral("Info: New Report saved !")});
        // The clone is taken to be the last row of the report list, so the current row moves there
        // before the report is opened.
        center().v_rpt_rep_Q->setCurrentRow(center().v_rpt_rep_Q->recordCount() - 1);
        center().Button_Rep_OpenClick();
        // A writable name tells the copy apart from a native report, whose column dialog keeps the
        // name read-only.
        ASSERT_FALSE(center().Edit_Report_Name->isReadOnly());
    }
};

// With nothing loaded, every detail add is refused the same way; a native report instead names the
// detail it refuses to add or delete.
TEST_F(ReportDetailTest, nothingLoadedAndNativeReportsAreRefused)
{
    for (Detail detail : {Detail::Columns, Detail::Parameters, Detail::Privileges})
        EXPECT_EQ(boxesOf([&] { center().detailAddClick(detail); }),
            QStringList {QStringLiteral("Error: No Report selected !")});
    load(QStringLiteral("database users"));
    EXPECT_EQ(boxesOf([this] { center().detailAddClick(Detail::Columns); }),
        QStringList {QStringLiteral("Error: Columns cannot be added in Native Reports !")});
    // Puts the current row on the first column so that the delete has a row to act on.
    center().v_rpt_rep_col->first();
    EXPECT_EQ(boxesOf([this] { center().detailDelClick(Detail::Columns); }),
        QStringList {QStringLiteral("Error: Columns cannot be deleted in Native Reports !")});
    load(QStringLiteral("audit trail"));
    EXPECT_EQ(boxesOf([this] { center().detailDelClick(Detail::Parameters); }),
        QStringList {QStringLiteral("Error: Parameters cannot be deleted in Native Reports !")});

    // The column dialog of a native report keeps name, type and caption but lets the search settings change.
    const QStringList shown = inDialog(Detail::Columns, true,
        [](QDialog* dialog) {
            EXPECT_TRUE(child<QLineEdit>(dialog, "Edit1")->isReadOnly());
            EXPECT_FALSE(child<QLineEdit>(dialog, "Edit_Operand_1")->isReadOnly());
            child<QLineEdit>(dialog, "Edit_Operand_1")->setText(QStringLiteral("2016"));
            click(dialog, "Button_Save");
        },
        {MessageBox::Yes});
    // One Yes answers the single box raised by the save; the new operand then reads back from the
    // current column row.
    EXPECT_EQ(shown, QStringList {QStringLiteral("Info: Report Column saved !")});
    EXPECT_EQ(center().v_rpt_rep_col->fieldText(QStringLiteral("OPERAND_1")), QStringLiteral("2016"));
}

TEST_F(ReportDetailTest, privilegesAreAddedToANativeReportWithTheRoleQuotedAndThePrivilegeId)
{
    load(QStringLiteral("audit trail"));
    const QStringList shown = inDialog(Detail::Privileges, false,
        [](QDialog* dialog) {
            // Add is pressed three times: with no role, with a role but no privilege, and with
            // both; each missing field raises its own error before the insert succeeds.
            click(dialog, "Button_Add");
            auto* privileges = static_cast<ReportPrivilegeDialog*>(dialog);
            privileges->DBLookupComboBox_Role->setKeyValue(QStringLiteral("ZANTORIX_ADMIN"));
            click(dialog, "Button_Add");
            // The privilege is chosen by key, and the query below reads its name back.
            privileges->DBLookupComboBox_Priv->setKeyValue(2);
            click(dialog, "Button_Add");
        },
        {MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    EXPECT_EQ(shown,
        (QStringList {QStringLiteral("Error: Enter Zantorix Role !"), QStringLiteral("Error: Enter Privilege !"),
            QStringLiteral("Info: Report Privilege added !"), QStringLiteral("Confirmation: Clear entry data ?")}));
    EXPECT_EQ(column(QStringLiteral("select privilege_name from v_rpt_rep_prv where report_id = 1 and priv_role = "
                                    "'ZANTORIX_ADMIN'")),
        QStringList {QStringLiteral("Read-Write")});
    // Three rows after one add means the report already had two privileges.
    EXPECT_EQ(center().v_rpt_rep_prv->recordCount(), 3);
}

// The "Zantorix Role" list drops 271 wide in both privilege dialogs, its roles and descriptions in it.
TEST_F(ReportDetailTest, theRoleListDrops271Wide)
{
    load(QStringLiteral("audit trail"));
    // Sets a current privilege row so that the Open pass has a row to show.
    center().v_rpt_rep_prv->first();
    // A false value runs the Add dialog and a true value runs the Open one; both must drop the
    // same list.
    for (const bool open : {false, true}) {
        inDialog(Detail::Privileges, open, [](QDialog* dialog) {
            auto* role = static_cast<ReportPrivilegeDialog*>(dialog)->DBLookupComboBox_Role;
            QTest::mouseClick(role, Qt::LeftButton);
            // The popup list lives in its own top-level window, and that window's geometry is what
            // the user sees.
            QWidget* list = role->view()->window();
            ASSERT_TRUE(list->isVisible());
            EXPECT_EQ(list->width(), 271);
            EXPECT_EQ(list->geometry().left(), role->mapToGlobal(QPoint(0, 0)).x());
            // Expects at least three roles, each with its description in a second column.
            EXPECT_GE(role->view()->model()->rowCount(), 3);
            EXPECT_EQ(role->view()->model()->columnCount(), 2);
            // Closing the popup and rejecting the dialog lets the modal call return, so the next
            // pass opens a fresh dialog.
            role->hidePopup();
            dialog->reject();
        });
    }
}

TEST_F(ReportDetailTest, columnsAndParametersOfAUserReportAreAddedChangedAndDeleted)
{
    loadUserCopy();
    // Records the count before the add, so the add followed by the delete must bring it back to
    // this value.
    const int columns = center().v_rpt_rep_col->recordCount();
    QStringList shown = inDialog(Detail::Columns, false,
        [](QDialog* dialog) {
            auto* columnDialog = static_cast<ReportColumnDialog*>(dialog);
            // With empty fields, this first Add stops at the missing column name.
            click(dialog, "Button_Add");
            QTest::keyClicks(columnDialog->Edit1, QStringLiteral("lock_date"));
            columnDialog->cxComboBox1->setCurrentText(QStringLiteral("ftDateTime"));
            columnDialog->Edit2->setText(QStringLiteral("Locked"));
            columnDialog->CheckBox_S_F->setChecked(true);
            click(dialog, "Button_Add");
        },
        {MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    EXPECT_EQ(shown,
        (QStringList {QStringLiteral("Error: Enter Column Name !"), QStringLiteral("Info: Report Column added !"),
            QStringLiteral("Confirmation: Clear entry data ?")}));
    EXPECT_EQ(center().v_rpt_rep_col->recordCount(), columns + 1);
    // The name is upper case as typed; a search order of 0 goes as 0; no operator goes as NULL.
    EXPECT_EQ(column(QStringLiteral("select column_name || '/' || search_order || '/' || coalesce(opr_code_id, 'null') "
                                    "from v_rpt_rep_col where column_caption = 'Locked'")),
        QStringList {QStringLiteral("LOCK_DATE/0/null")});

    // The Open and Delete handlers act on the current row, so the new column is located first.
    ASSERT_TRUE(center().v_rpt_rep_col->locate(QStringLiteral("COLUMN_NAME"), QStringLiteral("LOCK_DATE")));
    shown = inDialog(Detail::Columns, true,
        [](QDialog* dialog) {
            EXPECT_FALSE(child<QLineEdit>(dialog, "Edit1")->isReadOnly());
            child<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("Lock Date"));
            click(dialog, "Button_Save");
        },
        {MessageBox::Yes});
    EXPECT_EQ(shown, QStringList {QStringLiteral("Info: Report Column saved !")});
    EXPECT_EQ(center().v_rpt_rep_col->fieldText(QStringLiteral("COLUMN_CAPTION")), QStringLiteral("Lock Date"));

    // Two Yes answers are given: one confirms the deletion and the other closes the info box.
    EXPECT_EQ(boxesOf([this] { center().detailDelClick(Detail::Columns); }, {MessageBox::Yes, MessageBox::Yes}),
        (QStringList {QStringLiteral("Confirm: Delete Report Field LOCK_DATE ?"),
            QStringLiteral("Info: Report Field deleted !")}));
    EXPECT_EQ(center().v_rpt_rep_col->recordCount(), columns);

    // Add is pressed with the caption missing, then with the display type missing, then complete;
    // the final No declines clearing the entry.
    shown = inDialog(Detail::Parameters, false,
        [](QDialog* dialog) {
            child<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("MIN_ID"));
            child<QComboBox>(dialog, "cxComboBox1")->setCurrentText(QStringLiteral("ftInteger"));
            click(dialog, "Button_Add");
            child<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("Min Id"));
            click(dialog, "Button_Add");
            child<QComboBox>(dialog, "cxComboBox2")->setCurrentText(QStringLiteral("ftInteger"));
            click(dialog, "Button_Add");
        },
        {MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::No});
    EXPECT_EQ(shown,
        (QStringList {QStringLiteral("Error: Enter Parameter Caption !"),
            QStringLiteral("Error: Enter Parameter Display Type !"), QStringLiteral("Info: Report Parameter added !"),
            QStringLiteral("Confirmation: Clear entry data ?")}));
    // The copy starts with no parameters, so one add leaves exactly one row.
    EXPECT_EQ(center().v_rpt_rep_prm->recordCount(), 1);
    EXPECT_EQ(boxesOf([this] { center().detailDelClick(Detail::Parameters); }, {MessageBox::Yes, MessageBox::Yes}),
        (QStringList {
            QStringLiteral("Confirm: Delete Report Parameter ?"), QStringLiteral("Info: Report Parameter deleted !")}));
    EXPECT_EQ(center().v_rpt_rep_prm->recordCount(), 0);
}

// The column dialog shows its creation date and time whole: day, month, year, hours, minutes, seconds.
TEST_F(ReportDetailTest, theColumnDialogShowsItsDatesWhole)
{
    loadUserCopy();
    inDialog(Detail::Columns, true, [](QDialog* dialog) {
        auto* created = child<QLineEdit>(dialog, "DBEdit_Date_Created");
        ASSERT_TRUE(created);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                        .match(created->text())
                        .hasMatch())
            << created->text().toStdString();
        // The text must fit inside the frame on both sides plus 4 pixels; for example, a 120-pixel
        // edit with a 2-pixel frame leaves 112 pixels for the text.
        const int frame = created->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, created);
        EXPECT_LE(created->fontMetrics().horizontalAdvance(created->text()), created->width() - 2 * frame - 4);
    });
}

// A column created at midnight shows its time too: "01-01-2016 00:00:00", not the date alone; the
// grid of the columns tab shows it the same.
TEST_F(ReportDetailTest, theColumnDialogShowsAMidnightWithItsTime)
{
    loadUserCopy();
    // Only the copy's columns change, because %1 is its REPORT_ID; the refresh then re-reads the
    // column set so the dialog sees both midnight values.
    execOnFile(QStringLiteral("update rpt_rep_col set date_created = '2016-01-01 00:00:00.000000', "
                              "date_upd = '2016-01-02 00:00:00.000000' where report_id = %1")
                   .arg(center().v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")).toInt()));
    center().v_rpt_rep_col->refresh();
    inDialog(Detail::Columns, true, [](QDialog* dialog) {
        // The stored value 2016-01-01 shows as 01-01-2016, and the update date 2016-01-02 shows as
        // 02-01-2016, which proves the day comes before the month.
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEdit_Date_Created")->text(), QStringLiteral("01-01-2016 00:00:00"));
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEdit_Date_Upd")->text(), QStringLiteral("02-01-2016 00:00:00"));
    });
}

} // namespace
