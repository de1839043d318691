#pragma once

#include <QString>

namespace zx::embedded {
class CallContext;
}

namespace zx::server {

/// What the administration procedures check before they change accounts, roles and grants, on top
/// of Oracle's rules (which Grants keeps):
/// - the caller needs the system privilege the statement needs (ORA-01031), given by its product
///   roles (docs/architecture.md lists which role carries which);
/// - SYS, SYSTEM, ZANTORIX and the other reserved names (AccountNames) are changed by no one (their
///   own password change aside);
/// - the product roles, the grants of ZANTORIX's objects and the accounts that reach beyond their
///   own schema are changed only by ZANTORIX or a holder of ZANTORIX_ADMIN: an account manager
///   manages ordinary accounts (and its own, as far as Oracle's rules let it), never one whose
///   password would give it more than it holds.
class AccountGuard
{
public:
    explicit AccountGuard(const zx::embedded::CallContext& context);

    /// ORA-01031 unless the caller holds the system privilege.
    void needSystem(const QString& privilege) const;
    /// Refuses a change of the user's account ("changed", "dropped"): maintained ones always,
    /// guarded ones unless the caller administers the product.
    void changeAccount(const QString& user, const QString& change = QStringLiteral("changed")) const;
    /// The same for a grantee that is a user; a product role as grantee needs an administrator.
    void changeGrantee(const QString& grantee) const;
    /// Refuses a change of a product role's definition or grants unless the caller administers.
    void changeRole(const QString& role) const;
    /// Refuses a change of the grants of ZANTORIX's objects unless the caller administers.
    void changeObjectGrants(const QString& owner) const;

    static bool isMaintainedUser(const QString& user);
    static bool isProductRole(const QString& role);

private:
    /// ZANTORIX or a holder of ZANTORIX_ADMIN.
    bool administers() const;
    /// The account holds, directly or through roles at any depth (default or not), a product role
    /// or DBA, a role or system privilege WITH ADMIN OPTION, a system privilege beyond work in its
    /// own schema (any ANY privilege, those over accounts, profiles, the database or the audit), an
    /// object privilege WITH GRANT OPTION or one on ZANTORIX's objects.
    bool isGuarded(const QString& user) const;

    const zx::embedded::CallContext& m_context;
};

} // namespace zx::server
