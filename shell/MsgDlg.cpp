#include "MsgDlg.h"

#include "platform/ui/MessageBox.h"

namespace zx::shell {

int msg_dlg(const QString& text, const QString& caption, int type, int buttons, int /*helpContext*/)
{
    // The programs have no help file; the help context is accepted and ignored.
    const auto kind = type >= 0 && type <= 3 ? static_cast<zx::ui::MessageType>(type) : zx::ui::MessageType::Plain;
    return zx::ui::MessageBox::show(kind, caption, text, buttons);
}

} // namespace zx::shell
