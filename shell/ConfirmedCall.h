#pragma once

#include "shell/ServerCall.h"
#include "shell/ServerCallOptions.h"

namespace zx::shell {

/// Asks the question before a destructive action ("Confirm", Yes and No); true on Yes.
bool ask_confirm(const QString& question);

/// The question, then on Yes the call through run_server_procedure; true when it ran and succeeded.
bool confirmed_call(const QString& question, const ServerCall& call, const ServerCallOptions& options);

} // namespace zx::shell
