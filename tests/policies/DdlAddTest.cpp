/*
 * Tests the dialog that adds a DDL real-time protection policy: a name, three lookups and
 * secured-area lines, each line made of a factor box, an operator and an operand. Add runs its
 * checks in a fixed order before any database call. It then inserts the policy and one area row
 * per ticked line as a single transaction and offers to clear the entries. The DdlAdd fixture's
 * fill() prepares a complete entry. One test makes the database reject the third area to show that
 * nothing is kept and the entries stay on screen.
 */
#include "PolicyFixture.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "policies/AreaFactorLine.h"
#include "policies/Tfr_rtp_ddl_pol_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

// Every test works on the shared instance fr_rtp_ddl_pol_add.
class DdlAdd : public PolicyFixture
{
protected:
    Tfr_rtp_ddl_pol_add* dialog() const { return fr_rtp_ddl_pol_add; }
    // Ticks the first three area lines. The expected rows map them to OBJ_OWNER = HR, OBJ_TYPE =
    // TABLE and OBJ_NAME LIKE EMP%.
    void fill(const QString& name)
    {
        dialog()->show();
        dialog()->Edit1->setText(name);
        dialog()->lookups.DBLookupComboBox_Aud_Option->setKeyValue(2);
        dialog()->lookups.DBLookupComboBox_User_Apply->setKeyValue(0);
        dialog()->lookups.DBLookupComboBox_Rule_Eval->setKeyValue(1);
        const QStringList operands {"HR", "TABLE", "EMP%", "DROP"};
        for (int i = 0; i < 3; ++i) {
            AreaFactorLine* line = dialog()->areaLines.at(i);
            line->factor->setChecked(true);
            // Only the third line (index 2) gets LIKE, which lets the failing test check that its
            // operator survives a rollback.
            line->opr->setCurrentText(i == 2 ? "LIKE" : "=");
            line->operand->setText(operands.at(i));
        }
    }
};

} // namespace

TEST_F(DdlAdd, APolicyWithItsAreasIsOneTransaction)
{
    fill("DDL_NEW");
    // Yes dismisses the info box and Yes accepts clearing the entries.
    answer({MessageBox::Yes, MessageBox::Yes});
    dialog()->Button_Add->click();
    EXPECT_EQ(
        takeBoxes(), QStringList({"Info: Real-Time Protection Policy added !", "Confirmation: Clear entry data ?"}));
    // The areas are sorted by factor name, so OBJ_NAME comes first even though its line is filled
    // last.
    EXPECT_EQ(column("select a.area_factor || ' ' || a.opr_code || ' ' || a.operand from rtp_ddl_pol_area a "
                     "join rtp_ddl_pol p on p.policy_id = a.policy_id where p.policy_name = 'DDL_NEW' "
                     "order by a.area_factor"),
        QStringList({"OBJ_NAME LIKE EMP%", "OBJ_OWNER = HR", "OBJ_TYPE = TABLE"}));
    // Cleared: factor boxes unticked with their operators and operands; CMD Log and "U" stay.
    EXPECT_FALSE(dialog()->isVisible());
    // After Yes the dialog is hidden as well as cleared. An operator index of -1 below means no
    // operator is selected.
    EXPECT_TRUE(dialog()->Edit1->text().isEmpty());
    EXPECT_FALSE(dialog()->areaLines.first()->factor->isChecked());
    EXPECT_EQ(dialog()->areaLines.first()->opr->currentIndex(), -1);
    EXPECT_TRUE(dialog()->areaLines.first()->operand->text().isEmpty());
    EXPECT_TRUE(dialog()->CheckBox_CMD_Log->isChecked());
    EXPECT_TRUE(dialog()->areaLines.first()->upperCase->isChecked());
    EXPECT_FALSE(dialog()->lookups.DBLookupComboBox_Rule_Eval->hasValue());
}

