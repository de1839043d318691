/*
 * Tests the condition windows of the policy families against a test database: the add dialog, the
 * condition editor and the operand list window. Each test gets a window by its registered name,
 * fills its widgets and queues message box replies with answer() before clicking. It then compares
 * the procedure calls captured since recordCalls() (read with takeCalls()) and the boxes shown
 * (takeBoxes()) with expected text, and checks table rows with scalar() or column(). A bare
 * takeCalls() throws away calls the next check should not see. The parameterized test runs each
 * family with each of the three condition kinds.
 */
#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/ConditionDialog.h"
#include "policies/ConditionListWindow.h"
#include "policies/FactorIdentityCaller.h"
#include "policies/RuleConditionsPanel.h"
#include "policies/RuleDialog.h"
#include "policies/Tfr_sys_factor_identity_q.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

// Looks up the window registered under this name and casts it with qobject_cast, which gives
// nullptr when the object is not a T.
template<typename T> T* window(const QString& name)
{
    return qobject_cast<T*>(zx::shell::WindowRegistry::window(name));
}

/// How one kind of condition is entered and what the add dialog sends for it (rule 1 of the family,
/// factor 1), the active box ticked where the kind allows.
struct KindCase
{
    // Joined with the family prefix to name each generated test, as in "<prefix>_trust_level".
    const char* title;
    ConditionDialog::Kind kind;
    // Sets only the widgets of its own kind; the test sets the factor, the kind and the active box
    // around it.
    std::function<void(ConditionDialog*)> enter;
    QString arguments; ///< the call's arguments from the kind to the function name
};

// Each parameter pairs one family with one KindCase, so every family is run with all three kinds.
class ConditionKinds : public PolicyFixture,
                       public ::testing::WithParamInterface<std::tuple<const PolicyFamily*, KindCase>>
{
};

} // namespace

TEST_P(ConditionKinds, TheAddDialogSendsTheKindsArgumentsAndStaysOpen)
{
    // The family supplies the window instance name, the procedure name, the table prefix and the
    // condition's display name used in the expected text.
    const auto& [family, c] = GetParam();
    auto* add = window<ConditionDialog>(family->instance("_cond_add"));
    // Rule 1 becomes the first argument of the expected insert call; the factor key set below
    // becomes the second.
    add->setRule(1, "Rule one");
    add->show();
    add->DBLookupComboBox_Factor->setKeyValue(1);
    add->setKind(c.kind);
    c.enter(add);
    add->CheckBox_Status->setChecked(true);
    // Capture starts only now, so the expected list holds just the insert that the click causes.
    recordCalls();
    // Yes dismisses the "added" info box; No refuses to clear, so the entries can still be checked
    // below.
    answer({MessageBox::Yes, MessageBox::No});
    add->Button_Main->click();
    // For the operand kind the whole call reads "...(1, 1, 1, 7, '10.2.''%', '', -1, NULL, NULL,
    // 1);", and the final 1 comes from the ticked active box.
    EXPECT_EQ(takeCalls(), QStringList {family->procedure("COND_INS") + "(1, 1, " + c.arguments + ", 1);"});
    EXPECT_EQ(
        takeBoxes(), QStringList({"Info: " + family->conditionName + " added !", "Confirmation: Clear entry data ?"}));
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->DBLookupComboBox_Factor->hasValue());
    // The newest row by date_created must belong to rule 1 and be active, which shows that the
    // insert reached the family's table.
    EXPECT_EQ(scalar("select count(*) from " + family->prefix
                  + "_cond where rule_id = 1 and status_id = 1 and "
                    "date_created = (select max(date_created) from "
                  + family->prefix + "_cond)"),
        1);

    // Yes clears every entry but the kind; the dialog stays, and the next add wants a factor.
    answer({MessageBox::Yes, MessageBox::Yes});
    add->Button_Main->click();
    // This add repeats the one above; its call is thrown away so only the clearing is checked.
    takeCalls();
    EXPECT_EQ(
        takeBoxes(), QStringList({"Info: " + family->conditionName + " added !", "Confirmation: Clear entry data ?"}));
    EXPECT_TRUE(add->isVisible());
    // Clearing keeps the kind, so the kind's widgets stay in view for the next entry.
    EXPECT_EQ(add->kind(), c.kind);
    EXPECT_FALSE(add->DBLookupComboBox_Factor->hasValue());
    EXPECT_FALSE(add->CheckBox_Status->isChecked());
    for (QLineEdit* edit : {add->Edit_Operand_1, add->Edit_Operand_2})
        EXPECT_TRUE(edit->text().isEmpty());
    for (auto* box : {add->DBLookupComboBox_Opr_Code, add->DBLookupComboBox_Trust_Level,
             add->DBLookupComboBox_Expr_Owner, add->DBLookupComboBox_Expr_Func})
        EXPECT_FALSE(box->hasValue());
    // With the factor now cleared, the add is refused before any call, with a single error box.
    answer({MessageBox::Yes});
    add->Button_Main->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Factor !"});
    add->hide();
}

