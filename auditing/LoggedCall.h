#pragma once

#include "shell/ServerCall.h"

#include <optional>

namespace zx::auditing {

/// One call of a multi-row add that reports to a log instead of a box: the block RUN1 through DM's
/// p_exec, committed on success and rolled back on failure. Returns the server's whole error text,
/// or nothing when the call and its commit succeeded, so what the log calls added is stored.
std::optional<QString> logged_call(const shell::ServerCall& call);

} // namespace zx::auditing
