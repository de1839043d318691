#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/ConditionDialog.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/RuleConditionsPanel.h"
#include "policies/RuleDialog.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

/// A seeded policy of a family with rules, and its first rule as the editor loads it.
struct RuleCase
{
    const PolicyFamily* family;
    QString policy;
    QString policyId;
    QString ruleId;
    QString ruleSave; ///< the editor's save of the first rule as loaded
};

class RuleWindows : public PolicyFixture, public ::testing::WithParamInterface<RuleCase>
{
protected:
    template<typename T> static T* window(const QString& suffix)
    {
        return qobject_cast<T*>(zx::shell::WindowRegistry::window(GetParam().family->instance(suffix)));
    }

    /// Opens the policy editor on the case's policy and acts in it.
    void inPolicyEditor(const std::function<void(PolicyEditor*)>& act)
    {
        const PolicyFamilyWindows windows = windowsOf(*GetParam().family);
        searchAndLocate(*GetParam().family, GetParam().policy);
        ASSERT_TRUE(whileModal([&] { windows.list->Button_Open->click(); }, [&](QDialog*) { act(windows.editor); }));
    }

    /// Opens the rule editor on the rule with this id from the policy editor and acts in it.
    static void inRuleEditor(PolicyEditor* editor, const QString& ruleId, const std::function<void(RuleDialog*)>& act)
    {
        ASSERT_TRUE(editor->rules()->locate("RULE_ID", ruleId.toLongLong()));
        auto* rules
            = qobject_cast<RuleDialog*>(zx::shell::WindowRegistry::window(editor->family().instance("_rule_upd")));
        ASSERT_TRUE(whileModal([&] { editor->Button_Rule_Open->click(); }, [&](QDialog*) { act(rules); }));
    }
};

} // namespace

TEST_P(RuleWindows, TheAddDialogSendsItsRuleAndKeepsOrClearsItsEntries)
{
    const RuleCase& c = GetParam();
    auto* add = window<RuleDialog>("_rule_add");
    inPolicyEditor([&](PolicyEditor* editor) {
        const int rules = editor->rules()->recordCount();
        recordCalls();
        answer({MessageBox::Yes, MessageBox::Yes});
        add->Button_Main->click();
        add->Edit1->setText("N'ew");
        add->Button_Main->click();
        EXPECT_EQ(takeBoxes(), QStringList({"Error: Enter Rule Name !", "Error: Enter Condition Evaluation !"}));

        // A description of two lines (the last ended by a break) goes as two lines joined by CR LF.
        add->v_cond_eval->open();
        add->Memo1->setPlainText("first\nsecond\n");
        add->DBLookupComboBox1->setKeyValue(2);
        answer({MessageBox::Yes, MessageBox::No});
        add->Button_Main->click();
        EXPECT_EQ(takeCalls(),
            QStringList {c.family->procedure("RULE_INS") + "(" + c.policyId + ", 'N''ew', 'first\r\nsecond', 2, 0);"});
        EXPECT_EQ(takeBoxes(), QStringList({"Info: " + c.family->ruleAddedText, "Confirmation: Clear entry data ?"}));
        EXPECT_EQ(editor->rules()->recordCount(), rules + 1);
        EXPECT_EQ(add->Edit1->text(), "N'ew");
        EXPECT_EQ(scalar("select rule_desc || status_id from " + c.family->prefix + "_rule where rule_name = 'N''ew'"),
            "first\r\nsecond0");

        // The same add again is the server's to refuse (shown whole while calls are traced); the
        // entries stay.
        answer({MessageBox::Yes});
        add->Button_Main->click();
        const QStringList refused = takeBoxes();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused.first().contains("ORA-20010: Rule N'ew already exists in this policy !"))
            << refused.first().toStdString();
        EXPECT_EQ(add->Edit1->text(), "N'ew");
        add->Edit1->setText("Other");
        answer({MessageBox::Yes, MessageBox::Yes});
        add->Button_Main->click();
        EXPECT_EQ(takeBoxes(), QStringList({"Info: " + c.family->ruleAddedText, "Confirmation: Clear entry data ?"}));
        EXPECT_TRUE(add->Edit1->text().isEmpty());
        EXPECT_TRUE(add->Memo1->toPlainText().isEmpty());
        EXPECT_FALSE(add->DBLookupComboBox1->hasValue());
    });
}

TEST_P(RuleWindows, TheEditorSavesTheRuleItWasOpenedForAndItsTextRoundTrips)
{
    const RuleCase& c = GetParam();
    inPolicyEditor([&](PolicyEditor* editor) {
        inRuleEditor(editor, c.ruleId, [&](RuleDialog* rule) {
            recordCalls();
            EXPECT_EQ(rule->windowTitle(), c.family->ruleEditorCaption);
            EXPECT_EQ(rule->DBEdit1->text(), c.policy);
            // The policy editor's list moving away does not change which rule is saved.
            editor->rules()->setCurrentRow(editor->rules()->recordCount() - 1);
            answer({MessageBox::Yes});
            rule->Button_Main->click();
            EXPECT_EQ(takeCalls(), QStringList {c.ruleSave});
            EXPECT_EQ(takeBoxes(), QStringList {"Info: " + c.family->ruleSavedText});

            rule->Memo1->setPlainText("one\n\nthree");
            answer({MessageBox::Yes});
            rule->Button_Main->click();
            rule->Edit1->clear();
            answer({MessageBox::Yes});
            rule->Button_Main->click();
            EXPECT_EQ(takeBoxes(), QStringList({"Info: " + c.family->ruleSavedText, "Error: Enter Rule Name"}));
            takeCalls();
        });
        // Opened again, the text is the one saved; saved again, it goes unchanged.
        inRuleEditor(editor, c.ruleId, [&](RuleDialog* rule) {
            EXPECT_EQ(rule->Memo1->toPlainText(), "one\n\nthree");
            answer({MessageBox::Yes});
            rule->Button_Main->click();
            ASSERT_EQ(takeCalls().size(), 1);
            takeBoxes();
        });
        EXPECT_EQ(scalar("select rule_desc from " + c.family->prefix + "_rule where rule_id = " + c.ruleId),
            "one\r\n\r\nthree");
    });
}

