#include "MonitorChartGroups.h"

#include "platform/db/DataSet.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <map>

namespace zx::auditing {

namespace {

constexpr qint64 msecsPerDay = 86400000;

QString bucketLabel(qint64 wallClock, bool hourBuckets)
{
    const QDate date = QDate::fromJulianDay(wallClock / msecsPerDay);
    const qint64 minutes = wallClock % msecsPerDay / 60000;
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(hourBuckets ? 0 : minutes % 60, 2, 10, QLatin1Char('0'));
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

} // namespace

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

std::vector<MonitorChartBar> MonitorChartGroups::count(const db::DataSet& rows, int category, bool hourBuckets)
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
        return bars(counts, nulls, [hourBuckets](qint64 key) { return bucketLabel(key, hourBuckets); });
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
