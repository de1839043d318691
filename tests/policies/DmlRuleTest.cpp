/*
 * Tests the DML rule windows. It first tests build_column_condition, a function that checks one
 * column-condition entry and either returns the lines to append or the first refusal message. It
 * then tests the rule add and edit dialogs under the SALARY_GUARD policy. dropColumn() turns the
 * current column, operator and operands into condition lines. Save sends P_RTP_DML_POL_RULE_INS or
 * _UPD with those lines and the description joined by "\r\n", and the ticked columns joined by ",
 * ". Further tests cover the Oracle audit policy read on opening and the errors for a missing or
 * odd policy and an unknown condition type.
 */
#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"
#include "policies/ColumnCondition.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/RuleConditionsPanel.h"
#include "policies/Tfr_rtp_dml_pol_rule_add.h"
#include "policies/Tfr_rtp_dml_pol_rule_upd.h"
#include "shell/CapturedRecord.h"
#include "tests/support/CaseName.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

// One builder input and its outcome: either an error message with no lines, or no message with the
// appended lines.
struct BuilderCase
{
    // Passed to caseName() to build the gtest parameter name.
    const char* title;
    ColumnConditionInput input;
    QString message; ///< empty when the lines are added
    // A first line adds only the predicate; a later line adds the logical operation and then the
    // predicate.
    QStringList added;
};

class ColumnConditions : public ::testing::TestWithParam<BuilderCase>
{
};

// Builds an entry on column SAL with only SELECT ticked. Each default is empty, so a case sets
// just what it tests.
ColumnConditionInput select(const QString& symbol, const QString& op1 = {}, const QString& op2 = {},
    const QStringList& lines = {}, const QString& logic = {})
{
    ColumnConditionInput input;
    input.lines = lines;
    input.select = true;
    input.logicalOperation = logic;
    input.column = QStringLiteral("SAL");
    input.operatorSymbol = symbol;
    input.operand1 = op1;
    input.operand2 = op2;
    return input;
}

} // namespace

TEST_P(ColumnConditions, GiveAValidPredicateForEveryOperatorOrTheFirstFailingCheck)
{
    // Message and lines are compared together, so a refused entry must add nothing and an accepted
    // one must give an empty message.
    const BuilderCase& c = GetParam();
    const ColumnConditionResult result = build_column_condition(c.input);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.added, c.added);
}

// Operands are used as given: 'A%' keeps its quotes, BETWEEN joins its operands with AND, IN and
// NOT IN wrap theirs in parentheses, and IS NULL and IS NOT NULL drop any operand.
INSTANTIATE_TEST_SUITE_P(Builder, ColumnConditions,
    ::testing::Values(BuilderCase {"comparison", select(">", "1000"), {}, {"SAL > 1000"}},
        BuilderCase {"like", select("LIKE", "'A%'"), {}, {"SAL LIKE 'A%'"}},
        BuilderCase {"is null takes no operand", select("IS NULL"), {}, {"SAL IS NULL"}},
        BuilderCase {"is not null", select("IS NOT NULL", "ignored"), {}, {"SAL IS NOT NULL"}},
        BuilderCase {"between", select("BETWEEN", "1000", "2000"), {}, {"SAL BETWEEN 1000 AND 2000"}},
        BuilderCase {"not between", select("NOT BETWEEN", "1", "2"), {}, {"SAL NOT BETWEEN 1 AND 2"}},
        BuilderCase {"between without upper bound", select("BETWEEN", "1000"), "Enter Operand 2 !", {}},
        BuilderCase {"in", select("IN", "10, 20"), {}, {"SAL IN (10, 20)"}},
        BuilderCase {"not in", select("NOT IN", "30"), {}, {"SAL NOT IN (30)"}},
        BuilderCase {"second line with its logical operation", select("<", "5", {}, {"SAL > 1000"}, "AND"), {},
            {"AND", "SAL < 5"}},
        BuilderCase {"no statement",
            [] {
                // Starts from an entry that would be accepted and unticks SELECT, so only the
                // statement-type check can fail.
                auto i = select("=", "1");
                i.select = false;
                return i;
            }(),
            "Choose at least one Statement Type !", {}},
        BuilderCase {"second line with insert",
            [] {
                // Ticks INSERT alongside SELECT while a line already exists; more than one line is
                // accepted only when SELECT is the only statement.
                auto i = select("=", "1", {}, {"SAL > 1"}, "OR");
                i.insert = true;
                return i;
            }(),
            "Multiple Column Conditions cannot be set for Statements other then SELECT !", {}},
        BuilderCase {"first line with a logical operation", select("=", "1", {}, {}, "OR"),
            "Logical Operation must be empty for single Column Condition !", {}},
        BuilderCase {"second line without logical operation", select("=", "1", {}, {"SAL > 1"}),
            "Logical Operation must be completed for multiple Column Conditions !", {}},
        BuilderCase {"no operator", select({}, "1"), "Enter Operation Code !", {}},
        BuilderCase {"no operand", select("="), "Enter Operand 1 !", {}}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) { return zx::test::caseName(info.param.title); });

