#pragma once

#include "GridColumn.h"
#include "GridFilter.h"
#include "GridKeys.h"
#include "GridStyle.h"
#include "platform/db/DataSet.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

namespace zx::ui {

/// The rows of a data set as a grid shows them: the user's column filters applied, sorted, and
/// grouped into expandable group rows. Holds no copy of the rows, only an index of data set row
/// numbers in display order; every data set reset is turned into a model reset. While a
/// progressive data set is still fetching, its rows show in their order of arrival, each batch
/// inserted at the end; the sort, filters and grouping asked meanwhile apply once the last row came.
class GridModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return m_dataSet; }

    /// The declared columns; with none declared, every field of the data set is a column.
    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return m_columns; }
    /// -1 when no column shows that field.
    int columnOfField(const QString& field) const;
    void setSummaries(int column, const GridSummary& footer, const GridSummary& group);
    /// Where a column's cells draw their text.
    void setAlignment(int column, Qt::Alignment alignment);

    void setStyle(const GridStyle& style);
    const GridStyle& style() const { return m_style; }

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// column -1 restores the data set's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setFilter(int column, const GridFilter& filter);
    GridFilter filter(int column) const;
    void clearFilters();
    bool isFiltered() const;
    /// The active filters as one readable line.
    QString filterDescription() const;
    /// The column's different shown texts over all rows of the data set, sorted ("" for blanks).
    QStringList distinctTexts(int column) const;

    /// Columns grouped by, outermost first; date-time columns group by day.
    void setGroupColumns(const QList<int>& columns);
    QList<int> groupColumns() const { return m_groupColumns; }
    /// Whether the rows show in groups now (a grouping asked during a fetch waits for its end).
    bool isGrouped() const { return !m_shownGroups.isEmpty(); }

    /// The data set row numbers of the rows that pass the filters, in display order (group by
    /// group, collapsed groups included): the rows every "all rows" action visits.
    const std::vector<int>& visibleRows() const { return m_order; }
    /// The data set row of a data row; -1 for group rows and invalid indexes.
    int dataSetRow(const QModelIndex& index) const;
    bool isGroupRow(const QModelIndex& index) const;
    /// How many data rows a group row holds.
    int groupRowCount(const QModelIndex& index) const;
    /// The row's place in visibleRows(); -1 when filtered out or unknown.
    int displayPosition(int dataSetRow) const;
    /// Invalid when the row is filtered out or unknown.
    QModelIndex indexOfDataSetRow(int row, int column = 0) const;

    /// A cell's value and its shown text (dates dd-mm-yyyy, date-times dd-mm-yyyy hh:nn:ss).
    QVariant value(int dataSetRow, int column) const;
    QString displayText(int dataSetRow, int column) const;
    QString formatValue(const QVariant& value, int column) const;
    /// False for a cell whose stored value its field's declared type cannot hold (19 digits in a
    /// float): it shows whole as stored, in notHeldText colour, its tooltip saying why.
    bool holdsAsDeclared(int dataSetRow, int column) const;
    /// The column's declared field type as messages name it ("float"); empty when it has no field.
    QString declaredTypeName(int column) const;
    /// One line per column holding values its declared type cannot hold, over every row read
    /// ("Column "Amount": 1 value a float field cannot hold, shown whole as stored."); empty when
    /// every value fits.
    QStringList valuesNotHeld() const;
    /// The text colour of a cell holding a value its declared type cannot hold.
    static inline const QColor notHeldText = QColor(0xB0, 0x00, 0x00);

    /// The column's footer summary over the visible rows, as shown ("Rec No = 12"). While rows are
    /// still coming only counts show, counting up.
    QString footerText(int column) const;

    /// True while the data set is still fetching rows.
    bool isFetching() const;
    /// True while a sort, filter or grouping is asked but waits for the fetch to end.
    bool isArrangementPending() const;
    /// Rows arriving while a fetch runs join the grid at most this often (250 ms), and once they add
    /// a quarter to the rows shown or sixteen intervals passed. Tests set 0: every slice joins at once.
    void setAnnounceInterval(int ms) { m_announceMs = ms; }

Q_SIGNALS:
    /// Sort, filter, grouping or summaries changed: footers and header glyphs repaint.
    void arrangementChanged();
    /// The footer texts changed without a new arrangement (rows arrived, the fetch ended).
    void footersChanged();

private:
    struct Group
    {
        int parent = -1; ///< index into m_groups, -1 for a top group
        int level = 0;
        int rowInParent = 0;
        int first = 0; ///< range in m_order
        int count = 0;
        std::vector<int> children;
        QString text;
    };

    void dataSetReset();
    void dataSetRowChanged(int row);
    void dataSetRowsAppended(int first, int last);
    void dataSetFetchFinished();
    /// Inserts the rows that arrived since the last announcement at the end of the grid.
    void announceRows();
    void rearrange();
    void rebuild();
    void resolveFields();
    void applyFilters();
    void applySort();
    void buildGroups(int level, int first, int count, int parent);
    void computeFooters();
    QVariant summaryValue(const GridSummary& summary, int column, int first, int count) const;
    const GridKeys& keys(int column, bool byDay) const;
    int fieldOf(int column) const;
    bool isGroupId(quintptr id) const;
    const Group& groupAt(int row, quintptr id) const;
    QString groupText(int level, int first, int count) const;

    QPointer<db::DataSet> m_dataSet;
    GridColumns m_columns;
    bool m_declared = false;
    std::vector<int> m_fields; ///< data set field index per column, -1 when missing
    GridStyle m_style = GridStyle::formGrid();

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::map<int, GridFilter> m_filters; ///< by column
    QList<int> m_groupColumns;
    QList<int> m_shownGroups; ///< the grouping of the rows as they show: none while fetching
    bool m_arranged = true; ///< the rows show sorted, filtered and grouped as asked
    int m_unannounced = 0; ///< rows of the data set that arrived but are not yet in the grid
    QElapsedTimer m_lastAnnounced;
    QElapsedTimer m_lastFollowed; ///< when the count so far was last told while rows come
    int m_announceMs = 250;
    QTimer m_announceTimer; ///< announces due rows in a turn of their own, apart from the slice read

    std::vector<int> m_order;
    std::vector<int> m_positionOf; ///< display position per data set row, -1 when filtered out
    std::vector<Group> m_groups;
    std::vector<int> m_topGroups;
    std::vector<int> m_leafGroups; ///< innermost groups in display order
    QStringList m_footers;
    mutable std::map<std::pair<int, bool>, GridKeys> m_keys; ///< by (field, by day)
};

} // namespace zx::ui
