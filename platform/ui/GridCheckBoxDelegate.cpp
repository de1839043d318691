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

bool GridCheckBoxDelegate::isMemoCell(const GridModel* model, const QModelIndex& index)
{
    const int column = index.column();
    return model && column >= 0 && column < model->columns().size() && model->columns()[column].memo
        && model->dataSetRow(index) >= 0;
}

QRect GridCheckBoxDelegate::memoButtonRect(const QRect& cell)
{
    const int side = qMin(cell.height(), 16);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

void GridCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (isMemoCell(m_model, index)) {
        // The text's start, then the button that drops the whole text.
        const QRect button = memoButtonRect(option.rect);
        QStyleOptionViewItem text = option;
        text.rect.setRight(button.left() - 1);
        QStyledItemDelegate::paint(painter, text, index);
        painter->save();
        painter->fillRect(button.adjusted(1, 1, -1, -1), option.palette.button());
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawRect(button.adjusted(1, 1, -2, -2));
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("..."));
        painter->restore();
        return;
    }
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
    const int side
        = qMin(style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, view).height(), option.rect.height() - 2);
    const QSize size(side, side);
    box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view);
}

} // namespace zx::ui
