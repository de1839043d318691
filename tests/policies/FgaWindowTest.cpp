#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/Tfr_rtp_dml_fga_pol.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

TEST_F(PolicyFixture, TheFgaSearchTakesUpperCaseCriteriaInOrder)
{
    Tfr_rtp_dml_fga_pol* fga = fr_rtp_dml_fga_pol;
    fga->show();
    fga->Button_Search->click();
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->sqlText(),
        "select  t.* from v_rtp_dml_sys_dba_audit_pol t  order by t.object_schema, t.object_name");
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->recordCount(), 3);

    fga->DBLookupComboBox1->setKeyValue("HR");
    QTest::keyClicks(fga->Edit1, "emp");
    EXPECT_EQ(fga->Edit1->text(), "EMP");
    QTest::keyClicks(fga->Edit3, "comm");
    fga->Button_Search->click();
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->sqlText(),
        "select  t.* from v_rtp_dml_sys_dba_audit_pol t  where object_schema = 'HR' and object_name like "
        "'%EMP%' and policy_column like '%COMM%' order by t.object_schema, t.object_name");
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->recordCount(), 1);

    // Names stored in lower case are not found by what the edits type.
    fga->DBLookupComboBox1->clearValue();
    fga->Edit1->clear();
    fga->Edit3->clear();
    QTest::keyClicks(fga->Edit2, "audit_jobs");
    fga->Button_Search->click();
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->recordCount(), 0);
    fga->hide();
}

TEST_F(PolicyFixture, TheFgaDropOfARulesPolicyNeedsForceAndCommitsWhenDone)
{
    Tfr_rtp_dml_fga_pol* fga = fr_rtp_dml_fga_pol;
    fga->Button_Search->click();
    ASSERT_TRUE(fga->v_rtp_dml_sys_dba_audit_pol->locate("POLICY_NAME", "ZX_RTP_DML_R000001"));
    recordCalls();
    answer({MessageBox::Yes, MessageBox::Yes});
    fga->Button_FGA_Drop->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_RTP_DML_AUD_POLICY_DROP('HR', 'EMPLOYEES', 'ZX_RTP_DML_R000001', 0);"});
    const QStringList refused = takeBoxes();
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused.at(0), "Confirm: Drop selected FGA Policy ?");
    EXPECT_TRUE(
        refused.at(1).contains("FGA Policy ZX_RTP_DML_R000001 belongs to Real-Time Protection DML Rule R000001, "
                               "drop it with Force !"))
        << refused.at(1).toStdString();
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->recordCount(), 3);

    // A refused drop keeps "Force" as it was.
    execOnFile("CREATE TRIGGER hold_fga BEFORE DELETE ON sys_fga_policy BEGIN SELECT RAISE(ABORT, 'held'); END;");
    fga->CheckBox_Force_Del->setChecked(true);
    answer({MessageBox::Yes, MessageBox::Yes});
    fga->Button_FGA_Drop->click();
    takeCalls();
    EXPECT_EQ(takeBoxes().size(), 2);
    EXPECT_TRUE(fga->CheckBox_Force_Del->isChecked());
    execOnFile("DROP TRIGGER hold_fga");

    answer({MessageBox::Yes, MessageBox::Yes});
    fga->Button_FGA_Drop->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_RTP_DML_AUD_POLICY_DROP('HR', 'EMPLOYEES', 'ZX_RTP_DML_R000001', 1);"});
    EXPECT_EQ(takeBoxes(), QStringList({"Confirm: Drop selected FGA Policy ?", "Info: Policy dropped !"}));
    EXPECT_FALSE(fga->CheckBox_Force_Del->isChecked());
    EXPECT_EQ(fga->v_rtp_dml_sys_dba_audit_pol->recordCount(), 2);
    // The drop stays when the session rolls back later; the rule keeps its policy name.
    zx::shell::DM->Zantorix->rollback();
    EXPECT_EQ(scalar("select count(*) from v_rtp_dml_sys_dba_audit_pol where policy_name = 'ZX_RTP_DML_R000001'"), 0);
    EXPECT_EQ(scalar("select count(*) from v_rtp_dml_pol_rule_dba_aud_pol where rule_id = 1"), 0);
    EXPECT_EQ(scalar("select fga_policy_name from v_rtp_dml_pol_rule where rule_id = 1"), "ZX_RTP_DML_R000001");

    // A policy of nobody's rule goes without force; Drop with no row says so.
    ASSERT_TRUE(fga->v_rtp_dml_sys_dba_audit_pol->locate("POLICY_NAME", "AUDIT_EMP_SAL"));
    answer({MessageBox::Yes, MessageBox::Yes});
    fga->Button_FGA_Drop->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_RTP_DML_AUD_POLICY_DROP('SCOTT', 'EMP', 'AUDIT_EMP_SAL', 0);"});
    takeBoxes();
    fga->Edit2->setText("NONE");
    fga->Button_Search->click();
    answer({MessageBox::Yes});
    fga->Button_FGA_Drop->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: No record[s] found !"});
}

// The export menu offers Excel, Text, Html and XML; its "Export" item (no action) and "CFG" with
// Save and Load are there but never shown, and CFG's Save and Load store and restore the layout.
TEST_F(PolicyFixture, TheFgaExportMenuHoldsItsHiddenItems)
{
    Tfr_rtp_dml_fga_pol* fga = fr_rtp_dml_fga_pol;
    zx::ui::FileDialog::clear();
    QStringList shown;
    QStringList hidden;
    for (QAction* action : fga->PopupMenu_Export->actions())
        (action->isVisible() ? shown : hidden).append(action->text());
    EXPECT_EQ(shown, QStringList({"Excel", "Text", "Html", "XML"}));
    EXPECT_EQ(hidden, QStringList({"Export", "CFG"}));
    auto* exportItem = fga->PopupMenu_Export->findChild<QAction*>("MenuItem_Export");
    ASSERT_NE(exportItem, nullptr);
    exportItem->trigger(); // does nothing: no box, no file dialog
    EXPECT_TRUE(zx::ui::FileDialog::requests().isEmpty());
    auto* save = fga->PopupMenu_Export->findChild<QAction*>("MenuItem_CFG_Save");
    ASSERT_NE(save, nullptr);
    zx::ui::FileDialog::setNextFileName(QString());
    save->trigger();
    ASSERT_EQ(zx::ui::FileDialog::requests().size(), 1);
    EXPECT_EQ(zx::ui::FileDialog::requests().first().title, "Save Grid Configuration");
    zx::ui::FileDialog::clear();
}
