#pragma once

#include <QHeaderView>

class QTableView;

namespace zx::reporting {

/// The row indicator of a list grid: a narrow column at the rows' left that marks the focused row
/// with a triangle, so the row a button acts on is seen at a glance.
class RowIndicator : public QHeaderView
{
    Q_OBJECT

public:
    /// The indicator of the table's rows, in place of its (hidden) row header.
    static RowIndicator* install(QTableView* table);

    static constexpr int width = 12;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QSize sizeHint() const override;

private:
    explicit RowIndicator(QWidget* parent);
};

} // namespace zx::reporting
