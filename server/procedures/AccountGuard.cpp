#include "AccountGuard.h"

#include "platform/db/ServerError.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"
#include "server/dictionary/AccountNames.h"
#include "server/dictionary/Grants.h"
#include "server/dictionary/Privileges.h"

#include <QStringList>

namespace zx::server {

namespace {

const QStringList maintainedUsers {QStringLiteral("SYS"), QStringLiteral("SYSTEM"), SchemaUpgrade::owner};
const QStringList productRoles {QStringLiteral("ZANTORIX_ADMIN"), QStringLiteral("ZANTORIX_SECANALYST"),
    QStringLiteral("ZANTORIX_ACCTMGR"), QStringLiteral("ZANTORIX_AUDIT")};
const QString administrator = QStringLiteral("ZANTORIX_ADMIN");

} // namespace

AccountGuard::AccountGuard(const zx::embedded::CallContext& context)
    : m_context(context)
{ }

bool AccountGuard::isMaintainedUser(const QString& user)
{
    return maintainedUsers.contains(user) || AccountNames::isReserved(user);
}

bool AccountGuard::isProductRole(const QString& role)
{
    return productRoles.contains(role);
}

bool AccountGuard::administers() const
{
    return m_context.user() == SchemaUpgrade::owner
        || Privileges(m_context.db(), m_context.user()).holdsRole(administrator);
}

bool AccountGuard::isGuarded(const QString& user) const
{
    // Every role the account holds at any depth, enabled by default or not, and itself. Guarded: a
    // product role or DBA; a role or system privilege it may pass on (ADMIN OPTION); a system
    // privilege beyond work in its own schema (every ANY privilege, those over accounts, profiles,
    // the database and the audit); an object privilege it may pass on (GRANT OPTION) or one on the
    // product's own objects.
    return !m_context.db()
                .scalar(QStringLiteral(
                            "WITH RECURSIVE held(name) AS (SELECT ?1 UNION SELECT g.granted_role FROM sys_role_grant g"
                            " JOIN held h ON g.grantee = h.name)"
                            " SELECT 1 FROM held WHERE name IN ('DBA', 'ZANTORIX_ADMIN', 'ZANTORIX_SECANALYST',"
                            " 'ZANTORIX_ACCTMGR', 'ZANTORIX_AUDIT')"
                            " UNION ALL SELECT 1 FROM sys_role_grant g JOIN held h ON g.grantee = h.name"
                            " WHERE g.admin_option = 'YES'"
                            " UNION ALL SELECT 1 FROM sys_sys_priv p JOIN held h ON p.grantee = h.name"
                            " WHERE p.admin_option = 'YES' OR p.privilege NOT IN ('CREATE SESSION', 'ALTER SESSION',"
                            " 'UNLIMITED TABLESPACE', 'CREATE TABLE', 'CREATE INDEX', 'CREATE SYNONYM', 'CREATE VIEW',"
                            " 'CREATE SEQUENCE', 'CREATE PROCEDURE', 'CREATE TRIGGER', 'CREATE TYPE', 'CREATE JOB',"
                            " 'CREATE ROLE')"
                            " UNION ALL SELECT 1 FROM sys_tab_priv t JOIN held h ON t.grantee = h.name"
                            " WHERE t.grantable = 'YES' OR t.owner = ?2 LIMIT 1"),
                    QVariantList {user, SchemaUpgrade::owner})
                .isNull();
}

void AccountGuard::needSystem(const QString& privilege) const
{
    if (!Privileges(m_context.db(), m_context.user()).holdsSystem(privilege))
        throw zx::db::ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
}

void AccountGuard::changeAccount(const QString& user, const QString& change) const
{
    if (isMaintainedUser(user))
        m_context.fail(QStringLiteral("User %1 is maintained by the database and cannot be %2 !").arg(user, change));
    // An account is never above itself: what it may do to itself Oracle's rules decide.
    if (user != m_context.user() && !administers() && isGuarded(user))
        m_context.fail(
            QStringLiteral("User %1 holds administration rights: only an administrator may change it !").arg(user));
}

void AccountGuard::changeGrantee(const QString& grantee) const
{
    if (Grants::isUser(m_context.db(), grantee))
        changeAccount(grantee);
    else
        changeRole(grantee);
}

void AccountGuard::changeRole(const QString& role) const
{
    if (isProductRole(role) && !administers())
        m_context.fail(
            QStringLiteral("Role %1 is maintained by the product: only an administrator may change it !").arg(role));
}

void AccountGuard::changeObjectGrants(const QString& owner) const
{
    if (owner == SchemaUpgrade::owner && !administers())
        m_context.fail(QStringLiteral("The grants of %1's objects are changed only by an administrator !").arg(owner));
}

} // namespace zx::server
