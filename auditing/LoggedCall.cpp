#include "LoggedCall.h"

#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "shell/UnitDM.h"

namespace zx::auditing {

std::optional<QString> logged_call(const shell::ServerCall& call)
{
    zx::db::Script* script = shell::DM->p_exec;
    zx::db::Session* session = shell::DM->Zantorix;
    script->setLines(call.blockLines());
    script->execute();
    const zx::db::ScriptCommand* run = script->command(QStringLiteral("RUN1"));
    std::optional<QString> error;
    if (!run)
        error = QStringLiteral("The call %1 was not run.").arg(call.callLine());
    else if (run->errorCode != 0)
        error = run->errorMessage;
    try {
        if (error)
            session->rollback();
        else
            session->commit();
    } catch (const zx::db::ServerError& failure) {
        if (!error)
            error = failure.message();
    }
    return error;
}

} // namespace zx::auditing
