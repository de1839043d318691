#include "ActivatedWindow.h"

#include <QEvent>

namespace zx::shell {

ActivatedWindow::ActivatedWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{ }

void ActivatedWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void ActivatedWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

} // namespace zx::shell
