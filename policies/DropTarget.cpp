#include "DropTarget.h"

#include <QDropEvent>
#include <QObject>
#include <QWidget>

namespace zx::policies {

namespace {

class DropFilter : public QObject
{
public:
    DropFilter(QWidget* target, std::function<void()> onDrop)
        : QObject(target)
        , m_onDrop(std::move(onDrop))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            m_onDrop();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void()> m_onDrop;
};

} // namespace

void accept_drops(QWidget* target, std::function<void()> onDrop)
{
    target->setAcceptDrops(true);
    target->installEventFilter(new DropFilter(target, std::move(onDrop)));
}

} // namespace zx::policies
