#include "RowIndicator.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPolygon>
#include <QTableView>

namespace zx::reporting {

RowIndicator::RowIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("rowIndicator"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setFocusPolicy(Qt::NoFocus);
}

RowIndicator* RowIndicator::install(QTableView* table)
{
    QHeaderView* rows = table->verticalHeader();
    auto* indicator = new RowIndicator(table);
    // The rows keep the one height the table gives them.
    indicator->setMinimumSectionSize(rows->minimumSectionSize());
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(rows->defaultSectionSize());
    table->setVerticalHeader(indicator);
    indicator->setFixedWidth(width);
    indicator->show();
    return indicator;
}

QSize RowIndicator::sizeHint() const
{
    return {width, QHeaderView::sizeHint().height()};
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (selectionModel() && selectionModel()->currentIndex().isValid()
        && selectionModel()->currentIndex().row() == logicalIndex) {
        const int middle = rect.center().y();
        const int left = rect.left() + 3;
        const QPolygon triangle({QPoint(left, middle - 4), QPoint(left + 4, middle), QPoint(left, middle + 4)});
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().windowText());
        painter->drawPolygon(triangle);
    }
    painter->restore();
}

void RowIndicator::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QHeaderView::currentChanged(current, previous);
    viewport()->update();
}

} // namespace zx::reporting
