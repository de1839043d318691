#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"
#include "policies/FormulaWindow.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/RuleConditionsPanel.h"
#include "policies/RuleDialog.h"
#include "policies/Tfr_acc_pol_formula.h"
#include "policies/Tfr_rtp_ddl_pol_rule_formula.h"
#include "policies/Tfr_rtp_ddl_pol_rule_upd.h"
#include "shell/CapturedRecord.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

TEST_F(PolicyFixture, ThePolicyFormulaIsBuiltFromActiveRulesAndWrittenBackOnlyBySave)
{
    const PolicyFamilyWindows windows = windowsOf(PolicyFamily::acc());
    execOnFile("UPDATE acc_pol_rule SET status_id = 0 WHERE rule_id = 2");
    searchAndLocate(PolicyFamily::acc(), "HR_OFFICE_HOURS");
    ASSERT_TRUE(whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            PolicyEditor* editor = windows.editor;
            ASSERT_TRUE(editor->Button_Formula->isEnabled());
            // Closed by its close box: the field stays as it was.
            ASSERT_TRUE(whileModal([&] { editor->Button_Formula->click(); },
                [&](QDialog* shown) {
                    EXPECT_EQ(shown, fr_acc_pol_formula);
                    EXPECT_EQ(fr_acc_pol_formula->Memo1->toPlainText(), "[R000001] AND [R000002]");
                    fr_acc_pol_formula->Button_OR->click();
                }));
            EXPECT_EQ(editor->Edit3->text(), "[R000001] AND [R000002]");

            ASSERT_TRUE(whileModal([&] { editor->Button_Formula->click(); },
                [&](QDialog*) {
                    FormulaWindow* formula = fr_acc_pol_formula;
                    formula->Memo1->selectAll();
                    formula->Button_NOT->click();
                    EXPECT_EQ(formula->Memo1->toPlainText(), "NOT");
                    for (QPushButton* piece : {formula->Button_Space, formula->Button_BR_L, formula->Button_Cond,
                             formula->Button_Cond, formula->Button_BR_R})
                        piece->click();
                    ASSERT_TRUE(editor->rules()->locate("RULE_ID", 2));
                    answer({MessageBox::Yes});
                    formula->Button_Cond->click();
                    EXPECT_EQ(takeBoxes(), QStringList {"Error: Inactive Rule cannot be added to formula !"});
                    // Delete takes the selection only.
                    formula->Button_Delete->click();
                    EXPECT_EQ(formula->Memo1->toPlainText(), "NOT ([R000001][R000001])");
                    QTextCursor cursor = formula->Memo1->textCursor();
                    cursor.setPosition(5);
                    cursor.setPosition(14, QTextCursor::KeepAnchor);
                    formula->Memo1->setTextCursor(cursor);
                    formula->Button_Delete->click();
                    formula->Button_SaveClick();
                    EXPECT_FALSE(formula->isVisible());
                }));
            EXPECT_EQ(editor->Edit3->text(), "NOT ([R000001])");
            recordCalls();
            answer({MessageBox::Yes});
            editor->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Access Control Policy saved !"});
            EXPECT_EQ(scalar("select formula from acc_pol where policy_id = 2"), "NOT ([R000001])");
        }));
}

TEST_F(PolicyFixture, TheRuleFormulaListsTheRulesConditionsAndTheServerChecksItOnSave)
{
    RuleDialog* rule = fr_rtp_ddl_pol_rule_upd;
    searchAndLocate(PolicyFamily::rtpDdl(), "PROTECT_HR_OBJECTS");
    windowsOf(PolicyFamily::rtpDdl()).editor->record()->capture();
    zx::db::DataSet* rules = windowsOf(PolicyFamily::rtpDdl()).editor->rules();
    if (!rules->isActive())
        rules->open();
    ASSERT_TRUE(rules->locate("RULE_ID", 1));
    ASSERT_TRUE(rule->openRule());
    EXPECT_TRUE(rule->Edit3->text().isEmpty());
    ASSERT_TRUE(rule->Button_Formula->isEnabled());
    ASSERT_TRUE(whileModal([&] { rule->Button_Formula->click(); },
        [&](QDialog* shown) {
            EXPECT_EQ(shown, fr_rtp_ddl_pol_rule_formula);
            FormulaWindow* formula = fr_rtp_ddl_pol_rule_formula;
            EXPECT_EQ(formula->windowTitle(), "Rule Formula");
            EXPECT_EQ(formula->Button_Cond->objectName(), "JvXPButton2");
            formula->Button_Cond->click();
            formula->Button_AND->click();
            formula->Button_Cond->click();
            formula->Button_SaveClick();
        }));
    EXPECT_EQ(rule->Edit3->text(), "[C000001]AND[C000001]");
    // The window checks nothing; the server refuses what is no formula.
    rule->Edit3->setText("[C000001] AND");
    rule->DBLookupComboBox1->setKeyValue(3);
    answer({MessageBox::Yes});
    EXPECT_FALSE(rule->save());
    EXPECT_EQ(
        takeBoxes(), QStringList {"Error: Formula: a code, NOT or ( expected instead of the end at position 14 !"});
}
