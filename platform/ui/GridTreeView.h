#pragma once

#include <QTreeView>

namespace zx::ui {

/// The grid's table view: a tree view whose group rows draw their text across the whole row.
class GridTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit GridTreeView(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zx::ui
