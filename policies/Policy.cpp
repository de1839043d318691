#include "Policy.h"

#include "platform/db/DataSet.h"

namespace zx::policies {

Policy Policy::fromRow(const db::DataSet& row)
{
    const auto number = [&row](const char* field) { return row.fieldValue(QLatin1String(field)).toInt(); };
    Policy policy;
    policy.id = row.fieldValue(QStringLiteral("POLICY_ID")).toLongLong();
    policy.name = row.fieldText(QStringLiteral("POLICY_NAME"));
    policy.desc = row.fieldText(QStringLiteral("POLICY_DESC"));
    policy.statusId = number("STATUS_ID");
    policy.ruleEval = number("RULE_EVAL");
    policy.auditOption = number("AUDIT_OPTION");
    policy.formula = row.fieldText(QStringLiteral("FORMULA"));
    policy.silentDeny = number("SILENT_DENY");
    policy.userApply = number("USER_APPLY");
    policy.useCache = number("USE_CACHE");
    policy.debugLog = number("DEBUG_LOG");
    policy.logDdlBody = number("LOG_DDL_BODY");
    policy.logCmd = number("LOG_CMD");
    return policy;
}

} // namespace zx::policies
