#pragma once

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// The table-valued function zx_logon_lock(username) of the users' list: one row whose column
/// locked_at (declared DATE, so that the views reading it keep the type) is the moment failed
/// logons recorded beside the database (LogonFailures) locked the account; no row when they did
/// not.
namespace LogonLockTable {

/// Adds it to a connection of the database.
void registerOn(zx::embedded::SqliteDatabase& db);

} // namespace LogonLockTable

} // namespace zx::server
