#pragma once

#include <QString>

#include <functional>

namespace zx::shell {

/// Whether a server call ends the session's transaction itself.
enum class CommitVariant {
    RollbackOrCommit, ///< roll back on error, commit on success: the common variant
    Neither, ///< the transaction stays open for a later commit or rollback
    RollbackOnError,
    CommitOnSuccess,
};

/// Receives the status text of a server call before it runs and an empty text after.
using StatusText = std::function<void(const QString&)>;

/// How run_server_procedure() ends the transaction and what it tells the user.
struct ServerCallOptions
{
    CommitVariant commit = CommitVariant::RollbackOrCommit;
    /// Shown through status while the call runs ("Dropping user..."); nothing when empty.
    QString statusText;
    StatusText status;
    /// Runs after success, before the success message (unchecking a box, clearing a field).
    std::function<void()> reset;
    /// Shown in an "Info" box after success ("User dropped !"); nothing when empty.
    QString successText;
};

} // namespace zx::shell
