#include "GridBodyFocus.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace zx::ui {

namespace {

class BodyFocusWatch : public QObject
{
public:
    explicit BodyFocusWatch(QAbstractItemView* body)
        : QObject(body)
        , m_body(body)
    {
        body->installEventFilter(this);
        for (QScrollBar* bar : {body->horizontalScrollBar(), body->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (m_body->hasFocus())
                    m_body->viewport()->update();
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_body && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_body->viewport()->update();
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_body;
};

} // namespace

void watch_body_focus(QAbstractItemView* body)
{
    new BodyFocusWatch(body);
}

void draw_body_focus(QAbstractItemView* body)
{
    if (!body->hasFocus())
        return;
    // The style's focus rectangle shows only after Qt's own Tab handling, which the window rules
    // replace: the frame is drawn in the highlight colour whichever way the focus came.
    QPainter painter(body->viewport());
    painter.setPen(QPen(body->palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(body->viewport()->rect().adjusted(1, 1, -1, -1));
}

} // namespace zx::ui
