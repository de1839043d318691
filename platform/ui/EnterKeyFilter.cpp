#include "EnterKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace zx::ui {

EnterKeyFilter::EnterKeyFilter(std::function<void()> action, QObject* owner)
    : QObject(owner)
    , m_action(std::move(action))
{ }

void EnterKeyFilter::install(std::initializer_list<QWidget*> fields, std::function<void()> action, QObject* owner)
{
    auto* filter = new EnterKeyFilter(std::move(action), owner);
    for (QWidget* field : fields)
        field->installEventFilter(filter);
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zx::ui