TEST_F(DdlAdd, AFailingThirdAreaLeavesNoPolicyNoAreasAndKeepsTheEntries)
{
    // The trigger aborts only the OBJ_NAME insert, which is the third area, after the policy row
    // and two areas have been written.
    execOnFile("CREATE TRIGGER refuse_obj_name BEFORE INSERT ON rtp_ddl_pol_area WHEN new.area_factor = 'OBJ_NAME' "
               "BEGIN SELECT RAISE(ABORT, 'object names are refused'); END;");
    // The area count is read before the add, so the test can show that no row from this attempt is
    // left.
    const QString areasBefore = scalar("select count(*) from rtp_ddl_pol_area").toString();
    fill("DDL_FAILS");
    // Only the error box is expected; there is no info box and no clearing prompt.
    answer({MessageBox::Yes});
    dialog()->Button_Add->click();
    const QStringList boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith("Error: ")) << boxes.first().toStdString();
    // The error box includes the database's own message.
    EXPECT_TRUE(boxes.first().contains("object names are refused")) << boxes.first().toStdString();
    EXPECT_TRUE(column("select policy_id from rtp_ddl_pol where policy_name = 'DDL_FAILS'").isEmpty());
    EXPECT_EQ(scalar("select count(*) from rtp_ddl_pol_area").toString(), areasBefore);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->Edit1->text(), "DDL_FAILS");
    EXPECT_EQ(dialog()->areaLines.at(2)->opr->currentText(), "LIKE");
    EXPECT_EQ(dialog()->areaLines.at(2)->operand->text(), "EMP%");
    EXPECT_TRUE(dialog()->areaLines.at(1)->factor->isChecked());
    // The failed add leaves no text in the status bar.
    EXPECT_EQ(fr_rtp_ddl_pol_add->StatusBar1->currentMessage(), "");
}

TEST_F(DdlAdd, ChecksComeInTheirOrderBeforeAnyCall)
{
    // A change to apply and the refusal expected after it; each step completes the item that the
    // previous refusal named.
    struct Step
    {
        std::function<void()> change;
        QString message;
    };
    dialog()->show();
    // The last area line is Action (Event), stored as DDL_EVENT.
    AreaFactorLine* action = dialog()->areaLines.last();
    // IS NULL takes no operand, so selecting it passes the operand check that IN failed.
    const QList<Step> steps {
        {[] {}, "Enter Policy Name !"},
        {[&] { dialog()->Edit1->setText("DDL_CHECKED"); }, "Complete at least one Secured Area Option !"},
        {[&] { action->factor->setChecked(true); }, "Operation Code must be completed !"},
        {[&] { action->opr->setCurrentText("IN"); }, "Operand must be completed !"},
        {[&] { action->opr->setCurrentText("IS NULL"); }, "Enter Audit Option !"},
        {[&] { dialog()->lookups.DBLookupComboBox_Aud_Option->setKeyValue(0); }, "Enter User Appliance !"},
        {[&] { dialog()->lookups.DBLookupComboBox_User_Apply->setKeyValue(0); }, "Enter Rule Evaluation !"},
    };
    for (const Step& step : steps) {
        step.change();
        answer({MessageBox::Yes});
        dialog()->Button_Add->click();
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + step.message});
    }
    // None of the refused clicks created the policy.
    EXPECT_TRUE(column("select policy_id from rtp_ddl_pol where policy_name = 'DDL_CHECKED'").isEmpty());

    // Only "Action (Event)" ticked, with IS NULL and no operand: one area insert.
    dialog()->lookups.DBLookupComboBox_Rule_Eval->setKeyValue(2);
    answer({MessageBox::Yes, MessageBox::No});
    dialog()->Button_Add->click();
    EXPECT_EQ(
        takeBoxes(), QStringList({"Info: Real-Time Protection Policy added !", "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(column("select a.area_factor || ' ' || a.opr_code || ' ' || coalesce(a.operand, '-') "
                     "from rtp_ddl_pol_area a join rtp_ddl_pol p on p.policy_id = a.policy_id "
                     "where p.policy_name = 'DDL_CHECKED'"),
        QStringList {"DDL_EVENT IS NULL -"});
    EXPECT_TRUE(dialog()->isVisible()) << "No keeps the dialog open";
}
