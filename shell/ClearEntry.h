#pragma once

#include <QList>

class QWidget;

namespace zx::shell {

/// Asks "Clear entry data ?" after a successful add (caption "Confirmation", Yes and No); true on Yes.
bool ask_clear_entry();

/// Clears a dialog's inputs: edits and memos emptied, lookups and lists set to no value, check
/// boxes unchecked, date pickers emptied.
void clear_entry(const QList<QWidget*>& inputs);

} // namespace zx::shell
