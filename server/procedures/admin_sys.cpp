// System components and logs: deleting error-log and policy-debug rows, switching the logon and
// DDL triggers, the audit_trail parameter, the purge job and the schema's switches, the purge run.
#include "AreaProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QDateTime>

namespace zx::server {

using zx::embedded::CallContext;

namespace {

/// A whole number argument; fails naming it when it is null or not a number.
qlonglong numberArgument(const CallContext& context, const QVariant& value, const QString& name)
{
    bool ok = false;
    const qlonglong number = value.isNull() ? 0 : value.toString().toLongLong(&ok);
    if (!ok)
        context.fail(QStringLiteral("%1 must be given as a whole number !").arg(name));
    return number;
}

/// A time stamp bound as stored: the lower one as given, the upper one to the end of its
/// millisecond (the console's .999999999).
QString boundText(const CallContext& context, const QVariant& value, bool upper, const QString& name)
{
    const QDateTime moment = value.toDateTime();
    if (value.isNull() || !moment.isValid())
        context.fail(QStringLiteral("%1 must be a date !").arg(name));
    const QString text = zx::embedded::DateText::fromDateTime(moment);
    return upper ? text.left(text.size() - 3) + QStringLiteral("999") : text;
}

/// Refuses a value the option does not use: the deletion dialog sends NULL for those.
void requireUnused(const CallContext& context, const QVariant& value, qlonglong option, const QString& name)
{
    if (!value.isNull() && !value.toString().isEmpty())
        context.fail(QStringLiteral("The delete option %1 takes no %2 !").arg(option).arg(name));
}

/// The WHERE part of a log deletion and its values, by option: 1 all, 2 by user name, 3 by log
/// date, 4 by policy type and policy (the debug log only). The arguments are option, user, then
/// (debug log) type and policy, then from and to; what the option does not use must be NULL.
void deleteLog(CallContext& context, const QVariantList& arguments, const QString& table, bool byPolicy)
{
    const int dates = byPolicy ? 4 : 2;
    const qlonglong option = numberArgument(context, arguments.value(0), QStringLiteral("The delete option"));
    if (option < 1 || option > (byPolicy ? 4 : 3))
        context.fail(QStringLiteral("Unknown delete option %1 !").arg(option));
    if (option != 2)
        requireUnused(context, arguments.value(1), option, QStringLiteral("Username"));
    if (byPolicy && option != 4) {
        requireUnused(context, arguments.value(2), option, QStringLiteral("Policy Type"));
        requireUnused(context, arguments.value(3), option, QStringLiteral("Policy"));
    }
    if (option != 3) {
        requireUnused(context, arguments.value(dates), option, QStringLiteral("Date Log From"));
        requireUnused(context, arguments.value(dates + 1), option, QStringLiteral("Date Log To"));
    }
    QString where;
    QVariantList values;
    switch (option) {
    case 2: {
        const QVariant user = arguments.value(1);
        if (user.isNull() || user.toString().isEmpty())
            context.fail(QStringLiteral("Enter Username !"));
        where = QStringLiteral(" WHERE username = ?");
        values = {user.toString()};
        break;
    }
    case 3: {
        const QString from = boundText(context, arguments.value(dates), false, QStringLiteral("Date Log From"));
        const QString to = boundText(context, arguments.value(dates + 1), true, QStringLiteral("Date Log To"));
        if (from > to)
            context.fail(QStringLiteral("Date Log From is after Date Log To !"));
        where = QStringLiteral(" WHERE timestamp_sts BETWEEN ? AND ?");
        values = {from, to};
        break;
    }
    case 4:
        if (arguments.value(2).isNull())
            context.fail(QStringLiteral("Enter Policy Type !"));
        if (arguments.value(3).isNull())
            context.fail(QStringLiteral("Enter Policy !"));
        where = QStringLiteral(" WHERE policy_type_id = ? AND policy_id = ?");
        values = {numberArgument(context, arguments.value(2), QStringLiteral("The policy type")),
            numberArgument(context, arguments.value(3), QStringLiteral("The policy"))};
        break;
    default:
        break;
    }
    context.db().execute(QStringLiteral("DELETE FROM ") + table + where, values);
}

/// A bare 1 (start) or 0 (stop).
bool startFlag(const CallContext& context, const QVariant& value)
{
    const qlonglong flag = numberArgument(context, value, QStringLiteral("The flag"));
    if (flag != 0 && flag != 1)
        context.fail(QStringLiteral("The flag must be 1 or 0 !"));
    return flag == 1;
}

void switchTrigger(CallContext& context, const QVariantList& arguments, const QString& trigger)
{
    const bool start = startFlag(context, arguments.value(0));
    auto& db = context.db();
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_trigger WHERE owner = 'SYS' AND trigger_name = ?"),
              QVariantList {trigger})
            .isNull())
        throw zx::db::ServerError::oracle(4080, QStringLiteral("trigger '%1' does not exist").arg(trigger));
    db.execute(QStringLiteral("UPDATE sys_trigger SET status = ? WHERE owner = 'SYS' AND trigger_name = ?"),
        QVariantList {start ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"), trigger});
}

const QString purgeJob = QStringLiteral("ZANTORIX_TRANS");

void switchPurgeJob(CallContext& context, const QVariantList& arguments)
{
    const bool start = startFlag(context, arguments.value(0));
    auto& db = context.db();
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_scheduler_job WHERE owner = 'SYS' AND job_name = ?"),
              QVariantList {purgeJob})
            .isNull())
        throw zx::db::ServerError::oracle(27476, QStringLiteral("\"SYS\".\"%1\" does not exist").arg(purgeJob));
    db.execute(
        QStringLiteral("UPDATE sys_scheduler_job SET enabled = ?, state = ? WHERE owner = 'SYS' AND job_name = ?"),
        QVariantList {start ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
            start ? QStringLiteral("SCHEDULED") : QStringLiteral("DISABLED"), purgeJob});
}

