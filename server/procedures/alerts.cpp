// Alert procedures: alerts and the recipient roles they notify, notification channels and recipients.
#include "AreaProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

#include <limits>

namespace zx::server {

using zx::embedded::CallContext;

namespace {

/// A text argument: absent or blank is refused with `missing`; longer than `maxLength` refused too.
QString requiredText(
    const CallContext& context, const QVariant& value, const QString& missing, const QString& label, int maxLength)
{
    // Only the blank check looks at the trimmed text; the length check and the returned value keep
    // any spaces. For example, "  AB " passes, counts as 5 characters and is stored with its
    // spaces, while "   " is refused with `missing`.
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.trimmed().isEmpty())
        context.fail(missing);
    if (text.size() > maxLength)
        context.fail(QStringLiteral("%1 longer than %2 characters !").arg(label).arg(maxLength));
    return text;
}

/// An optional text argument: empty is stored as NULL, as Oracle does.
QVariant optionalText(const CallContext& context, const QVariant& value, const QString& label, int maxLength)
{
    // Both NULL and the empty string come back as a null QVariant, so the column never holds an
    // empty text. Whitespace-only text is not blank here: it passes and is stored as given.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    if (value.toString().size() > maxLength)
        context.fail(QStringLiteral("%1 longer than %2 characters !").arg(label).arg(maxLength));
    return value.toString();
}

/// A whole number argument within [low, high].
qint64 number(const CallContext& context, const QVariant& value, const QString& label, qint64 low, qint64 high)
{
    bool ok = false;
    // NULL and text that is not a whole number, such as "2.5", both end in "Enter <label> !". The
    // range check then runs on the parsed value: a risk level of 6 against 1..5 gives "Alert Risk
    // Level must be between 1 and 5 !".
    const qint64 n = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        context.fail(QStringLiteral("Enter %1 !").arg(label));
    if (n < low || n > high)
        context.fail(QStringLiteral("%1 must be between %2 and %3 !").arg(label).arg(low).arg(high));
    return n;
}

/// The id of an existing row of `table`; `word` names the row in the messages.
qint64 existing(
    const CallContext& context, const QVariant& value, const char* table, const char* idColumn, const QString& word)
{
    bool ok = false;
    const qint64 id = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    // Null or non-numeric text counts as not given, and " 12 " parses because it is trimmed first;
    // the count below turns the parsed id into a message, such as "Channel 7 does not exist !",
    // when no row holds it.
    if (!ok)
        context.fail(QStringLiteral("No valid %1 id given !").arg(word));
    // The table and column names are formatted into the SQL text, not bound, so callers must pass
    // fixed names; every caller in this file passes a literal.
    const QString sql
        = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(idColumn));
    if (context.db().scalar(sql, QVariantList {id}).toLongLong() == 0)
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(word).arg(id));
    return id;
}

// Runs a count query and returns its single value as a number; a null result reads as 0.
qint64 count(const CallContext& context, const QString& sql, const QVariantList& binds)
{
    return context.db().scalar(sql, binds).toLongLong();
}

/// Refuses a code another row of the table already holds.
void uniqueCode(const CallContext& context, const char* table, const char* codeColumn, const char* idColumn,
    const QString& code, qint64 ownId, const QString& word)
{
    // Excluding the row's own id lets an update keep its current code. An insert passes 0 as
    // ownId, so any other row with the code makes it fail.
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
                            .arg(QLatin1String(table), QLatin1String(codeColumn), QLatin1String(idColumn));
    if (count(context, sql, {code, ownId}) > 0)
        context.fail(QStringLiteral("%1 Code %2 already exists !").arg(word, code));
}

/// Turns a row's active status over (1 to 0, 0 to 1) and notes who did it.
void toggleStatus(const CallContext& context, const char* table, const char* idColumn, qint64 id)
{
    // Flips the status arithmetically: 1 becomes 0 and 0 becomes 1, and any other value becomes 1
    // minus it. The stamps are written in the same statement. The row's existence is not checked
    // here; each caller resolves the id through `existing` first.
    context.db().execute(
        QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? WHERE %2 = ?")
            .arg(QLatin1String(table), QLatin1String(idColumn)),
        {zx::embedded::Clock::now(), context.user(), id});
}

