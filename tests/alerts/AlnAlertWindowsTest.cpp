#include "ItsFixture.h"
#include "alerts/AlertLookups.h"
#include "alerts/AlertRcptDialog.h"
#include "alerts/Tfr_aln_alert.h"
#include "alerts/Tfr_aln_alert_add.h"
#include "alerts/Tfr_aln_alert_upd.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zx::alerts;
using zx::test::callLine;
using zx::test::ItsFixture;
using zx::test::shown;
using zx::ui::MessageBox;

namespace {

/// Fills every field of an alert dialog with a valid alert of the first access policy.
void fill(AlertDialog* dialog, const QString& code)
{
    dialog->lookups->open();
    dialog->Edit1->setText(code);
    dialog->Edit2->setText("It's new");
    dialog->Memo1->setPlainText("");
    dialog->DBLookupComboBox1->setKeyValue(2);
    dialog->setRiskLevel(3);
    dialog->DBLookupComboBox2->setKeyValue(1);
    dialog->DBLookupComboBox3->setKeyValue(1);
    dialog->DBLookupComboBox4->setKeyValue(dialog->lookups->v_policy_all->value(0, "POLICY_ID"));
    dialog->Edit3->setText("12");
    dialog->DBLookupComboBox5->setKeyValue(2);
    dialog->Edit4->setText("5");
}

} // namespace

TEST_F(ItsFixture, TheAddAlertChecksRunInOrderAndNothingIsSentUntilAllPass)
{
    const struct
    {
        const char* name;
        std::function<void(AlertDialog*)> spoil;
        QString message;
    } cases[] = {
        {"no code", [](AlertDialog* d) { d->Edit1->clear(); }, "Enter Alert Code !"},
        {"no name", [](AlertDialog* d) { d->Edit2->clear(); }, "Enter Alert Name !"},
        {"no type", [](AlertDialog* d) { d->DBLookupComboBox1->clearValue(); }, "Enter Alert Type !"},
        {"no risk", [](AlertDialog* d) { d->setRiskLevel({}); }, "Enter Alert Risk Level !"},
        {"no channel", [](AlertDialog* d) { d->DBLookupComboBox2->clearValue(); },
            "Enter Alert Notification Channel !"},
        {"no policy type", [](AlertDialog* d) { d->DBLookupComboBox3->clearValue(); }, "Enter Policy Type !"},
        {"no policy", [](AlertDialog* d) { d->DBLookupComboBox4->clearValue(); }, "Enter Policy !"},
        {"no threshold", [](AlertDialog* d) { d->Edit3->clear(); }, "Enter Threshold !"},
        {"threshold 12a", [](AlertDialog* d) { d->Edit3->setText("12a"); },
            "Enter an Integer as the Threshold value !"},
        {"threshold 1.5", [](AlertDialog* d) { d->Edit3->setText("1.5"); },
            "Enter an Integer as the Threshold value !"},
        {"no interval type", [](AlertDialog* d) { d->DBLookupComboBox5->clearValue(); }, "Enter Interval Type !"},
        {"no interval", [](AlertDialog* d) { d->Edit4->clear(); }, "Enter Interval !"},
        {"interval 1.5", [](AlertDialog* d) { d->Edit4->setText("1.5"); }, "Enter an Integer as the Interval value !"},
    };
    const QVariant before = scalar("select count(*) from v_aln_alert");
    for (const auto& each : cases) {
        fill(fr_aln_alert_add, "NEW1");
        each.spoil(fr_aln_alert_add);
        answer({MessageBox::Yes});
        EXPECT_FALSE(fr_aln_alert_add->save()) << each.name;
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + each.message}) << each.name;
    }
    EXPECT_EQ(scalar("select count(*) from v_aln_alert"), before);
}

