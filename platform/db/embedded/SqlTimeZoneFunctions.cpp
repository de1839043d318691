// The SQL functions that move a moment between the session's time zone and UTC.
#include "SqlFunctionKit.h"

#include <QTimeZone>

namespace zx::embedded::SqlFunctionKit {

namespace {

/// How far the session's zone (the zone of this process, as Oracle's session takes the client's)
/// is ahead of UTC at a wall-clock moment, in seconds. A moment that the clocks skip when they
/// are put forward takes the zone's standard offset.
qint64 localOffset(const WallClock& moment)
{
    const QDate day = QDate::fromJulianDay(moment.julianDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(moment.microsOfDay / 1000));
    const QDateTime local(day, time, Qt::LocalTime);
    if (local.isValid() && local.time() == time && local.date() == day)
        return local.offsetFromUtc();
    return QTimeZone::systemTimeZone().standardTimeOffset(QDateTime(day, time, Qt::UTC));
}

/// SYS_EXTRACT_UTC(timestamp): the session's local moment as UTC, fractions of a second kept.
void sysExtractUtc(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        WallClock moment;
        if (!timestampOf(values[0], moment))
            throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected TIMESTAMP got NUMBER"));
        resultDate(context, WallClock::fromTotalMicros(moment.totalMicros() - localOffset(moment) * 1000000));
    });
}

} // namespace

void registerTimeZoneFunctions(sqlite3* db, const SessionState* session)
{
    define(db, "zx_sys_extract_utc", 1, sysExtractUtc, session);
}

} // namespace zx::embedded::SqlFunctionKit
