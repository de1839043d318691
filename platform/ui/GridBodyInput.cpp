#include "GridBodyInput.h"

#include "GridCheckBoxDelegate.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zx::ui {

GridBodyInput::GridBodyInput(QAbstractItemView* body, const GridModel* model)
    : QObject(body)
    , m_body(body)
    , m_viewport(body->viewport())
    , m_model(model)
{
    body->installEventFilter(this);
    body->viewport()->installEventFilter(this);
}

bool GridBodyInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_body->currentIndex();
        if (key == Qt::Key_F2 && GridCheckBoxDelegate::isMemoCell(m_model, current)) {
            Q_EMIT memoRequested(current);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            Q_EMIT rowEntered(current);
            return true;
        }
        return false;
    }
    if (watched != m_viewport || event->type() != QEvent::MouseButtonPress)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = m_body->indexAt(at);
    if (!index.isValid()) {
        m_body->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (GridCheckBoxDelegate::isMemoCell(m_model, index)
        && GridCheckBoxDelegate::memoButtonRect(m_body->visualRect(index)).contains(at)) {
        m_body->setCurrentIndex(index);
        Q_EMIT memoRequested(index);
        return true;
    }
    return false;
}

} // namespace zx::ui
