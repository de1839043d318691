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

    /// The generation of the tables the decisions above read (grants of object and system
    /// privileges and of roles): their triggers bump it with every row written, so the same
    /// generation means the same decisions. None when the file predates it.
    static std::optional<qint64> generation(zx::embedded::SqliteDatabase& db);

    /// Throws ORA-00942 or ORA-01031 unless the user may do all that a statement asks.
    void authorize(const std::vector<zx::embedded::ObjectUse>& uses);
    /// The same for an SQLite statement (prepared to see what it uses, never run): for text a
    /// caller hands to a procedure, which runs it with the schema owner's rights.
    void authorizeStatement(const QString& sql);

private:
    zx::embedded::SqliteDatabase& m_db;
    QString m_user;
};

} // namespace zx::server
