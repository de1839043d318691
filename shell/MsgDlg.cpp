#include "MsgDlg.h"

#include "platform/ui/MessageBox.h"

namespace zx::shell {

int msg_dlg(const QString& text, const QString& caption, int type, int buttons, int /*helpContext*/)
{
    // The programs have no help file; the help context is accepted and ignored.
    const auto kind = type >= mtWarning && type <= mtConfirmation ? static_cast<zx::ui::MessageType>(type)
                                                                  : zx::ui::MessageType::Plain;
    return zx::ui::MessageBox::show(kind, caption, text, buttons);
}

bool confirm(const QString& question)
{
    return msg_dlg(question, QStringLiteral("Confirm"), mtConfirmation, mbYesNo) == mrYes;
}

void show_error(const QString& text)
{
    msg_dlg(text, QStringLiteral("Error"), mtError, mbYes);
}

void show_info(const QString& text)
{
    msg_dlg(text, QStringLiteral("Info"), mtInformation, mbYes);
}

} // namespace zx::shell
