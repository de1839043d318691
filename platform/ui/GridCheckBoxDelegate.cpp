#include "GridCheckBoxDelegate.h"

#include "GridModel.h"

#include <QApplication>
#include <QPainter>

namespace zx::ui {

GridCheckBoxDelegate::GridCheckBoxDelegate(const GridModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{ }

bool GridCheckBoxDelegate::isCheckBoxCell(const QModelIndex& index) const
{
    const GridColumns& columns = m_model->columns();
    const int column = index.column();
    // Group rows keep their caption in whatever column they start.
    return column >= 0 && column < columns.size() && columns[column].checkBox && m_model->dataSetRow(index) >= 0;
}

void GridCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || !isCheckBoxCell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell without its text, then the box in its middle.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    // Never taller than the row: a style's box can be bigger than a row of the grid's small font.
    const int side = qMin(style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, view).height(),
                          option.rect.height() - 2);
    const QSize size(side, side);
    box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view);
}

} // namespace zx::ui
