#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zx::ui {

namespace {

const char* const placedProperty = "zxPlaced";

} // namespace

void place_window(QWidget* window, const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    size = size.expandedTo(window->minimumSizeHint()).boundedTo(room.size());
    const QRect area = over && over->isVisible() ? over->frameGeometry() : room;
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

void show_feature_window(QWidget* window, QWidget* mainWindow)
{
    if (mainWindow && window->parentWidget() != mainWindow && !window->parentWidget())
        window->setParent(mainWindow, window->windowFlags() | Qt::Window);
    if (!window->property(placedProperty).toBool())
        place_window(window, mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zx::ui
