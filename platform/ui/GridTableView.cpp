#include "GridTableView.h"

#include "GridBodyFocus.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace zx::ui {

GridTableView::GridTableView(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("tableView"));
    watch_body_focus(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    // One height for every row, kept in the header without asking the rows: appending rows only
    // appends sections.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
}

void GridTableView::fitRowHeight()
{
    if (!model() || model()->rowCount(rootIndex()) == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QHeaderView* columns = horizontalHeader();
    int height = 1;
    for (int c = 0; c < model()->columnCount(rootIndex()); ++c) {
        if (columns->isSectionHidden(c))
            continue;
        const QModelIndex cell = model()->index(0, c, rootIndex());
        height = std::max(height, itemDelegateForIndex(cell)->sizeHint(option, cell).height());
    }
    // Every row's section is of the default size: a change walks them all, so only a real one.
    if (height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

void GridTableView::updateGeometries()
{
    m_geometriesPending = !isVisible();
    if (!m_geometriesPending)
        QTableView::updateGeometries();
}

void GridTableView::showEvent(QShowEvent* event)
{
    if (m_geometriesPending)
        updateGeometries();
    QTableView::showEvent(event);
}

void GridTableView::reset()
{
    QTableView::reset();
    fitRowHeight();
}

void GridTableView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    if (start == 0 && !parent.isValid())
        fitRowHeight();
}

void GridTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

void GridTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    draw_body_focus(this);
}

} // namespace zx::ui