namespace {

class DmlRules : public PolicyFixture
{
protected:
    void SetUp() override
    {
        PolicyFixture::SetUp();
        // Makes SALARY_GUARD the current policy in the rtp DML list before the editor's record is
        // captured.
        searchAndLocate(PolicyFamily::rtpDml(), "SALARY_GUARD");
        // The policy editor's record, as its opening takes it.
        windowsOf(PolicyFamily::rtpDml()).editor->record()->capture();
        // Opened when needed so the tests can locate rule rows and the rule dialogs can open the
        // current one.
        rules = windowsOf(PolicyFamily::rtpDml()).editor->rules();
        if (!rules->isActive())
            rules->open();
    }

    /// The add dialog filled for HR.EMPLOYEES, SELECT only, DB and ANY_COLUMNS.
    static void fillAdd(DmlRuleDialog* add)
    {
        // Choosing the object fills CheckListBox_Object_Col with its columns, which the tests then
        // tick.
        add->show();
        add->Edit_Rule_Name->setText("Salary reads");
        // The "\n" in this description reaches the insert call as "\r\n".
        add->Memo_Rule_Desc->setPlainText("Reads of\nsalaries");
        add->DBLookupComboBox_Owner->setKeyValue("HR");
        add->DBLookupComboBox_Object->setKeyValue("EMPLOYEES");
        add->CheckBox_SEL->setChecked(true);
        add->DBLookupComboBox_Aud_Trail->setKeyValue("DB");
        add->DBLookupComboBox_Col_Opt->setKeyValue("ANY_COLUMNS");
    }

