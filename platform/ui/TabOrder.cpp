#include "TabOrder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace zx::ui {

namespace {

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

/// A plain panel: a widget, frame or group box as such, which holds controls and is none.
bool isPanel(const QWidget* widget)
{
    const QMetaObject* kind = widget->metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject
        || kind == &QGroupBox::staticMetaObject;
}

void collect(QWidget* widget, QList<QWidget*>& order);
void collect(QLayout* layout, QList<QWidget*>& order);

void collect(QLayoutItem* item, QList<QWidget*>& order)
{
    if (!item)
        return;
    if (QWidget* widget = item->widget())
        collect(widget, order);
    else if (QLayout* inner = item->layout())
        collect(inner, order);
}

void collect(QLayout* layout, QList<QWidget*>& order)
{
    // A form goes row by row, whatever order its rows were added or inserted in.
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem* spanning = form->itemAt(row, QFormLayout::SpanningRole);
            collect(label, order);
            if (field != label)
                collect(field, order);
            if (spanning != label && spanning != field)
                collect(spanning, order);
        }
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        collect(layout->itemAt(i), order);
}

void collect(QWidget* widget, QList<QWidget*>& order)
{
    if (widget->isWindow() && !order.isEmpty())
        return;
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        order.append(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i)
            collect(tabs->widget(i), order);
        return;
    }
    if (auto* area = qobject_cast<QScrollArea*>(widget)) {
        if (takesTab(area))
            order.append(area);
        if (area->widget())
            collect(area->widget(), order);
        return;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            collect(splitter->widget(i), order);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
        for (int i = 0; i < stack->count(); ++i)
            collect(stack->widget(i), order);
        return;
    }
    // An input or button: its own inner widgets (a combo box's line edit) belong to it.
    if (takesTab(widget) && !widget->layout()) {
        order.append(widget);
        return;
    }
    if (widget->focusProxy() && !widget->layout()) {
        order.append(widget->focusProxy());
        return;
    }
    if (QLayout* layout = widget->layout()) {
        collect(layout, order);
        return;
    }
    // A panel whose controls stand where its code placed them (built at run time, no layout): they
    // go in the order they stand, line by line, left to right. An input's own parts (a time box's
    // edit) are no stops of their own.
    if (!isPanel(widget))
        return;
    QList<QWidget*> placed = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    placed.removeIf([](const QWidget* child) { return child->isWindow(); });
    std::stable_sort(placed.begin(), placed.end(),
        [](const QWidget* a, const QWidget* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    for (QWidget* child : std::as_const(placed))
        collect(child, order);
}

bool isEditableInput(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    if (qobject_cast<QTabBar*>(widget))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return !memo->isReadOnly();
    if (auto* memo = qobject_cast<QTextEdit*>(widget))
        return !memo->isReadOnly();
    return true;
}

bool reachable(QWidget* widget, QWidget* window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && takesTab(widget);
}

/// An unchecked radio button whose group has a checked one: Tab stops on the checked one only (as
/// Qt does, which moves the focus there).
bool isPassedRadio(const QWidget* widget)
{
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (!radio || radio->isChecked() || !radio->autoExclusive() || !radio->parentWidget())
        return false;
    for (const QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != radio && other->autoExclusive() && other->isChecked())
            return true;
    }
    return false;
}

/// A stop Tab may land on: reachable and of some size on the screen.
bool isStop(QWidget* widget, QWidget* window)
{
    return reachable(widget, window) && widget->isVisible() && widget->width() > 0 && widget->height() > 0
        && !isPassedRadio(widget);
}

} // namespace

QList<QWidget*> visible_order(QWidget* window)
{
    QList<QWidget*> order;
    if (QLayout* layout = window->layout())
        collect(layout, order);
    return order;
}

void apply_tab_order(QWidget* window)
{
    const QList<QWidget*> order = visible_order(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* next_stop(QWidget* window, QWidget* focused, bool forward)
{
    const QList<QWidget*> order = visible_order(window);
    // The stop that holds the focus: the widget itself or the input it is part of (a combo's edit).
    qsizetype at = -1;
    for (QWidget* w = focused; w && w != window && at < 0; w = w->parentWidget())
        at = order.indexOf(w);
    if (at < 0)
        return nullptr;
    const qsizetype count = order.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = order[((forward ? at + step : at - step) % count + count) % count];
        if (isStop(candidate, window))
            return candidate;
    }
    return nullptr;
}

void focus_stop(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    // Shown as a Tab stop shows it, also where the widget had the focus already or gets it when
    // its window is active again (after a mouse pick in a drop-down list or a menu).
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->update();
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(widget);
    }
}

QWidget* first_field(QWidget* window)
{
    QWidget* first = nullptr;
    for (QWidget* widget : visible_order(window)) {
        if (!reachable(widget, window) || isPassedRadio(widget))
            continue;
        if (isEditableInput(widget))
            return widget;
        if (!first)
            first = widget;
    }
    return first;
}

} // namespace zx::ui
