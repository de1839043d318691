#include "CheckBoxColumns.h"

#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>

namespace zx::policies {

CheckBoxColumns::CheckBoxColumns(ui::GridView* grid, const QStringList& fields)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
    , m_fields(fields)
{
}

void CheckBoxColumns::install(ui::GridView* grid, const QStringList& fields)
{
    grid->tableView()->setItemDelegate(new CheckBoxColumns(grid, fields));
}

bool CheckBoxColumns::isCheckColumn(int column) const
{
    const ui::GridColumns& columns = m_grid->model()->columns();
    if (column < 0 || column >= columns.size())
        return false;
    return m_fields.contains(columns[column].field, Qt::CaseInsensitive);
}

void CheckBoxColumns::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!isCheckColumn(index.column()) || text.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell without its text, then the box in its middle.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    QWidget* view = m_grid->tableView();
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    const QSize size = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, view).size();
    box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view);
}

} // namespace zx::policies
