#include "MonitorRange.h"

#include <array>

namespace zx::auditing {

namespace {

struct Range
{
    const char* item;
    const char* where;
};

constexpr std::array<Range, 7> ranges {{
    {"Last 5 Min", "where timestamp_sts > (SYSTIMESTAMP - 5 * 1/(24*60))"},
    {"Last 10 Min", "where timestamp_sts > (SYSTIMESTAMP - 10 * 1/(24*60))"},
    {"Last 20 Min", "where timestamp_sts > (SYSTIMESTAMP - 20 * 1/(24*60))"},
    {"Last 30 Min", "where timestamp_sts > (SYSTIMESTAMP - 30 * 1/(24*60))"},
    {"Last Hour", "where timestamp_sts > (SYSTIMESTAMP - 1 * 1/24)"},
    {"Last 2 Hours", "where timestamp_sts > (SYSTIMESTAMP - 2 * 1/24)"},
    {"Last 3 Hours", "where timestamp_sts > (SYSTIMESTAMP - 3 * 1/24)"},
}};

} // namespace

const QStringList& MonitorRange::items()
{
    static const QStringList list = [] {
        QStringList names;
        for (const Range& range : ranges)
            names.append(QString::fromLatin1(range.item));
        return names;
    }();
    return list;
}

std::optional<QString> MonitorRange::where(const QString& item)
{
    for (const Range& range : ranges) {
        if (item == QLatin1String(range.item))
            return QString::fromLatin1(range.where);
    }
    return std::nullopt;
}

} // namespace zx::auditing
