/*
 * Drives the alert channel and recipient windows through the shared fixture. The two fill helpers
 * put valid values in an add dialog. Each table case then spoils one field and expects save() to
 * fail with exactly one error box and no new row. Other tests read the server call text a dialog
 * builds, with single quotes doubled, then save and read the stored result back through scalar().
 * Search windows are judged by the SQL they produce and the rows they show. Update dialogs run
 * inside inModal, which returns whether the dialog is still open once its body has run.
 */
#include "ItsFixture.h"
#include "alerts/ChannelDialog.h"
#include "alerts/RecipientDialog.h"
#include "alerts/Tfr_aln_channel.h"
#include "alerts/Tfr_aln_rcp_rcpt.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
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

/// A valid e-mail channel in the dialog, with an account.
void fill(ChannelDialog* dialog, const QString& code)
{
    // Every field the save checks read gets a valid value, so a case that empties one field makes
    // only that check fail. The name and password carry single quotes, so the call text shows them
    // doubled.
    dialog->Edit1->setText(code);
    dialog->Edit2->setText("O'Brien relay");
    // The description stays empty and appears as '' in the insert call.
    dialog->Memo1->clear();
    dialog->Edit4->setText("smtp.example.com");
    dialog->Edit5->setText("25");
    dialog->Edit10->setText("30");
    dialog->Edit6->setText("Alerts");
    dialog->Edit7->setText("alerts@example.com");
    // Use Account is on, so the account and password checks are reached. The second test turns it
    // off to show that the greyed values are still sent.
    dialog->CheckBox_Use_Auth->setChecked(true);
    dialog->Edit8->setText("relay");
    dialog->Edit9->setText("pa'ss");
}

// The role lookup is opened first so locate can find the AUDITOR row, and the combo key is taken
// from that row's RCP_ROLE_ID rather than a fixed number. ASSERT_TRUE inside a void helper returns
// only from the helper, so a missing role fails the test while the caller carries on.
void fill(RecipientDialog* dialog, const QString& name)
{
    dialog->v_aln_rcp_role->open();
    dialog->Edit1->setText(name);
    dialog->Edit2->setText("new@example.com");
    // The SMS number stays empty; the recipient test checks how that empty value is stored.
    dialog->Edit3->clear();
    ASSERT_TRUE(dialog->v_aln_rcp_role->locate("RCP_ROLE_CODE", "AUDITOR"));
    dialog->DBLookupComboBox1->setKeyValue(dialog->v_aln_rcp_role->fieldValue("RCP_ROLE_ID"));
}

} // namespace

