#pragma once

#include <QDateTime>
#include <QString>

namespace zx::embedded {

/// A wall-clock moment to the microsecond: a Julian day and the microseconds of that day.
struct WallClock
{
    qint64 julianDay = 0;
    qint64 microsOfDay = 0;

    static constexpr qint64 microsPerDay = 86400LL * 1000000LL;
    qint64 totalMicros() const { return julianDay * microsPerDay + microsOfDay; }
    static WallClock fromTotalMicros(qint64 micros);
    static WallClock fromDateTime(const QDateTime& moment);
    /// The canonical date text of DateText, "YYYY-MM-DD HH:MM:SS.ffffff".
    QString canonical() const;
    /// False when the text is not a canonical date text.
    static bool fromCanonical(const char* utf8, int length, WallClock& out);
};

/// Oracle date format masks ("dd-mm-yyyy hh24:mi:ss.FF", "DD-MON-RR", ...): reading text into a moment
/// (TO_DATE, TO_TIMESTAMP), writing a moment as text (TO_CHAR) and truncating to a unit (TRUNC).
/// Failures throw ServerError with Oracle's code (ORA-01821, ORA-01830, ORA-01840, ORA-01843, ...).
class OracleDateFormat
{
public:
    static WallClock parse(const QString& text, const QString& mask);
    static QString format(const WallClock& moment, const QString& mask);
    /// The default unit is the day ("DD").
    static WallClock trunc(const WallClock& moment, const QString& unit);
    /// To the nearer start of the unit (a year rounds up from July 1st, a month from the 16th).
    static WallClock round(const WallClock& moment, const QString& unit);
};

} // namespace zx::embedded
