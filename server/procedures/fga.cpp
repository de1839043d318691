// Fine-grained audit policies: the drop, which commits by itself as the database's own calls do.
#include "PolicyTables.h"
#include "RuleProcedures.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

void registerFgaProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // A policy a DML rule enforces is dropped only with force; the rule then opens without it.
    zx::embedded::Procedure drop {QStringLiteral("P_RTP_DML_AUD_POLICY_DROP"),
        {QStringLiteral("P_OBJECT_SCHEMA"), QStringLiteral("P_OBJECT_NAME"), QStringLiteral("P_POLICY_NAME"),
            QStringLiteral("P_FORCE")},
        [](CallContext& context, const QVariantList& arguments) {
            const QString schema
                = PolicyArgs::text(context, arguments.value(0), QStringLiteral("Object Schema"), 128, true);
            const QString object
                = PolicyArgs::text(context, arguments.value(1), QStringLiteral("Object Name"), 128, true);
            const QString policy
                = PolicyArgs::text(context, arguments.value(2), QStringLiteral("Policy Name"), 128, true);
            const qint64 force = PolicyArgs::code(context, arguments.value(3), QStringLiteral("Force"), 0, 1);
            const QVariantList key {schema, object, policy};
            if (context.db()
                    .scalar(QStringLiteral("SELECT 1 FROM sys_fga_policy WHERE object_schema = ? AND object_name = ? "
                                           "AND policy_name = ?"),
                        key)
                    .isNull())
                context.fail(QStringLiteral("FGA Policy %1.%2.%3 does not exist !").arg(schema, object, policy));
            const QVariant rule = context.db().scalar(
                QStringLiteral("SELECT rule_code FROM rtp_dml_pol_rule WHERE obj_owner = ? AND obj_name = ? "
                               "AND fga_policy_name = ?"),
                key);
            if (!rule.isNull() && force == 0)
                context.fail(
                    QStringLiteral("FGA Policy %1 belongs to Real-Time Protection DML Rule %2, drop it with Force !")
                        .arg(policy, rule.toString()));
            context.db().execute(
                QStringLiteral("DELETE FROM sys_fga_policy WHERE object_schema = ? AND object_name = ? "
                               "AND policy_name = ?"),
                key);
        }};
    drop.commitsLikeDdl = true;
    registry.add(drop);
}

} // namespace zx::server
