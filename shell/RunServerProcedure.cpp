#include "RunServerProcedure.h"

#include "MsgDlg.h"
#include "TextRoutines.h"
#include "UnitDM.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"

#include <QPointer>
#include <QStatusBar>

#include <optional>

namespace zx::shell {

namespace {

bool rollsBack(CommitVariant variant)
{
    return variant == CommitVariant::RollbackOrCommit || variant == CommitVariant::RollbackOnError;
}

bool commits(CommitVariant variant)
{
    return variant == CommitVariant::RollbackOrCommit || variant == CommitVariant::CommitOnSuccess;
}

void showStatus(const ServerCallOptions& options, const QString& text)
{
    if (options.status && !options.statusText.isEmpty())
        options.status(text);
}

/// The server's error text, or nothing when RUN1 succeeded.
std::optional<QString> runBlock(const ServerCall& call)
{
    zx::db::Script* script = DM->p_exec;
    script->setLines(call.blockLines());
    script->execute();
    const zx::db::ScriptCommand* run1 = script->command(QStringLiteral("RUN1"));
    if (!run1)
        return QStringLiteral("The call %1 was not run.").arg(call.callLine());
    if (run1->errorCode == 0)
        return std::nullopt;
    return run1->errorMessage;
}

std::optional<QString> commitSession()
{
    try {
        DM->Zantorix->commit();
    } catch (const zx::db::ServerError& error) {
        return error.message();
    }
    return std::nullopt;
}

void rollbackSession()
{
    zx::db::Session* session = DM->Zantorix;
    if (!session->isConnected())
        return;
    try {
        session->rollback();
    } catch (const zx::db::ServerError&) {
        // The error that led here is the one the user needs to see.
    }
}

/// The call's error text after it ran and its transaction ended as the variant says.
std::optional<QString> runEnding(const QList<ServerCall>& calls, CommitVariant commit)
{
    std::optional<QString> error;
    for (const ServerCall& call : calls) {
        error = runBlock(call);
        if (error)
            break;
    }
    // A failed commit is a failed action, never reported as success.
    if (!error && commits(commit))
        error = commitSession();
    if (error && rollsBack(commit))
        rollbackSession();
    return error;
}

} // namespace

std::optional<QString> run_server_procedure_quietly(const ServerCall& call, CommitVariant commit)
{
    return runEnding({call}, commit);
}

bool commit_work()
{
    const std::optional<QString> error = commitSession();
    if (!error)
        return true;
    rollbackSession();
    show_error(ora_err_text(*error));
    return false;
}

bool run_server_procedure(const ServerCall& call, const ServerCallOptions& options)
{
    return run_server_procedures({call}, options);
}

bool run_server_procedures(const QList<ServerCall>& calls, const ServerCallOptions& options)
{
    showStatus(options, options.statusText);
    if (const std::optional<QString> error = runEnding(calls, options.commit)) {
        show_error(ora_err_text(*error));
        showStatus(options, QString());
        return false;
    }
    showStatus(options, QString());
    if (options.reset)
        options.reset();
    if (!options.successText.isEmpty())
        show_info(options.successText);
    return true;
}

StatusText statusBarText(QStatusBar* bar)
{
    return [target = QPointer<QStatusBar>(bar)](const QString& text) {
        if (!target)
            return;
        if (text.isEmpty())
            target->clearMessage();
        else
            target->showMessage(text);
        // The call blocks the event loop; paint now so the text is seen while it runs.
        target->repaint();
    };
}

} // namespace zx::shell
