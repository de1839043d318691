#pragma once

namespace zx::embedded {
class ProcedureRegistry;
}

namespace zx::server {

/// Rules of the ACC and DDL policies, the conditions and (NOT) IN lists of all three families.
void registerRuleProcedures(zx::embedded::ProcedureRegistry& registry); // rules.cpp
/// The identities of context factors.
void registerFactorProcedures(zx::embedded::ProcedureRegistry& registry); // factors.cpp

} // namespace zx::server