TEST_P(RuleWindows, ConditionsFollowTheRuleAndAnUnknownKindDoesNotOpenTheEditor)
{
    const RuleCase& c = GetParam();
    auto* condEditor = window<ConditionDialog>("_cond_upd");
    inPolicyEditor([&](PolicyEditor* editor) {
        inRuleEditor(editor, c.ruleId, [&](RuleDialog* rule) {
            zx::db::DataSet* conds = rule->conditionsPanel()->conditions();
            ASSERT_TRUE(conds->isActive());
            EXPECT_EQ(conds->recordCount(),
                scalar("select count(*) from " + c.family->prefix + "_cond where rule_id = " + c.ruleId).toInt());
            // The grid's navigator moves between the conditions; its Refresh is off.
            zx::ui::GridNavigator* navigator = rule->conditionsPanel()->cxGrid1->navigator();
            EXPECT_TRUE(navigator->isVisible());
            EXPECT_FALSE(navigator->button(zx::ui::GridNavigator::Button::Refresh)->isEnabled());
            conds->first();
            QTest::mouseClick(navigator->button(zx::ui::GridNavigator::Button::Last), Qt::LeftButton);
            EXPECT_EQ(conds->currentRow(), conds->recordCount() - 1);
            QTest::mouseClick(navigator->button(zx::ui::GridNavigator::Button::First), Qt::LeftButton);
            EXPECT_EQ(conds->currentRow(), 0);
            const QString condId = conds->fieldText("COND_ID");
            recordCalls();
            ASSERT_TRUE(whileModal([&] { rule->conditionsPanel()->Button_Open->click(); },
                [&](QDialog* shown) {
                    EXPECT_EQ(shown, condEditor);
                    EXPECT_EQ(condEditor->DBEdit_Rule_Name->text(), rule->Edit1->text());
                    EXPECT_EQ(condEditor->kind(), ConditionDialog::Kind(conds->fieldValue("COND_EVAL").toInt() - 1));
                    EXPECT_EQ(condEditor->PageControl1->currentIndex(), int(condEditor->kind()));
                    answer({MessageBox::Yes});
                    condEditor->Button_Main->click();
                }));
            const QStringList calls = takeCalls();
            ASSERT_EQ(calls.size(), 1);
            EXPECT_TRUE(calls.first().startsWith(c.family->procedure("COND_UPD") + "(" + condId + ", "))
                << calls.first().toStdString();
            EXPECT_EQ(takeBoxes(), QStringList {"Info: " + c.family->conditionName + " saved !"});

            execOnFile("PRAGMA ignore_check_constraints = ON; UPDATE " + c.family->prefix
                + "_cond SET cond_eval = 4 WHERE cond_id = " + condId);
            rule->conditionsPanel()->Button_Refresh->click();
            ASSERT_TRUE(conds->locate("COND_ID", condId.toLongLong()));
            answer({MessageBox::Yes});
            EXPECT_EQ(whileModal([&] { rule->conditionsPanel()->Button_Open->click(); }, [](QDialog*) {}), nullptr);
            EXPECT_EQ(takeBoxes(), QStringList {"Error: Unknown Condition Evaluation Type not in 1,2,3 !"});

            // Delete and status go to the focused condition after their question.
            answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
            rule->conditionsPanel()->Button_Status->click();
            rule->conditionsPanel()->Button_Del->click();
            EXPECT_EQ(takeCalls(),
                QStringList({c.family->procedure("COND_STAT") + "(" + condId + ");",
                    c.family->procedure("COND_DEL") + "(" + condId + ");"}));
            EXPECT_EQ(takeBoxes(),
                QStringList(
                    {"Confirm: Change selected Condition Active Status ?", "Info: Condition Active Status changed !",
                        "Confirm: Delete selected Condition ?", "Info: Condition deleted !"}));
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Families, RuleWindows,
    ::testing::Values(RuleCase {&PolicyFamily::acc(), "HR_OFFICE_HOURS", "2", "1",
                          "P_ACC_POL_RULE_UPD(1, 'Office network', 'Client address in the office subnet', 1, '');"},
        RuleCase {&PolicyFamily::rtpDdl(), "PROTECT_HR_OBJECTS", "1", "1",
            "P_RTP_DDL_POL_RULE_UPD(1, 'Change window', 'Saturday night maintenance window', 1, '');"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.family->prefix.toStdString(); });
