#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/ConditionDialog.h"
#include "policies/ConditionListWindow.h"
#include "policies/FactorIdentityCaller.h"
#include "policies/FactorIdentityDialog.h"
#include "policies/Tfr_sys_factor.h"
#include "policies/Tfr_sys_factor_identity_q.h"
#include "shell/WindowRegistry.h"
#include "tests/support/CaseName.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

struct PickerSearch
{
    const char* title;
    QVariant factor;
    QString value;
    QVariant trustLevel;
    QString where; ///< the criteria as the search's SQL holds them
    int rows;
};

class PickerSearches : public PolicyFixture, public ::testing::WithParamInterface<PickerSearch>
{
};

} // namespace

TEST_P(PickerSearches, BuildTheirCriteriaInOrderAndMatchValuesCaseSensitively)
{
    const PickerSearch& c = GetParam();
    Tfr_sys_factor_identity_q* picker = fr_sys_factor_identity_q;
    picker->show();
    picker->DBLookupComboBox1->setKeyValue(c.factor);
    picker->Edit1->setText(c.value);
    picker->DBLookupComboBox2->setKeyValue(c.trustLevel);
    picker->Button_Search->click();
    EXPECT_EQ(picker->v_sys_factor_identity->sqlText(),
        "select t.*, t.rowid from v_sys_factor_identity t " + c.where + " order by t.factor_code, factor_value ");
    EXPECT_EQ(picker->v_sys_factor_identity->recordCount(), c.rows);
    picker->hide();
}

INSTANTIATE_TEST_SUITE_P(Criteria, PickerSearches,
    ::testing::Values(PickerSearch {"none", {}, {}, {}, "", 20},
        PickerSearch {"factor", 3, {}, {}, " where factor_id = 3", 3},
        PickerSearch {"value", {}, "APPSRV", {}, " where factor_value like '%APPSRV%'", 2},
        PickerSearch {"value in other case", {}, "appsrv", {}, " where factor_value like '%appsrv%'", 0},
        PickerSearch {"quoted trust level", {}, {}, 5, " where trust_level_no = '5'", 6},
        PickerSearch {
            "all three", 3, "0", 5, " where factor_id = 3 and factor_value like '%0%' and trust_level_no = '5'", 2},
        PickerSearch {"value with a quote", {}, "O'B", {}, " where factor_value like '%O''B%'", 0}),
    [](const ::testing::TestParamInfo<PickerSearch>& info) { return zx::test::caseName(info.param.title); });

TEST_F(PolicyFixture, ThePickerWritesIntoTheFieldOfTheLastFIdPressOnly)
{
    auto* add = qobject_cast<ConditionDialog*>(zx::shell::WindowRegistry::window("fr_rtp_ddl_pol_cond_add"));
    auto* list = qobject_cast<ConditionListWindow*>(zx::shell::WindowRegistry::window("fr_acc_pol_cond_list"));
    Tfr_sys_factor_identity_q* picker = fr_sys_factor_identity_q;
    add->Edit_Operand_1->setText("typed");
    list->Edit1->setText("one");
    list->Edit2->setText("two");
    const auto pick = [&](QPushButton* button, const QString& value, bool open) {
        ASSERT_TRUE(whileModal([&] { button->click(); },
            [&](QDialog* shown) {
                EXPECT_EQ(shown, picker);
                picker->Edit1->setText(value);
                picker->Button_Search->click();
                if (open)
                    picker->Button_Open->click();
            }));
    };
    // Closed without Open: nothing is written, the tag stays.
    pick(add->Button_Fct_Ident1, "APPSRV01", false);
    EXPECT_EQ(factor_identity_caller, "fr_rtp_ddl_pol_cond_add");
    EXPECT_EQ(add->Edit_Operand_1->text(), "typed");
    pick(list->Button_Fct_Ident2, "KERBEROS", true);
    EXPECT_EQ(factor_identity_caller, "fr_acc_pol_cond_list_2");
    EXPECT_EQ(list->Edit2->text(), "KERBEROS");
    EXPECT_EQ(list->Edit1->text(), "one");
    EXPECT_EQ(add->Edit_Operand_1->text(), "typed");
    pick(add->Button_Fct_Ident1, "WKS", true);
    EXPECT_EQ(add->Edit_Operand_1->text(), "WKS-HR-014");

    // A tag no window registered writes nothing.
    factor_identity_caller = "fr_acc_pol_cond_list_3";
    EXPECT_FALSE(write_identity_value("x"));
    EXPECT_EQ(list->Edit1->text(), "one");
    EXPECT_EQ(list->Edit2->text(), "KERBEROS");

    // Open without a row says so and writes nothing.
    picker->Edit1->setText("no such value");
    picker->Button_Search->click();
    answer({MessageBox::Yes});
    picker->Button_Open->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: No record[s] found !"});
}

