#include "TabWalk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zx::test {

QList<QWidget*> tab_stops(QWidget* start, int limit)
{
    start->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    QList<QWidget*> stops;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : start, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first)
            return stops;
        stops.append(now);
    }
    stops.append(nullptr);
    return stops;
}

bool is_stop_of(const QWidget* stop, const QWidget* widget)
{
    return stop && (stop == widget || widget->isAncestorOf(stop));
}

} // namespace zx::test
