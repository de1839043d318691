#include "ItsFixture.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"

using namespace zx::shell;
using zx::test::ItsFixture;
using zx::ui::MessageBox;

namespace {

ServerArg text(const QString& value)
{
    return ServerArg::text(value);
}

ServerArg n(qint64 value)
{
    return ServerArg::number(value);
}

/// The eleven alert fields; `change` replaces one of them by index.
QList<ServerArg> alertArgs(int index = -1, const ServerArg& change = ServerArg::null())
{
    // Seeded: type 1, channel 1 (MAIL-MAIN), policy type 1 with its first access policy.
    QList<ServerArg> args {
        text("NEW-ALERT"), text("O'Brien watch"), text(""), n(1), n(2), n(1), n(1), n(1), n(10), n(2), n(30)};
    if (index >= 0)
        args[index] = change;
    return args;
}

QList<ServerArg> channelArgs(int index = -1, const ServerArg& change = ServerArg::null())
{
    QList<ServerArg> args {text("MAIL-NEW"), text("New relay"), text(""), n(1), text("smtp.example.org"), n(25), n(30),
        text("Sender"), text("s@example.org"), n(1), text("acc"), text("pw")};
    if (index >= 0)
        args[index] = change;
    return args;
}

struct Refusal
{
    const char* title;
    ServerCall call;
    QString message;
    QString countSql;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.title;
}

class AlertRefusals : public ItsFixture, public ::testing::WithParamInterface<Refusal>
{
};

const QString alerts = QStringLiteral("select count(*) || '/' || sum(status_id) from v_aln_alert");
const QString assignments = QStringLiteral("select count(*) from v_aln_alert_rcpt");
const QString channels = QStringLiteral("select count(*) from v_aln_channel");
const QString recipients = QStringLiteral("select count(*) from v_aln_rcp_rcpt");

} // namespace

TEST_P(AlertRefusals, TheServerRefusesWithAClearMessageAndChangesNothing)
{
    const Refusal& c = GetParam();
    const QVariant before = scalar(c.countSql);
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure(c.call));
    EXPECT_EQ(takeBoxes(), QStringList {"Error: " + c.message});
    EXPECT_EQ(scalar(c.countSql), before);
}

