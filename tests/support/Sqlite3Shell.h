#pragma once

#include <QString>

namespace zx::test {

/// Runs SQL in the sqlite3 shell, another program on the same file (it waits up to 10 s for a
/// lock); returns what it printed, its errors included, trimmed.
QString sqlite3Shell(const QString& path, const QString& sql);

} // namespace zx::test
