#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"
#include "policies/AreaFactorLine.h"
#include "policies/PolicyAddDialog.h"
#include "policies/PolicyCopyDialog.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/PolicyUserSide.h"
#include "policies/PolicyUsersWindow.h"
#include "policies/SecuredAreaPanel.h"
#include "policies/Tfr_rtp_ddl_pol_add.h"
#include "policies/Tfr_rtp_ddl_pol_area_add.h"
#include "policies/Tfr_rtp_ddl_pol_area_upd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

/// What one family sends for a seeded policy and a new one.
struct CallCase
{
    const PolicyFamily* family;
    QString seeded; ///< a demo policy of the family
    QStringList insert; ///< add "N'ame", empty description, audit option 1, user appliance 2, rule evaluation 1
    QString update; ///< the editor's save of the seeded policy as loaded
    QString id; ///< the seeded policy's id
};

class PolicyCalls : public PolicyFixture, public ::testing::WithParamInterface<CallCase>
{
};

void pickLookups(PolicyLookups& lookups)
{
    // A lookup holds only a key among its rows: its rows first.
    lookups.open();
    if (lookups.DBLookupComboBox_Aud_Option) {
        lookups.DBLookupComboBox_Aud_Option->setKeyValue(1);
        lookups.DBLookupComboBox_Rule_Eval->setKeyValue(1);
    }
    lookups.DBLookupComboBox_User_Apply->setKeyValue(2);
}

} // namespace

TEST_P(PolicyCalls, EachActionSendsItsArgumentsInOrderAndForm)
{
    const CallCase& c = GetParam();
    const PolicyFamilyWindows windows = windowsOf(*c.family);
    searchAndLocate(*c.family, c.seeded);
    recordCalls();

    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            answer({MessageBox::Yes});
            windows.editor->Button_Save->click();
        });
    EXPECT_EQ(takeCalls(), QStringList {c.update});

    windows.copy->Edit1->setText("Copy of it");
    windows.copy->Memo1->setPlainText("first\nsecond");
    answer({MessageBox::Yes, MessageBox::No});
    windows.copy->Button_Copy->click();
    EXPECT_EQ(
        takeCalls(), QStringList {c.family->procedure("COPY") + "(" + c.id + ", 'Copy of it', 'first\nsecond');"});

    answer({MessageBox::Yes, MessageBox::Yes});
    windows.list->Button_Status->click();
    EXPECT_EQ(takeCalls(), QStringList {c.family->procedure("STAT") + "(" + c.id + ");"});

    windows.add->Edit1->setText("N'ame");
    pickLookups(windows.add->lookups);
    if (auto* ddl = qobject_cast<Tfr_rtp_ddl_pol_add*>(windows.add)) {
        ddl->areaLines.last()->factor->setChecked(true);
        ddl->areaLines.last()->opr->setCurrentText("IS NOT NULL");
    }
    answer({MessageBox::Yes, MessageBox::No});
    windows.add->Button_Add->click();
    EXPECT_EQ(takeCalls(), c.insert);

    forgetAlertsOf(*c.family, c.seeded);
    ASSERT_TRUE(windows.list->dataSet()->locate("POLICY_NAME", c.seeded));
    answer({MessageBox::Yes, MessageBox::Yes});
    windows.list->Button_Del->click();
    EXPECT_EQ(takeCalls(), QStringList {c.family->procedure("DEL") + "(" + c.id + ");"});
    EXPECT_EQ(takeBoxes(),
        QStringList({"Info: " + c.family->savedText, "Info: " + c.family->copiedText,
            "Confirmation: Clear entry data ?", "Confirm: Change selected Policy Active Status ?",
            "Info: Policy Active Status changed !", "Info: " + c.family->addedText, "Confirmation: Clear entry data ?",
            "Confirm: " + c.family->deleteQuestion, "Info: " + c.family->deletedText}));
}

INSTANTIATE_TEST_SUITE_P(Families, PolicyCalls,
    ::testing::Values(
        CallCase {&PolicyFamily::acc(), "HR_OFFICE_HOURS", {"P_ACC_POL_INS('N''ame', '', 1, 2, 1, 1, 0);"},
            "P_ACC_POL_UPD(2, 'HR_OFFICE_HOURS', 'HR schema reached from the office network in working hours "
            "only', 1, 1, 3, '[R000001] AND [R000002]', 1, 0);",
            "2"},
        CallCase {&PolicyFamily::rtpDdl(), "PROTECT_HR_OBJECTS",
            {"P_RTP_DDL_POL_INS('N''ame', '', 1, 2, 1, 1, 1, 0, 0, 1);",
                "P_RTP_DDL_POL_AREA_INS(1, NULL, 'DDL_EVENT', 'IS NOT NULL', '');"},
            "P_RTP_DDL_POL_UPD(1, 'PROTECT_HR_OBJECTS', 'No DROP or TRUNCATE of HR objects outside the change "
            "window', 2, 0, 1, '', 0, 1, 0, 1, 1);",
            "1"},
        CallCase {&PolicyFamily::rtpDml(), "SALARY_GUARD", {"P_RTP_DML_POL_INS('N''ame', '', 2, 1, 0);"},
            "P_RTP_DML_POL_UPD(2, 'SALARY_GUARD', 'Salaries are changed through the payroll application only', "
            "2, 1, 0);",
            "2"}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.family->prefix.toStdString(); });

