#pragma once

namespace zx::embedded {
class ProcedureRegistry;
}

namespace zx::server {

/// Each area of the schema registers its P_ procedures (one source file per area).
void registerSysProcedures(zx::embedded::ProcedureRegistry& registry); // sys.cpp
void registerAcmProcedures(zx::embedded::ProcedureRegistry& registry); // acm.cpp
void registerPolicyProcedures(zx::embedded::ProcedureRegistry& registry); // policies.cpp
void registerPolicyMemberProcedures(zx::embedded::ProcedureRegistry& registry); // policy_members.cpp
void registerItsProcedures(zx::embedded::ProcedureRegistry& registry); // its.cpp
void registerAcmUserProcedures(zx::embedded::ProcedureRegistry& registry); // acm_user.cpp
void registerTrailProcedures(zx::embedded::ProcedureRegistry& registry); // trail.cpp
void registerAuditProcedures(zx::embedded::ProcedureRegistry& registry); // audit.cpp
void registerAudPolProcedures(zx::embedded::ProcedureRegistry& registry); // aud_pol.cpp
void registerRptProcedures(zx::embedded::ProcedureRegistry& registry); // rpt.cpp
void registerAdminAcmProcedures(zx::embedded::ProcedureRegistry& registry); // admin_acm.cpp
void registerAdminSysProcedures(zx::embedded::ProcedureRegistry& registry); // admin_sys.cpp
void registerAdminPrivilegeProcedures(zx::embedded::ProcedureRegistry& registry); // admin_priv.cpp
void registerAlertProcedures(zx::embedded::ProcedureRegistry& registry); // alerts.cpp

} // namespace zx::server
