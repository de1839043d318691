// System procedures: the session's current schema.
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "server/SchemaUpgrade.h"

namespace zx::server {

using zx::embedded::CallContext;

void registerSysProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Names without owner resolve to the schema's objects for the rest of the session.
    registry.add({QStringLiteral("P_SYS_SET_CURRENT_SCHEMA"), {},
        [](CallContext& context, const QVariantList&) { context.session().currentSchema = SchemaUpgrade::owner; }});
}

} // namespace zx::server
