#pragma once

#include "platform/ui/MessageBox.h"

#include <QString>

namespace zx::shell {

// Dialog types of msg_dlg (they choose the icon).
inline constexpr int mtWarning = int(ui::MessageType::Warning);
inline constexpr int mtError = int(ui::MessageType::Error);
inline constexpr int mtInformation = int(ui::MessageType::Information);
inline constexpr int mtConfirmation = int(ui::MessageType::Confirmation);

// Button sets of msg_dlg: the single button Yes, or Yes and No.
inline constexpr int mbYes = ui::MessageBox::ButtonYes;
inline constexpr int mbYesNo = ui::MessageBox::ButtonYes | ui::MessageBox::ButtonNo;

// Modal results of msg_dlg; a box closed otherwise gives neither.
inline constexpr int mrYes = ui::MessageBox::Yes;
inline constexpr int mrNo = ui::MessageBox::No;

/// The message dialog of the console: text, caption, dialog type (mtWarning, mtError,
/// mtInformation, mtConfirmation), button set (mbYes, mbYesNo) and help context (0).
/// Returns the modal result: mrYes, mrNo, or 2 when the box was closed otherwise. Callers act only
/// on mrYes.
int msg_dlg(const QString& text, const QString& caption, int type, int buttons, int helpContext = 0);

/// The question before a destructive action ("Confirm", Yes and No); true on Yes only.
bool confirm(const QString& question);

/// A failed check, guard or server error ("Error", Yes).
void show_error(const QString& text);

/// A success report ("Info", Yes).
void show_info(const QString& text);

} // namespace zx::shell
