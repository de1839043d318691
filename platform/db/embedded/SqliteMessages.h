#pragma once

#include "platform/db/ServerError.h"

#include <optional>

namespace zx::embedded {

/// The Oracle error a statement's SQLite error message stands for: what Oracle says of the same
/// mistake (a set member with another number of columns, a window function in WHERE, ...). Empty for a
/// message that names no mistake of the statement.
std::optional<zx::db::ServerError> oracleErrorOfSqliteMessage(const QString& message);

} // namespace zx::embedded
