#include "AuditFieldsShown.h"
#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/AreaFactorLine.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/SecuredAreaPanel.h"
#include "policies/Tfr_rtp_ddl_pol.h"
#include "policies/Tfr_rtp_ddl_pol_add.h"
#include "policies/Tfr_rtp_ddl_pol_area_add.h"
#include "policies/Tfr_rtp_ddl_pol_area_upd.h"
#include "policies/Tfr_rtp_ddl_pol_upd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

/// The operator, operand and upper-case switch of each area input.
struct OperandCase
{
    const char* where;
    std::function<void()> prepare;
    std::function<QComboBox*()> opr;
    std::function<QLineEdit*()> operand;
    std::function<QCheckBox*()> upper;
};

class AreaOperands : public PolicyFixture, public ::testing::WithParamInterface<int>
{
protected:
    OperandCase inputs() const
    {
        const QList<OperandCase> cases {
            {"DDL add line",
                [] {
                    fr_rtp_ddl_pol_add->show();
                    fr_rtp_ddl_pol_add->areaLines.first()->factor->setChecked(true);
                },
                [] { return fr_rtp_ddl_pol_add->areaLines.first()->opr; },
                [] { return fr_rtp_ddl_pol_add->areaLines.first()->operand; },
                [] { return fr_rtp_ddl_pol_add->areaLines.first()->upperCase; }},
            {"add-area dialog", [] { fr_rtp_ddl_pol_area_add->show(); },
                [] { return fr_rtp_ddl_pol_area_add->cxComboBox_Area_Opr_Code; },
                [] { return fr_rtp_ddl_pol_area_add->Edit_Area_Operand; },
                [] { return fr_rtp_ddl_pol_area_add->CheckBox_U; }},
            {"area editor", [] { fr_rtp_ddl_pol_area_upd->show(); },
                [] { return fr_rtp_ddl_pol_area_upd->cxComboBox_Area_Opr_Code; },
                [] { return fr_rtp_ddl_pol_area_upd->Edit_Area_Operand; },
                [] { return fr_rtp_ddl_pol_area_upd->CheckBox_U; }},
        };
        return cases.at(GetParam());
    }
};

} // namespace

TEST_P(AreaOperands, IsNullEmptiesAndLocksTheOperandAndUpperCaseChangesTypedLettersOnly)
{
    const OperandCase c = inputs();
    c.prepare();
    QLineEdit* operand = c.operand();
    c.opr()->setCurrentText("=");
    EXPECT_FALSE(operand->isReadOnly()) << c.where;
    QTest::keyClicks(operand, "hr_1");
    EXPECT_EQ(operand->text(), "HR_1") << c.where;
    c.upper()->setChecked(false);
    QTest::keyClicks(operand, "ab");
    EXPECT_EQ(operand->text(), "HR_1ab") << c.where;
    c.upper()->setChecked(true);
    EXPECT_EQ(operand->text(), "HR_1ab") << "text already there stays as it is";

    for (const char* nullTest : {"IS NULL", "IS NOT NULL"}) {
        c.opr()->setCurrentText("LIKE");
        operand->setText("X");
        c.opr()->setCurrentText(nullTest);
        EXPECT_TRUE(operand->text().isEmpty()) << c.where << nullTest;
        EXPECT_TRUE(operand->isReadOnly()) << c.where << nullTest;
    }
    c.opr()->setCurrentText("NOT IN");
    EXPECT_FALSE(operand->isReadOnly()) << c.where;
    EXPECT_EQ(c.opr()->findText("=="), -1) << "a closed list of operators";
    EXPECT_EQ(c.opr()->count(), 8);
}

INSTANTIATE_TEST_SUITE_P(Inputs, AreaOperands, ::testing::Values(0, 1, 2));

TEST_F(PolicyFixture, UntickingAFactorEmptiesAndLocksItsLine)
{
    fr_rtp_ddl_pol_add->show();
    AreaFactorLine* line = fr_rtp_ddl_pol_add->areaLines.at(1);
    EXPECT_FALSE(line->opr->isEnabled());
    EXPECT_TRUE(line->operand->isReadOnly());
    line->factor->setChecked(true);
    line->opr->setCurrentText("IN");
    line->operand->setText("TABLE,VIEW");
    line->factor->setChecked(false);
    EXPECT_EQ(line->opr->currentIndex(), -1);
    EXPECT_TRUE(line->operand->text().isEmpty());
    EXPECT_TRUE(line->operand->isReadOnly());
}

