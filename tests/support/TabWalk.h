#pragma once

#include <QList>

class QWidget;

namespace zx::test {

/// The stops Tab visits from the start widget (which has the focus) until the focus is back there,
/// each as the widget that holds the focus; a nullptr at the end when it never came back within
/// limit presses.
QList<QWidget*> tab_stops(QWidget* start, int limit = 200);

/// True when the stop is the widget or lies inside it (a time box's own edit).
bool is_stop_of(const QWidget* stop, const QWidget* widget);

/// True for a widget that shows the focus when it holds it: an input, a button, a list or grid, a
/// tab bar. A container (a plain widget, frame, scroll box, splitter, group box) or a label shows
/// nothing: Tab landing there looks lost.
bool shows_focus(const QWidget* widget);

} // namespace zx::test
