#include "ConfirmedCall.h"

#include "platform/ui/MessageBox.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"

namespace zx::shell {

bool ask_confirm(const QString& question)
{
    return msg_dlg(question, QStringLiteral("Confirm"), 3, ui::MessageBox::ButtonYes | ui::MessageBox::ButtonNo)
        == ui::MessageBox::Yes;
}

bool confirmed_call(const QString& question, const ServerCall& call, const ServerCallOptions& options)
{
    return ask_confirm(question) && run_server_procedure(call, options);
}

} // namespace zx::shell
