#include "GridModel.h"

#include "NumberText.h"
#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QFont>

#include <algorithm>
#include <numeric>

namespace zx::ui {

GridModel::GridModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    m_announceTimer.setSingleShot(true);
    m_announceTimer.setInterval(0);
    connect(&m_announceTimer, &QTimer::timeout, this, &GridModel::announceRows);
}

void GridModel::setDataSet(db::DataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &db::DataSet::rowsReset, this, &GridModel::dataSetReset);
        connect(m_dataSet, &db::DataSet::rowChanged, this, &GridModel::dataSetRowChanged);
        connect(m_dataSet, &db::DataSet::rowsAppended, this, &GridModel::dataSetRowsAppended);
        connect(m_dataSet, &db::DataSet::fetchFinished, this, &GridModel::dataSetFetchFinished);
        connect(m_dataSet, &QObject::destroyed, this, &GridModel::dataSetReset);
    }
    dataSetReset();
}

void GridModel::setColumns(const GridColumns& columns)
{
    beginResetModel();
    m_columns = columns;
    m_declared = !columns.isEmpty();
    m_filters.clear();
    m_groupColumns.clear();
    m_sortColumn = -1;
    rebuild();
    endResetModel();
    Q_EMIT arrangementChanged();
}

int GridModel::columnOfField(const QString& field) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void GridModel::setSummaries(int column, const GridSummary& footer, const GridSummary& group)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].footer = footer;
    m_columns[column].group = group;
    rearrange();
}

void GridModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].alignment = alignment;
}