TEST_F(ItsFixture, TheChannelChecksRunInOrderAndNothingIsSentUntilAllPass)
{
    // Each case spoils exactly one field of an otherwise valid channel and names the single error
    // expected. '25a' and '2 5' are not empty, so they get past the presence check and fail the
    // integer check instead. '1.5' does the same for the time-out.
    const struct
    {
        const char* name;
        std::function<void(ChannelDialog*)> spoil;
        QString message;
    } cases[] = {
        {"no code", [](ChannelDialog* d) { d->Edit1->clear(); }, "Enter Channel Code !"},
        {"no name", [](ChannelDialog* d) { d->Edit2->clear(); }, "Enter Channel Name !"},
        {"no host", [](ChannelDialog* d) { d->Edit4->clear(); }, "Enter Host !"},
        {"no port", [](ChannelDialog* d) { d->Edit5->clear(); }, "Enter Port !"},
        {"port 25a", [](ChannelDialog* d) { d->Edit5->setText("25a"); }, "Enter an Integer as Port !"},
        {"port 2 5", [](ChannelDialog* d) { d->Edit5->setText("2 5"); }, "Enter an Integer as Port !"},
        {"no time-out", [](ChannelDialog* d) { d->Edit10->clear(); }, "Enter Timeout !"},
        {"time-out 1.5", [](ChannelDialog* d) { d->Edit10->setText("1.5"); }, "Enter an Integer as Timeout !"},
        {"no sender", [](ChannelDialog* d) { d->Edit6->clear(); }, "Enter Sender Name !"},
        {"no sender e-mail", [](ChannelDialog* d) { d->Edit7->clear(); }, "Enter Sender e-Mail !"},
        {"no account", [](ChannelDialog* d) { d->Edit8->clear(); }, "Enter Account !"},
        {"no password", [](ChannelDialog* d) { d->Edit9->clear(); }, "Enter Password !"},
    };
    // The count is taken before the loop so the last check proves that no failed save wrote a row.
    const QVariant before = scalar("select count(*) from v_aln_channel");
    for (const auto& each : cases) {
        fill(fr_aln_channel_add, "NEW-MAIL");
        each.spoil(fr_aln_channel_add);
        // One answer per case, because a refused save is expected to show only its error box.
        answer({MessageBox::Yes});
        EXPECT_FALSE(fr_aln_channel_add->save()) << each.name;
        // takeBoxes gives each box shown since its last call as 'Kind: text', so any extra box or
        // a wrong message fails the case.
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + each.message}) << each.name;
    }
    EXPECT_EQ(scalar("select count(*) from v_aln_channel"), before);
    // The port field accepts at most five characters.
    EXPECT_EQ(fr_aln_channel_add->Edit5->maxLength(), 5);
}

TEST_F(ItsFixture, AChannelWithoutAccountIsSentWithTheGreyedValuesAndTheTimeOutStays)
{
    fill(fr_aln_channel_add, "NEW-MAIL");
    // With Use Account off, the account field turns read-only but keeps its text.
    fr_aln_channel_add->CheckBox_Use_Auth->setChecked(false);
    EXPECT_TRUE(fr_aln_channel_add->Edit8->isReadOnly());
    EXPECT_EQ(fr_aln_channel_add->Edit8->text(), "relay") << "the contents stay";
    // The insert call is read before saving. The port and time-out are sent as bare numbers and
    // Use Account as 0. The account and password are still sent although greyed, and every single
    // quote appears doubled.
    EXPECT_EQ(callLine(fr_aln_channel_add->serverCalls()),
        "P_ALN_CHANNEL_INS('NEW-MAIL', 'O''Brien relay', '', 1, 'smtp.example.com', 25, 30, 'Alerts', "
        "'alerts@example.com', 0, 'relay', 'pa''ss');");
    // The first Yes closes the info box; the second answers the 'Clear entry data ?' question,
    // which empties the entries.
    answer({MessageBox::Yes, MessageBox::Yes});
    EXPECT_TRUE(fr_aln_channel_add->save());
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: Channel added ! Search again to see the result !", "Confirmation: Clear entry data ?"}));
    // The flag and the password are read back joined by '/'. '0/pa'ss' shows the password stored
    // with one quote while the account is unused.
    EXPECT_EQ(scalar("select email_use_auth || '/' || email_pass from v_aln_channel where channel_code = 'NEW-MAIL'"),
        "0/pa'ss");
    EXPECT_TRUE(fr_aln_channel_add->Edit1->text().isEmpty());
    EXPECT_TRUE(fr_aln_channel_add->Edit9->text().isEmpty());
    // The clear empties code and password but keeps the time-out of 30 and the unchecked box.
    EXPECT_EQ(fr_aln_channel_add->Edit10->text(), "30") << "the time-out stays";
    EXPECT_FALSE(fr_aln_channel_add->CheckBox_Use_Auth->isChecked()) << "Use Account stays as it was";

    // The same code again: the server refuses it and the dialog keeps its entries.
    fill(fr_aln_channel_add, "NEW-MAIL");
    // A single answer, because a refused insert shows only the error and asks no clear question.
    answer({MessageBox::Yes});
    EXPECT_FALSE(fr_aln_channel_add->save());
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Channel Code NEW-MAIL already exists !"});
    // The refused save leaves the code in place so the entry can be corrected.
    EXPECT_EQ(fr_aln_channel_add->Edit1->text(), "NEW-MAIL");
}

