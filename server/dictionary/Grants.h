#pragma once

#include <QString>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// GRANT and REVOKE as one user may run them, by Oracle's rules, on the privilege tables
/// (sys_role_grant, sys_sys_priv, sys_tab_priv), with Oracle's errors:
/// - a role: held WITH ADMIN OPTION or GRANT ANY ROLE, to grant and to revoke (ORA-01031);
/// - a system privilege: held WITH ADMIN OPTION or GRANT ANY PRIVILEGE (ORA-01031);
/// - an object privilege: the object's owner, a holder WITH GRANT OPTION (recorded as grantor) or
///   GRANT ANY OBJECT PRIVILEGE (the owner recorded as grantor); a view is granted on only when its
///   owner holds the privilege WITH GRANT OPTION on every other schema's object it reads
///   (ORA-01720);
/// - a revoke of an object privilege removes the grant the revoker made, or with GRANT ANY OBJECT
///   PRIVILEGE the owner's (ORA-01927 when there is none); every grant whose grantor then holds
///   the grant option through no chain of grants from the owner goes with it, cycles included;
/// - a grant walks no view; a revoke of SELECT (or of SELECT ANY TABLE) marks INVALID the views
///   whose owners no longer hold what they read, and the views over them (ViewDependencies).
class Grants
{
public:
    Grants(zx::embedded::SqliteDatabase& db, QString user);

    void grantRole(const QString& grantee, const QString& role, bool adminOption);
    void revokeRole(const QString& grantee, const QString& role);
    void grantSystem(const QString& grantee, const QString& privilege, bool adminOption);
    void revokeSystem(const QString& grantee, const QString& privilege);
    void grantObject(const QString& grantee, const QString& owner, const QString& object, const QString& privilege,
        bool grantOption);
    void revokeObject(const QString& grantee, const QString& owner, const QString& object, const QString& privilege);

    /// ORA-01917 unless the grantee is a user, a role or PUBLIC.
    static void checkGrantee(zx::embedded::SqliteDatabase& db, const QString& grantee);
    static bool isRole(zx::embedded::SqliteDatabase& db, const QString& name);
    static bool isUser(zx::embedded::SqliteDatabase& db, const QString& name);

    /// Removes every object grant whose grantor no longer holds the grant option that made it:
    /// the owner holds it, and so does the grantee of a grantable grant made by a holder, at any
    /// depth. What a revoked or dropped user granted goes, and what was granted from that, cycles
    /// included: no grant stays that no one could revoke. The views whose owners lost SELECT so
    /// become INVALID.
    static void removeUnsupportedGrants(zx::embedded::SqliteDatabase& db);
    /// After a user is dropped (its own grants and objects gone): the grants it made go, and the
    /// views that read its objects or read through its grants become INVALID.
    static void userDropped(zx::embedded::SqliteDatabase& db);

private:
    /// ORA-01031 unless the user may grant and revoke the role or system privilege.
    void checkAdministers(const QString& item, bool isRole);
    /// The type of an object the user can see: ORA-00942 when there is none or it is hidden.
    QString visibleObjectType(const QString& owner, const QString& object);
    /// The grantor Oracle records for the user's grant of the privilege; ORA-01031 when it may not.
    QString objectGrantor(const QString& owner, const QString& object, const QString& privilege);
    /// ORA-01720 unless the view's owner may grant the privilege on every object the view reads.
    void checkViewBases(const QString& owner, const QString& view, const QString& privilege);
    /// Removes one grant, and the grants that then have no grantor holding their grant option.
    void removeObjectGrant(const QString& grantee, const QString& owner, const QString& object,
        const QString& privilege, const QString& grantor);

    zx::embedded::SqliteDatabase& m_db;
    QString m_user;
};

} // namespace zx::server
