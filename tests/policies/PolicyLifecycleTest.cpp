#include "AuditFieldsShown.h"
#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"
#include "policies/PolicyCopyDialog.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

class PolicyLifecycle : public PolicyFixture, public ::testing::WithParamInterface<const PolicyFamily*>
{
protected:
    /// The seeded policy with a rule of the family.
    QString seeded() const
    {
        return column("select policy_name from " + GetParam()->prefix + " where policy_id in (select policy_id from "
            + GetParam()->prefix + "_rule) order by policy_id")
            .first();
    }
    QString idOf(const QString& name) const
    {
        return scalar("select policy_id from " + GetParam()->prefix + " where policy_name = '" + name + "'").toString();
    }
    /// What belongs to a policy, one count per table, as "rules/conditions/lists/users/areas".
    QString parts(const QString& id) const
    {
        const QString f = GetParam()->prefix;
        const QString rules = "(select rule_id from " + f + "_rule where policy_id = " + id + ")";
        QString result = scalar("select count(*) from " + f + "_rule where policy_id = " + id).toString() + "/"
            + scalar("select count(*) from " + f + "_cond where rule_id in " + rules).toString() + "/"
            + scalar("select count(*) from " + f + "_cond_list where cond_id in (select cond_id from " + f
                + "_cond where rule_id in " + rules + ")")
                  .toString()
            + "/" + scalar("select count(*) from " + f + "_user where policy_id = " + id).toString();
        if (GetParam()->hasDdlSettings)
            result += "/" + scalar("select count(*) from rtp_ddl_pol_area where policy_id = " + id).toString();
        return result;
    }
};

} // namespace

TEST_P(PolicyLifecycle, CopyTakesEverythingWithNewCodesAndDeleteLeavesNothing)
{
    const PolicyFamily& family = *GetParam();
    const PolicyFamilyWindows windows = windowsOf(family);
    const QString source = seeded();
    const QString sourceId = idOf(source);
    // A condition with an IN list under the first rule, named by that rule's formula.
    const QString rule
        = scalar("select min(rule_id) from " + family.prefix + "_rule where policy_id = " + sourceId).toString();
    execOnFile(QString("insert into %1_cond(rule_id, cond_eval, factor_id, opr_code_id, date_created, user_created) "
                       "values (%2, 1, 7, 3, '2024-05-01 10:00:00.000000', 'ZANTORIX');"
                       "insert into %1_cond_list(cond_id, operand_1, date_created, user_created) "
                       "select max(cond_id), 'A', '2024-05-01 10:00:00.000000', 'ZANTORIX' from %1_cond;"
                       "update %1_rule set formula = '[' || (select max(cond_code) from %1_cond) || ']' "
                       "where rule_id = %2;")
                   .arg(family.prefix, rule));
    const QString before = parts(sourceId);

    searchAndLocate(family, source);
    windows.copy->Edit1->setText("COPIED");
    windows.copy->Memo1->setPlainText("a copy");
    answer({MessageBox::Yes, MessageBox::Yes});
    windows.copy->Button_Copy->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Info: " + family.copiedText, "Confirmation: Clear entry data ?"}));
    EXPECT_FALSE(windows.copy->isVisible());
    EXPECT_TRUE(windows.copy->Edit1->text().isEmpty());

    const QString copyId = idOf("COPIED");
    ASSERT_FALSE(copyId.isEmpty());
    EXPECT_EQ(parts(copyId), before);
    EXPECT_EQ(
        scalar("select user_created || ' ' || policy_desc from " + family.prefix + " where policy_id = " + copyId),
        "ZANTORIX a copy");
    // The copied rule's formula names the copied condition, not the source's.
    const QString copiedRule
        = scalar("select min(rule_id) from " + family.prefix + "_rule where policy_id = " + copyId).toString();
    EXPECT_EQ(scalar("select formula from " + family.prefix + "_rule where rule_id = " + copiedRule),
        "[" + scalar("select max(cond_code) from " + family.prefix + "_cond where rule_id = " + copiedRule).toString()
            + "]");
    if (family.hasRuleEval) {
        const QStringList codes = column(
            "select rule_code from " + family.prefix + "_rule where policy_id = " + copyId + " order by rule_id");
        const QString formula
            = scalar("select formula from " + family.prefix + " where policy_id = " + copyId).toString();
        for (const QString& code :
            column("select rule_code from " + family.prefix + "_rule where policy_id = " + sourceId)) {
            EXPECT_FALSE(formula.contains(code)) << formula.toStdString();
        }
        if (!formula.isEmpty()) {
            EXPECT_TRUE(formula.contains(codes.first())) << formula.toStdString();
        }
    }

    forgetAlertsOf(family, source);
    ASSERT_TRUE(windows.list->dataSet()->locate("POLICY_NAME", source));
    answer({MessageBox::Yes, MessageBox::Yes});
    windows.list->Button_Del->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Confirm: " + family.deleteQuestion, "Info: " + family.deletedText}));
    EXPECT_TRUE(idOf(source).isEmpty());
    EXPECT_EQ(parts(sourceId), family.hasDdlSettings ? "0/0/0/0/0" : "0/0/0/0");
    EXPECT_FALSE(windows.list->dataSet()->locate("POLICY_NAME", source)) << "the list was refreshed";
}