void GridModel::setStyle(const GridStyle& style)
{
    m_style = style;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::dataSetReset()
{
    beginResetModel();
    m_keys.clear();
    if (!m_declared) {
        m_columns.clear();
        if (m_dataSet) {
            for (const db::Field& field : m_dataSet->fields())
                m_columns.append(GridColumn {field.name, field.name});
        }
    }
    rebuild();
    endResetModel();
    Q_EMIT arrangementChanged();
}

void GridModel::dataSetRowChanged(int row)
{
    m_keys.clear();
    // A re-read row may now sort, group or filter elsewhere: the rows are arranged again, so that the
    // "all rows" actions and the footers see what the grid shows.
    if (isFiltered() || m_sortColumn >= 0 || !m_groupColumns.isEmpty()) {
        rearrange();
        return;
    }
    computeFooters();
    const QModelIndex first = indexOfDataSetRow(row, 0);
    if (first.isValid())
        Q_EMIT dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    Q_EMIT arrangementChanged();
}

void GridModel::dataSetRowsAppended(int first, int last)
{
    if (m_arranged || size_t(first) != m_positionOf.size() + size_t(m_unannounced)) {
        // Rows can only join an unarranged grid at its end; anything else is arranged anew.
        m_unannounced = 0;
        rearrange();
        return;
    }
    m_unannounced += last - first + 1;
    // Rows are announced together, at most every m_announceMs and once they add a quarter to the
    // rows shown (or sixteen intervals passed): the grid's body while rows come (a table) appends
    // them without laying out the rows already shown, so an announcement costs about what it adds
    // and the last one of a fetch stays small, while each announcement's layout and paint of the
    // view come a few times per doubling only.
    const qint64 since = m_lastAnnounced.isValid() ? m_lastAnnounced.elapsed() : m_announceMs;
    const bool due
        = since >= m_announceMs && (size_t(m_unannounced) * 4 >= m_order.size() || since >= 16 * m_announceMs);
    if (!due && isFetching()) {
        // The count so far follows at the announcements' pace, not at every slice of rows: the
        // fetch bar and the footer are not painted again every few milliseconds.
        if (!m_lastFollowed.isValid() || m_lastFollowed.elapsed() >= m_announceMs) {
            m_lastFollowed.start();
            Q_EMIT footersChanged();
        }
        return;
    }
    // While rows come, the grid takes them in a turn of the event loop of its own: the slice that
    // read them and the view's insertion of them never make one wait together. The first rows of a
    // fetch show at once.
    if (isFetching() && !m_order.empty())
        m_announceTimer.start();
    else
        announceRows();
}

void GridModel::announceRows()
{
    if (m_unannounced == 0)
        return;
    m_lastAnnounced.start();
    m_keys.clear();
    const int first = int(m_positionOf.size());
    const int count = std::exchange(m_unannounced, 0);
    const int last = first + count - 1;
    const int at = int(m_order.size());
    beginInsertRows(QModelIndex(), at, at + count - 1);
    // Grown as the vectors grow: an exact reservation at each announcement would copy them all.
    for (int row = first; row <= last; ++row) {
        m_positionOf.push_back(int(m_order.size()));
        m_order.push_back(row);
    }
    endInsertRows();
    computeFooters();
    Q_EMIT footersChanged();
}

void GridModel::dataSetFetchFinished()
{
    if (!isArrangementPending())
        announceRows();
    m_unannounced = 0;
    // The rows are all in (or all that will come): the asked sort, filters and grouping apply now,
    // and the footers sum every row.
    if (isArrangementPending()) {
        rearrange();
        return;
    }
    computeFooters();
    Q_EMIT footersChanged();
}

bool GridModel::isFetching() const
{
    return m_dataSet && m_dataSet->isFetching();
}

bool GridModel::isArrangementPending() const
{
    return !m_arranged && (isFiltered() || m_sortColumn >= 0 || !m_groupColumns.isEmpty());
}

void GridModel::rearrange()
{
    beginResetModel();
    rebuild();
    endResetModel();
    Q_EMIT arrangementChanged();
}

void GridModel::rebuild()
{
    // While rows are still coming they show in their order of arrival, each batch added at the end;
    // sorting, filtering and grouping wait for the last row, so they never act on part of the rows.
    m_arranged = !isFetching();
    m_unannounced = 0;
    m_lastAnnounced.start();
    m_shownGroups = m_arranged ? m_groupColumns : QList<int>();
    resolveFields();
    if (m_arranged) {
        applyFilters();
        applySort();
    } else {
        m_order.resize(size_t(m_dataSet ? m_dataSet->recordCount() : 0));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    m_groups.clear();
    m_topGroups.clear();
    m_leafGroups.clear();
    if (!m_shownGroups.isEmpty() && !m_order.empty())
        buildGroups(0, 0, int(m_order.size()), -1);
    const int rows = m_dataSet ? m_dataSet->recordCount() : 0;
    m_positionOf.assign(size_t(rows), -1);
    for (size_t i = 0; i < m_order.size(); ++i)
        m_positionOf[size_t(m_order[i])] = int(i);
    computeFooters();
}

void GridModel::resolveFields()
{
    m_fields.assign(size_t(m_columns.size()), -1);
    if (!m_dataSet)
        return;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_fields[size_t(i)] = m_dataSet->fieldIndex(m_columns[i].field);
}

int GridModel::fieldOf(int column) const
{
    return column >= 0 && size_t(column) < m_fields.size() ? m_fields[size_t(column)] : -1;
}

void GridModel::applyFilters()
{
    const int rows = m_dataSet ? m_dataSet->recordCount() : 0;
    m_order.resize(size_t(rows));
    std::iota(m_order.begin(), m_order.end(), 0);
    for (const auto& [column, filter] : m_filters) {
        if (!filter.isActive())
            continue;
        const int field = fieldOf(column);
        std::erase_if(m_order, [&](int row) {
            const QVariant value = field < 0 ? QVariant() : m_dataSet->value(row, field);
            return !filter.accepts(value, formatValue(value, column));
        });
    }
}

const GridKeys& GridModel::keys(int column, bool byDay) const
{
    const int field = fieldOf(column);
    auto found = m_keys.find({field, byDay});
    if (found == m_keys.end())
        found = m_keys.emplace(std::pair {field, byDay}, GridKeys::build(*m_dataSet, field, byDay)).first;
    return found->second;
}

void GridModel::applySort()
{
    if (m_order.empty() || (m_sortColumn < 0 && m_shownGroups.isEmpty()))
        return;
    struct Level
    {
        const GridKeys* keys;
        bool descending;
    };
    std::vector<Level> levels;
    for (const int column : std::as_const(m_shownGroups)) {
        const bool descending = column == m_sortColumn && m_sortOrder == Qt::DescendingOrder;
        levels.push_back({&keys(column, true), descending});
    }
    if (m_sortColumn >= 0)
        levels.push_back({&keys(m_sortColumn, false), m_sortOrder == Qt::DescendingOrder});
    const auto before = [&levels](int a, int b) {
        for (const Level& level : levels) {
            const int order = level.keys->compare(a, b);
            if (order != 0)
                return level.descending ? order > 0 : order < 0;
        }
        return false;
    };
    // Rows often arrive in the order asked for (a search ordered by time, grouped by day): one pass
    // tells, and a stable sort would leave them as they are.
    if (!std::is_sorted(m_order.begin(), m_order.end(), before))
        std::stable_sort(m_order.begin(), m_order.end(), before);
}

void GridModel::buildGroups(int level, int first, int count, int parent)
{
    const GridKeys& groupKeys = keys(m_shownGroups[level], true);
    const bool leaf = level == m_shownGroups.size() - 1;
    int start = first;
    const int end = first + count;
    while (start < end) {
        int stop = start + 1;
        while (stop < end && groupKeys.compare(m_order[size_t(start)], m_order[size_t(stop)]) == 0)
            ++stop;
        Group group;
        group.parent = parent;
        group.level = level;
        group.first = start;
        group.count = stop - start;
        group.text = groupText(level, start, stop - start);
        const int self = int(m_groups.size());
        std::vector<int>& siblings = parent < 0 ? m_topGroups : m_groups[size_t(parent)].children;
        group.rowInParent = int(siblings.size());
        siblings.push_back(self);
        m_groups.push_back(std::move(group));
        if (leaf)
            m_leafGroups.push_back(self);
        else
            buildGroups(level + 1, start, stop - start, self);
        start = stop;
    }
}

QString GridModel::groupText(int level, int first, int count) const
{
    const int column = m_shownGroups[level];
    const QVariant value = this->value(m_order[size_t(first)], column);
    const QString shown = value.metaType().id() == QMetaType::QDateTime
        ? value.toDateTime().toString(GridColumn::dateFormat)
        : formatValue(value, column);
    QString summaries;
    bool counted = false;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        const GridSummary& summary = m_columns[c].group;
        if (summary.isNone())
            continue;
        counted = counted || summary.kind == GridSummary::Kind::Count;
        summaries += QLatin1String("  ") + summary.text(summaryValue(summary, int(c), first, count));
    }
    // The row count stands in the caption only where no count summary says it already.
    QString text = m_columns[column].shownCaption() + QLatin1String(" : ") + shown;
    if (!counted)
        text += QStringLiteral(" (%1)").arg(count);
    return text + summaries;
}

void GridModel::computeFooters()
{
    m_footers.clear();
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        const GridSummary& summary = m_columns[c].footer;
        // While rows come, only counts keep up: a sum or a minimum waits for the last row.
        const bool shown = !summary.isNone() && (summary.kind == GridSummary::Kind::Count || m_arranged);
        m_footers.append(shown ? summary.text(summaryValue(summary, int(c), 0, int(m_order.size()))) : QString());
    }
}

