#pragma once

#include "platform/db/ServerError.h"

namespace zx::embedded {

/// The Oracle error an SQLite error stands for, in Oracle's own words: what Oracle says of the same
/// mistake (a table that is not there, a set member with another number of columns, a window function
/// in WHERE, a key already taken, ...). SQLite's own text never reaches the message; a table that does
/// not exist gets the words of one the session may not read. `extendedCode` is SQLite's extended
/// result code, `message` its message (an Oracle error a function of ours raised is kept as it is),
/// `sql` the statement's SQLite text when it is known.
zx::db::ServerError oracleErrorOfSqlite(int extendedCode, const QString& message, const char* sql = nullptr);

} // namespace zx::embedded