INSTANTIATE_TEST_SUITE_P(Alerts, AlertRefusals,
    ::testing::Values(
        Refusal {"alert without code", {"P_ALN_ALERT_INS", alertArgs(0, text(" "))}, "Enter Alert Code !", alerts},
        Refusal {"alert code too long", {"P_ALN_ALERT_INS", alertArgs(0, text(QString(21, 'C')))},
            "Alert Code longer than 20 characters !", alerts},
        Refusal {"second alert of a code", {"P_ALN_ALERT_INS", alertArgs(0, text("ACC-DENIED"))},
            "Alert Code ACC-DENIED already exists !", alerts},
        Refusal {"alert of no type", {"P_ALN_ALERT_INS", alertArgs(3, n(9))}, "Alert Type 9 does not exist !", alerts},
        Refusal {"risk level out of range", {"P_ALN_ALERT_INS", alertArgs(4, n(6))},
            "Alert Risk Level must be between 1 and 5 !", alerts},
        Refusal {
            "alert on no channel", {"P_ALN_ALERT_INS", alertArgs(5, n(99))}, "Channel 99 does not exist !", alerts},
        Refusal {"policy of another type", {"P_ALN_ALERT_INS", alertArgs(7, n(999))},
            "Policy 999 does not exist in Policy Type 1 !", alerts},
        Refusal {"threshold of zero", {"P_ALN_ALERT_INS", alertArgs(8, n(0))},
            "Threshold must be between 1 and 1000000 !", alerts},
        Refusal {"interval type out of range", {"P_ALN_ALERT_INS", alertArgs(9, n(5))},
            "Interval Type must be between 0 and 4 !", alerts},
        Refusal {"no interval for minutes", {"P_ALN_ALERT_INS", alertArgs(10, n(0))},
            "Interval must be greater than 0 for this Interval Type !", alerts},
        Refusal {"alert renamed onto another",
            {"P_ALN_ALERT_UPD", QList<ServerArg> {n(2)} + alertArgs(0, text("ACC-DENIED"))},
            "Alert Code ACC-DENIED already exists !", "select alert_code from v_aln_alert where alert_id = 2"},
        Refusal {"alert with notifications", {"P_ALN_ALERT_DEL", {n(1)}},
            "Alert has 750 notification(s) in the Alert Trail and cannot be deleted !", alerts},
        Refusal {"status of no alert", {"P_ALN_ALERT_STAT", {n(99)}}, "Alert 99 does not exist !", alerts},
        Refusal {"role twice in an alert", {"P_ALN_ALERT_RCPT_INS", {n(1), n(1)}},
            "Recipient Role is already in this Alert !", assignments},
        Refusal {"role that does not exist", {"P_ALN_ALERT_RCPT_INS", {n(1), n(9)}},
            "Recipient Role 9 does not exist !", assignments},
        Refusal {"assignment changed onto a role it has", {"P_ALN_ALERT_RCPT_UPD", {n(1), n(2)}},
            "Recipient Role is already in this Alert !",
            "select rcp_role_id from v_aln_alert_rcpt where alert_rcpt_id = 1"},
        Refusal {"channel without host", {"P_ALN_CHANNEL_INS", channelArgs(4, text(""))}, "Enter Host !", channels},
        Refusal {"port out of range", {"P_ALN_CHANNEL_INS", channelArgs(5, n(70000))},
            "Port must be between 1 and 65535 !", channels},
        Refusal {"account missing while used", {"P_ALN_CHANNEL_INS", channelArgs(10, text(""))}, "Enter Account !",
            channels},
        Refusal {"password missing while used", {"P_ALN_CHANNEL_INS", channelArgs(11, text(""))}, "Enter Password !",
            channels},
        Refusal {"second channel of a code", {"P_ALN_CHANNEL_INS", channelArgs(0, text("MAIL-BACKUP"))},
            "Channel Code MAIL-BACKUP already exists !", channels},
        Refusal {"channel in use", {"P_ALN_CHANNEL_DEL", {n(1)}},
            "Channel is used by 3 Alert(s) and cannot be deleted !", channels},
        Refusal {"recipient without e-mail", {"P_ALN_RCP_RCPT_INS", {text("Ann"), text(""), text(""), n(1)}},
            "Enter e-Mail !", recipients},
        Refusal {"recipient of no role", {"P_ALN_RCP_RCPT_INS", {text("Ann"), text("a@b"), text(""), n(0)}},
            "Recipient Role 0 does not exist !", recipients}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return zx::test::caseName(info.param.title); });

