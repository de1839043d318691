// Date functions of reports: EXTRACT (of dates and of differences of timestamps), NEXT_DAY and date arithmetic with
// year-to-month intervals. A date argument is a date text in any stored form, or a text read by the session's date
// format.

#include "SqlFunctionKit.h"

namespace zx::embedded::SqlFunctionKit {

namespace {

/// A date argument: canonical, or read by the session's date format as Oracle reads a text.
WallClock dateArgument(sqlite3_context* context, sqlite3_value* value)
{
    WallClock date;
    if (timestampOf(value, date))
        return date;
    if (isNumeric(value))
        throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    return OracleDateFormat::parse(text(value), sessionOf(context).dateFormat);
}

/// zx_extract(field, date): YEAR, MONTH, DAY, HOUR, MINUTE or SECOND (with its fraction).
void extract(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const QString field = text(values[0]);
        const WallClock moment = dateArgument(context, values[1]);
        const QDate day = QDate::fromJulianDay(moment.julianDay);
        const qint64 micros = moment.microsOfDay;
        if (field == QLatin1String("YEAR"))
            return sqlite3_result_int64(context, day.year());
        if (field == QLatin1String("MONTH"))
            return sqlite3_result_int64(context, day.month());
        if (field == QLatin1String("DAY"))
            return sqlite3_result_int64(context, day.day());
        if (field == QLatin1String("HOUR"))
            return sqlite3_result_int64(context, micros / 3600000000LL);
        if (field == QLatin1String("MINUTE"))
            return sqlite3_result_int64(context, micros / 60000000LL % 60);
        resultNumber(context, double(micros % 60000000LL) / 1e6);
    });
}

/// zx_extract_ds(field, a, b): DAY, HOUR, MINUTE or SECOND (with its fraction) of the interval of days
/// to seconds a - b, each with the interval's sign, as Oracle extracts from a difference of timestamps.
void extractDaySeconds(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 3, values, [&] {
        const QString field = text(values[0]);
        WallClock from, to;
        if (!timestampOf(values[1], from) || !timestampOf(values[2], to))
            throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected INTERVAL got NUMBER"));
        const qint64 micros = from.totalMicros() - to.totalMicros();
        constexpr qint64 perMinute = 60000000LL;
        if (field == QLatin1String("DAY"))
            return sqlite3_result_int64(context, micros / WallClock::microsPerDay);
        if (field == QLatin1String("HOUR"))
            return sqlite3_result_int64(context, micros % WallClock::microsPerDay / (60 * perMinute));
        if (field == QLatin1String("MINUTE"))
            return sqlite3_result_int64(context, micros % (60 * perMinute) / perMinute);
        resultNumber(context, double(micros % perMinute) / 1e6);
    });
}

/// NEXT_DAY(date, day name): the first later date that is that day of the week, its time kept.
void nextDay(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const WallClock moment = dateArgument(context, values[0]);
        const QString name = text(values[1]).trimmed().toUpper();
        static const char* const days[]
            = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
        int weekday = 0;
        for (int i = 0; i < 7; ++i) {
            const QLatin1String day(days[i]);
            // The full name or any abbreviation of at least three letters.
            if (name.size() >= 3 && day.startsWith(name))
                weekday = i + 1;
        }
        if (weekday == 0)
            throw ServerError::oracle(1846, QStringLiteral("not a valid day of the week"));
        const int today = QDate::fromJulianDay(moment.julianDay).dayOfWeek();
        const int ahead = (weekday - today + 6) % 7 + 1;
        resultDate(context, {moment.julianDay + ahead, moment.microsOfDay});
    });
}

/// zx_add_ym(date, months): a year-to-month interval added; a day the month lacks is ORA-01839.
void addYearMonths(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const WallClock moment = dateArgument(context, values[0]);
        const QDate day = QDate::fromJulianDay(moment.julianDay);
        const qint64 months = qint64(day.year()) * 12 + day.month() - 1 + integerOf(values[1]);
        if (months < 12 || months >= 10000 * 12)
            throw ServerError::oracle(
                1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
        const QDate first(int(months / 12), int(months % 12) + 1, 1);
        if (day.day() > first.daysInMonth())
            throw ServerError::oracle(1839, QStringLiteral("date not valid for month specified"));
        resultDate(context, {QDate(first.year(), first.month(), day.day()).toJulianDay(), moment.microsOfDay});
    });
}

} // namespace

void registerDateFunctions(sqlite3* db, const SessionState* session)
{
    define(db, "zx_extract", 2, extract, session);
    define(db, "zx_extract_ds", 3, extractDaySeconds, session);
    define(db, "zx_next_day", 2, nextDay, session);
    define(db, "zx_add_ym", 2, addYearMonths, session);
}

} // namespace zx::embedded::SqlFunctionKit