// Combine yields every family times three kinds; the lambda at the end builds each test name from
// the family prefix and the case title.
INSTANTIATE_TEST_SUITE_P(Kinds, ConditionKinds,
    ::testing::Combine(::testing::ValuesIn(zx::test::allFamilies),
        ::testing::Values(KindCase {"operand", ConditionDialog::Operand,
                              [](ConditionDialog* d) {
                                  // Operation code 7 and an operand with a single quote: the
                                  // expected arguments show the quote doubled and the empty second
                                  // operand sent as ''.
                                  d->DBLookupComboBox_Opr_Code->setKeyValue(7);
                                  // Trust level goes out as -1 and owner and function as NULL
                                  // because this is not their kind. In the arguments the kind
                                  // number comes first: 1 operand, 2 trust level, 3 validate
                                  // expression.
                                  d->Edit_Operand_1->setText("10.2.'%");
                              },
                              "1, 7, '10.2.''%', '', -1, NULL, NULL"},
            KindCase {"trust_level", ConditionDialog::TrustLevel,
                [](ConditionDialog* d) { d->DBLookupComboBox_Trust_Level->setKeyValue(3); },
                "2, NULL, NULL, NULL, 3, NULL, NULL"},
            KindCase {"validate_expression", ConditionDialog::ValidateExpression,
                [](ConditionDialog* d) {
                    // The owner is set before the function, because the function lookup lists only
                    // that owner's functions (checked in the next test).
                    d->DBLookupComboBox_Expr_Owner->setKeyValue("HR");
                    d->DBLookupComboBox_Expr_Func->setKeyValue("F_OFFICE_HOURS");
                },
                "3, NULL, NULL, NULL, -1, 'HR', 'F_OFFICE_HOURS'"})),
    [](const auto& info) {
        // The result, e.g. "<prefix>_operand", is used as the gtest parameter name.
        return std::get<0>(info.param)->prefix.toStdString() + "_" + std::get<1>(info.param).title;
    });