QVariant GridModel::summaryValue(const GridSummary& summary, int column, int first, int count) const
{
    if (summary.kind == GridSummary::Kind::Count)
        return count;
    const int field = fieldOf(column);
    if (field < 0)
        return {};
    double sum = 0;
    int numbers = 0;
    QVariant best;
    for (int i = first; i < first + count; ++i) {
        const QVariant value = m_dataSet->value(m_order[size_t(i)], field);
        if (value.isNull())
            continue;
        if (summary.kind == GridSummary::Kind::Sum || summary.kind == GridSummary::Kind::Average) {
            sum += value.toDouble();
            ++numbers;
            continue;
        }
        const auto order = QVariant::compare(value, best);
        const bool better = best.isNull()
            || (summary.kind == GridSummary::Kind::Min ? order == QPartialOrdering::Less
                                                       : order == QPartialOrdering::Greater);
        if (better)
            best = value;
    }
    switch (summary.kind) {
    case GridSummary::Kind::Sum:
        return sum;
    case GridSummary::Kind::Average:
        return numbers ? QVariant(sum / numbers) : QVariant();
    default:
        return best;
    }
}

QString GridModel::footerText(int column) const
{
    return column >= 0 && column < m_footers.size() ? m_footers[column] : QString();
}

bool GridModel::isGroupId(quintptr id) const
{
    if (m_shownGroups.isEmpty())
        return false;
    return id == 0 || m_groups[id - 1].level < m_shownGroups.size() - 1;
}

