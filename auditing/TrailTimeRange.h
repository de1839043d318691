#pragma once

#include <QDateTime>
#include <QStringList>

namespace zx::auditing {

/// The items of the time-window combo: nine ranges ending at the server's SYSDATE, then
/// "Custom Range".
class TrailTimeRange
{
public:
    static const QStringList& items();
    static inline const QString custom = QStringLiteral("Custom Range");
    /// True for the nine ranges that end at SYSDATE.
    static bool isPredefined(const QString& item);
    /// The range's first moment: SYSDATE less the item's length (5/1440 of a day for "Last 5 Min"),
    /// counted on the clock face as the server's date arithmetic does.
    static QDateTime from(const QString& item, const QDateTime& sysdate);
};

} // namespace zx::auditing
