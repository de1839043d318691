#pragma once

#include <QString>

namespace zx::test {

/// The Oracle error code of a logon by a new session to the database, 0 when it is accepted.
int logOnCode(const QString& descriptor, const QString& user, const QString& password);

} // namespace zx::test
