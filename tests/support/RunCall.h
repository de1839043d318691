#pragma once

#include "platform/db/Script.h"

#include <QString>

#include <memory>

namespace zx::db {
class Session;
}

namespace zx::test {

/// A session with its logon values set, not yet logged on.
std::unique_ptr<zx::db::Session> newSession(const QString& descriptor, const QString& user, const QString& password);

/// Runs one call line as the console does (the block RUN1 through a script) and returns the
/// command's outcome: error code 0, or the server's code and full text.
zx::db::ScriptCommand runCall(zx::db::Session& session, const QString& callLine);

} // namespace zx::test