    // Finds the item by exact text; gives nullptr when no item has that name.
    static QListWidgetItem* column(DmlRuleDialog* dialog, const QString& name)
    {
        const auto found = dialog->CheckListBox_Object_Col->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    zx::db::DataSet* rules = nullptr;
};

} // namespace

TEST_F(DmlRules, TheAddDialogSendsTheAreaTypeAndColumnConditionAndStaysOpen)
{
    DmlRuleDialog* add = fr_rtp_dml_pol_rule_add;
    fillAdd(add);
    // A newly filled add dialog starts with the No Condition type.
    EXPECT_EQ(add->authType(), DmlRuleDialog::NoCondition);
    // HR.EMPLOYEES gives ten columns, with SALARY at row 6.
    ASSERT_EQ(add->CheckListBox_Object_Col->count(), 10);
    EXPECT_EQ(add->CheckListBox_Object_Col->item(6)->text(), "SALARY");
    column(add, "SALARY")->setCheckState(Qt::Checked);
    column(add, "COMMISSION_PCT")->setCheckState(Qt::Checked);

    // A column condition of two lines: dropped columns build them.
    add->setAuthType(DmlRuleDialog::ColumnCondition);
    add->CheckListBox_Object_Col->setCurrentItem(column(add, "SALARY"));
    add->DBLookupComboBox_Opr_Code->setKeyValue(">");
    add->Edit_Operand_1->setText("1000");
    // dropColumn() builds a line from the current column's name, the operator and the operands.
    // The second drop adds "OR" and then its predicate.
    ASSERT_TRUE(add->dropColumn());
    add->CheckListBox_Object_Col->setCurrentItem(column(add, "COMMISSION_PCT"));
    add->DBLookupComboBox_Logic_Opr->setKeyValue("OR");
    add->DBLookupComboBox_Opr_Code->setKeyValue("IS NULL");
    ASSERT_TRUE(add->dropColumn());
    EXPECT_EQ(add->lines(), QStringList({"SALARY > 1000", "OR", "COMMISSION_PCT IS NULL"}));
    // A successful drop clears the operator, ready for the next line.
    EXPECT_FALSE(add->DBLookupComboBox_Opr_Code->hasValue());

    recordCalls();
    // Yes dismisses the info box; No keeps the entries so they can be changed for the next add.
    answer({MessageBox::Yes, MessageBox::No});
    add->Button_Main->click();
    // Type 2 marks a column condition. The lines are joined with "\r\n" and the ticked columns
    // with ", ".
    EXPECT_EQ(takeCalls(),
        QStringList {"P_RTP_DML_POL_RULE_INS(2, 'Salary reads', 'Reads of\r\nsalaries', 0, 0, 'HR', "
                     "'EMPLOYEES', 2, 'SALARY > 1000\r\nOR\r\nCOMMISSION_PCT IS NULL', "
                     "'SALARY, COMMISSION_PCT', 1, 0, 0, 0, 2, 1);"});
    EXPECT_EQ(
        takeBoxes(), QStringList({"Info: Real-Time Protection DML Rule added !", "Confirmation: Clear entry data ?"}));
    EXPECT_TRUE(add->isVisible());
    // The rule's audit policy, as the browser and the editor read it.
    EXPECT_EQ(scalar("select sel || ins || upd || del || ' ' || audit_trail || ' ' || policy_column_options || ' ' || "
                     "policy_text from v_rtp_dml_pol_rule_dba_aud_pol a join rtp_dml_pol_rule r using (rule_id) "
                     "where r.rule_name = 'Salary reads'"),
        "YESNONONO DB ANY_COLUMNS SALARY > 1000\r\nOR\r\nCOMMISSION_PCT IS NULL");

    // No Condition: evaluation 0, type 3, no condition text; no column gives NULL.
    add->Edit_Rule_Name->setText("Any insert");
    add->setAuthType(DmlRuleDialog::NoCondition);
    column(add, "SALARY")->setCheckState(Qt::Unchecked);
    column(add, "COMMISSION_PCT")->setCheckState(Qt::Unchecked);
    add->CheckBox_SEL->setChecked(false);
    add->CheckBox_INS->setChecked(true);
    add->DBLookupComboBox_Aud_Trail->setKeyValue("DB_EXTENDED");
    add->DBLookupComboBox_Col_Opt->setKeyValue("ALL_COLUMNS");
    add->CheckBox_Status->setChecked(true);
    answer({MessageBox::Yes, MessageBox::Yes});
    add->Button_Main->click();
    EXPECT_EQ(takeCalls(),
        QStringList {"P_RTP_DML_POL_RULE_INS(2, 'Any insert', 'Reads of\r\nsalaries', 0, 1, 'HR', "
                     "'EMPLOYEES', 3, '', NULL, 0, 1, 0, 0, 1, 2);"});
    takeBoxes();
    // Yes cleared all but "Active" and the type; the evaluation is empty until a type sets it.
    EXPECT_TRUE(add->Edit_Rule_Name->text().isEmpty());
    EXPECT_FALSE(add->DBLookupComboBox_Owner->hasValue());
    EXPECT_EQ(add->CheckListBox_Object_Col->count(), 0);
    EXPECT_TRUE(add->CheckBox_Status->isChecked());
    EXPECT_EQ(add->authType(), DmlRuleDialog::NoCondition);
    // The dialog is refilled because clearing emptied the owner and object.
    fillAdd(add);
    add->setAuthType(DmlRuleDialog::RuleConditions);
    answer({MessageBox::Yes});
    add->Button_Main->click();
    // Rule Conditions needs a condition evaluation, which clearing left empty.
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Condition Evaluation !"});
    add->hide();
}

TEST_F(DmlRules, TheEditorOpensTheRuleWithItsAuditPolicyAndSavesItsTextUnchanged)
{
    DmlRuleDialog* editor = fr_rtp_dml_pol_rule_upd;
    ASSERT_TRUE(rules->locate("RULE_ID", 1));
    // openRule() opens the rules data set's current row, here rule 1.
    ASSERT_TRUE(editor->openRule());
    // The title starts with a space.
    EXPECT_EQ(editor->windowTitle(), " Real-Time Protection DML Rule");
    EXPECT_EQ(editor->Edit_Rule_Name->text(), "Employees salary");
    EXPECT_EQ(editor->authType(), DmlRuleDialog::NoCondition);
    EXPECT_TRUE(editor->CheckBox_UPD->isChecked());
    EXPECT_FALSE(editor->CheckBox_SEL->isChecked());
    EXPECT_EQ(editor->DBLookupComboBox_Aud_Trail->keyValue(), "DB_EXTENDED");
    // Collects the ticked columns in list order, to compare with the rule's saved column list.
    QStringList ticked;
    for (int i = 0; i < editor->CheckListBox_Object_Col->count(); ++i) {
        if (editor->CheckListBox_Object_Col->item(i)->checkState() == Qt::Checked)
            ticked.append(editor->CheckListBox_Object_Col->item(i)->text());
    }
    EXPECT_EQ(ticked, QStringList({"SALARY", "COMMISSION_PCT"}));
    EXPECT_EQ(editor->conditionsPanel()->conditions()->recordCount(), 1);

    // A column condition saved, opened again and saved again goes unchanged.
    editor->setAuthType(DmlRuleDialog::ColumnCondition);
    editor->CheckListBox_Object_Col->setCurrentItem(column(editor, "SALARY"));
    editor->DBLookupComboBox_Opr_Code->setKeyValue("BETWEEN");
    editor->Edit_Operand_1->setText("1000");
    editor->Edit_Operand_2->setText("5000");
    ASSERT_TRUE(editor->dropColumn());
    recordCalls();
    answer({MessageBox::Yes});
    editor->Button_Main->click();
    // The same call is expected after reopening the rule, which shows that the saved text loads
    // back into identical lines.
    const QString saved = "P_RTP_DML_POL_RULE_UPD(1, 'Employees salary', 'Updates of HR.EMPLOYEES.SALARY', 0, 0, '', "
                          "'HR', 'EMPLOYEES', 2, 'SALARY BETWEEN 1000 AND 5000', 'SALARY, COMMISSION_PCT', 0, 0, 1, 0, "
                          "1, 1);";
    EXPECT_EQ(takeCalls(), QStringList {saved});
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Real-Time Protection DML Rule updated !"});
    ASSERT_TRUE(editor->openRule());
    EXPECT_EQ(editor->lines(), QStringList {"SALARY BETWEEN 1000 AND 5000"});
    answer({MessageBox::Yes});
    editor->Button_Main->click();
    EXPECT_EQ(takeCalls(), QStringList {saved});
    takeBoxes();

    // Rule Conditions: the rule's evaluation and formula, type 1, no condition text.
    editor->setAuthType(DmlRuleDialog::RuleConditions);
    // Switching to Rule Conditions empties the column-condition lines, so the condition text goes
    // out as ''.
    EXPECT_TRUE(editor->lines().isEmpty());
    editor->DBLookupComboBox_Cond_Eval->setKeyValue(3);
    editor->Edit_Rule_Formula->setText("NOT [C000001]");
    answer({MessageBox::Yes});
    editor->Button_Main->click();
    EXPECT_EQ(takeCalls(),
        QStringList {"P_RTP_DML_POL_RULE_UPD(1, 'Employees salary', 'Updates of HR.EMPLOYEES.SALARY', "
                     "3, 0, 'NOT [C000001]', 'HR', 'EMPLOYEES', 1, '', 'SALARY, COMMISSION_PCT', 0, "
                     "0, 1, 0, 1, 1);"});
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Real-Time Protection DML Rule updated !"});
    // The concatenation reads 3 for the evaluation, 1 for the type, then the formula.
    EXPECT_EQ(scalar("select cond_eval || audit_condition_type || formula from rtp_dml_pol_rule where rule_id = 1"),
        "31NOT [C000001]");

    // Del. Cache empties the rule's cached decisions.
    answer({MessageBox::Yes, MessageBox::Yes});
    editor->Button_Cache_Pol_Del->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_RTP_DML_POL_CACHE_RULE_DEL(1);"});
    EXPECT_EQ(takeBoxes(),
        QStringList(
            {"Confirm: Delete all Cache Records for this Rule ?", "Info: All Cache Records deleted for this Rule !"}));
    EXPECT_EQ(scalar("select count(*) from rtp_dml_pol_cache where rule_id = 1"), 0);
}

TEST_F(DmlRules, AMissingOrOddAuditPolicyIsSaidAndAnUnknownTypeDoesNotOpen)
{
    DmlRuleDialog* editor = fr_rtp_dml_pol_rule_upd;
    // An invalid SEL value in the audit policy; opening reports it but still opens the rule.
    execOnFile("UPDATE sys_fga_policy SET sel = 'MAYBE' WHERE policy_name = 'ZX_RTP_DML_R000001'");
    ASSERT_TRUE(rules->locate("RULE_ID", 1));
    // SEL is ticked beforehand to show that the invalid value leaves the box untouched.
    editor->CheckBox_SEL->setChecked(true);
    answer({MessageBox::Yes});
    ASSERT_TRUE(editor->openRule());
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Wrong FGA SEL value not in YES/NO !"});
    EXPECT_TRUE(editor->CheckBox_SEL->isChecked());

    // Without any audit policy, opening reports it and clears all four statement boxes and the
    // audit trail.
    execOnFile("DELETE FROM sys_fga_policy");
    answer({MessageBox::Yes});
    ASSERT_TRUE(editor->openRule());
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Oracle Audit Policy not found for Rule !"});
    for (QCheckBox* box : {editor->CheckBox_SEL, editor->CheckBox_INS, editor->CheckBox_UPD, editor->CheckBox_DEL})
        EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(editor->DBLookupComboBox_Aud_Trail->hasValue());

    // Lifting check constraints lets type 5 be stored; refresh() reloads the rules so the dialog
    // reads it.
    execOnFile("PRAGMA ignore_check_constraints = ON; UPDATE rtp_dml_pol_rule SET audit_condition_type = 5");
    rules->refresh();
    ASSERT_TRUE(rules->locate("RULE_ID", 1));
    answer({MessageBox::Yes});
    // A nullptr result means no modal dialog was shown: opening is refused after the error box.
    EXPECT_EQ(whileModal([&] { windowsOf(PolicyFamily::rtpDml()).editor->Button_Rule_Open->click(); }, [](QDialog*) {}),
        nullptr);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Unknown DML Rule Audit Condition Type not in 1,2,3 !"});
}
