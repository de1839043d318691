#pragma once

#include <QList>

class QWidget;

namespace zx::ui {

/// The inputs and buttons of a window that Tab can reach, in the order the window shows them: its
/// layouts walked item by item (a form row by row, label before field), so the tab chain follows
/// what the user sees whatever order the code created the widgets in. Widgets outside every layout
/// (a hidden key field) are left out.
QList<QWidget*> visible_order(QWidget* window);

/// Chains the window's widgets in visible_order().
void apply_tab_order(QWidget* window);

/// The field the focus starts in: the first shown, enabled, editable input of visible_order()
/// (buttons and read-only texts skipped); the first focusable widget when there is no such input.
QWidget* first_field(QWidget* window);

} // namespace zx::ui
