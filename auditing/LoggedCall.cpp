#include "LoggedCall.h"

#include "shell/RunServerProcedure.h"

namespace zx::auditing {

std::optional<QString> logged_call(const shell::ServerCall& call)
{
    return shell::run_server_procedure_quietly(call, shell::CommitVariant::RollbackOrCommit);
}

} // namespace zx::auditing