TEST_F(ItsFixture, AnAddedAlertIsSentAsTypedAndTheChannelStaysForTheNext)
{
    fill(fr_aln_alert_add, "NEW1");
    const QVariant policy = fr_aln_alert_add->DBLookupComboBox4->keyValue();
    EXPECT_EQ(callLine(fr_aln_alert_add->serverCalls()),
        QString("P_ALN_ALERT_INS('NEW1', 'It''s new', '', 2, 3, 1, 1, %1, 12, 2, 5);").arg(policy.toString()));
    answer({MessageBox::Yes, MessageBox::Yes});
    EXPECT_TRUE(fr_aln_alert_add->save());
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: Alert added ! Search again to see the result !", "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(scalar("select threshold from v_aln_alert where alert_code = 'NEW1'").toInt(), 12);
    EXPECT_TRUE(fr_aln_alert_add->Edit1->text().isEmpty());
    EXPECT_FALSE(fr_aln_alert_add->DBLookupComboBox3->hasValue());
    EXPECT_EQ(fr_aln_alert_add->DBLookupComboBox2->keyValue().toInt(), 1) << "the channel stays picked";
}

TEST_F(ItsFixture, PickingAPolicyTypeOffersOnlyItsPolicies)
{
    fr_aln_alert_add->lookups->open();
    for (int type = 1; type <= 4; ++type) {
        fr_aln_alert_add->DBLookupComboBox3->setKeyValue(type);
        const QStringList offered = shown(fr_aln_alert_add->lookups->v_policy_all, "POLICY_TYPE_ID");
        EXPECT_FALSE(offered.isEmpty()) << type;
        EXPECT_EQ(offered.count(QString::number(type)), offered.size()) << type;
    }
}

TEST_F(ItsFixture, TheAlertSearchActiveAndDelete)
{
    fr_aln_alert->show();
    EXPECT_FALSE(fr_aln_alert->v_aln_alert->isActive()) << "empty until the first search";
    answer({MessageBox::Yes});
    QTest::mouseClick(fr_aln_alert->Button_Stat_Act, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Select an Alert !"});

    // The code field is upper case, whatever reaches it; the code search compares as it stands.
    fr_aln_alert->Edit1->setText("acc");
    EXPECT_EQ(fr_aln_alert->Edit1->text(), "ACC");
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    EXPECT_TRUE(fr_aln_alert->v_aln_alert->sqlText().contains("alert_code like '%ACC%'"))
        << "the code search is case-sensitive: " << fr_aln_alert->v_aln_alert->sqlText().toStdString();
    EXPECT_FALSE(fr_aln_alert->v_aln_alert->sqlText().contains("lower(alert_code"));
    fr_aln_alert->Edit1->clear();
    fr_aln_alert->Edit2->setText("DDL");
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    EXPECT_EQ(shown(fr_aln_alert->v_aln_alert, "ALERT_CODE"), QStringList {"DDL-BLOCK"}) << "the name ignores case";
    fr_aln_alert->Edit2->clear();
    fr_aln_alert->DBLookupComboBox2->setKeyValue(4);
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    EXPECT_EQ(shown(fr_aln_alert->v_aln_alert, "ALERT_CODE"), QStringList {"AUD-HITS"});

    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_alert->Button_Stat_Act, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Confirm: Change selected Alert Active Status ?", "Info: Alert Active Status changed !"}));
    EXPECT_EQ(fr_aln_alert->v_aln_alert->fieldValue("STATUS_ID").toInt(), 0);

    // An alert with notifications in the trail stays; a fresh one goes.
    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_alert->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Confirm: Delete selected Alert ?",
            "Error: Alert has 750 notification(s) in the Alert Trail and cannot be deleted !"}));
    fill(fr_aln_alert_add, "FRESH");
    answer({MessageBox::Yes, MessageBox::No});
    ASSERT_TRUE(fr_aln_alert_add->save());
    takeBoxes();
    fr_aln_alert->DBLookupComboBox2->clearValue();
    fr_aln_alert->Edit1->setText("FRESH");
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    ASSERT_EQ(shown(fr_aln_alert->v_aln_alert, "ALERT_CODE"), QStringList {"FRESH"});
    answer({MessageBox::No});
    QTest::mouseClick(fr_aln_alert->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Delete selected Alert ?"});
    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_alert->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Delete selected Alert ?", "Info: Alert deleted !"}));
    EXPECT_EQ(fr_aln_alert->v_aln_alert->recordCount(), 0);
    EXPECT_EQ(scalar("select count(*) from v_aln_alert where alert_code = 'FRESH'").toInt(), 0);
    fr_aln_alert->close();
}

