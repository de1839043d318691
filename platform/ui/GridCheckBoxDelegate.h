#pragma once

#include <QStyledItemDelegate>

namespace zx::ui {

class GridModel;

/// Paints the cells of a grid's check-box columns (GridColumn::checkBox): a ticked box for 1, a
/// clear box for any other value, nothing for a blank; every other cell is painted as text.
class GridCheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridCheckBoxDelegate(const GridModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool isCheckBoxCell(const QModelIndex& index) const;

    const GridModel* m_model;
};

} // namespace zx::ui
