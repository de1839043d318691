#pragma once

#include <QList>

class QWidget;

namespace zx::shell {

/// Asks "Clear entry data ?" after a successful add (caption "Confirmation", Yes and No); true on Yes.
bool ask_clear_entry();

/// Clears a dialog's inputs: edits and memos emptied, lookups and lists set to no value, check
/// boxes unchecked, date pickers emptied.
void clear_entry(const QList<QWidget*>& inputs);

/// An add dialog shown again keeps what it held when it was closed (Escape included) unless
/// "Clear entry data ?" was answered Yes: its memos show what they keep from their first line, the
/// caret at the start, so a kept description is seen for what it is, not scrolled out of sight.
void show_kept_entry(const QList<QWidget*>& inputs);

} // namespace zx::shell
