#pragma once

#include "platform/db/ServerError.h"

namespace zx::embedded::MemoryBound {

/// The bound for a machine of `physicalBytes`: an eighth of its memory, at least 256 MiB, at most
/// 1 GiB. A statement reaching it fails with ORA-04030 instead of taking the machine's memory.
qint64 forMachine(qint64 physicalBytes);

/// This machine's physical memory in bytes (0 when the system does not tell).
qint64 physicalMemory();

/// Sets SQLite's hard heap limit for the first database the process opens (once).
void applyOnce();

/// The bound now in force (SQLite's hard heap limit of the process).
qint64 current();

/// Sets another bound, for the databases opened from now on, and gives the one before (tests).
qint64 set(qint64 bytes);

/// The longest value a connection keeps (SQLite's length limit): an eighth of the bound, so that
/// our SQL functions, which copy a value as UTF-16 or UCS-4, stay within it. -1 without a bound.
qint64 longestValue();

/// ORA-04030, naming the bound.
zx::db::ServerError outOfMemory();

} // namespace zx::embedded::MemoryBound
