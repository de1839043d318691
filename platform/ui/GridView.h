#pragma once

#include "GridColumn.h"
#include "GridFilter.h"
#include "GridLayout.h"
#include "GridNavigator.h"
#include "GridStyle.h"
#include "platform/db/DataSet.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeView;

namespace zx::ui {

class GridFilterPopup;
class GridFooter;
class GridGroupBox;
class GridHeader;
class GridModel;
class GridTableView;
class GridTreeView;

/// The one grid of the console: a table view over a data set with header sort, column filters,
/// a group-by box, a footer of summaries and a navigator. Its focused row follows the data set's
/// current row and the other way round. Its body is a table view while its rows show ungrouped (it
/// appends arriving rows without laying out those already shown) and a tree view while they show
/// in groups, made when the grid is first grouped; the header, the columns, the sort and the
/// current row go over from one to the other.
///
///     auto* grid = new GridView(this);
///     grid->setColumns({{"USERNAME", "User Name", 150, true, {}, {GridSummary::Kind::Count, "Rec No = 0"}},
///                       {"CREATED", "Created", 90, true, GridColumn::dateFormat}});
///     grid->setDataSet(v_acm_user);
class GridView : public QWidget
{
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const;
    /// The window's column table; with none, every field of the data set shows.
    void setColumns(const GridColumns& columns);

    GridModel* model() const { return m_model; }
    /// The body shown: the table, or the tree while the rows show in groups.
    QAbstractItemView* tableView() const { return m_view; }
    /// The body of the grouped rows; none until the grid is first grouped.
    QTreeView* treeView() const;
    /// Runs a setup on each body, now on those made and later on the tree when it is made: what a
    /// window wires to the grid's rows (a context menu, an event filter) works grouped or not.
    void onEachBody(const std::function<void(QAbstractItemView*)>& setup);
    GridHeader* header() const { return m_header; }
    GridGroupBox* groupByBox() const { return m_groupBox; }
    GridNavigator* navigator() const { return m_navigator; }
    GridFooter* footer() const { return m_footer; }

    void setGridStyle(const GridStyle& style);
    void setGroupByBoxVisible(bool visible);
    /// The caption of the grid's level, shown above its header; none when empty.
    void setLevelCaption(const QString& caption);
    QString levelCaption() const;
    void setNavigatorVisible(bool visible);
    void setFooterVisible(bool visible);

    /// Turns the column filters (the header's filter buttons) on or off; off clears the active ones.
    void setColumnFiltersEnabled(bool enabled);
    bool columnFiltersEnabled() const;

    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    /// The shown columns in their on-screen order.
    QList<int> visibleColumns() const;
    /// What export writes: the shown columns and the grouped ones, in their on-screen order.
    QList<int> exportedColumns() const;

    /// The data set rows that pass the user's filters, in display order.
    const std::vector<int>& visibleRows() const;
    /// Whether the user's column filters are active.
    bool isFiltered() const;
    /// The data set row of the focused data row; -1 when none the user sees (no rows, a group row, a
    /// row of a collapsed group).
    int focusedRow() const;

    void sortBy(int column, Qt::SortOrder order);
    void setFilter(int column, const GridFilter& filter);
    void clearFilters();
    /// Groups by a column at a level (-1 appends), as a header dropped on the group-by box does.
    void groupBy(int column, int level = -1);
    void ungroup(int column);
    void expandAll();
    void collapseAll();

    /// Fits every shown column to its widest text (header and rows), none wider than its share of the
    /// view: one long text does not push the other columns out of sight.
    void bestFit();
    void bestFitColumn(int column);
    /// Widens the shown columns whose values the first rows cut, in their order, while the view has
    /// room for the whole of each (never beyond a column's share); done after each fill once shown.
    void fitValuesToRoom();
    /// Opens the filter drop-down of a column under its header; returns it for tests. Nothing opens
    /// while the column filters are off.
    GridFilterPopup* showFilterPopup(int column);

    GridLayout gridLayout() const;
    void applyGridLayout(const GridLayout& layout);

    /// Drops the memo of a memo column's cell with the whole text; returns it (for tests).
    QPlainTextEdit* showMemo(int dataSetRow, int column);

    /// The footer text of a column ("Rec No = 12").
    QString footerText(int column) const;

Q_SIGNALS:
    /// A double click on a data row, or Enter on it (a list window opens the row).
    void rowDoubleClicked(int dataSetRow);

protected:
    /// Takes the header's style sheet when first shown (see setGridStyle).
    bool event(QEvent* event) override;

private:
    QPlainTextEdit* showMemo(const QModelIndex& index);
    void modelReset();
    void dataSetDestroyed();
    void viewRowChanged(const QModelIndex& current);
    void dataSetRowChanged(int row);
    void focusDataSetRow(int row);
    void navigate(GridNavigator::Button which);
    void arrangementChanged();
    void applyDeclaredColumns();
    /// The width the column's whole caption needs in the header.
    int captionWidth(int column) const;
    /// The width the column's longest text needs; `rows` limits the rows looked at (-1: all).
    int bestWidth(int column, int rows = -1) const;
    /// At most half the view's width.
    int columnShare() const;
    void hideGroupedColumns();
    void widenForIndentation();
    /// Gives a new body the model, the look and the grid's wiring.
    void setUpBody(QAbstractItemView* body);
    /// The tree, made when first asked for.
    GridTreeView* tree();
    /// Puts a body in place of the one shown: the header goes over to it, with the focus.
    void showBody(QAbstractItemView* body);
    /// Gives a body a header: the grid's, or a stand-in for the body left.
    void dockHeader(QAbstractItemView* body, QHeaderView* header);
    bool isExpanded(const QModelIndex& group) const;

    GridModel* m_model;
    GridHeader* m_header;
    GridTableView* m_table;
    GridTreeView* m_tree = nullptr;
    QAbstractItemView* m_view;
    std::vector<std::function<void(QAbstractItemView*)>> m_bodySetups;
    GridGroupBox* m_groupBox;
    GridFooter* m_footer;
    QWidget* m_filterBox;
    QLabel* m_filterText;
    QLabel* m_levelCaption = nullptr;
    GridNavigator* m_navigator;
    GridStyle m_style;
    QString m_pendingHeaderSheet; ///< the header's style sheet until the grid is first shown
    bool m_shownOnce = false;
    bool m_filling = false; ///< the data set's rows were replaced: the model's next reset is a fill
    bool m_fitPending = false; ///< rows came while the grid was hidden: fitted when shown
    QPointer<db::DataSet> m_dataSet;
    QSet<int> m_hiddenByGrouping; ///< shown columns hidden while grouped, shown again when ungrouped
    std::pair<int, int> m_indented {-1, 0}; ///< the column widened for the group indentation, and by how much
    bool m_syncing = false;
    bool m_dataSetGone = false; ///< between the data set's destroyed() and the model dropping its rows
};

} // namespace zx::ui
