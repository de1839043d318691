#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace zx::ui {
class GridView;
}

namespace zx::policies {

/// Shows the 1/0 columns of a grid as check boxes: ticked for 1, clear for anything else.
class CheckBoxColumns : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// Draws the named fields of the grid's columns as check boxes from now on.
    static void install(ui::GridView* grid, const QStringList& fields);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    explicit CheckBoxColumns(ui::GridView* grid, const QStringList& fields);
    bool isCheckColumn(int column) const;

    ui::GridView* m_grid;
    QStringList m_fields;
};

} // namespace zx::policies