const GridModel::Group& GridModel::groupAt(int row, quintptr id) const
{
    const std::vector<int>& siblings = id == 0 ? m_topGroups : m_groups[id - 1].children;
    return m_groups[size_t(siblings[size_t(row)])];
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    // A top-level row of an ungrouped grid, asked for every row whenever the view lays its rows out:
    // no virtual calls.
    if (!parent.isValid() && m_shownGroups.isEmpty()) {
        if (row < 0 || column < 0 || column >= m_columns.size() || size_t(row) >= m_order.size())
            return {};
        return createIndex(row, column, quintptr(0));
    }
    if (row < 0 || column < 0 || column >= columnCount(parent) || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    const Group& group = groupAt(parent.row(), parent.internalId());
    const quintptr self = quintptr(&group - m_groups.data()) + 1;
    return createIndex(row, column, self);
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const Group& group = m_groups[child.internalId() - 1];
    return createIndex(group.rowInParent, 0, quintptr(group.parent + 1));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_shownGroups.isEmpty() ? int(m_order.size()) : int(m_topGroups.size());
    if (parent.column() > 0 || !isGroupId(parent.internalId()))
        return 0;
    const Group& group = groupAt(parent.row(), parent.internalId());
    return group.level < m_shownGroups.size() - 1 ? int(group.children.size()) : group.count;
}

int GridModel::columnCount(const QModelIndex&) const
{
    return int(m_columns.size());
}

bool GridModel::isGroupRow(const QModelIndex& index) const
{
    return index.isValid() && isGroupId(index.internalId());
}

int GridModel::dataSetRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || isGroupId(index.internalId()))
        return -1;
    const int position = index.internalId() == 0 ? index.row() : m_groups[index.internalId() - 1].first + index.row();
    return m_order[size_t(position)];
}

int GridModel::groupRowCount(const QModelIndex& index) const
{
    return isGroupRow(index) ? groupAt(index.row(), index.internalId()).count : 0;
}

int GridModel::displayPosition(int dataSetRow) const
{
    return dataSetRow >= 0 && size_t(dataSetRow) < m_positionOf.size() ? m_positionOf[size_t(dataSetRow)] : -1;
}

QModelIndex GridModel::indexOfDataSetRow(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_positionOf.size() || m_positionOf[size_t(row)] < 0)
        return {};
    const int position = m_positionOf[size_t(row)];
    if (m_shownGroups.isEmpty())
        return index(position, column);
    // The innermost group holding the position: groups are in display order.
    const auto found = std::upper_bound(m_leafGroups.begin(), m_leafGroups.end(), position,
        [this](int p, int group) { return p < m_groups[size_t(group)].first; });
    const int group = *(found - 1);
    return createIndex(position - m_groups[size_t(group)].first, column, quintptr(group + 1));
}

QVariant GridModel::value(int dataSetRow, int column) const
{
    const int field = fieldOf(column);
    if (field < 0 || !m_dataSet)
        return {};
    return m_dataSet->value(dataSetRow, field);
}

QString GridModel::formatValue(const QVariant& value, int column) const
{
    if (value.isNull())
        return {};
    const QString format = column >= 0 && column < m_columns.size() ? m_columns[column].format : QString();
    if (column >= 0 && column < m_columns.size()) {
        if (const GridImageItem* item = m_columns[column].imageOf(value))
            return item->text;
    }
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format.isEmpty() ? GridColumn::dateTimeFormat : format);
    case QMetaType::Double: {
        const double number = value.toDouble();
        const qsizetype point = format.indexOf(QLatin1Char('.'));
        if (point >= 0)
            return QString::number(number, 'f', int(format.size() - point - 1));
        return numberText(number);
    }
    default:
        return value.toString();
    }
}

QString GridModel::displayText(int dataSetRow, int column) const
{
    return formatValue(value(dataSetRow, column), column);
}

bool GridModel::holdsAsDeclared(int dataSetRow, int column) const
{
    const int field = fieldOf(column);
    return field < 0 || !m_dataSet || m_dataSet->holdsAsDeclared(dataSetRow, field);
}

QString GridModel::declaredTypeName(int column) const
{
    const int field = fieldOf(column);
    if (field < 0 || !m_dataSet)
        return {};
    return db::fieldTypeName(m_dataSet->fields()[size_t(field)].type);
}