TEST_F(PolicyFixture, TheSecuredAreaPanelAddsOpensSavesAndDeletes)
{
    searchAndLocate(PolicyFamily::rtpDdl(), "NO_DDL_ON_PAYROLL");
    SecuredAreaPanel* panel = fr_rtp_ddl_pol_upd->areaPanel();
    // The areas grid offers no column filters.
    EXPECT_FALSE(panel->findChild<zx::ui::GridView*>("cxGrid2")->columnFiltersEnabled());
    whileModal([] { fr_rtp_ddl_pol->Button_Open->click(); },
        [&](QDialog*) {
            ASSERT_EQ(panel->areas()->recordCount(), 1);
            // Open the only area, change its operator, save.
            whileModal([&] { panel->Button_Area_Open->click(); },
                [&](QDialog*) {
                    EXPECT_EQ(fr_rtp_ddl_pol_area_upd->cxComboBox_Area_Opr_Code->currentText(), "LIKE");
                    EXPECT_EQ(fr_rtp_ddl_pol_area_upd->Edit_Area_Operand->text(), "PAY%");
                    fr_rtp_ddl_pol_area_upd->cxComboBox_Area_Opr_Code->setCurrentText("NOT LIKE");
                    answer({MessageBox::Yes});
                    fr_rtp_ddl_pol_area_upd->Button_Save->click();
                });
            EXPECT_EQ(panel->areas()->fieldText("OPR_CODE"), "NOT LIKE");
            answer({MessageBox::Yes, MessageBox::Yes});
            panel->Button_Area_Del->click();
            answer({MessageBox::Yes});
            panel->Button_Area_Open->click();
            answer({MessageBox::Yes});
            panel->Button_Area_Del->click();

            whileModal([&] { panel->Button_Area_Add->click(); },
                [&](QDialog*) {
                    Tfr_rtp_ddl_pol_area_add* add = fr_rtp_ddl_pol_area_add;
                    answer({MessageBox::Yes});
                    add->Button_Add->click();
                    add->DBLookupComboBox_Area_Factor->setKeyValue("OBJ_TYPE");
                    add->cxComboBox_Area_Opr_Code->setCurrentText("IN");
                    QTest::keyClicks(add->Edit_Area_Operand, "table");
                    answer({MessageBox::Yes, MessageBox::Yes});
                    add->Button_Add->click();
                });
            EXPECT_EQ(panel->areas()->recordCount(), 1);
        });
    EXPECT_EQ(takeBoxes(),
        QStringList({"Info: Secured Area Factor saved !", "Confirm: Delete selected Area Factor ?",
            "Info: Area Factor deleted !", "Error: No Area Factor found !", "Error: No Area Factor found !",
            "Error: Area Factor must be completed !", "Info: Secured Area Factor added !",
            "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(column("select area_factor || ' ' || opr_code || ' ' || operand || ' ' || user_created "
                     "from rtp_ddl_pol_area where policy_id = 2"),
        QStringList {"OBJ_TYPE IN TABLE ZANTORIX"});
}

TEST_F(PolicyFixture, TheAreaEditorShowsItsRowsDatesWithTheTimeOfDayEvenAtMidnight)
{
    execOnFile("update rtp_ddl_pol_area set date_created = '2024-03-11 00:00:00.000000', "
               "date_upd = '2024-03-12 17:05:09.000000', user_upd = 'HR' where policy_id = 2");
    searchAndLocate(PolicyFamily::rtpDdl(), "NO_DDL_ON_PAYROLL");
    whileModal([] { fr_rtp_ddl_pol->Button_Open->click(); },
        [&](QDialog*) {
            whileModal([] { fr_rtp_ddl_pol_upd->areaPanel()->Button_Area_Open->click(); },
                [&](QDialog* editor) {
                    EXPECT_EQ(zx::test::auditFieldsShown(editor),
                        QStringList({"12-03-2024 17:05:09", "HR", "11-03-2024 00:00:00", "ZANTORIX"}));
                });
        });
}

// An operand as long as the policy's add dialog takes (1000) or the column holds (1024) comes back
// whole in the area editor, a Save with nothing changed stores it unchanged, and typing goes on to
// the column's length.
TEST_F(PolicyFixture, TheAreaEditorShowsAndSavesAStoredOperandWhole)
{
    for (const int length : {300, 1000, 1024}) {
        const QString stored = QString(length - 1, QLatin1Char('N')) + QLatin1Char('%');
        execOnFile(QStringLiteral("update rtp_ddl_pol_area set operand = '%1' where policy_id = 2").arg(stored));
        searchAndLocate(PolicyFamily::rtpDdl(), "NO_DDL_ON_PAYROLL");
        whileModal([] { fr_rtp_ddl_pol->Button_Open->click(); },
            [&](QDialog*) {
                whileModal([] { fr_rtp_ddl_pol_upd->areaPanel()->Button_Area_Open->click(); },
                    [&](QDialog*) {
                        QLineEdit* operand = fr_rtp_ddl_pol_area_upd->Edit_Area_Operand;
                        EXPECT_EQ(operand->text(), stored) << length;
                        answer({MessageBox::Yes});
                        fr_rtp_ddl_pol_area_upd->Button_Save->click();
                    });
            });
        EXPECT_EQ(takeBoxes(), QStringList {"Info: Secured Area Factor saved !"}) << length;
        EXPECT_EQ(column("select operand from rtp_ddl_pol_area where policy_id = 2"), QStringList {stored}) << length;
    }
    // The keyboard fills it to the column's length, and no further.
    QLineEdit* operand = fr_rtp_ddl_pol_area_upd->Edit_Area_Operand;
    operand->clear();
    fr_rtp_ddl_pol_area_upd->cxComboBox_Area_Opr_Code->setCurrentText("LIKE");
    QTest::keyClicks(operand, QString(1030, QLatin1Char('x')));
    EXPECT_EQ(operand->text(), QString(1024, QLatin1Char('X')));
}
