#include "GridHeader.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace zx::ui {

namespace {
constexpr int buttonWidth = 12;
}

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setSortIndicator(-1, Qt::AscendingOrder);
    setHighlightSections(false);
    // Captions start at the left; a caption too long for its column is cut at its end.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void GridHeader::setFilteredColumns(const QSet<int>& columns)
{
    m_filtered = columns;
    viewport()->update();
}

void GridHeader::setFilterButtonsShown(bool shown)
{
    m_filterButtons = shown;
    viewport()->update();
}

QRect GridHeader::filterButtonRect(int logicalIndex) const
{
    const int x = sectionViewportPosition(logicalIndex);
    const int width = sectionSize(logicalIndex);
    return QRect(x + width - buttonWidth - 2, 2, buttonWidth, height() - 4);
}

QMimeData* GridHeader::mimeDataFor(const QString& type, int column)
{
    auto* data = new QMimeData;
    data->setData(type, QByteArray::number(column));
    return data;
}

int GridHeader::columnFrom(const QMimeData* data, const QString& type)
{
    if (!data || !data->hasFormat(type))
        return -1;
    bool ok = false;
    const int column = data->data(type).toInt(&ok);
    return ok ? column : -1;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // A small down arrow: filled when the column has a filter.
    const QRect button(rect.right() - buttonWidth - 1, rect.top() + 2, buttonWidth, rect.height() - 4);
    const QPointF center = QRectF(button).center();
    const QPolygonF arrow({center + QPointF(-4, -2), center + QPointF(4, -2), center + QPointF(0, 3)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::black);
    if (m_filterButtons) {
        painter->setBrush(m_filtered.contains(logicalIndex) ? QBrush(QColor(0, 0, 0x80)) : QBrush(Qt::NoBrush));
        painter->drawPolygon(arrow);
    }
    // The sorted column: a filled triangle left of the button, pointing up when ascending.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const QPointF at = center - QPointF(buttonWidth, 0);
        const qreal tip = sortIndicatorOrder() == Qt::AscendingOrder ? -3 : 3;
        painter->setBrush(Qt::black);
        painter->drawPolygon(
            QPolygonF({at + QPointF(-4, -tip * 2 / 3), at + QPointF(4, -tip * 2 / 3), at + QPointF(0, tip)}));
    }
    painter->restore();
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_pressedSection = logicalIndexAt(pos);
    m_pressPos = pos;
    m_pressedOnButton = m_filterButtons && m_pressedSection >= 0 && filterButtonRect(m_pressedSection).contains(pos);
    if (m_pressedOnButton && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool draggedAway = (event->buttons() & Qt::LeftButton) && m_pressedSection >= 0 && !m_pressedOnButton
        && (pos.y() < -QApplication::startDragDistance() || pos.y() > height() + QApplication::startDragDistance());
    if (!draggedAway) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    const int column = m_pressedSection;
    m_pressedSection = -1;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataFor(columnMimeType, column));
    drag->exec(Qt::MoveAction);
    // End the press without a click (a release outside every section neither sorts nor moves).
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressedOnButton && event->button() == Qt::LeftButton) {
        m_pressedOnButton = false;
        const int section = logicalIndexAt(pos);
        if (section >= 0 && section == m_pressedSection && filterButtonRect(section).contains(pos))
            Q_EMIT filterButtonClicked(section);
        m_pressedSection = -1;
        event->accept();
        return;
    }
    m_pressedSection = -1;
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(groupMimeType))
        event->acceptProposedAction();
    else
        QHeaderView::dragEnterEvent(event);
}

void GridHeader::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(groupMimeType))
        event->acceptProposedAction();
    else
        QHeaderView::dragMoveEvent(event);
}

void GridHeader::dropEvent(QDropEvent* event)
{
    const int column = columnFrom(event->mimeData(), groupMimeType);
    if (column < 0) {
        QHeaderView::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    Q_EMIT ungroupRequested(column);
}

} // namespace zx::ui