TEST_F(PolicyFixture, ConditionChecksComeInOrderAndInOrNotInAddsTheConditionInactive)
{
    // The access family's add dialog stands in for all families in this order check.
    auto* add = window<ConditionDialog>("fr_acc_pol_cond_add");
    add->setRule(1, "Office network");
    add->show();
    // One Yes dismisses the single error box; the test then expects exactly that box and nothing
    // else.
    const auto refused = [&](const QString& message) {
        answer({MessageBox::Yes});
        add->Button_Main->click();
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + message});
    };
    // Each step supplies only what the last refusal asked for, so every message shows which check
    // comes next: factor first, then kind, then the kind's own field.
    refused("Enter Factor !");
    add->DBLookupComboBox_Factor->setKeyValue(1);
    refused("Condition Evaluation Type not set, choose Operand, Trust Level or Validate Expression !");
    // Changing the kind moves the check to that kind's field, even though the previous kind's
    // field was never filled.
    add->setKind(ConditionDialog::Operand);
    refused("Enter Operation Code !");
    add->setKind(ConditionDialog::TrustLevel);
    refused("Enter Trust Level !");
    add->setKind(ConditionDialog::ValidateExpression);
    refused("Enter Validate Expression Function Owner !");
    add->DBLookupComboBox_Expr_Owner->setKeyValue("HR");
    refused("Enter Validate Expression Function Name !");
    // The function list is the chosen owner's.
    EXPECT_EQ(add->v_sys_objects->recordCount(), 2);
    add->DBLookupComboBox_Expr_Owner->setKeyValue("SCOTT");
    EXPECT_EQ(add->v_sys_objects->fieldText("OBJECT_NAME"), "F_IS_APP_SERVER");

    add->setKind(ConditionDialog::Operand);
    add->CheckBox_Status->setChecked(true);
    // IN unticks the active box and disables it, so an IN or NOT IN condition is always added
    // inactive.
    add->DBLookupComboBox_Opr_Code->setKeyValue(9); // IN
    EXPECT_FALSE(add->CheckBox_Status->isChecked());
    EXPECT_FALSE(add->CheckBox_Status->isEnabled());
    add->DBLookupComboBox_Opr_Code->setKeyValue(10); // NOT IN
    EXPECT_FALSE(add->CheckBox_Status->isEnabled());
    add->DBLookupComboBox_Opr_Code->setKeyValue(1); // =
    // Going back to "=" enables the box again but leaves it unticked.
    EXPECT_TRUE(add->CheckBox_Status->isEnabled());
    EXPECT_FALSE(add->CheckBox_Status->isChecked());
    add->hide();
}

TEST_F(PolicyFixture, TheConditionEditorLoadsEachKindAndSavesWhatItHolds)
{
    auto* rule = window<RuleDialog>("fr_acc_pol_rule_upd");
    auto* editor = window<ConditionDialog>("fr_acc_pol_cond_upd");
    auto* list = window<ConditionListWindow>("fr_acc_pol_cond_list");
    // The rule editor's panel loads rule 3's conditions; openCondition() opens whichever row of
    // that data set is current.
    rule->conditionsPanel()->showRule(3, "Application hosts");
    zx::db::DataSet* conds = rule->conditionsPanel()->conditions();
    recordCalls();

    // A validation function: the owner's functions are listed before the function is set.
    ASSERT_TRUE(conds->locate("COND_ID", 6));
    // Opening a validation condition loads the owner's function list before setting the function,
    // so the function name can be displayed.
    ASSERT_TRUE(editor->openCondition());
    EXPECT_EQ(editor->kind(), ConditionDialog::ValidateExpression);
    EXPECT_EQ(editor->DBLookupComboBox_Expr_Owner->displayText(), "SCOTT");
    EXPECT_EQ(editor->DBLookupComboBox_Expr_Func->displayText(), "F_IS_APP_SERVER");
    EXPECT_EQ(editor->DBEdit_Cond_Code->text(), "C000006");
    // The rule editor's list moving does not change the condition saved.
    conds->first();
    answer({MessageBox::Yes});
    editor->Button_Main->click();
    EXPECT_EQ(
        takeCalls(), QStringList {"P_ACC_POL_COND_UPD(6, 3, 3, NULL, NULL, NULL, -1, 'SCOTT', 'F_IS_APP_SERVER');"});
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Access Control Condition saved !"});

    // An IN condition: its operands are in the list the editor's "Operand List" shows.
    ASSERT_TRUE(conds->locate("COND_ID", 5));
    ASSERT_TRUE(editor->openCondition());
    EXPECT_EQ(editor->kind(), ConditionDialog::Operand);
    EXPECT_EQ(editor->DBLookupComboBox_Opr_Code->displayText(), "IN");
    EXPECT_TRUE(editor->Edit_Operand_1->text().isEmpty());
    // whileModal runs the click that opens the modal list and checks it while it is shown; a true
    // result means a dialog did appear.
    ASSERT_TRUE(whileModal([&] { editor->Button_List->click(); },
        [&](QDialog* shown) {
            EXPECT_EQ(shown, list);
            // The IN condition has three listed operands; Edit2 shows the current entry's operand.
            EXPECT_EQ(list->dataSet()->recordCount(), 3);
            EXPECT_EQ(list->Edit2->text(), "APPSRV01");
        }));
    answer({MessageBox::Yes});
    editor->Button_Main->click();
    // An IN condition keeps its operands in the list, so its empty Operand 1 and 2 go out as ''.
    EXPECT_EQ(takeCalls(), QStringList {"P_ACC_POL_COND_UPD(5, 3, 1, 9, '', '', -1, NULL, NULL);"});
    takeBoxes();
}

