#pragma once

#include "platform/ui/GridColumn.h"

class QComboBox;

namespace zx::alerts {

/// The small image list of the alert windows: the risk levels (1 Critical to 5 Info, pictures 4 to 0)
/// and the delivery states of a notification (1 Pending, 2 Sent, 3 Error, pictures 0 to 2), each
/// with its text.
QList<zx::ui::GridImageItem> risk_level_items();
QList<zx::ui::GridImageItem> delivery_state_items();

/// Fills an image combo with the items in their order, each keyed by its value; nothing picked.
void fill_image_combo(QComboBox* box, const QList<zx::ui::GridImageItem>& items);

} // namespace zx::alerts