/// A switch of the schema, given as the text '1' or '0'.
void setSwitch(CallContext& context, const QVariantList& arguments, int parameterId)
{
    const QVariant value = arguments.value(0);
    const QString text = value.isNull() ? QString() : value.toString();
    if (text != QLatin1String("1") && text != QLatin1String("0"))
        context.fail(QStringLiteral("The switch value must be '1' or '0' !"));
    context.db().execute(QStringLiteral("UPDATE sys_param SET param_value = ? WHERE parameter_id = ?"),
        QVariantList {text, parameterId});
}

void setAuditTrail(CallContext& context, const QVariantList& arguments)
{
    const QString value = arguments.value(0).isNull() ? QString() : arguments.value(0).toString().toUpper();
    if (value != QLatin1String("NONE") && value != QLatin1String("DB") && value != QLatin1String("DB_EXTENDED"))
        throw zx::db::ServerError::oracle(96,
            QStringLiteral("invalid value %1 for parameter audit_trail, must be from among NONE, DB, DB_EXTENDED")
                .arg(value));
    context.db().execute(
        QStringLiteral("UPDATE sys_parameter SET value = ?, ismodified = 'MODIFIED' WHERE name = 'audit_trail'"),
        QVariantList {value});
}

/// One run of the purge, recorded in the job's run log as the scheduler records its runs.
void runPurge(CallContext& context, const QVariantList&)
{
    const QString now = zx::embedded::DateText::fromDateTime(zx::embedded::Clock::now());
    context.db().execute(QStringLiteral("INSERT INTO sys_scheduler_job_log(log_date, owner, job_name, status,"
                                        " req_start_date, actual_start_date, run_duration, additional_info)"
                                        " VALUES (?, 'SYS', ?, 'SUCCEEDED', ?, ?, '+000 00:00:00', ?)"),
        QVariantList {now, purgeJob, now, now, QStringLiteral("Manual run by %1").arg(context.user())});
}

} // namespace

void registerAdminSysProcedures(zx::embedded::ProcedureRegistry& registry)
{
    const QString option = QStringLiteral("P_OPTION");
    const QString user = QStringLiteral("P_USERNAME");
    const QString from = QStringLiteral("P_DATE_FROM");
    const QString to = QStringLiteral("P_DATE_TO");
    registry.add({QStringLiteral("P_SYS_ERROR_LOG_DEL"), {option, user, from, to},
        [](CallContext& context, const QVariantList& arguments) {
            deleteLog(context, arguments, QStringLiteral("sys_error_log"), false);
        }});
    registry.add({QStringLiteral("P_SYS_POL_DEBUG_DEL"),
        {option, user, QStringLiteral("P_POLICY_TYPE_ID"), QStringLiteral("P_POLICY_ID"), from, to},
        [](CallContext& context, const QVariantList& arguments) {
            deleteLog(context, arguments, QStringLiteral("sys_pol_debug"), true);
        }});

    const QStringList flag {QStringLiteral("P_FLAG")};
    registry.add({QStringLiteral("P_SYS_MANAGE_ACC"), flag,
        [](CallContext& context, const QVariantList& arguments) {
            switchTrigger(context, arguments, QStringLiteral("ZANTORIX_ACC_DB_AF_LOGON"));
        },
        true});
    registry.add({QStringLiteral("P_SYS_MANAGE_RTP_DDL"), flag,
        [](CallContext& context, const QVariantList& arguments) {
            switchTrigger(context, arguments, QStringLiteral("ZANTORIX_RTP_DB_BF_DDL"));
        },
        true});
    registry.add({QStringLiteral("P_SYS_MANAGE_AUD_SCHED_JOB"), flag, switchPurgeJob, true});
    registry.add({QStringLiteral("P_SYS_MANAGE_AUD"), {QStringLiteral("P_AUDIT_TRAIL")}, setAuditTrail, true});
    const std::pair<const char*, int> switches[]
        = {{"P_ACC_SILENT", 1}, {"P_AUD_MAP", 2}, {"P_RTP_DML_RTC", 3}, {"P_RTP_DML_MAP", 4}};
    for (const auto& [name, id] : switches) {
        registry.add({QString::fromLatin1(name), {QStringLiteral("P_VALUE")},
            [id](CallContext& context, const QVariantList& arguments) { setSwitch(context, arguments, id); }});
    }
    // The purge is the scheduler's job: running it by hand ends the caller's transaction as the
    // scheduler's calls do (they commit), so the console, which sends no commit after it, holds
    // no write lock afterwards.
    registry.add({QStringLiteral("P_SYS_TRAIL_TRANS"), {}, runPurge, true});
}

} // namespace zx::server
