#pragma once

#include "platform/ui/GridColumn.h"
#include "platform/ui/GridStyle.h"

namespace zx::auditing {

/// The columns, each at least as wide as its caption needs in the style's bold header with the
/// header's filter button beside it.
ui::GridColumns widened_to_captions(ui::GridColumns columns, const ui::GridStyle& style);

} // namespace zx::auditing
