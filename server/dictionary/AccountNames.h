#pragma once

#include <QString>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// The names a new user or role may take. Users and roles share one name space, which also holds
/// PUBLIC and the names of Oracle's own accounts and roles: those are refused as names in use
/// (ORA-01920 for a user, ORA-01921 for a role), and so is a name that differs from one in use
/// only by case or blanks, which would only deceive an administrator reading a list. A name with
/// a blank at either end or a control character is refused too (ORA-00911), and so is a user name
/// with a dot, which would name another schema's objects.
namespace AccountNames {

/// True for PUBLIC and the accounts and roles an Oracle database keeps for itself.
bool isReserved(const QString& name);

/// Throws ServerError unless name (as stored) may be given to a new user (role false) or role.
void checkNew(zx::embedded::SqliteDatabase& db, const QString& name, bool role);

} // namespace AccountNames

} // namespace zx::server
