#pragma once

#include <QString>

namespace zx::shell {

/// The message dialog of the console: text, caption, dialog type (0 warning, 1 error,
/// 2 information, 3 confirmation), button bit set (1 Yes, 3 Yes and No) and help context (0).
/// Returns the modal result: 6 for Yes, 7 for No, 2 when the box was closed otherwise
/// (zx::ui::MessageBox names them). Callers act only on Yes.
int msg_dlg(const QString& text, const QString& caption, int type, int buttons, int helpContext = 0);

} // namespace zx::shell