TEST_F(PolicyFixture, TheListWindowAddsSavesDeletesAndSwitchesTheConditionsOperands)
{
    auto* list = window<ConditionListWindow>("fr_rtp_dml_pol_cond_list");
    zx::db::DataSet* entries = list->dataSet();
    recordCalls();
    // A condition with no operands: Add works, the rest have no row.
    execOnFile("DELETE FROM rtp_dml_pol_cond_list");
    ASSERT_TRUE(list->openFor(1));
    // Save, Delete and Status each need a current row, so each one is refused with the same error.
    for (QPushButton* button : {list->Button_Save, list->Button_Del, list->Button_Status}) {
        answer({MessageBox::Yes});
        button->click();
    }
    EXPECT_EQ(takeBoxes(), QStringList(3, "Error: No record[s] found !"));
    answer({MessageBox::Yes});
    list->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Operand value in list !"});

    // An active operand stays beside the one switched and deleted below: the active IN condition
    // keeps one.
    list->Edit1->setText("PAY'ROLL.EXE");
    list->CheckBox_Status1->setChecked(true);
    answer({MessageBox::Yes});
    list->Button_Add->click();
    list->Edit1->setText("HR.EXE");
    list->CheckBox_Status1->setChecked(true);
    answer({MessageBox::Yes});
    list->Button_Add->click();
    EXPECT_EQ(takeCalls(),
        QStringList(
            {"P_RTP_DML_POL_COND_LIST_INS(1, 'PAY''ROLL.EXE', 1);", "P_RTP_DML_POL_COND_LIST_INS(1, 'HR.EXE', 1);"}));
    EXPECT_EQ(takeBoxes(), QStringList(2, "Info: Operand added to list !"));
    // After a successful add, the operand and the active box are reset for the next entry.
    EXPECT_TRUE(list->Edit1->text().isEmpty());
    EXPECT_FALSE(list->CheckBox_Status1->isChecked());
    ASSERT_EQ(entries->recordCount(), 2);

    // The save panel follows the current entry.
    ASSERT_TRUE(entries->locate("OPERAND_1", "HR.EXE"));
    EXPECT_EQ(list->Edit2->text(), "HR.EXE");
    // The list id is assigned by the database, so it is read here and used to build the expected
    // calls.
    const QString id = entries->fieldText("LIST_ID");
    list->Edit2->clear();
    answer({MessageBox::Yes});
    list->Button_Save->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Operand value in list !"});
    list->Edit2->setText("HR2.EXE");
    // Five replies: Save's info box, then a confirmation and an info box each for Status and
    // Delete.
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    list->Button_Save->click();
    list->Button_Status->click();
    list->Button_Del->click();
    EXPECT_EQ(takeCalls(),
        QStringList({"P_RTP_DML_POL_COND_LIST_UPD(" + id + ", 'HR2.EXE');", "P_RTP_DML_POL_COND_LIST_STAT(" + id + ");",
            "P_RTP_DML_POL_COND_LIST_DEL(" + id + ");"}));
    EXPECT_EQ(takeBoxes(),
        QStringList({"Info: Operand saved to list !", "Confirm: Change selected Operand in List Active Status ?",
            "Info: Operand in List Active Status changed !", "Confirm: Delete selected Operand in List ?",
            "Info: Operand in List deleted !"}));
    // Only the first operand is left, still active ("1" is appended to its name), so the IN
    // condition keeps an active operand.
    EXPECT_EQ(column("select operand_1 || status_id from rtp_dml_pol_cond_list"), QStringList {"PAY'ROLL.EXE1"});
}
