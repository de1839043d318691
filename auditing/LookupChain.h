#pragma once

#include <QList>

namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::auditing {

/// Lookups chained level under level (issue class, group, issue), each list read for the row the
/// level above stands on. Once their lists were read again (a new logon, a refresh), each level
/// picks its key again from the top, which moves its list there so that the next list follows;
/// when a level's key is in its list no more, every level is cleared. The picks are kept whole or
/// cleared whole: a lower level never holds a key its box does not show.
void restore_lookup_chain(const QList<ui::DBLookupComboBox*>& levels);

} // namespace zx::auditing
