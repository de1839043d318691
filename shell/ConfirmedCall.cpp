#include "ConfirmedCall.h"

#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"

namespace zx::shell {

bool confirmed_call(const QString& question, const ServerCall& call, const ServerCallOptions& options)
{
    return confirm(question) && run_server_procedure(call, options);
}

} // namespace zx::shell
