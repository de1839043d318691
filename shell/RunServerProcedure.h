#pragma once

#include "ServerCall.h"
#include "ServerCallOptions.h"

#include <optional>

class QStatusBar;

namespace zx::shell {

/// Runs one server procedure call as the block RUN1 through DM's p_exec and reads its outcome.
/// On error: rolls back where the variant says, shows ora_err_text of the server's text in an
/// "Error" box and returns false. On success: commits where the variant says, clears the status
/// text, runs reset, shows the success text in an "Info" box and returns true. A call while the
/// session is disconnected fails the same way and commits nothing.
bool run_server_procedure(const ServerCall& call, const ServerCallOptions& options = {});

/// Runs the calls one block each, in order; the first error ends the action as above, and the
/// commit, where the variant commits, follows the last call.
bool run_server_procedures(const QList<ServerCall>& calls, const ServerCallOptions& options = {});

/// Runs one call as run_server_procedure() does but shows nothing: the server's whole error text
/// comes back (nothing on success), for actions that report each row in a log of their own.
std::optional<QString> run_server_procedure_quietly(const ServerCall& call, CommitVariant commit);

/// Commits the session's work through the same guard as the calls: a failing commit is rolled back
/// (nothing stays pending) and shown in an "Error" box. The one way a window commits by itself.
bool commit_work();

/// A status target that shows the text in a window's status bar (an empty text clears it).
StatusText statusBarText(QStatusBar* bar);

} // namespace zx::shell
