#pragma once

#include <QTableView>

namespace zx::ui {

/// The body of an ungrouped grid: a table view looking as the grouped body (the tree) does, rows of
/// one height taken from its first row, no row header, no grid lines. Rows arriving at its end are
/// appended to its row header without laying out the rows already there, as a tree view would.
class GridTableView : public QTableView
{
    Q_OBJECT

public:
    explicit GridTableView(QWidget* parent = nullptr);

    /// Takes the height of every row from the first row's cells, as the tree's uniform rows do.
    void fitRowHeight();

protected:
    /// Nothing is placed while hidden (most grids are built at start-up and never shown): the
    /// header, the scroll bars and the row height are set when the table is first shown again.
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    void reset() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;
    /// The focus shows as a frame round the rows (GridBodyFocus).
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_geometriesPending = false;
};

} // namespace zx::ui