TEST_F(ItsFixture, TheChannelSearchWritesItsCriteriaInOrder)
{
    fr_aln_channel->show();
    EXPECT_FALSE(fr_aln_channel->v_aln_channel->isActive()) << "empty until the first search";
    // Each row gives code, name and type filters, the WHERE text they must produce, and the codes
    // expected on screen. Filled filters join with 'and' in the order code, name, type. The name
    // is compared lower-cased on both sides, the code as typed.
    const struct
    {
        const char* code;
        const char* name;
        int type;
        const char* where;
        QStringList codes;
    } cases[] = {
        {"", "", 0, "", {"MAIL-MAIN", "MAIL-BACKUP"}},
        {"MAIL-B", "", 0, " where channel_code like '%MAIL-B%'", {"MAIL-BACKUP"}},
        {"", "main MAIL", 0, " where lower(channel_name) like lower('%main MAIL%')", {"MAIL-MAIN"}},
        {"MAIL", "o'b", 1,
            " where channel_code like '%MAIL%' and lower(channel_name) like lower('%o''b%') and "
            "channel_type_id = 1",
            {}},
        {"", "", 1, " where channel_type_id = 1", {"MAIL-MAIN", "MAIL-BACKUP"}},
    };
    for (const auto& each : cases) {
        fr_aln_channel->Edit1->setText(each.code);
        fr_aln_channel->Edit2->setText(each.name);
        // Type 0 stands for no type: the lookup is cleared, so no channel_type_id term is written.
        if (each.type)
            fr_aln_channel->DBLookupComboBox1->setKeyValue(each.type);
        else
            fr_aln_channel->DBLookupComboBox1->clearValue();
        QTest::mouseClick(fr_aln_channel->Button_Search, Qt::LeftButton);
        // With an empty filter the ' %1 ' gap leaves two spaces before 'order by', and the
        // expected text keeps them.
        EXPECT_EQ(fr_aln_channel->v_aln_channel->sqlText(),
            QString("select  t.rowid, t.* from v_aln_channel t %1 order by t.channel_id ").arg(each.where))
            << each.where;
        // The case with code MAIL, name o'b and type 1 matches no channel and expects an empty
        // list.
        EXPECT_EQ(shown(fr_aln_channel->v_aln_channel, "CHANNEL_CODE"), each.codes) << each.where;
    }
    // A date range that is no date: the message, the picker focused, nothing run.
    fr_aln_channel->activateWindow();
    // CheckBox1 turns the date range on. 31-11-2026 is refused because November has 30 days.
    fr_aln_channel->CheckBox1->setChecked(true);
    fr_aln_channel->JvDatePickerEdit2->setText("31-11-2026");
    // The SQL is kept so the check below proves that the refused search ran no new query.
    const QString before = fr_aln_channel->v_aln_channel->sqlText();
    answer({MessageBox::Yes});
    QTest::mouseClick(fr_aln_channel->Button_Search, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Date Created To 31-11-2026 is not a valid date !"});
    EXPECT_EQ(fr_aln_channel->v_aln_channel->sqlText(), before);
    fr_aln_channel->close();
}

TEST_F(ItsFixture, TheChannelEditorSavesTheChannelItOpenedAndShowsItsAlerts)
{
    fr_aln_channel->show();
    QTest::mouseClick(fr_aln_channel->Button_Search, Qt::LeftButton);
    // The channel is focused by code so its id can be read from the same row.
    ASSERT_TRUE(fr_aln_channel->v_aln_channel->locate("CHANNEL_CODE", "MAIL-BACKUP"));
    // The id is kept as text to build both the expected call and the read-back query.
    const QString id = fr_aln_channel->v_aln_channel->fieldValue("CHANNEL_ID").toString();
    // inModal takes the dialog, an action that opens it and a body run while it shows, and returns
    // whether the dialog is still open afterwards.
    const bool stillOpen = inModal(
        fr_aln_channel_upd, [] { QTest::mouseClick(fr_aln_channel->Button_Open, Qt::LeftButton); },
        [&] {
            auto* editor = fr_aln_channel_upd.data();
            EXPECT_EQ(editor->Edit_Type->text(), "e-Mail Channel");
            EXPECT_FALSE(editor->CheckBox_Use_Auth->isChecked()) << "EMAIL_USE_AUTH 0";
            EXPECT_TRUE(editor->Edit8->isReadOnly());
            EXPECT_EQ(shown(editor->v_aln_alert, "ALERT_CODE"), QStringList {"DML-BULK"}) << "Alert Usage";
            // The list moves: the editor stays with its channel.
            ASSERT_TRUE(fr_aln_channel->v_aln_channel->locate("CHANNEL_CODE", "MAIL-MAIN"));
            // Only the port changes. The call still carries every other value of the opened
            // channel, with account and password sent as empty text.
            editor->Edit5->setText("2525");
            EXPECT_EQ(callLine(editor->serverCalls()),
                QString("P_ALN_CHANNEL_UPD(%1, 'MAIL-BACKUP', 'Backup mail server', 'Used when the relay is down.', "
                        "'backup.example.com', 2525, 60, 'Zantorix Alerts', 'alerts@example.com', 0, '', '');")
                    .arg(id));
            answer({MessageBox::Yes});
            // mainButton is clicked like a user would, so the confirmation, the save and the
            // closing all happen.
            QTest::mouseClick(editor->mainButton, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Channel saved !"});
        });
    EXPECT_FALSE(stillOpen) << "the editor closes after a save";
    EXPECT_EQ(scalar("select email_port from v_aln_channel where channel_id = " + id).toInt(), 2525);
    fr_aln_channel->close();
}

TEST_F(ItsFixture, AChannelInUseIsNotDeletedAndActiveTurnsItsStatus)
{
    fr_aln_channel->show();
    answer({MessageBox::Yes});
    // Before any search the list is not open, so Active gives only this error.
    QTest::mouseClick(fr_aln_channel->Button_Stat_Act, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"});
    QTest::mouseClick(fr_aln_channel->Button_Search, Qt::LeftButton);
    ASSERT_TRUE(fr_aln_channel->v_aln_channel->locate("CHANNEL_CODE", "MAIL-MAIN"));
    answer({MessageBox::Yes, MessageBox::Yes});
    // The first Yes confirms the delete. The second closes the error saying that three alerts use
    // the channel.
    QTest::mouseClick(fr_aln_channel->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(),
        (QStringList {
            "Confirm: Delete selected Channel ?", "Error: Channel is used by 3 Alert(s) and cannot be deleted !"}));
    // Both channels are still listed after the refused delete.
    EXPECT_EQ(fr_aln_channel->v_aln_channel->recordCount(), 2);
    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_channel->Button_Stat_Act, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Confirm: Change selected Channel Active Status ?", "Info: Channel Active Status changed !"}));
    // The focused channel's STATUS_ID reads 0 after the toggle.
    EXPECT_EQ(fr_aln_channel->v_aln_channel->fieldValue("STATUS_ID").toInt(), 0);

    // A channel no alert uses goes.
    fill(fr_aln_channel_add, "SPARE");
    // Yes closes the info box and No keeps the entries, because the question about clearing is
    // refused.
    answer({MessageBox::Yes, MessageBox::No});
    ASSERT_TRUE(fr_aln_channel_add->save());
    // The add's boxes are dropped so the delete's boxes are checked on their own.
    takeBoxes();
    // The info box asks for a new search, so Refresh is needed before SPARE can be found in the
    // list.
    QTest::mouseClick(fr_aln_channel->Button_Refresh, Qt::LeftButton);
    ASSERT_TRUE(fr_aln_channel->v_aln_channel->locate("CHANNEL_CODE", "SPARE"));
    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_channel->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Delete selected Channel ?", "Info: Channel deleted !"}));
    // Only SPARE goes; the two channels used by alerts remain.
    EXPECT_EQ(shown(fr_aln_channel->v_aln_channel, "CHANNEL_CODE"), (QStringList {"MAIL-MAIN", "MAIL-BACKUP"}));
    fr_aln_channel->close();
}

TEST_F(ItsFixture, TheRecipientChecksAndAnEmptySmsNumber)
{
    const struct
    {
        const char* name;
        std::function<void(RecipientDialog*)> spoil;
        QString message;
    } cases[] = {
        {"no name", [](RecipientDialog* d) { d->Edit1->clear(); }, "Enter Recipient Name !"},
        {"no e-mail", [](RecipientDialog* d) { d->Edit2->clear(); }, "Enter e-Mail !"},
        {"no role", [](RecipientDialog* d) { d->DBLookupComboBox1->clearValue(); }, "Enter Recipient Role !"},
    };
    for (const auto& each : cases) {
        // A recipient name with a quote tests the doubling in the insert call below.
        fill(fr_aln_rcp_rcpt_add, "Ann O'Hara");
        each.spoil(fr_aln_rcp_rcpt_add);
        answer({MessageBox::Yes});
        EXPECT_FALSE(fr_aln_rcp_rcpt_add->save()) << each.name;
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + each.message}) << each.name;
    }
    fill(fr_aln_rcp_rcpt_add, "Ann O'Hara");
    // The role key is read from the combo, so the expected call uses whatever id the AUDITOR row
    // has.
    const QString role = fr_aln_rcp_rcpt_add->DBLookupComboBox1->keyValue().toString();
    EXPECT_EQ(callLine(fr_aln_rcp_rcpt_add->serverCalls()),
        QString("P_ALN_RCP_RCPT_INS('Ann O''Hara', 'new@example.com', '', %1);").arg(role));
    answer({MessageBox::Yes, MessageBox::Yes});
    EXPECT_TRUE(fr_aln_rcp_rcpt_add->save());
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: Recipient added ! Search again to see the result !", "Confirmation: Clear entry data ?"}));
    // nvl turns a null SMS number into 'none', so the empty field is shown to be stored as null.
    EXPECT_EQ(scalar("select nvl(recipient_sms_no, 'none') from v_aln_rcp_rcpt where recipient_name = 'Ann O''Hara'"),
        "none");
    // Answering Yes to the clear question also empties the role lookup.
    EXPECT_FALSE(fr_aln_rcp_rcpt_add->DBLookupComboBox1->hasValue()) << "Yes clears the role too";
}

TEST_F(ItsFixture, TheRecipientSearchEditorDeleteAndActive)
{
    fr_aln_rcp_rcpt->show();
    // Every filter compares lower-cased text on both sides, and the filters join in the order
    // name, e-mail, SMS. The quote in O'N is doubled and '+' passes into the pattern as it is.
    const struct
    {
        const char* name;
        const char* email;
        const char* sms;
        const char* where;
        QStringList names;
    } cases[] = {
        {"", "", "", "", {"Anna Berg", "Marco Rossi", "Lea Novak", "Tom O'Neill"}},
        {"", "", "+386", " where lower(recipient_sms_no) like lower('%+386%')", {"Lea Novak"}},
        {"O'N", "", "", " where lower(recipient_name) like lower('%O''N%')", {"Tom O'Neill"}},
        {"a", "ROSSI", "",
            " where lower(recipient_name) like lower('%a%') and lower(recipient_email) like "
            "lower('%ROSSI%')",
            {"Marco Rossi"}},
    };
    for (const auto& each : cases) {
        fr_aln_rcp_rcpt->Edit1->setText(each.name);
        fr_aln_rcp_rcpt->Edit2->setText(each.email);
        fr_aln_rcp_rcpt->Edit3->setText(each.sms);
        QTest::mouseClick(fr_aln_rcp_rcpt->Button_Search, Qt::LeftButton);
        EXPECT_EQ(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->sqlText(),
            QString("select  t.rowid, t.* from v_aln_rcp_rcpt t %1 order by t.recipient_id ").arg(each.where));
        EXPECT_EQ(shown(fr_aln_rcp_rcpt->v_aln_rcp_rcpt, "RECIPIENT_NAME"), each.names) << each.where;
    }

    // All filters are emptied so the next search lists every recipient.
    for (QLineEdit* edit : {fr_aln_rcp_rcpt->Edit1, fr_aln_rcp_rcpt->Edit2, fr_aln_rcp_rcpt->Edit3})
        edit->clear();
    QTest::mouseClick(fr_aln_rcp_rcpt->Button_Search, Qt::LeftButton);
    ASSERT_TRUE(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->locate("RECIPIENT_NAME", "Marco Rossi"));
    const QString id = fr_aln_rcp_rcpt->v_aln_rcp_rcpt->fieldValue("RECIPIENT_ID").toString();
    // The role is kept because the update call sends it again even though it is not edited.
    const QString role = fr_aln_rcp_rcpt->v_aln_rcp_rcpt->fieldValue("RCP_ROLE_ID").toString();
    const bool stillOpen = inModal(
        fr_aln_rcp_rcpt_upd, [] { QTest::mouseClick(fr_aln_rcp_rcpt->Button_Open, Qt::LeftButton); },
        [&] {
            auto* editor = fr_aln_rcp_rcpt_upd.data();
            EXPECT_EQ(editor->DBLookupComboBox1->displayText(), "Database Administrators");
            // The list moves to another recipient: the dialog stays with the one it opened.
            ASSERT_TRUE(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->locate("RECIPIENT_NAME", "Anna Berg"));
            // The creation date field is found by its object name and shown as dd-MM-yyyy
            // hh:mm:ss.
            EXPECT_EQ(editor->findChild<QLineEdit*>("DBEdit_Date_Created")->text(), "02-01-2024 08:00:00");
            editor->Edit3->setText("+39 06 1234");
            EXPECT_EQ(callLine(editor->serverCalls()),
                QString("P_ALN_RCP_RCPT_UPD(%1, 'Marco Rossi', 'marco.rossi@example.com', '+39 06 1234', %2);")
                    .arg(id, role));
            answer({MessageBox::Yes});
            QTest::mouseClick(editor->mainButton, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Recipient saved !"});
        });
    EXPECT_FALSE(stillOpen) << "the dialog closes after a save";
    EXPECT_EQ(scalar("select recipient_sms_no from v_aln_rcp_rcpt where recipient_id = " + id), "+39 06 1234");
    // The list is put back on the edited recipient, because Active and Delete act on the focused
    // row.
    ASSERT_TRUE(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->locate("RECIPIENT_ID", id));

    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_rcp_rcpt->Button_Stat_Act, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(),
        (QStringList {
            "Confirm: Change selected Recipient Active Status ?", "Info: Recipient Active Status changed !"}));
    // STATUS_ID reads 0 after the toggle.
    EXPECT_EQ(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->fieldValue("STATUS_ID").toInt(), 0);
    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_aln_rcp_rcpt->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Delete selected Recipient ?", "Info: Recipient deleted !"}));
    // Four recipients were listed; one is left out after the delete.
    EXPECT_EQ(fr_aln_rcp_rcpt->v_aln_rcp_rcpt->recordCount(), 3);
    EXPECT_EQ(scalar("select count(*) from v_aln_rcp_rcpt where recipient_id = " + id).toInt(), 0);
    fr_aln_rcp_rcpt->close();
}
