#include "TrailTimeRange.h"

#include <array>

namespace zx::auditing {

namespace {

struct Range
{
    const char* item;
    qint64 seconds; ///< the length before SYSDATE
};

constexpr std::array<Range, 9> ranges {{
    {"Last 5 Min", 5 * 60},
    {"Last 10 Min", 10 * 60},
    {"Last 30 Min", 30 * 60},
    {"Last Hour", 3600},
    {"Last 2 Hours", 2 * 3600},
    {"Last 12 Hours", 12 * 3600},
    {"Last Day", 86400},
    {"Last 2 Days", 2 * 86400},
    {"Last Week", 7 * 86400},
}};

const Range* find(const QString& item)
{
    for (const Range& range : ranges) {
        if (item == QLatin1String(range.item))
            return &range;
    }
    return nullptr;
}

} // namespace

const QStringList& TrailTimeRange::items()
{
    static const QStringList list = [] {
        QStringList names;
        for (const Range& range : ranges)
            names.append(QString::fromLatin1(range.item));
        names.append(custom);
        return names;
    }();
    return list;
}

bool TrailTimeRange::isPredefined(const QString& item)
{
    return find(item) != nullptr;
}

QDateTime TrailTimeRange::from(const QString& item, const QDateTime& sysdate)
{
    const Range* range = find(item);
    if (!range)
        return QDateTime();
    // The server's date arithmetic counts on the clock face: a day before is the same time of
    // day, also across a change to or from summer time.
    const QDateTime face = QDateTime(sysdate.date(), sysdate.time(), Qt::UTC).addSecs(-range->seconds);
    QDateTime from = sysdate;
    from.setDate(face.date());
    from.setTime(face.time());
    return from;
}

} // namespace zx::auditing
