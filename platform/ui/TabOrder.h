#pragma once

#include <QList>

class QWidget;

namespace zx::ui {

/// The inputs and buttons of a window that Tab can reach, in the order the window shows them: its
/// layouts walked item by item (a form row by row, label before field), so the tab chain follows
/// what the user sees whatever order the code created the widgets in. Widgets outside the layout of
/// a laid-out parent (a hidden key field) are left out; a panel without a layout, whose controls
/// its code placed, gives them in the order they stand: line by line, left to right.
QList<QWidget*> visible_order(QWidget* window);

/// Chains the window's widgets in visible_order().
void apply_tab_order(QWidget* window);

/// The widget Tab (forward) or Shift+Tab moves the focus to from the focused widget: the next or
/// previous shown, enabled stop of visible_order(), round the window; nullptr when the focus is in
/// no stop of the order (the window's own chain then decides).
QWidget* next_stop(QWidget* window, QWidget* focused, bool forward);

/// Moves the focus to the widget, scrolling it into view inside any scroll area that holds it, and
/// shows it as Tab shows it, also when the widget had it already (after a mouse pick).
void focus_stop(QWidget* widget);

/// The field the focus starts in: the first shown, enabled, editable input of visible_order()
/// (buttons and read-only texts skipped); the first focusable widget when there is no such input.
QWidget* first_field(QWidget* window);

} // namespace zx::ui
