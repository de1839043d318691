#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

class QMenu;

namespace zx::ui {

class GridView;

/// The grid's popup menus: on a column header (sorting, grouping, the group-by box, alignment,
/// removing the column, best fit), on the footer (the column's summary) and on a group row (expanding
/// and the group summary of the column under the mouse). Every grid has them.
class GridPopupMenu : public QObject
{
    Q_OBJECT

public:
    explicit GridPopupMenu(GridView* grid);

    /// The menus for a column, as the right mouse button shows them (returned for tests; shown by the
    /// caller). Each is deleted when closed.
    QMenu* headerMenu(int column);
    QMenu* footerMenu(int column);
    QMenu* groupRowMenu(int column);

private:
    void addSummaryItems(QMenu* menu, int column, bool group);
    void popup(QMenu* menu, QWidget* over, const QPoint& at);

    GridView* m_grid;
    /// The wording each summary had when the menu replaced it, by field, footer or group, and kind:
    /// chosen again, the kind reads as before ("Rec No = 0", not "Count = 0").
    QHash<QString, QString> m_wordings;
};

} // namespace zx::ui
