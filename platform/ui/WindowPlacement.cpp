#include "WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zx::ui {

namespace {

const char* const placedProperty = "zxPlaced";
const char* const openerProperty = "zxOpenedFrom";

} // namespace

void place_window(QWidget* window, const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Over a main window: its working area below the ribbon, where the window fits in it.
    QRect area = room;
    if (over && over->isVisible()) {
        area = over->frameGeometry();
        if (const auto* main = qobject_cast<const QMainWindow*>(over); main && main->centralWidget())
            area = QRect(main->centralWidget()->mapToGlobal(QPoint()), main->centralWidget()->size());
    }
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    size = size.expandedTo(window->minimumSizeHint());
    const QSize minimum = window->minimumSizeHint();
    size = size.boundedTo(
        area.width() >= minimum.width() && area.height() >= minimum.height() ? area.size() : room.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(area.center());
    // Within the screen, top-left corner first.
    frame.moveRight(qMin(frame.right(), room.right()));
    frame.moveBottom(qMin(frame.bottom(), room.bottom()));
    frame.moveLeft(qMax(frame.left(), room.left()));
    frame.moveTop(qMax(frame.top(), room.top()));
    window->resize(size);
    window->move(frame.topLeft());
    window->setProperty(placedProperty, true);
}

void keep_title_whole(QWidget* window)
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // The window's icon and its three buttons take about this much of the bar.
    constexpr int buttonsRoom = 120;
    window->setMinimumWidth(
        std::max(window->minimumWidth(), QFontMetrics(font).horizontalAdvance(window->windowTitle()) + buttonsRoom));
}

void show_feature_window(QWidget* window, QWidget* mainWindow)
{
    // A window of the dialog type is transient for its parent: the window manager keeps it above the
    // main window. It keeps the buttons of a window.
    const bool ownWindow = !window->parentWidget() || window->parentWidget() == mainWindow;
    if (mainWindow && ownWindow && window->windowType() == Qt::Window) {
        window->setParent(mainWindow,
            (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    show_over(window, mainWindow);
}

void show_over(QWidget* window, const QWidget* over)
{
    if (!window->property(placedProperty).toBool())
        place_window(window, over);
    // The window the user worked in when this one was opened (a list for its editor).
    QWidget* opener = QApplication::activeWindow();
    if (!opener || opener == window)
        opener = over ? const_cast<QWidget*>(over)->window() : nullptr;
    window->setProperty(openerProperty, QVariant::fromValue(static_cast<QObject*>(opener)));
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* opened_from(const QWidget* window)
{
    return qobject_cast<QWidget*>(window->property(openerProperty).value<QObject*>());
}

} // namespace zx::ui
