#include "MonitorChartGroups.h"

#include "platform/db/DataSet.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <map>

namespace zx::auditing {

namespace {

constexpr qint64 msecsPerDay = 86400000;

QString bucketLabel(qint64 wallClock)
{
    const QDate date = QDate::fromJulianDay(wallClock / msecsPerDay);
    const qint64 minutes = wallClock % msecsPerDay / 60000;
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

/// Counts per key in the key's order; the label of a key is made once per bar.
template<typename Key, typename Label>
std::vector<MonitorChartBar> bars(const std::map<Key, qint64>& counts, qint64 nulls, Label label)
{
    std::vector<MonitorChartBar> result;
    result.reserve(counts.size() + 1);
    if (nulls > 0)
        result.push_back({QString(), nulls});
    for (const auto& [key, count] : counts)
        result.push_back({label(key), count});
    return result;
}

/// The label a row shows in a category: what its bar is called.
QString rowLabel(const db::DataSet& rows, int row, int category, int column)
{
    if (category == 0) {
        qint64 wallClock = 0;
        return rows.wallClock(row, column, wallClock) ? bucketLabel(wallClock) : QString();
    }
    const QVariant value = rows.value(row, column);
    if (value.isNull())
        return {};
    return category == int(MonitorChartGroups::categories().size()) - 1 ? QString::number(value.toLongLong())
                                                                        : value.toString();
}

int columnOf(const db::DataSet& rows, int category)
{
    if (category < 0 || category >= int(MonitorChartGroups::categories().size()))
        return -1;
    return rows.fieldIndex(QString::fromLatin1(MonitorChartGroups::categories()[size_t(category)].field));
}

} // namespace

std::vector<MonitorChartBar> MonitorChartGroups::count(
    const db::DataSet& rows, int category, const std::vector<Step>& within)
{
    if (within.empty())
        return count(rows, category);
    const int column = columnOf(rows, category);
    if (column < 0)
        return {};
    std::vector<int> stepColumns;
    for (const Step& step : within)
        stepColumns.push_back(columnOf(rows, step.category));
    // Labels counted in the order of their first row, then put in the category's own order.
    QHash<QString, qint64> counts;
    for (int row = 0; row < rows.recordCount(); ++row) {
        bool matches = true;
        for (size_t step = 0; matches && step < within.size(); ++step)
            matches = stepColumns[step] >= 0
                && rowLabel(rows, row, within[step].category, stepColumns[step]) == within[step].label;
        if (matches)
            ++counts[rowLabel(rows, row, category, column)];
    }
    std::vector<MonitorChartBar> result;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result.push_back({it.key(), it.value()});
    const bool numbers = category == int(categories().size()) - 1;
    // Date buckets "dd-mm-yyyy hh:nn" sort in time order: year, month, day, time.
    const auto dateKey
        = [](const QString& label) { return label.mid(6, 4) + label.mid(3, 2) + label.left(2) + label.mid(11); };
    std::sort(result.begin(), result.end(),
        [numbers, category, &dateKey](const MonitorChartBar& a, const MonitorChartBar& b) {
            if (a.label.isEmpty() || b.label.isEmpty())
                return a.label.isEmpty() && !b.label.isEmpty();
            if (category == 0)
                return dateKey(a.label) < dateKey(b.label);
            return numbers ? a.label.toLongLong() < b.label.toLongLong() : a.label < b.label;
        });
    return result;
}

const std::array<MonitorChartCategory, 8>& MonitorChartGroups::categories()
{
    static const std::array<MonitorChartCategory, 8> list {{
        {"AUDIT_CHART_DATE", "DateTime"},
        {"ACTION_NAME", "Action Name"},
        {"POLICY_TYPE_CODE", "Pol. Type"},
        {"USERNAME", "Username"},
        {"OBJECT_OWNER", "Owner"},
        {"OBJECT_NAME", "Object Name"},
        {"USERHOST", "User Host"},
        {"RETURNCODE", "Return Code"},
    }};
    return list;
}

std::vector<MonitorChartBar> MonitorChartGroups::count(const db::DataSet& rows, int category)
{
    if (category < 0 || category >= int(categories().size()))
        return {};
    const int column = rows.fieldIndex(QString::fromLatin1(categories()[size_t(category)].field));
    if (column < 0)
        return {};
    const int rowCount = rows.recordCount();
    qint64 nulls = 0;
    if (category == 0) {
        // Buckets are counted on the cells' wall-clock numbers: no date object per row.
        std::map<qint64, qint64> counts;
        for (int row = 0; row < rowCount; ++row) {
            qint64 wallClock = 0;
            if (rows.wallClock(row, column, wallClock))
                ++counts[wallClock];
            else
                ++nulls;
        }
        return bars(counts, nulls, [](qint64 key) { return bucketLabel(key); });
    }
    if (category == int(categories().size()) - 1) {
        std::map<qint64, qint64> counts;
        for (int row = 0; row < rowCount; ++row) {
            const QVariant value = rows.value(row, column);
            if (value.isNull())
                ++nulls;
            else
                ++counts[value.toLongLong()];
        }
        return bars(counts, nulls, [](qint64 key) { return QString::number(key); });
    }
    // Texts: counted in a hash, then ordered once per distinct value.
    QHash<QString, qint64> hashed;
    for (int row = 0; row < rowCount; ++row) {
        const QVariant value = rows.value(row, column);
        if (value.isNull())
            ++nulls;
        else
            ++hashed[value.toString()];
    }
    std::map<QString, qint64> counts(hashed.keyValueBegin(), hashed.keyValueEnd());
    return bars(counts, nulls, [](const QString& key) { return key; });
}

} // namespace zx::auditing