QStringList GridModel::valuesNotHeld() const
{
    QStringList lines;
    for (int column = 0; column < m_columns.size(); ++column) {
        const int field = fieldOf(column);
        const qsizetype count = field < 0 || !m_dataSet ? 0 : m_dataSet->valuesNotHeld(field);
        if (count)
            lines.append(QStringLiteral("Column \"%1\": %2 a %3 field cannot hold, shown whole as stored.")
                             .arg(m_columns[column].shownCaption(),
                                 count == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(count),
                                 declaredTypeName(column)));
    }
    return lines;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (isGroupId(index.internalId())) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return groupAt(index.row(), index.internalId()).text;
        if (role == Qt::FontRole) {
            QFont font = m_style.font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::BackgroundRole)
            return m_style.contentBackground;
        if (role == Qt::ForegroundRole)
            return m_style.contentText;
        return {};
    }
    const int position = index.internalId() == 0 ? index.row() : m_groups[index.internalId() - 1].first + index.row();
    const int row = m_order[size_t(position)];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, index.column());
    case Qt::ToolTipRole:
        if (!holdsAsDeclared(row, index.column()))
            return displayText(row, index.column())
                + QStringLiteral("\nA %1 field cannot hold this value: it shows whole as stored.")
                      .arg(declaredTypeName(index.column()));
        return displayText(row, index.column());
    case Qt::EditRole:
        return value(m_order[size_t(position)], index.column());
    case Qt::BackgroundRole:
        return position % 2 ? m_style.evenBackground : m_style.oddBackground;
    case Qt::ForegroundRole:
        if (!holdsAsDeclared(row, index.column()))
            return notHeldText;
        return position % 2 ? m_style.evenText : m_style.oddText;
    case Qt::FontRole:
        return m_style.font;
    case Qt::TextAlignmentRole:
        if (index.column() >= m_columns.size())
            return {};
        if (m_columns[index.column()].alignment)
            return int(m_columns[index.column()].alignment | Qt::AlignVCenter);
        return m_columns[index.column()].images.isEmpty() ? QVariant() : QVariant(int(Qt::AlignCenter));
    case Qt::DecorationRole: {
        if (index.column() >= m_columns.size() || m_columns[index.column()].images.isEmpty())
            return {};
        const GridImageItem* item = m_columns[index.column()].imageOf(value(m_order[size_t(position)], index.column()));
        return item ? QVariant(item->icon) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].shownCaption();
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isGroupId(index.internalId()))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column >= 0 && column < m_columns.size() ? column : -1;
    m_sortOrder = order;
    rearrange();
}

void GridModel::setFilter(int column, const GridFilter& filter)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (filter.isActive())
        m_filters[column] = filter;
    else
        m_filters.erase(column);
    rearrange();
}

GridFilter GridModel::filter(int column) const
{
    const auto found = m_filters.find(column);
    return found == m_filters.end() ? GridFilter() : found->second;
}

void GridModel::clearFilters()
{
    if (m_filters.empty())
        return;
    m_filters.clear();
    rearrange();
}

bool GridModel::isFiltered() const
{
    return !m_filters.empty();
}

QString GridModel::filterDescription() const
{
    QStringList parts;
    for (const auto& [column, filter] : m_filters)
        parts.append(filter.description(m_columns[column].shownCaption()));
    return parts.join(QLatin1String(" and "));
}

QStringList GridModel::distinctTexts(int column) const
{
    const int field = fieldOf(column);
    if (field < 0 || !m_dataSet)
        return {};
    QSet<QString> seen;
    QStringList texts;
    const GridKeys& order = keys(column, false);
    std::vector<int> rows(size_t(m_dataSet->recordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&order](int a, int b) { return order.compare(a, b) < 0; });
    for (const int row : rows) {
        const QString text = displayText(row, column);
        if (!seen.contains(text)) {
            seen.insert(text);
            texts.append(text);
        }
    }
    return texts;
}

void GridModel::setGroupColumns(const QList<int>& columns)
{
    QList<int> valid;
    for (const int column : columns) {
        if (column >= 0 && column < m_columns.size() && !valid.contains(column))
            valid.append(column);
    }
    // Element by element: Qt's list comparison hands memcmp a null pointer when both lists are empty.
    if (std::ranges::equal(valid, m_groupColumns))
        return;
    m_groupColumns = valid;
    rearrange();
}

} // namespace zx::ui
