#include "TabWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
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

bool shows_focus(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QTabBar*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget);
}

} // namespace zx::test
