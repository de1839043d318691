#include "GridTreeView.h"

#include "GridBodyFocus.h"
#include "GridModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace zx::ui {

GridTreeView::GridTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("tableView"));
    watch_body_focus(this);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void GridTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* grid = qobject_cast<const GridModel*>(model());
    if (!grid || !grid->isGroupRow(index)) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // A group row: expand sign indented by its level, then its text over every column.
    const QModelIndex cell = index.siblingAtColumn(0);
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->fillRect(row, selected ? option.palette.highlight() : cell.data(Qt::BackgroundRole).value<QColor>());
    const QRect branch(row.left(), row.top(), groupSignRect(index).right() + 1, row.height());
    drawBranches(painter, branch, index);
    painter->save();
    painter->setFont(cell.data(Qt::FontRole).value<QFont>());
    painter->setPen(
        selected ? option.palette.color(QPalette::HighlightedText) : cell.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(row.adjusted(branch.width() + 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
        cell.data(Qt::DisplayRole).toString());
    painter->restore();
}

QRect GridTreeView::groupSignRect(const QModelIndex& index) const
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    const QRect row = visualRect(index);
    return QRect(0, row.top(), indentation() * (depth + 1), row.height());
}

void GridTreeView::mousePressEvent(QMouseEvent* event)
{
    // The sign is drawn by drawRow, not by the tree's own decoration (which sits in the first
    // column and is missing for top-level rows), so the click is handled here.
    const QModelIndex index = indexAt(event->position().toPoint());
    const auto* grid = qobject_cast<const GridModel*>(model());
    if (grid && index.isValid() && grid->isGroupRow(index)
        && groupSignRect(index).contains(event->position().toPoint())) {
        setExpanded(index.siblingAtColumn(0), !isExpanded(index.siblingAtColumn(0)));
        return;
    }
    QTreeView::mousePressEvent(event);
}

void GridTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    draw_body_focus(this);
}

} // namespace zx::ui
