#pragma once

#include <functional>

class QWidget;

namespace zx::policies {

/// Makes the widget accept whatever is dragged onto it; a drop runs the action (which reads its
/// source from the window, not from the dragged data). The filter is owned by the widget.
void accept_drops(QWidget* target, std::function<void()> onDrop);

} // namespace zx::policies
