#pragma once

#include <QTreeView>

namespace zx::ui {

/// The body of a grouped grid: a tree view whose group rows draw their text across the whole row.
class GridTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit GridTreeView(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// A click on a group row's expand sign opens or closes the group, whichever column is first.
    void mousePressEvent(QMouseEvent* event) override;
    /// The focus shows as a frame round the rows (GridBodyFocus).
    void paintEvent(QPaintEvent* event) override;

private:
    /// The expand sign's place at the left of a group row, indented by its level.
    QRect groupSignRect(const QModelIndex& index) const;
};

} // namespace zx::ui