/// Writes a row: an insert when ownId is 0 (with the creation stamp), else an update (with the
/// change stamp). Columns and values go in the same order.
void store(const CallContext& context, const char* table, const char* idColumn, qint64 ownId,
    const QStringList& columns, QVariantList values)
{
    // `values` is taken by value, so the stamps appended below never reach the caller's list. The
    // caller must give exactly one value per column, in column order.
    QStringList cols = columns;
    if (ownId == 0) {
        cols << QStringLiteral("date_created") << QStringLiteral("user_created");
        values << zx::embedded::Clock::now() << context.user();
        QStringList marks;
        // One placeholder for each column including the two stamps; an alert insert has 11 fields
        // plus 2 stamps, giving 13 marks.
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        context.db().execute(
            QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                .arg(QLatin1String(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
        // Without this return the insert would fall through and also run the update branch.
        return;
    }
    cols << QStringLiteral("date_upd") << QStringLiteral("user_upd");
    // ownId goes last because the WHERE placeholder follows all the SET ones. For an alert update
    // that makes 13 SET values plus the id, 14 in all.
    values << zx::embedded::Clock::now() << context.user() << ownId;
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    context.db().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(QLatin1String(table), sets.join(QStringLiteral(", ")), QLatin1String(idColumn)),
        values);
}

// Alerts ---------------------------------------------------------------------------------------

const QString alertWord = QStringLiteral("Alert");

/// The eleven fields of an alert from args[first] on, checked in the console's order.
void storeAlert(const CallContext& context, const QVariantList& args, int first, qint64 ownId)
{
    // Offsets every field by `first`: an insert passes 0, and an update passes 1 because its
    // args[0] is the alert id. A missing trailing argument reads as null, so it fails as "Enter
    // …".
    const auto arg = [&](int i) { return args.value(first + i); };
    const QString code
        = requiredText(context, arg(0), QStringLiteral("Enter Alert Code !"), QStringLiteral("Alert Code"), 20);
    const QString name
        = requiredText(context, arg(1), QStringLiteral("Enter Alert Name !"), QStringLiteral("Alert Name"), 100);
    const QVariant desc = optionalText(context, arg(2), QStringLiteral("Alert Description"), 1000);
    // Type, channel and policy type must each already exist in their tables. Each lookup fails
    // with its own message before any later field is read.
    const qint64 type = existing(context, arg(3), "aln_alert_type", "type_id", QStringLiteral("Alert Type"));
    const qint64 risk = number(context, arg(4), QStringLiteral("Alert Risk Level"), 1, 5);
    const qint64 channel = existing(context, arg(5), "aln_channel", "channel_id", QStringLiteral("Channel"));
    const qint64 policyType
        = existing(context, arg(6), "sys_pol_type", "policy_type_id", QStringLiteral("Policy Type"));
    // Any non-negative policy number passes here. Whether it belongs to the chosen policy type is
    // checked next, as a pair, against v_aln_policy.
    const qint64 policy = number(context, arg(7), QStringLiteral("Policy"), 0, std::numeric_limits<qint64>::max());
    if (count(context, QStringLiteral("SELECT count(*) FROM v_aln_policy WHERE policy_type_id = ? AND policy_id = ?"),
            {policyType, policy})
        == 0)
        context.fail(QStringLiteral("Policy %1 does not exist in Policy Type %2 !").arg(policy).arg(policyType));
    const qint64 threshold = number(context, arg(8), QStringLiteral("Threshold"), 1, 1000000);
    // An interval type of 0 allows an interval of 0. Types 1 to 4 need a positive interval: for
    // example, type 2 with interval 0 is refused.
    const qint64 intvType = number(context, arg(9), QStringLiteral("Interval Type"), 0, 4);
    const qint64 intv = number(context, arg(10), QStringLiteral("Interval"), 0, 1000000);
    if (intvType != 0 && intv == 0)
        context.fail(QStringLiteral("Interval must be greater than 0 for this Interval Type !"));
    // The code's uniqueness is checked only after every field is valid, so an invalid field's
    // message always comes first. Nothing is written until all checks pass.
    uniqueCode(context, "aln_alert", "alert_code", "alert_id", code, ownId, alertWord);
    // The eleven column names are listed in the same order as the eleven values below; store pairs
    // them by position.
    store(context, "aln_alert", "alert_id", ownId,
        {QStringLiteral("alert_code"), QStringLiteral("alert_name"), QStringLiteral("alert_desc"),
            QStringLiteral("type_id"), QStringLiteral("risk_level_id"), QStringLiteral("channel_id"),
            QStringLiteral("policy_type_id"), QStringLiteral("policy_id"), QStringLiteral("threshold"),
            QStringLiteral("acml_intv_id"), QStringLiteral("acml_intv")},
        {code, name, desc, type, risk, channel, policyType, policy, threshold, intvType, intv});
}

// Turns the argument into the id of an existing alert, or fails with "Alert <id> does not exist
// !".
qint64 alertId(const CallContext& context, const QVariant& value)
{
    return existing(context, value, "aln_alert", "alert_id", alertWord);
}

// The word passed to `existing` names this row kind in the message, such as "Recipient Role in
// Alert 4 does not exist !".
qint64 alertRcptId(const CallContext& context, const QVariant& value)
{
    return existing(context, value, "aln_alert_rcpt", "alert_rcpt_id", QStringLiteral("Recipient Role in Alert"));
}

qint64 roleId(const CallContext& context, const QVariant& value)
{
    return existing(context, value, "aln_rcp_role", "rcp_role_id", QStringLiteral("Recipient Role"));
}

// A role may appear only once per alert. The row being updated is excluded, so re-saving its own
// pair passes; an insert passes 0.
void uniqueAssignment(const CallContext& context, qint64 alert, qint64 role, qint64 ownId)
{
    if (count(context,
            QStringLiteral(
                "SELECT count(*) FROM aln_alert_rcpt WHERE alert_id = ? AND rcp_role_id = ? AND alert_rcpt_id <> ?"),
            {alert, role, ownId})
        > 0)
        context.fail(QStringLiteral("Recipient Role is already in this Alert !"));
}

// Channels -------------------------------------------------------------------------------------

const QString channelWord = QStringLiteral("Channel");

/// code, name, desc, then (when withType) the type, then the e-mail settings from args[first] on.
void storeChannel(const CallContext& context, const QVariantList& args, int first, qint64 ownId, bool withType)
{
    // `i` walks the arguments, so the optional type shifts the fields that follow. On insert
    // (first 0, with type) the type sits at index 3 and the host at 4. On update (first 1, no
    // type) the code starts at 1, and the host again lands at 4.
    int i = first;
    const QString code = requiredText(
        context, args.value(i++), QStringLiteral("Enter Channel Code !"), QStringLiteral("Channel Code"), 20);
    const QString name = requiredText(
        context, args.value(i++), QStringLiteral("Enter Channel Name !"), QStringLiteral("Channel Name"), 100);
    const QVariant desc = optionalText(context, args.value(i++), QStringLiteral("Channel Description"), 1000);
    QStringList columns {
        QStringLiteral("channel_code"), QStringLiteral("channel_name"), QStringLiteral("channel_desc")};
    QVariantList values {code, name, desc};
    if (withType) {
        columns << QStringLiteral("channel_type_id");
        // Only the insert reads and stores a channel type. The update leaves channel_type_id out
        // of its column list, so an existing channel keeps its type.
        values << existing(
            context, args.value(i++), "aln_channel_type", "channel_type_id", QStringLiteral("Channel Type"));
    }
    const QString host
        = requiredText(context, args.value(i++), QStringLiteral("Enter Host !"), QStringLiteral("Host"), 100);
    const qint64 port = number(context, args.value(i++), QStringLiteral("Port"), 1, 65535);
    const qint64 timeout = number(context, args.value(i++), QStringLiteral("Timeout"), 1, 3600);
    const QString sender = requiredText(
        context, args.value(i++), QStringLiteral("Enter Sender Name !"), QStringLiteral("Sender Name"), 100);
    const QString email = requiredText(
        context, args.value(i++), QStringLiteral("Enter Sender e-Mail !"), QStringLiteral("Sender e-Mail"), 100);
    // Use Account must be 0 or 1. With 1, both account and password are required; with 0 they stay
    // optional, and any given values are still stored.
    const qint64 useAuth = number(context, args.value(i++), QStringLiteral("Use Account"), 0, 1);
    QVariant account = optionalText(context, args.value(i++), QStringLiteral("Account"), 30);
    QVariant pass = optionalText(context, args.value(i++), QStringLiteral("Password"), 30);
    if (useAuth == 1 && account.isNull())
        context.fail(QStringLiteral("Enter Account !"));
    if (useAuth == 1 && pass.isNull())
        context.fail(QStringLiteral("Enter Password !"));
    uniqueCode(context, "aln_channel", "channel_code", "channel_id", code, ownId, channelWord);
    columns << QStringLiteral("email_host") << QStringLiteral("email_port") << QStringLiteral("email_timeout")
            << QStringLiteral("email_sender_name") << QStringLiteral("email_sender_email")
            << QStringLiteral("email_use_auth") << QStringLiteral("email_account") << QStringLiteral("email_pass");
    // These eight values follow the eight e-mail columns appended just above, in the same order.
    values << host << port << timeout << sender << email << useAuth << account << pass;
    store(context, "aln_channel", "channel_id", ownId, columns, values);
}

qint64 channelId(const CallContext& context, const QVariant& value)
{
    return existing(context, value, "aln_channel", "channel_id", channelWord);
}

// Recipients -----------------------------------------------------------------------------------

void storeRecipient(const CallContext& context, const QVariantList& args, int first, qint64 ownId)
{
    const QString name = requiredText(
        context, args.value(first), QStringLiteral("Enter Recipient Name !"), QStringLiteral("Recipient Name"), 100);
    const QString email
        = requiredText(context, args.value(first + 1), QStringLiteral("Enter e-Mail !"), QStringLiteral("e-Mail"), 100);
    // The SMS number is optional. The role is resolved through roleId, so a missing role aborts
    // the write with its own message.
    const QVariant sms = optionalText(context, args.value(first + 2), QStringLiteral("SMS No."), 100);
    const qint64 role = roleId(context, args.value(first + 3));
    store(context, "aln_rcp_rcpt", "recipient_id", ownId,
        {QStringLiteral("recipient_name"), QStringLiteral("recipient_email"), QStringLiteral("recipient_sms_no"),
            QStringLiteral("rcp_role_id")},
        {name, email, sms, role});
}

qint64 recipientId(const CallContext& context, const QVariant& value)
{
    return existing(context, value, "aln_rcp_rcpt", "recipient_id", QStringLiteral("Recipient"));
}

using Body = std::function<void(CallContext&, const QVariantList&)>;

// Wraps registration so each procedure is given by its name, its ordered parameter names and its
// body.
void add(zx::embedded::ProcedureRegistry& registry, const char* name, const QStringList& parameters, Body body)
{
    registry.add({QLatin1String(name), parameters, std::move(body)});
}

// The parameter order must match the indices storeAlert reads, arg(0) to arg(10); reordering
// either side would bind values to the wrong columns.
const QStringList alertFields {QStringLiteral("P_ALERT_CODE"), QStringLiteral("P_ALERT_NAME"),
    QStringLiteral("P_ALERT_DESC"), QStringLiteral("P_TYPE_ID"), QStringLiteral("P_RISK_LEVEL_ID"),
    QStringLiteral("P_CHANNEL_ID"), QStringLiteral("P_POLICY_TYPE_ID"), QStringLiteral("P_POLICY_ID"),
    QStringLiteral("P_THRESHOLD"), QStringLiteral("P_ACML_INTV_ID"), QStringLiteral("P_ACML_INTV")};
// The insert places P_CHANNEL_TYPE_ID between these head fields and the mail fields, matching the
// withType read order in storeChannel.
const QStringList channelHead {
    QStringLiteral("P_CHANNEL_CODE"), QStringLiteral("P_CHANNEL_NAME"), QStringLiteral("P_CHANNEL_DESC")};
const QStringList channelMail {QStringLiteral("P_EMAIL_HOST"), QStringLiteral("P_EMAIL_PORT"),
    QStringLiteral("P_EMAIL_TIMEOUT"), QStringLiteral("P_EMAIL_SENDER_NAME"), QStringLiteral("P_EMAIL_SENDER_EMAIL"),
    QStringLiteral("P_EMAIL_USE_AUTH"), QStringLiteral("P_EMAIL_ACCOUNT"), QStringLiteral("P_EMAIL_PASS")};
// The order matches storeRecipient's reads at first to first + 3.
const QStringList recipientFields {QStringLiteral("P_RECIPIENT_NAME"), QStringLiteral("P_RECIPIENT_EMAIL"),
    QStringLiteral("P_RECIPIENT_SMS_NO"), QStringLiteral("P_RCP_ROLE_ID")};

} // namespace

void registerAlertProcedures(zx::embedded::ProcedureRegistry& registry)
{
    const QStringList alertKey {QStringLiteral("P_ALERT_ID")};
    add(registry, "P_ALN_ALERT_INS", alertFields,
        [](CallContext& c, const QVariantList& a) { storeAlert(c, a, 0, 0); });
    // Putting the key first places the alert id at args[0], which is why the body passes first =
    // 1. The id is resolved before any field is checked.
    add(registry, "P_ALN_ALERT_UPD", alertKey + alertFields,
        [](CallContext& c, const QVariantList& a) { storeAlert(c, a, 1, alertId(c, a.value(0))); });
    add(registry, "P_ALN_ALERT_DEL", alertKey, [](CallContext& c, const QVariantList& a) {
        const qint64 id = alertId(c, a.value(0));
        // An alert that appears in aln_trail is refused deletion; for example, 3 trail rows give
        // "Alert has 3 notification(s) …".
        const qint64 sent = count(c, QStringLiteral("SELECT count(*) FROM aln_trail WHERE alert_id = ?"), {id});
        if (sent > 0)
            c.fail(QStringLiteral("Alert has %1 notification(s) in the Alert Trail and cannot be deleted !").arg(sent));
        // The alert's role assignments are deleted before the alert itself, so no aln_alert_rcpt
        // row is left pointing at an alert that is gone.
        c.db().execute(QStringLiteral("DELETE FROM aln_alert_rcpt WHERE alert_id = ?"), QVariantList {id});
        c.db().execute(QStringLiteral("DELETE FROM aln_alert WHERE alert_id = ?"), QVariantList {id});
    });
    add(registry, "P_ALN_ALERT_STAT", alertKey, [](CallContext& c, const QVariantList& a) {
        toggleStatus(c, "aln_alert", "alert_id", alertId(c, a.value(0)));
    });

    const QStringList rcptKey {QStringLiteral("P_ALERT_RCPT_ID")};
    const QStringList roleKey {QStringLiteral("P_RCP_ROLE_ID")};
    add(registry, "P_ALN_ALERT_RCPT_INS", alertKey + roleKey, [](CallContext& c, const QVariantList& a) {
        const qint64 alert = alertId(c, a.value(0));
        const qint64 role = roleId(c, a.value(1));
        uniqueAssignment(c, alert, role, 0);
        store(c, "aln_alert_rcpt", "alert_rcpt_id", 0, {QStringLiteral("alert_id"), QStringLiteral("rcp_role_id")},
            {alert, role});
    });
    add(registry, "P_ALN_ALERT_RCPT_UPD", rcptKey + roleKey, [](CallContext& c, const QVariantList& a) {
        const qint64 id = alertRcptId(c, a.value(0));
        const qint64 role = roleId(c, a.value(1));
        // The alert is read from the existing assignment, and only the role can change. The
        // uniqueness check therefore compares against the same alert, excluding this row.
        const qint64 alert = c.db()
                                 .scalar(QStringLiteral("SELECT alert_id FROM aln_alert_rcpt WHERE alert_rcpt_id = ?"),
                                     QVariantList {id})
                                 .toLongLong();
        uniqueAssignment(c, alert, role, id);
        store(c, "aln_alert_rcpt", "alert_rcpt_id", id, {QStringLiteral("rcp_role_id")}, {role});
    });
    add(registry, "P_ALN_ALERT_RCPT_DEL", rcptKey, [](CallContext& c, const QVariantList& a) {
        // alertRcptId fails for an unknown id, so a missing row is reported instead of silently
        // deleting nothing.
        c.db().execute(QStringLiteral("DELETE FROM aln_alert_rcpt WHERE alert_rcpt_id = ?"),
            QVariantList {alertRcptId(c, a.value(0))});
    });
    add(registry, "P_ALN_ALERT_RCPT_STAT", rcptKey, [](CallContext& c, const QVariantList& a) {
        toggleStatus(c, "aln_alert_rcpt", "alert_rcpt_id", alertRcptId(c, a.value(0)));
    });

    const QStringList channelKey {QStringLiteral("P_CHANNEL_ID")};
    // Only the insert takes P_CHANNEL_TYPE_ID; the update has no such parameter and calls
    // storeChannel with withType false.
    add(registry, "P_ALN_CHANNEL_INS", channelHead + QStringList {QStringLiteral("P_CHANNEL_TYPE_ID")} + channelMail,
        [](CallContext& c, const QVariantList& a) { storeChannel(c, a, 0, 0, true); });
    add(registry, "P_ALN_CHANNEL_UPD", channelKey + channelHead + channelMail,
        [](CallContext& c, const QVariantList& a) { storeChannel(c, a, 1, channelId(c, a.value(0)), false); });
    add(registry, "P_ALN_CHANNEL_DEL", channelKey, [](CallContext& c, const QVariantList& a) {
        const qint64 id = channelId(c, a.value(0));
        // Every alert referring to the channel counts, active or not. For example, 2 such alerts
        // give "Channel is used by 2 Alert(s) and cannot be deleted !".
        const qint64 users = count(c, QStringLiteral("SELECT count(*) FROM aln_alert WHERE channel_id = ?"), {id});
        if (users > 0)
            c.fail(QStringLiteral("Channel is used by %1 Alert(s) and cannot be deleted !").arg(users));
        c.db().execute(QStringLiteral("DELETE FROM aln_channel WHERE channel_id = ?"), QVariantList {id});
    });
    add(registry, "P_ALN_CHANNEL_STAT", channelKey, [](CallContext& c, const QVariantList& a) {
        toggleStatus(c, "aln_channel", "channel_id", channelId(c, a.value(0)));
    });

    const QStringList recipientKey {QStringLiteral("P_RECIPIENT_ID")};
    // Insert and update share storeRecipient and differ only by the leading id. Delete and status
    // first resolve the id, so an unknown recipient is reported.
    add(registry, "P_ALN_RCP_RCPT_INS", recipientFields,
        [](CallContext& c, const QVariantList& a) { storeRecipient(c, a, 0, 0); });
    add(registry, "P_ALN_RCP_RCPT_UPD", recipientKey + recipientFields,
        [](CallContext& c, const QVariantList& a) { storeRecipient(c, a, 1, recipientId(c, a.value(0))); });
    add(registry, "P_ALN_RCP_RCPT_DEL", recipientKey, [](CallContext& c, const QVariantList& a) {
        c.db().execute(QStringLiteral("DELETE FROM aln_rcp_rcpt WHERE recipient_id = ?"),
            QVariantList {recipientId(c, a.value(0))});
    });
    add(registry, "P_ALN_RCP_RCPT_STAT", recipientKey, [](CallContext& c, const QVariantList& a) {
        toggleStatus(c, "aln_rcp_rcpt", "recipient_id", recipientId(c, a.value(0)));
    });
}

} // namespace zx::server