TEST_F(ItsFixture, AnAlertIsAddedChangedSwitchedAndDeletedWithItsRoles)
{
    zx::embedded::Clock::setFixed(QDateTime(QDate(2030, 5, 1), QTime(10, 20, 30)));
    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_INS", alertArgs()}));
    EXPECT_EQ(
        column("select alert_name || '|' || nvl(alert_desc, '-') || '|' || risk_level_name || '|' || channel_code "
               "|| '|' || policy_type_code || '|' || acml_intv_code || '|' || status_id || '|' || user_created "
               "from v_aln_alert where alert_code = 'NEW-ALERT'"),
        QStringList {"O'Brien watch|-|High|MAIL-MAIN|ACC|Min|1|ZANTORIX"});
    const qint64 id = scalar("select alert_id from v_aln_alert where alert_code = 'NEW-ALERT'").toLongLong();

    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_UPD", QList<ServerArg> {n(id)} + alertArgs(5, n(2))}));
    EXPECT_EQ(scalar("select channel_code from v_aln_alert where alert_id = " + QString::number(id)).toString(),
        "MAIL-BACKUP");
    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_STAT", {n(id)}}));
    EXPECT_EQ(scalar("select status_id from v_aln_alert where alert_id = " + QString::number(id)).toInt(), 0);
    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_STAT", {n(id)}}));
    EXPECT_EQ(scalar("select status_id from v_aln_alert where alert_id = " + QString::number(id)).toInt(), 1);

    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_RCPT_INS", {n(id), n(3)}}));
    const qint64 rcpt
        = scalar("select alert_rcpt_id from v_aln_alert_rcpt where alert_id = " + QString::number(id)).toLongLong();
    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_RCPT_UPD", {n(rcpt), n(2)}}));
    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_RCPT_STAT", {n(rcpt)}}));
    EXPECT_EQ(column("select rcp_role_code || '|' || status_id from v_aln_alert_rcpt where alert_id = "
                  + QString::number(id)),
        QStringList {"SECOFF|0"});

    ASSERT_TRUE(run_server_procedure({"P_ALN_ALERT_DEL", {n(id)}}));
    EXPECT_EQ(scalar("select count(*) from v_aln_alert_rcpt where alert_id = " + QString::number(id)).toInt(), 0)
        << "an alert's roles go with it";
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ItsFixture, ChannelsAndRecipientsAreKeptAsGiven)
{
    ASSERT_TRUE(run_server_procedure({"P_ALN_CHANNEL_INS", channelArgs(9, n(0)) /* no account in use */}));
    EXPECT_EQ(column("select channel_type_name || '|' || email_port || '|' || email_use_auth || '|' || email_account "
                     "from v_aln_channel where channel_code = 'MAIL-NEW'"),
        QStringList {"e-Mail Channel|25|0|acc"});
    const qint64 id = scalar("select channel_id from v_aln_channel where channel_code = 'MAIL-NEW'").toLongLong();
    ASSERT_TRUE(run_server_procedure({"P_ALN_CHANNEL_UPD",
        {n(id), text("MAIL-NEW"), text("Renamed"), text("d"), text("h"), n(465), n(10), text("S"), text("e@x"), n(0),
            text(""), text("")}}));
    EXPECT_EQ(column("select channel_name || '|' || email_port || '|' || nvl(email_account, '-') from v_aln_channel "
                     "where channel_id = "
                  + QString::number(id)),
        QStringList {"Renamed|465|-"});
    ASSERT_TRUE(run_server_procedure({"P_ALN_CHANNEL_DEL", {n(id)}}));

    ASSERT_TRUE(run_server_procedure({"P_ALN_RCP_RCPT_INS", {text("Ann"), text("ann@x"), text(""), n(2)}}));
    const qint64 rid = scalar("select recipient_id from v_aln_rcp_rcpt where recipient_name = 'Ann'").toLongLong();
    EXPECT_TRUE(
        scalar("select recipient_sms_no from v_aln_rcp_rcpt where recipient_id = " + QString::number(rid)).isNull());
    ASSERT_TRUE(run_server_procedure({"P_ALN_RCP_RCPT_STAT", {n(rid)}}));
    ASSERT_TRUE(run_server_procedure({"P_ALN_RCP_RCPT_UPD", {n(rid), text("Ann B"), text("ann@x"), text("+1"), n(3)}}));
    EXPECT_EQ(column("select recipient_name || '|' || recipient_sms_no || '|' || rcp_role_code || '|' || status_id "
                     "from v_aln_rcp_rcpt where recipient_id = "
                  + QString::number(rid)),
        QStringList {"Ann B|+1|AUDITOR|0"});
    ASSERT_TRUE(run_server_procedure({"P_ALN_RCP_RCPT_DEL", {n(rid)}}));
    EXPECT_EQ(scalar("select count(*) from v_aln_rcp_rcpt where recipient_id = " + QString::number(rid)).toInt(), 0);
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ItsFixture, TheAlertTrailIsSeededOverTheDemoAlerts)
{
    EXPECT_EQ(column("select count(*) || '|' || count(distinct alert_id) || '|' || min(status_id) || '|' || "
                     "max(status_id) from v_aln_trail"),
        QStringList {"3000|4|1|3"});
    EXPECT_EQ(scalar("select count(*) from v_aln_trail where status_id = 3 and last_return_code is null").toInt(), 0);
}