TEST_F(ItsFixture, TheEditorSavesTheAlertItOpenedAndManagesItsRoles)
{
    fr_aln_alert->show();
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    ASSERT_TRUE(fr_aln_alert->v_aln_alert->locate("ALERT_CODE", "DML-BULK"));
    const QString id = fr_aln_alert->v_aln_alert->fieldValue("ALERT_ID").toString();
    const QString policy = fr_aln_alert->v_aln_alert->fieldValue("POLICY_ID").toString();
    const bool stillOpen = inModal(
        fr_aln_alert_upd, [] { QTest::mouseClick(fr_aln_alert->Button_Open, Qt::LeftButton); },
        [&] {
            auto* editor = fr_aln_alert_upd.data();
            EXPECT_EQ(editor->Edit1->text(), "DML-BULK");
            EXPECT_EQ(editor->DBLookupComboBox4->keyValue().toString(), policy)
                << "the policy is shown among those of its own type";
            EXPECT_EQ(shown(editor->v_aln_alert_rcpt, "RCP_ROLE_CODE"), (QStringList {"DBA", "SECOFF"}));
            editor->Edit3->setText("250");
            EXPECT_EQ(callLine(editor->serverCalls()),
                QString("P_ALN_ALERT_UPD(%1, 'DML-BULK', 'Bulk DML', 'Many rows changed in a short time.', 1, 3, 2, "
                        "4, %2, 250, 3, 1);")
                    .arg(id, policy));
            answer({MessageBox::Yes});
            QTest::mouseClick(editor->mainButton, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Alert saved !"});
            EXPECT_EQ(fr_aln_alert->v_aln_alert->fieldValue("THRESHOLD").toInt(), 250);

            // A role added to this alert, then switched off and taken away again.
            fr_aln_alert_rcpt_add->v_aln_rcp_role->open();
            ASSERT_TRUE(fr_aln_alert_rcpt_add->v_aln_rcp_role->locate("RCP_ROLE_CODE", "AUDITOR"));
            fr_aln_alert_rcpt_add->DBLookupComboBox1->setKeyValue(
                fr_aln_alert_rcpt_add->v_aln_rcp_role->fieldValue("RCP_ROLE_ID"));
            EXPECT_EQ(callLine(fr_aln_alert_rcpt_add->serverCalls()),
                QString("P_ALN_ALERT_RCPT_INS(%1, %2);")
                    .arg(id, fr_aln_alert_rcpt_add->v_aln_rcp_role->fieldValue("RCP_ROLE_ID").toString()));
            answer({MessageBox::Yes, MessageBox::Yes});
            EXPECT_TRUE(fr_aln_alert_rcpt_add->save());
            EXPECT_EQ(takeBoxes(),
                (QStringList {"Info: Recipient Role added in Alert !", "Confirmation: Clear entry data ?"}));
            EXPECT_EQ(shown(editor->v_aln_alert_rcpt, "RCP_ROLE_CODE"), (QStringList {"DBA", "SECOFF", "AUDITOR"}));

            ASSERT_TRUE(editor->v_aln_alert_rcpt->locate("RCP_ROLE_CODE", "AUDITOR"));
            answer({MessageBox::Yes, MessageBox::Yes});
            QTest::mouseClick(editor->Button_Stat_Act, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(),
                (QStringList {"Confirm: Change selected Recipient Role Status ?",
                    "Info: Recipient Role Active Status changed !"}));
            EXPECT_EQ(editor->v_aln_alert_rcpt->fieldValue("STATUS_ID").toInt(), 0);
            answer({MessageBox::Yes, MessageBox::Yes});
            QTest::mouseClick(editor->Button_Del, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(),
                (QStringList {"Confirm: Delete selected Recipient Role from Alert ?",
                    "Info: Recipient Role deleted from Alert !"}));
            EXPECT_EQ(shown(editor->v_aln_alert_rcpt, "RCP_ROLE_CODE"), (QStringList {"DBA", "SECOFF"}));
        });
    EXPECT_TRUE(stillOpen) << "the editor stays open after a save";
    fr_aln_alert->close();
}

TEST_F(ItsFixture, TheEditorKeepsItsAlertWhileTheListMovesAndChangesOneRole)
{
    fr_aln_alert->show();
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    ASSERT_TRUE(fr_aln_alert->v_aln_alert->locate("ALERT_CODE", "AUD-HITS"));
    const QString id = fr_aln_alert->v_aln_alert->fieldValue("ALERT_ID").toString();
    inModal(
        fr_aln_alert_upd, [] { QTest::mouseClick(fr_aln_alert->Button_Open, Qt::LeftButton); },
        [&] {
            auto* editor = fr_aln_alert_upd.data();
            // The list moves to another alert: the editor and its role grid stay with theirs.
            ASSERT_TRUE(fr_aln_alert->v_aln_alert->locate("ALERT_CODE", "DDL-BLOCK"));
            EXPECT_TRUE(editor->serverCalls().first().callLine().startsWith("P_ALN_ALERT_UPD(" + id + ", 'AUD-HITS'"));
            EXPECT_EQ(shown(editor->v_aln_alert_rcpt, "RCP_ROLE_CODE"), (QStringList {"DBA", "SECOFF", "AUDITOR"}));

            ASSERT_TRUE(editor->v_aln_alert_rcpt->locate("RCP_ROLE_CODE", "AUDITOR"));
            const QString assignment = editor->v_aln_alert_rcpt->fieldValue("ALERT_RCPT_ID").toString();
            inModal(
                fr_aln_alert_rcpt_upd, [editor] { QTest::mouseClick(editor->Button_Open, Qt::LeftButton); },
                [&] {
                    EXPECT_EQ(fr_aln_alert_rcpt_upd->DBLookupComboBox1->displayText(), "Auditors");
                    // A role the alert has already is refused by the server; the dialog stays.
                    ASSERT_TRUE(fr_aln_alert_rcpt_upd->v_aln_rcp_role->locate("RCP_ROLE_CODE", "DBA"));
                    fr_aln_alert_rcpt_upd->DBLookupComboBox1->setKeyValue(
                        fr_aln_alert_rcpt_upd->v_aln_rcp_role->fieldValue("RCP_ROLE_ID"));
                    EXPECT_EQ(fr_aln_alert_rcpt_upd->serverCalls().first().callLine(),
                        QString("P_ALN_ALERT_RCPT_UPD(%1, %2);")
                            .arg(assignment,
                                fr_aln_alert_rcpt_upd->v_aln_rcp_role->fieldValue("RCP_ROLE_ID").toString()));
                    answer({MessageBox::Yes});
                    EXPECT_FALSE(fr_aln_alert_rcpt_upd->save());
                    EXPECT_EQ(takeBoxes().size(), 1);
                    fr_aln_alert_rcpt_upd->DBLookupComboBox1->clearValue();
                    answer({MessageBox::Yes});
                    EXPECT_FALSE(fr_aln_alert_rcpt_upd->save());
                    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Recipient Role !"});
                });
        });
    fr_aln_alert->close();
}