TEST_F(PolicyFixture, TheFactorsWindowFillsWhenShownAndKeepsTheFactorsIdentities)
{
    Tfr_sys_factor* factors = fr_sys_factor;
    factors->show();
    ASSERT_TRUE(factors->v_sys_factor->isActive());
    EXPECT_EQ(factors->v_sys_factor->recordCount(), 12);
    ASSERT_TRUE(factors->v_sys_factor->locate("FACTOR_CODE", "MACHINE"));
    EXPECT_EQ(factors->v_sys_factor_pol_type->recordCount(), 3);
    EXPECT_EQ(factors->v_sys_factor_identity->recordCount(), 3);
    recordCalls();

    auto* add = qobject_cast<FactorIdentityDialog*>(zx::shell::WindowRegistry::window("fr_sys_factor_identity_add"));
    ASSERT_TRUE(whileModal([&] { factors->Button_Identity_Add->click(); },
        [&](QDialog*) {
            EXPECT_EQ(add->DBEdit_Factor_Code->text(), "MACHINE");
            answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
            add->JvXPButton1->click();
            add->Edit1->setText(" ");
            add->JvXPButton1->click();
            // A value of blanks is a value.
            add->DBLookupComboBox1->setKeyValue(2);
            add->JvXPButton1->click();
            EXPECT_FALSE(add->isVisible());
        }));
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Enter Factor Identity Value !", "Error: Enter Factor Identity Trust Level !",
            "Info: Factor Identity added !"}));
    EXPECT_TRUE(add->Edit1->text().isEmpty());
    EXPECT_EQ(factors->v_sys_factor_identity->recordCount(), 4);

    auto* editor = qobject_cast<FactorIdentityDialog*>(zx::shell::WindowRegistry::window("fr_sys_factor_identity_upd"));
    ASSERT_TRUE(factors->v_sys_factor_identity->locate("FACTOR_VALUE", "WKS-HR-014"));
    const QString id = factors->v_sys_factor_identity->fieldText("IDENTITY_ID");
    ASSERT_TRUE(whileModal([&] { factors->Button_Identity_Open->click(); },
        [&](QDialog*) {
            EXPECT_EQ(editor->Edit1->text(), "WKS-HR-014");
            EXPECT_EQ(editor->DBLookupComboBox1->keyValue(), 3);
            editor->Edit1->setText("WKS-HR-015");
            answer({MessageBox::Yes});
            editor->JvXPButton1->click();
        }));
    answer({MessageBox::Yes, MessageBox::Yes});
    ASSERT_TRUE(factors->v_sys_factor_identity->locate("IDENTITY_ID", id.toLongLong()));
    EXPECT_EQ(factors->v_sys_factor_identity->fieldText("FACTOR_VALUE"), "WKS-HR-015");
    factors->Button_Identity_Del->click();
    EXPECT_EQ(takeCalls(),
        QStringList({"P_SYS_FACTOR_IDENTITY_INS(3, ' ', 2);", "P_SYS_FACTOR_IDENTITY_UPD(" + id + ", 'WKS-HR-015', 3);",
            "P_SYS_FACTOR_IDENTITY_DEL(" + id + ");"}));
    EXPECT_EQ(takeBoxes(),
        QStringList({"Info: Factor Identity saved !", "Confirm: Drop selected Factor Identity  ?",
            "Info: Factor Identity deleted !"}));
    EXPECT_EQ(factors->v_sys_factor_identity->recordCount(), 3);
    factors->hide();
}
