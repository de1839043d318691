// Identities of the context factors: known values of a factor, each with a trust level.
#include "PolicyTables.h"
#include "RuleProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::Clock;

namespace {

constexpr int valueLength = 1024;

/// The checked value and trust level; the value is unique for its factor (exceptIdentity aside).
QVariantList identityValues(
    const CallContext& context, qint64 factor, const QVariant& value, const QVariant& level, qint64 exceptIdentity)
{
    auto& db = context.db();
    // Blanks are a value; only an empty text is none.
    const QString text = PolicyArgs::text(context, value, QStringLiteral("Factor Identity Value"), valueLength, true);
    const qint64 trust = PolicyArgs::code(context, level, QStringLiteral("Trust Level"), -1, 1000000);
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_factor_trust_level WHERE trust_level_no = ?"), QVariantList {trust})
            .isNull())
        context.fail(QStringLiteral("Trust Level %1 not found !").arg(trust));
    if (!db.scalar(QStringLiteral("SELECT 1 FROM sys_factor_identity WHERE factor_id = ? AND factor_value = ? "
                                  "AND identity_id <> ?"),
               QVariantList {factor, text, exceptIdentity})
             .isNull())
        context.fail(QStringLiteral("Factor Identity %1 already exists for this Factor !").arg(text));
    return {text, trust};
}

qint64 factorOfIdentity(const CallContext& context, qint64 identity)
{
    const QVariant factor = context.db().scalar(
        QStringLiteral("SELECT factor_id FROM sys_factor_identity WHERE identity_id = ?"), QVariantList {identity});
    if (factor.isNull())
        context.fail(QStringLiteral("Factor Identity %1 not found !").arg(identity));
    return factor.toLongLong();
}

} // namespace

void registerFactorProcedures(zx::embedded::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("P_SYS_FACTOR_IDENTITY_INS"),
        {QStringLiteral("P_FACTOR_ID"), QStringLiteral("P_FACTOR_VALUE"), QStringLiteral("P_TRUST_LEVEL_NO")},
        [](CallContext& context, const QVariantList& arguments) {
            const qint64 factor = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Factor Id"));
            if (context.db()
                    .scalar(QStringLiteral("SELECT 1 FROM sys_factor WHERE factor_id = ?"), QVariantList {factor})
                    .isNull())
                context.fail(QStringLiteral("Factor %1 not found !").arg(factor));
            const QVariantList values = identityValues(context, factor, arguments.value(1), arguments.value(2), 0);
            context.db().execute(
                QStringLiteral("INSERT INTO sys_factor_identity(factor_id, factor_value, trust_level_no, "
                               "date_created, user_created) VALUES (?, ?, ?, ?, ?)"),
                QVariantList {factor} + values + QVariantList {Clock::now(), context.user()});
        }});
    registry.add({QStringLiteral("P_SYS_FACTOR_IDENTITY_UPD"),
        {QStringLiteral("P_IDENTITY_ID"), QStringLiteral("P_FACTOR_VALUE"), QStringLiteral("P_TRUST_LEVEL_NO")},
        [](CallContext& context, const QVariantList& arguments) {
            const qint64 identity = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Identity Id"));
            const qint64 factor = factorOfIdentity(context, identity);
            const QVariantList values
                = identityValues(context, factor, arguments.value(1), arguments.value(2), identity);
            context.db().execute(QStringLiteral("UPDATE sys_factor_identity SET factor_value = ?, trust_level_no = ?, "
                                                "date_upd = ?, user_upd = ? WHERE identity_id = ?"),
                values + QVariantList {Clock::now(), context.user(), identity});
        }});
    registry.add({QStringLiteral("P_SYS_FACTOR_IDENTITY_DEL"), {QStringLiteral("P_IDENTITY_ID")},
        [](CallContext& context, const QVariantList& arguments) {
            const qint64 identity = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Identity Id"));
            factorOfIdentity(context, identity);
            context.db().execute(
                QStringLiteral("DELETE FROM sys_factor_identity WHERE identity_id = ?"), QVariantList {identity});
        }});
}

} // namespace zx::server
