#pragma once

namespace zx::embedded {
class ProcedureRegistry;
}

namespace zx::server {

/// Rules of the ACC and DDL policies, the conditions and (NOT) IN lists of all three families.
void registerRuleProcedures(zx::embedded::ProcedureRegistry& registry); // rules.cpp
/// The identities of context factors.
void registerFactorProcedures(zx::embedded::ProcedureRegistry& registry); // factors.cpp
/// Deletes of cached policy decisions by row and of a DML rule's cached decisions.
void registerCacheProcedures(zx::embedded::ProcedureRegistry& registry); // caches.cpp
/// DML rules with their fine-grained audit policies.
void registerDmlRuleProcedures(zx::embedded::ProcedureRegistry& registry); // dml_rules.cpp
/// The drop of a fine-grained audit policy.
void registerFgaProcedures(zx::embedded::ProcedureRegistry& registry); // fga.cpp

} // namespace zx::server
