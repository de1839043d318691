#include "GridPopupMenu.h"

#include "GridFooter.h"
#include "GridGroupBox.h"
#include "GridHeader.h"
#include "GridModel.h"
#include "GridView.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QMenu>

namespace zx::ui {

namespace {

struct SummaryItem
{
    GridSummary::Kind kind;
    const char* caption;
    const char* prefix;
};

const SummaryItem summaryItems[] = {
    {GridSummary::Kind::Sum, "Sum", "Sum = "},
    {GridSummary::Kind::Min, "Min", "Min = "},
    {GridSummary::Kind::Max, "Max", "Max = "},
    {GridSummary::Kind::Count, "Count", "Count = "},
    {GridSummary::Kind::Average, "Average", "Avg = "},
    {GridSummary::Kind::None, "None", ""},
};

/// Whether the column's filled values are all numbers (sums and averages only make sense there), and
/// whether they are all whole.
bool holdsNumbers(const GridModel& model, int column, bool& whole)
{
    bool any = false;
    whole = true;
    for (const int row : model.visibleRows()) {
        const QVariant value = model.value(row, column);
        if (value.isNull())
            continue;
        const int type = value.metaType().id();
        if (type == QMetaType::Double)
            whole = whole && value.toDouble() == double(qint64(value.toDouble()));
        else if (type != QMetaType::Int && type != QMetaType::LongLong)
            return whole = false;
        any = true;
    }
    whole = whole && any;
    return any;
}

QString wordingKey(const QString& field, bool group, GridSummary::Kind kind)
{
    return field + (group ? QStringLiteral("/group/") : QStringLiteral("/footer/")) + GridSummary::kindName(kind);
}

} // namespace

GridPopupMenu::GridPopupMenu(GridView* grid)
    : QObject(grid)
    , m_grid(grid)
{
    GridHeader* header = grid->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const int column = header->logicalIndexAt(at);
        if (column >= 0)
            popup(headerMenu(column), header, at);
    });
    GridFooter* footer = grid->footer();
    footer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(footer, &QWidget::customContextMenuRequested, this, [this, footer](const QPoint& at) {
        const int column = footer->summaryColumnAt(at.x());
        if (column >= 0)
            popup(footerMenu(column), footer, at);
    });
    grid->onEachBody([this, header](QAbstractItemView* view) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, header](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            if (index.isValid() && m_grid->model()->isGroupRow(index))
                popup(groupRowMenu(header->logicalIndexAt(at.x())), view->viewport(), at);
        });
    });
}

void GridPopupMenu::popup(QMenu* menu, QWidget* over, const QPoint& at)
{
    menu->popup(over->mapToGlobal(at));
}

QMenu* GridPopupMenu::headerMenu(int column)
{
    auto* menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("GridHeaderMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    GridModel* model = m_grid->model();
    menu->addAction(
        QStringLiteral("Sort Ascending"), m_grid, [this, column] { m_grid->sortBy(column, Qt::AscendingOrder); });
    menu->addAction(
        QStringLiteral("Sort Descending"), m_grid, [this, column] { m_grid->sortBy(column, Qt::DescendingOrder); });
    menu->addAction(QStringLiteral("Clear Sorting"), m_grid, [this] { m_grid->sortBy(-1, Qt::AscendingOrder); });
    menu->addSeparator();
    if (model->groupColumns().contains(column))
        menu->addAction(QStringLiteral("Remove from grouping"), m_grid, [this, column] { m_grid->ungroup(column); });
    else
        menu->addAction(QStringLiteral("Group By This Field"), m_grid, [this, column] { m_grid->groupBy(column); });
    QAction* box = menu->addAction(QStringLiteral("Group By Box"));
    box->setCheckable(true);
    box->setChecked(m_grid->groupByBox()->isVisibleTo(m_grid));
    connect(box, &QAction::toggled, m_grid, &GridView::setGroupByBoxVisible);
    menu->addSeparator();
    auto* alignments = new QActionGroup(menu);
    const Qt::Alignment current = model->columns().value(column).alignment & Qt::AlignHorizontal_Mask;
    const std::pair<const char*, Qt::Alignment> aligns[]
        = {{"Align Left", Qt::AlignLeft}, {"Align Center", Qt::AlignHCenter}, {"Align Right", Qt::AlignRight}};
    for (const auto& [caption, alignment] : aligns) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        action->setChecked(current == alignment || (!current && alignment == Qt::AlignLeft));
        alignments->addAction(action);
        connect(action, &QAction::triggered, m_grid, [this, column, alignment] {
            m_grid->model()->setAlignment(column, alignment);
            m_grid->tableView()->viewport()->update();
        });
    }
    menu->addSeparator();
    menu->addAction(
        QStringLiteral("Remove This Column"), m_grid, [this, column] { m_grid->setColumnVisible(column, false); });
    menu->addAction(QStringLiteral("Best Fit"), m_grid, [this, column] { m_grid->bestFitColumn(column); });
    menu->addAction(QStringLiteral("Best Fit (all columns)"), m_grid, &GridView::bestFit);
    return menu;
}

QMenu* GridPopupMenu::footerMenu(int column)
{
    auto* menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("GridFooterMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addSummaryItems(menu, column, false);
    return menu;
}

QMenu* GridPopupMenu::groupRowMenu(int column)
{
    auto* menu = new QMenu(m_grid);
    menu->setObjectName(QStringLiteral("GridGroupRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Full Expand"), m_grid, &GridView::expandAll);
    menu->addAction(QStringLiteral("Full Collapse"), m_grid, &GridView::collapseAll);
    if (column >= 0) {
        menu->addSeparator();
        addSummaryItems(menu, column, true);
    }
    return menu;
}

void GridPopupMenu::addSummaryItems(QMenu* menu, int column, bool group)
{
    GridModel* model = m_grid->model();
    const GridColumn declared = model->columns().value(column);
    const GridSummary current = group ? declared.group : declared.footer;
    bool whole = false;
    const bool numbers = holdsNumbers(*model, column, whole);
    auto* kinds = new QActionGroup(menu);
    for (const SummaryItem& item : summaryItems) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setCheckable(true);
        action->setChecked(current.kind == item.kind);
        action->setEnabled(numbers || (item.kind != GridSummary::Kind::Sum && item.kind != GridSummary::Kind::Average));
        kinds->addAction(action);
        const GridSummary::Kind kind = item.kind;
        // A kind kept, or chosen again after another, keeps its own wording ("Rec No = 0"); a new one
        // reads "Sum = " and the value.
        const QString remembered = m_wordings.value(wordingKey(declared.field, group, kind));
        const QString format = kind == current.kind ? current.format
            : kind == GridSummary::Kind::None       ? QString()
            : !remembered.isEmpty()                 ? remembered
                                                    : QString::fromLatin1(item.prefix)
                + (kind == GridSummary::Kind::Count || whole ? QStringLiteral("0") : QStringLiteral("0.00"));
        connect(action, &QAction::triggered, m_grid, [this, column, group, kind, format] {
            const GridColumn now = m_grid->model()->columns().value(column);
            const GridSummary replaced = group ? now.group : now.footer;
            if (!replaced.isNone())
                m_wordings.insert(wordingKey(now.field, group, replaced.kind), replaced.format);
            const GridSummary chosen {kind, format};
            m_grid->model()->setSummaries(column, group ? now.footer : chosen, group ? chosen : now.group);
        });
    }
}

} // namespace zx::ui
