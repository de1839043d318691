#pragma once

#include "platform/db/embedded/StatementAccess.h"

#include <QString>

#include <optional>
#include <vector>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// What one user may do, by Oracle's rules: object privileges granted to the user, to PUBLIC or
/// to a role the user holds (the user's default roles and the roles granted to those, at any
/// depth), and the ANY system privileges, which reach every schema's objects. A schema's owner may
/// use all of its objects.
class Privileges
{
public:
    Privileges(zx::embedded::SqliteDatabase& db, QString user);

    /// True when the user holds the object privilege on OWNER.OBJECT.
    bool holds(const QString& owner, const QString& object, const QString& privilege);
    /// True when the user holds some object privilege on OWNER.OBJECT (then a missing one is
    /// "insufficient privileges", not "does not exist").
    bool holdsAnyOn(const QString& owner, const QString& object);
    bool holdsSystem(const QString& privilege);
    /// True when the user holds the role, directly or through its default roles.
    bool holdsRole(const QString& role);
    /// True when the user holds the role or system privilege WITH ADMIN OPTION, directly or
    /// through a role it holds (what granting and revoking it takes).
    bool holdsWithAdmin(const QString& item, bool isRole);
    /// True when the user holds the object privilege as a schema object of its own may use it:
    /// owned, or granted directly to the user or to PUBLIC (on the object or as an ANY privilege),
    /// never through a role; with grantable, only a grant WITH GRANT OPTION counts.
    bool holdsDirectly(const QString& owner, const QString& object, const QString& privilege, bool grantable);

    /// True for the tables that play Oracle's SYS dictionary (the schema owner's SYS_ tables: accounts,
    /// roles, grants, objects, ...): as with O7_DICTIONARY_ACCESSIBILITY = FALSE, no ANY privilege
    /// (nor GRANT ANY OBJECT PRIVILEGE) reaches them but SELECT ANY DICTIONARY, which reads all
    /// but the accounts' tables; and no session's statement writes them: only the statements and
    /// procedures that own them do.
    static bool isDictionary(const QString& owner, const QString& object);

    /// The generation of the tables the decisions above read (grants of object and system
    /// privileges and of roles): their triggers bump it with every row written, so the same
    /// generation means the same decisions. None when the file predates it.
    static std::optional<qint64> generation(zx::embedded::SqliteDatabase& db);

    /// Throws ORA-00942 or ORA-01031 unless the user may do all that a statement asks.
    void authorize(const std::vector<zx::embedded::ObjectUse>& uses);
    /// The same for an SQLite statement (prepared to see what it uses, never run): for text a
    /// caller hands to a procedure, which runs it with the schema owner's rights.
    void authorizeStatement(const QString& sql);
    /// True for a view a session created (of another schema than the schema owner's).
    static bool isSessionView(zx::embedded::SqliteDatabase& db, const QString& owner, const QString& view);
    /// The query of a session's view ("CREATE VIEW <name> AS <query>"); empty for another.
    static QString viewQuery(zx::embedded::SqliteDatabase& db, const QString& owner, const QString& view);

private:
    std::vector<zx::embedded::ObjectUse> usesOf(const QString& sql);

    zx::embedded::SqliteDatabase& m_db;
    QString m_user;
};

} // namespace zx::server
