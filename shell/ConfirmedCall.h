#pragma once

#include "shell/ServerCall.h"
#include "shell/ServerCallOptions.h"

namespace zx::shell {

/// The question, then on Yes the call through run_server_procedure; true when it ran and succeeded.
bool confirmed_call(const QString& question, const ServerCall& call, const ServerCallOptions& options);

} // namespace zx::shell
