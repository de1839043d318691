#pragma once

#include <QString>

namespace zx::embedded {
class CallContext;
}

namespace zx::server {

/// The statements of Oracle's dictionary that the SQL translator does not run: GRANT and REVOKE of
/// system privileges, roles and object privileges, CREATE [OR REPLACE] [[NO] FORCE] VIEW, DROP VIEW / TABLE,
/// CREATE [OR REPLACE] PROCEDURE and ALTER PROCEDURE / VIEW ... COMPILE, on the
/// privilege tables (sys_sys_priv, sys_role_grant, sys_tab_priv, sys_object) with Oracle's errors.
class Statements
{
public:
    /// True when the statement was one of these and has run; throws ServerError when it was refused.
    static bool execute(zx::embedded::CallContext& context, const QString& statement);
};

} // namespace zx::server
