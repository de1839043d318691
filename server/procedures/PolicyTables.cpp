#include "PolicyTables.h"

#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

PolicySetting auditOption()
{
    return {QStringLiteral("audit_option"), QStringLiteral("Audit Option"), 0, 2};
}
PolicySetting userApply()
{
    return {QStringLiteral("user_apply"), QStringLiteral("User Appliance"), 0, 2};
}
PolicySetting ruleEval()
{
    return {QStringLiteral("rule_eval"), QStringLiteral("Rule Evaluation"), 1, 3};
}
PolicySetting formula()
{
    return {QStringLiteral("formula"), QStringLiteral("Formula"), 0, 1024, true};
}
PolicySetting flag(const char* column, const char* label)
{
    return {QString::fromLatin1(column), QString::fromLatin1(label), 0, 1};
}

} // namespace

const std::vector<PolicyTables>& policyFamilies()
{
    static const std::vector<PolicyTables> families = [] {
        const PolicySetting useCache = flag("use_cache", "Use Cache");
        const PolicySetting debugLog = flag("debug_log", "Debug Log");
        const PolicySetting silentDeny = flag("silent_deny", "Silent Deny");
        const PolicySetting ddlLog = flag("log_ddl_body", "DDL Log");
        const PolicySetting cmdLog = flag("log_cmd", "CMD Log");
        PolicyTables acc {QStringLiteral("P_ACC_POL_"), QStringLiteral("acc_pol"),
            QStringLiteral("Access Control Policy"), {auditOption(), userApply(), ruleEval(), useCache, debugLog},
            {auditOption(), userApply(), ruleEval(), formula(), useCache, debugLog}};
        PolicyTables ddl {QStringLiteral("P_RTP_DDL_POL_"), QStringLiteral("rtp_ddl_pol"),
            QStringLiteral("Real-Time Protection DDL Policy"),
            {auditOption(), userApply(), ruleEval(), silentDeny, useCache, debugLog, ddlLog, cmdLog},
            {auditOption(), userApply(), ruleEval(), formula(), silentDeny, useCache, debugLog, ddlLog, cmdLog}};
        acc.policyTypeId = 1;
        ddl.policyTypeId = 3;
        ddl.hasAreas = true;
        PolicyTables dml {QStringLiteral("P_RTP_DML_POL_"), QStringLiteral("rtp_dml_pol"),
            QStringLiteral("Real-Time Protection DML Policy"), {userApply(), useCache, debugLog},
            {userApply(), useCache, debugLog}};
        dml.policyTypeId = 4;
        dml.hasPolicyCache = false;
        return std::vector<PolicyTables> {acc, ddl, dml};
    }();
    return families;
}

qint64 PolicyArgs::id(const CallContext& context, const QVariant& value, const QString& label)
{
    bool ok = false;
    const qint64 number = value.isNull() ? 0 : value.toLongLong(&ok);
    if (!ok)
        context.fail(QStringLiteral("%1 must be given as a number !").arg(label));
    return number;
}

qint64 PolicyArgs::code(const CallContext& context, const QVariant& value, const QString& label, int min, int max)
{
    bool ok = false;
    const qint64 number = value.isNull() ? 0 : value.toLongLong(&ok);
    if (!ok || number < min || number > max)
        context.fail(QStringLiteral("%1 must be between %2 and %3 !").arg(label).arg(min).arg(max));
    return number;
}

QString PolicyArgs::text(
    const CallContext& context, const QVariant& value, const QString& label, int maxLength, bool required)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (required && text.isEmpty())
        context.fail(QStringLiteral("%1 must be entered !").arg(label));
    if (text.size() > maxLength)
        context.fail(QStringLiteral("%1 longer than %2 characters !").arg(label).arg(maxLength));
    return text;
}

QVariant PolicyArgs::setting(const CallContext& context, const QVariant& value, const PolicySetting& setting)
{
    if (setting.text) {
        const QString text = PolicyArgs::text(context, value, setting.label, setting.max, false);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return code(context, value, setting.label, setting.min, setting.max);
}

void requireUnwatched(const CallContext& context, int policyTypeId, qint64 policyId)
{
    const QVariant alert
        = context.db().scalar(QStringLiteral("SELECT alert_code FROM aln_alert WHERE policy_type_id = ? "
                                             "AND policy_id = ? ORDER BY alert_code LIMIT 1"),
            QVariantList {policyTypeId, policyId});
    if (!alert.isNull())
        context.fail(
            QStringLiteral("Policy is watched by Alert %1: change or delete the alert first !").arg(alert.toString()));
}

bool policyExists(const CallContext& context, const PolicyTables& family, qint64 policyId)
{
    return !context.db()
                .scalar(
                    QStringLiteral("SELECT 1 FROM %1 WHERE policy_id = ?").arg(family.table), QVariantList {policyId})
                .isNull();
}

void requirePolicy(const CallContext& context, const PolicyTables& family, qint64 policyId)
{
    if (!policyExists(context, family, policyId))
        context.fail(QStringLiteral("%1 %2 not found !").arg(family.title).arg(policyId));
}

} // namespace zx::server
