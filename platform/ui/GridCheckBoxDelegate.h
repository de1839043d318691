#pragma once

#include <QStyledItemDelegate>

namespace zx::ui {

class GridModel;

/// Paints the cells of a grid's check-box columns (GridColumn::checkBox): a ticked box for 1, a
/// clear box for any other value, nothing for a blank; the cells of memo columns with the button
/// that drops their memo; every other cell is painted as text.
class GridCheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridCheckBoxDelegate(const GridModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// A data cell of a memo column (GridColumn::memo).
    static bool isMemoCell(const GridModel* model, const QModelIndex& index);
    /// Where a memo cell's button stands in the cell.
    static QRect memoButtonRect(const QRect& cell);

private:
    bool isCheckBoxCell(const QModelIndex& index) const;

    const GridModel* m_model;
};

} // namespace zx::ui
