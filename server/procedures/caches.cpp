// Cached policy decisions: one row deleted by its key, and all rows of a DML rule.
#include "PolicyTables.h"
#include "RuleProcedures.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

struct CacheTable
{
    const char* procedure;
    const char* table;
};

} // namespace

void registerCacheProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // The row key is the text the cache views give as their ROWID: the cache row's id.
    for (const CacheTable& cache : {CacheTable {"P_ACC_POL_CACHE_DEL", "acc_pol_cache"},
             CacheTable {"P_RTP_DDL_POL_CACHE_DEL", "rtp_ddl_pol_cache"},
             CacheTable {"P_RTP_DML_POL_CACHE_DEL", "rtp_dml_pol_cache"},
             CacheTable {"P_AUD_POL_CACHE_DEL", "aud_pol_cache"}}) {
        const QString table = QLatin1String(cache.table);
        registry.add({QLatin1String(cache.procedure), {QStringLiteral("P_ROW_ID")},
            [table](CallContext& context, const QVariantList& arguments) {
                const QString key
                    = PolicyArgs::text(context, arguments.value(0), QStringLiteral("Cache Record"), 18, true);
                bool numeric = false;
                const qint64 id = key.toLongLong(&numeric);
                if (!numeric
                    || context.db().execute(
                           QStringLiteral("DELETE FROM %1 WHERE cache_id = ?").arg(table), QVariantList {id})
                        == 0)
                    context.fail(QStringLiteral("Cache Record %1 not found !").arg(key));
            }});
    }
    registry.add({QStringLiteral("P_RTP_DML_POL_CACHE_RULE_DEL"), {QStringLiteral("P_RULE_ID")},
        [](CallContext& context, const QVariantList& arguments) {
            const qint64 rule = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            if (context.db()
                    .scalar(QStringLiteral("SELECT 1 FROM rtp_dml_pol_rule WHERE rule_id = ?"), QVariantList {rule})
                    .isNull())
                context.fail(QStringLiteral("Rule %1 not found !").arg(rule));
            context.db().execute(
                QStringLiteral("DELETE FROM rtp_dml_pol_cache WHERE rule_id = ?"), QVariantList {rule});
        }});
}

} // namespace zx::server
