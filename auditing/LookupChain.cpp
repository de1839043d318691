#include "LookupChain.h"

#include "platform/ui/DBLookupComboBox.h"

namespace zx::auditing {

void restore_lookup_chain(const QList<ui::DBLookupComboBox*>& levels)
{
    bool whole = true;
    for (ui::DBLookupComboBox* level : levels) {
        const QVariant pick = level->requestedKey();
        if (pick.isNull())
            break;
        level->setKeyValue(pick);
        if (!level->hasValue()) {
            whole = false;
            break;
        }
    }
    if (whole)
        return;
    for (ui::DBLookupComboBox* level : levels)
        level->clearValue();
}

} // namespace zx::auditing
