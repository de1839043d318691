#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/AreaFactorLine.h"
#include "policies/PolicyAddDialog.h"
#include "policies/PolicyListWindow.h"
#include "policies/Tfr_rtp_ddl_pol_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

class PolicyList : public PolicyFixture, public ::testing::WithParamInterface<const PolicyFamily*>
{
protected:
    PolicyListWindow* list() const { return windowsOf(*GetParam()).list; }
    QStringList names() const
    {
        QStringList result;
        for (int row = 0; row < list()->dataSet()->recordCount(); ++row)
            result.append(list()->dataSet()->value(row, "POLICY_NAME").toString());
        return result;
    }
};

} // namespace

TEST_P(PolicyList, SearchJoinsTheFilledCriteriaLowerCasedWithQuotesDoubled)
{
    const PolicyFamily& family = *GetParam();
    list()->Edit1->setText("o'k");
    list()->Edit2->setText("Hr");
    list()->CheckBox1->setChecked(true);
    list()->JvDatePickerEdit1->setText("01-01-2024");
    list()->JvDatePickerEdit2->setText("31-12-2024");
    list()->Button_Search->click();
    EXPECT_EQ(list()->dataSet()->sqlText(),
        "select t.rowid, t.* from " + family.view()
            + " t  where lower(policy_name) like lower('%o''k%') and lower(policy_desc) like lower('%Hr%') and "
              "date_created between to_date('01-01-2024 00:00:00','dd-mm-yyyy hh24:mi:ss')  and "
              "to_date('31-12-2024 23:59:59','dd-mm-yyyy hh24:mi:ss')  order by t.policy_id ");
    EXPECT_TRUE(list()->dataSet()->isActive());
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_P(PolicyList, ASearchWithoutCriteriaListsThePseudoPolicyTheFirstQueryLeavesOut)
{
    const PolicyFamily& family = *GetParam();
    // An add before any search opens the list with its first query (the DDL add, which needs an
    // area, has tests of its own).
    if (!family.hasDdlSettings) {
        PolicyAddDialog* add = windowsOf(family).add;
        add->Edit1->setText("X_" + family.prefix);
        add->lookups.open();
        for (QWidget* box : add->lookups.boxes())
            static_cast<zx::ui::DBLookupComboBox*>(box)->setKeyValue(1);
        answer({MessageBox::Yes, MessageBox::No});
        add->Button_Add->click();
    } else {
        list()->dataSet()->open();
        takeBoxes();
        SUCCEED();
        return;
    }
    EXPECT_EQ(takeBoxes(), QStringList({"Info: " + family.addedText, "Confirmation: Clear entry data ?"}));
    ASSERT_TRUE(list()->dataSet()->isActive());
    if (!family.pseudoPolicy.isEmpty()) {
        EXPECT_FALSE(names().contains(family.pseudoPolicy));
    }
    EXPECT_TRUE(names().contains("X_" + family.prefix));
    // The list shows the policy added, so a Delete that follows acts on it.
    EXPECT_EQ(list()->dataSet()->fieldText("POLICY_NAME"), "X_" + family.prefix);

    // A second add after a search: the list again shows the policy just added.
    list()->Button_Search->click();
    if (!family.hasDdlSettings) {
        PolicyAddDialog* add = windowsOf(family).add;
        add->Edit1->setText("Y_" + family.prefix);
        for (QWidget* box : add->lookups.boxes())
            static_cast<zx::ui::DBLookupComboBox*>(box)->setKeyValue(1);
        answer({MessageBox::Yes, MessageBox::No});
        add->Button_Add->click();
        takeBoxes();
        EXPECT_EQ(list()->dataSet()->fieldText("POLICY_NAME"), "Y_" + family.prefix);
        EXPECT_EQ(list()->cxGrid1->focusedRow(), list()->dataSet()->currentRow());
    }

    list()->Button_Search->click();
    if (!family.pseudoPolicy.isEmpty()) {
        EXPECT_EQ(names().first(), family.pseudoPolicy);
    }
    EXPECT_EQ(names().size(), scalar("select count(*) from " + family.view()).toInt());
}

TEST_P(PolicyList, RowActionsOnANeverSearchedListSayDataNotOpened)
{
    for (QPushButton* button :
        {list()->Button_Open, list()->Button_Copy, list()->Button_Del, list()->Button_Status, list()->Button_Refresh}) {
        answer({MessageBox::Yes});
        button->click();
        EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"}) << button->objectName().toStdString();
    }
}

TEST_P(PolicyList, AnInvalidDateStopsTheSearchUnlessTheRangeIsOff)
{
    list()->JvDatePickerEdit1->setText("01-01-2024");
    list()->JvDatePickerEdit2->setText("31-02-2024");
    list()->CheckBox1->setChecked(true);
    answer({MessageBox::Yes});
    list()->Button_Search->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Date Created To 31-02-2024 is not a valid date !"});
    EXPECT_FALSE(list()->dataSet()->isActive());
    EXPECT_TRUE(list()->JvDatePickerEdit2->isReadOnly() == false);

    list()->CheckBox1->setChecked(false);
    EXPECT_TRUE(list()->JvDatePickerEdit1->isReadOnly());
    list()->Button_Search->click();
    EXPECT_TRUE(list()->dataSet()->isActive());
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// Escape keeps what the add dialog holds, as the dialog keeps it between showings unless "Clear
// entry data ?" was answered Yes; shown again, its full description shows from its first line,
// and the next Add sends it. Yes to the question empties it.
TEST_P(PolicyList, AnAddClosedByEscapeShowsItsKeptDescriptionFromTheTop)
{
    const PolicyFamily& family = *GetParam();
    PolicyAddDialog* add = windowsOf(family).add;
    QString description;
    for (int line = 0; description.size() < 1000; ++line)
        description += QStringLiteral("Line %1 of a long description kept by the dialog\n").arg(line, 2);
    description.truncate(1000);
    list()->dataSet()->open();
    whileModal([&] { list()->Button_Add->click(); },
        [&](QDialog* shown) {
            ASSERT_EQ(shown, add);
            add->Edit1->setText("ESC_" + family.prefix);
            add->Memo1->setFocus();
            add->Memo1->setPlainText(description);
            add->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(add->Memo1, "x"); // refused: the memo is full
            EXPECT_EQ(add->Memo1->toPlainText(), description);
            EXPECT_GT(add->Memo1->verticalScrollBar()->value(), 0);
            QTest::keyClick(add, Qt::Key_Escape);
        });
    EXPECT_FALSE(add->isVisible());
    whileModal([&] { list()->Button_Add->click(); },
        [&](QDialog*) {
            EXPECT_EQ(add->Memo1->toPlainText(), description);
            EXPECT_EQ(add->Memo1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(add->Memo1->textCursor().position(), 0);
            add->Edit1->setText("AGAIN_" + family.prefix);
            for (QWidget* box : add->lookups.boxes())
                static_cast<zx::ui::DBLookupComboBox*>(box)->setKeyValue(1);
            if (auto* ddl = qobject_cast<Tfr_rtp_ddl_pol_add*>(add)) {
                AreaFactorLine* line = ddl->areaLines.at(2);
                line->factor->setChecked(true);
                line->opr->setCurrentText("=");
                line->operand->setText("X");
            }
            answer({MessageBox::Yes, MessageBox::Yes});
            add->Button_Add->click();
        });
    EXPECT_EQ(takeBoxes(), QStringList({"Info: " + family.addedText, "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(scalar("select policy_desc from " + family.view() + " where policy_name = 'AGAIN_" + family.prefix + "'")
                  .toString(),
        description);
    EXPECT_TRUE(add->Memo1->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Families, PolicyList, ::testing::ValuesIn(zx::test::allFamilies), zx::test::familyName);