TEST_P(PolicyLifecycle, StatusSwitchesAndReReadsTheRow)
{
    const PolicyFamily& family = *GetParam();
    const PolicyFamilyWindows windows = windowsOf(family);
    searchAndLocate(family, seeded());
    const int status = windows.list->dataSet()->fieldValue("STATUS_ID").toInt();
    answer({MessageBox::No});
    windows.list->Button_Status->click();
    EXPECT_EQ(windows.list->dataSet()->fieldValue("STATUS_ID").toInt(), status);
    answer({MessageBox::Yes, MessageBox::Yes});
    windows.list->Button_Status->click();
    EXPECT_EQ(windows.list->dataSet()->fieldValue("STATUS_ID").toInt(), 1 - status);
    EXPECT_EQ(windows.list->dataSet()->fieldText("USER_UPD"), "ZANTORIX");
    EXPECT_EQ(takeBoxes(),
        QStringList({"Confirm: Change selected Policy Active Status ?",
            "Confirm: Change selected Policy Active Status ?", "Info: Policy Active Status changed !"}));
}

TEST_P(PolicyLifecycle, StatusReReadsTheEditorsRulesOfADmlPolicyOnly)
{
    const PolicyFamily& family = *GetParam();
    const PolicyFamilyWindows windows = windowsOf(family);
    const QString name = seeded();
    searchAndLocate(family, name);
    whileModal([&] { windows.list->Button_Open->click(); }, [](QDialog*) {});
    ASSERT_TRUE(windows.editor->rules()->isActive()) << "the rules stay open after the editor";
    execOnFile("update " + family.prefix + "_rule set rule_name = 'RENAMED' where policy_id = " + idOf(name));
    answer({MessageBox::Yes, MessageBox::Yes});
    windows.list->Button_Status->click();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Confirm: Change selected Policy Active Status ?", "Info: Policy Active Status changed !"}));
    EXPECT_EQ(windows.editor->rules()->fieldText("RULE_NAME") == "RENAMED", family.policyTypeId == RtpDml);
}

TEST_P(PolicyLifecycle, TheEditorSavesDeletesAndSwitchesRules)
{
    const PolicyFamily& family = *GetParam();
    const PolicyFamilyWindows windows = windowsOf(family);
    const QString name = seeded();
    // The rule deleted below is no longer named by the policy's formula.
    if (family.hasRuleEval)
        execOnFile("update " + family.prefix + " set formula = null, rule_eval = 1");
    searchAndLocate(family, name);
    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            EXPECT_EQ(windows.editor->Edit1->text(), name);
            EXPECT_TRUE(windows.editor->Button_Rule_Add->isEnabled());
            EXPECT_EQ(windows.editor->rules()->recordCount(),
                scalar("select count(*) from " + family.prefix + "_rule where policy_id = " + idOf(name)).toInt());
            windows.editor->Edit1->setText("");
            answer({MessageBox::Yes});
            windows.editor->Button_Save->click();
            windows.editor->Edit1->setText(name + "_SAVED");
            windows.editor->CheckBox_Debug_Log->setChecked(true);
            answer({MessageBox::Yes});
            windows.editor->Button_Save->click();

            answer({MessageBox::Yes, MessageBox::Yes});
            windows.editor->Button_Rule_Status->click();
            EXPECT_EQ(windows.editor->rules()->fieldValue("STATUS_ID").toInt(), 0);
            answer({MessageBox::Yes, MessageBox::Yes});
            windows.editor->Button_Rule_Del->click();
            if (windows.editor->Button_Cache_Pol_Del) {
                answer({MessageBox::Yes, MessageBox::Yes});
                windows.editor->Button_Cache_Pol_Del->click();
            }
        });
    QStringList expected {"Error: " + family.saveEmptyName, "Info: " + family.savedText,
        "Confirm: Change selected Rule Active Status ?", "Info: Rule Active Status changed !",
        "Confirm: Delete selected Rule from Policy ?", "Info: Rule deleted from Policy !"};
    if (family.hasRuleEval)
        expected << "Confirm: Delete all Cache Records for this Policy ?"
                 << "Info: All Cache Records deleted for this Policy !";
    EXPECT_EQ(takeBoxes(), expected);
    const QString id = idOf(name + "_SAVED");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(scalar("select debug_log || user_upd from " + family.prefix + " where policy_id = " + id), "1ZANTORIX");
    EXPECT_EQ(windows.list->dataSet()->fieldText("POLICY_NAME"), name + "_SAVED") << "the list's row is re-read";
}

TEST_P(PolicyLifecycle, TheEditorShowsThePolicysDatesWithTheTimeOfDayEvenAtMidnight)
{
    const PolicyFamily& family = *GetParam();
    const QString name = seeded();
    execOnFile("update " + family.prefix
        + " set date_created = '2024-02-12 00:00:00.000000', "
          "date_upd = '2024-05-06 07:08:09.000000', user_upd = 'HR' where policy_name = '"
        + name + "'");
    searchAndLocate(family, name);
    whileModal([&] { windowsOf(family).list->Button_Open->click(); },
        [&](QDialog* editor) {
            EXPECT_EQ(zx::test::auditFieldsShown(editor),
                QStringList({"06-05-2024 07:08:09", "HR", "12-02-2024 00:00:00", "ZANTORIX"}));
        });
}

INSTANTIATE_TEST_SUITE_P(Families, PolicyLifecycle, ::testing::ValuesIn(zx::test::allFamilies), zx::test::familyName);
