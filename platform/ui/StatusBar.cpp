#include "StatusBar.h"

#include <QMouseEvent>

namespace zx::ui {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{ }

void StatusBar::showEvent(QShowEvent* event)
{
    if (isSizeGripEnabled())
        setSizeGripEnabled(false);
    QStatusBar::showEvent(event);
}

void StatusBar::setText(const QString& text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(text);
    // A text longer than the bar shows whole when the mouse rests on it.
    setToolTip(text);
    if (isVisible())
        repaint();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

} // namespace zx::ui
