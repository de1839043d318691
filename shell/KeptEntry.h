#pragma once

class QWidget;

namespace zx::shell {

/// An add dialog shown again keeps what it held when it was closed (Escape included) unless its
/// add cleared it: every memo of the dialog shows what it keeps from its first line, the caret at
/// the start, so a kept description is seen for what it is, not scrolled to its end. Every add
/// dialog runs it as it shows (RecordDialog in add mode, the add-report wizard).
void show_kept_entry(QWidget* dialog);

} // namespace zx::shell
