#pragma once

struct sqlite3;

namespace zx::embedded {

struct SessionState;

/// Registers the functions the translated SQL calls (dates, TO_CHAR, NVL, DECODE helpers, the
/// session's USER) on one connection. The session state must outlive the connection.
void registerSqlFunctions(sqlite3* db, const SessionState* session);

} // namespace zx::embedded
