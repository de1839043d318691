#pragma once

#include <QTreeView>

namespace zx::ui {

/// The grid's table view: a tree view whose group rows draw their text across the whole row.
class GridTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit GridTreeView(QWidget* parent = nullptr);

Q_SIGNALS:
    /// The button of a memo cell was clicked, or F2 pressed on one.
    void memoRequested(const QModelIndex& index);
    /// Enter or Return was pressed on the current row.
    void rowEntered(const QModelIndex& index);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// A click on a group row's expand sign opens or closes the group, whichever column is first; a
    /// click below the rows keeps the current row selected.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The expand sign's place at the left of a group row, indented by its level.
    QRect groupSignRect(const QModelIndex& index) const;
};

} // namespace zx::ui