namespace {

/// What the editor, the users window and (DDL) the secured area send for a seeded policy.
struct MemberCase
{
    const PolicyFamily* family;
    QString seeded;
    QStringList calls;
};

class PolicyMemberCalls : public PolicyFixture, public ::testing::WithParamInterface<MemberCase>
{
};

} // namespace

TEST_P(PolicyMemberCalls, EachActionSendsItsArgumentsInOrderAndForm)
{
    const MemberCase& c = GetParam();
    const PolicyFamilyWindows windows = windowsOf(*c.family);
    // The rule deleted last is no longer named by the policy's formula.
    if (c.family->hasRuleEval)
        execOnFile("update " + c.family->prefix + " set formula = null, rule_eval = 1");
    searchAndLocate(*c.family, c.seeded);
    recordCalls();
    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            answer({MessageBox::Yes, MessageBox::Yes});
            windows.editor->Button_Rule_Status->click();
            if (windows.editor->Button_Cache_Pol_Del) {
                answer({MessageBox::Yes, MessageBox::Yes});
                windows.editor->Button_Cache_Pol_Del->click();
            }
            whileModal([&] { windows.editor->Button_List->click(); },
                [&](QDialog*) {
                    for (PolicyUserSide* side : {windows.users->applySide, windows.users->excludeSide}) {
                        side->DBLookupComboBox->setKeyValue(side == windows.users->applySide ? "PUBLIC" : "O'K");
                        answer({MessageBox::Yes});
                        side->Button_Add->click();
                    }
                    ASSERT_TRUE(windows.users->applySide->users()->locate("USER_ID", "PUBLIC"));
                    answer({MessageBox::Yes, MessageBox::Yes});
                    windows.users->applySide->Button_Del->click();
                });
            if (SecuredAreaPanel* areas = windows.editor->areaPanel()) {
                whileModal([&] { areas->Button_Area_Add->click(); },
                    [&](QDialog*) {
                        fr_rtp_ddl_pol_area_add->DBLookupComboBox_Area_Factor->setKeyValue("OBJ_TYPE");
                        fr_rtp_ddl_pol_area_add->cxComboBox_Area_Opr_Code->setCurrentText("IS NULL");
                        answer({MessageBox::Yes, MessageBox::Yes});
                        fr_rtp_ddl_pol_area_add->Button_Add->click();
                    });
                ASSERT_TRUE(areas->areas()->locate("AREA_FACTOR", "OBJ_TYPE"));
                whileModal([&] { areas->Button_Area_Open->click(); },
                    [&](QDialog*) {
                        fr_rtp_ddl_pol_area_upd->cxComboBox_Area_Opr_Code->setCurrentText("NOT IN");
                        fr_rtp_ddl_pol_area_upd->Edit_Area_Operand->setText("VIEW,O'K");
                        answer({MessageBox::Yes});
                        fr_rtp_ddl_pol_area_upd->Button_Save->click();
                    });
                answer({MessageBox::Yes, MessageBox::Yes});
                areas->Button_Area_Del->click();
            }
            answer({MessageBox::Yes, MessageBox::Yes});
            windows.editor->Button_Rule_Del->click();
        });
    EXPECT_EQ(takeCalls(), c.calls);
    // A user that is not among the lookup's users is no value: "Enter User !"; everything else succeeded.
    const QStringList boxes = takeBoxes();
    EXPECT_EQ(boxes.filter("Error: ").size(), 1) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, PolicyMemberCalls,
    ::testing::Values(
        MemberCase {&PolicyFamily::acc(), "HR_OFFICE_HOURS",
            {"P_ACC_POL_RULE_STAT(1);", "P_ACC_POL_CACHE_POL_DEL(2);", "P_ACC_POL_USER_INS(2, 'PUBLIC', 1);",
                "P_ACC_POL_USER_DEL(2, 'PUBLIC', 1);", "P_ACC_POL_RULE_DEL(1);"}},
        MemberCase {&PolicyFamily::rtpDdl(), "PROTECT_HR_OBJECTS",
            {"P_RTP_DDL_POL_RULE_STAT(1);", "P_RTP_DDL_POL_CACHE_POL_DEL(1);",
                "P_RTP_DDL_POL_USER_INS(1, 'PUBLIC', 1);", "P_RTP_DDL_POL_USER_DEL(1, 'PUBLIC', 1);",
                "P_RTP_DDL_POL_AREA_INS(2, 1, 'OBJ_TYPE', 'IS NULL', '');",
                "P_RTP_DDL_POL_AREA_UPD(1, 'OBJ_TYPE', 'NOT IN', 'VIEW,O''K');",
                "P_RTP_DDL_POL_AREA_DEL(1, 'OBJ_TYPE');", "P_RTP_DDL_POL_RULE_DEL(1);"}},
        MemberCase {&PolicyFamily::rtpDml(), "SALARY_GUARD",
            {"P_RTP_DML_POL_RULE_STAT(1);", "P_RTP_DML_POL_USER_INS(2, 'PUBLIC', 1);",
                "P_RTP_DML_POL_USER_DEL(2, 'PUBLIC', 1);", "P_RTP_DML_POL_RULE_DEL(1);"}}),
    [](const ::testing::TestParamInfo<MemberCase>& info) { return info.param.family->prefix.toStdString(); });
