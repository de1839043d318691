#include "SqlFunctions.h"

#include "DateText.h"
#include "SqlFunctionKit.h"

#include <cstring>
#include <string_view>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

using namespace SqlFunctionKit;

constexpr qint64 microsPerSecond = 1000000;

bool isInteger(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_INTEGER;
}

WallClock requireDate(sqlite3_value* value)
{
    WallClock date;
    if (!timestampOf(value, date))
        throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    return date;
}

WallClock addDays(const WallClock& date, double days)
{
    // Beyond every date there is (and before the arithmetic could overflow).
    if (!(std::abs(days) < 4e6))
        throw ServerError::oracle(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    // Date arithmetic keeps whole seconds, as Oracle's DATE does.
    const qint64 seconds = date.totalMicros() / microsPerSecond + qint64(std::llround(days * 86400.0));
    return WallClock::fromTotalMicros(seconds * microsPerSecond);
}

void sessionUser(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, sessionOf(context).user);
}

void sysdate(sqlite3_context* context, int, sqlite3_value**)
{
    const WallClock now = WallClock::fromDateTime(Clock::now());
    resultText(context, WallClock {now.julianDay, now.microsOfDay / microsPerSecond * microsPerSecond}.canonical());
}

void systimestamp(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, WallClock::fromDateTime(Clock::now()).canonical());
}

void addOrSubtract(sqlite3_context* context, sqlite3_value** values, bool subtract)
{
    strict(context, 2, values, [&] {
        WallClock left, right;
        const bool leftDate = timestampOf(values[0], left);
        const bool rightDate = timestampOf(values[1], right);
        if (leftDate && rightDate) {
            if (!subtract)
                throw ServerError::oracle(975, QStringLiteral("date + date not allowed"));
            resultNumber(context, double(left.totalMicros() - right.totalMicros()) / double(WallClock::microsPerDay));
        } else if (leftDate) {
            const double days = numberOf(values[1]);
            resultDate(context, addDays(left, subtract ? -days : days));
        } else if (rightDate) {
            if (subtract)
                throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
            resultDate(context, addDays(right, numberOf(values[0])));
        } else if (qint64 sum = 0; isInteger(values[0]) && isInteger(values[1])
                   && !(subtract ? __builtin_sub_overflow(
                            sqlite3_value_int64(values[0]), sqlite3_value_int64(values[1]), &sum)
                                 : __builtin_add_overflow(
                                     sqlite3_value_int64(values[0]), sqlite3_value_int64(values[1]), &sum))) {
            sqlite3_result_int64(context, sum);
        } else {
            const double a = numberOf(values[0]);
            const double b = numberOf(values[1]);
            resultNumber(context, subtract ? a - b : a + b);
        }
    });
}

void add(sqlite3_context* context, int, sqlite3_value** values)
{
    addOrSubtract(context, values, false);
}

void subtract(sqlite3_context* context, int, sqlite3_value** values)
{
    addOrSubtract(context, values, true);
}

void divide(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const double divisor = numberOf(values[1]);
        if (divisor == 0)
            throw ServerError::oracle(1476, QStringLiteral("divisor is equal to zero"));
        if (isInteger(values[0]) && isInteger(values[1])) {
            const qint64 a = sqlite3_value_int64(values[0]);
            const qint64 b = sqlite3_value_int64(values[1]);
            if (b != -1 && a % b == 0) // -1: the smallest integer has no opposite
                return sqlite3_result_int64(context, a / b);
        }
        resultNumber(context, numberOf(values[0]) / divisor);
    });
}

/// TRUNC and ROUND: of a date to a unit of its format, of a number to a count of decimals.
void truncOrRound(sqlite3_context* context, int count, sqlite3_value** values, bool rounding)
{
    strict(context, count, values, [&] {
        WallClock date;
        if (timestampOf(values[0], date)) {
            const QString unit = count > 1 ? text(values[1]) : QString();
            resultDate(context, rounding ? OracleDateFormat::round(date, unit) : OracleDateFormat::trunc(date, unit));
            return;
        }
        if (isInteger(values[0]) && count == 1)
            return sqlite3_result_value(context, values[0]);
        const double number = numberOf(values[0]);
        const int places = count > 1 ? int(qBound<qint64>(-400LL, integerOf(values[1]), 400LL)) : 0;
        resultNumber(
            context, rounding ? OracleNumberFormat::round(number, places) : OracleNumberFormat::trunc(number, places));
    });
}

/// Where TRUNC of a date to the unit (given upper or lower case, blanks around) starts writing zeros
/// in its canonical text: the units that cut at a field of the text itself; 0 for any other unit.
int truncPlace(sqlite3_value* unit)
{
    if (!unit)
        return 11; // the day
    if (sqlite3_value_type(unit) != SQLITE_TEXT)
        return 0;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(unit));
    std::string_view u(text, size_t(sqlite3_value_bytes(unit)));
    while (!u.empty() && u.front() == ' ')
        u.remove_prefix(1);
    while (!u.empty() && u.back() == ' ')
        u.remove_suffix(1);
    // Compared letter by letter, upper-cased in place (no copy: it is read again at every row).
    const auto is = [&u](std::string_view name) {
        if (u.size() != name.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = u[i];
            if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != name[i])
                return false;
        }
        return true;
    };
    if (is("MI"))
        return 17;
    if (is("HH") || is("HH12") || is("HH24"))
        return 14;
    if (is("DD") || is("DDD") || is("J"))
        return 11;
    return 0;
}

/// TRUNC of anything but a canonical date cut at a field of its text: kept out of trunc() so that the
/// common case runs without this path's setup.
[[gnu::noinline]] void truncOther(sqlite3_context* context, int count, sqlite3_value** values)
{
    truncOrRound(context, count, values, false);
}

void trunc(sqlite3_context* context, int count, sqlite3_value** values)
{
    // A canonical date cut to the minute, hour or day is its own text with zeros from that field
    // on: no parsing into parts and formatting back, which a monitor search pays on every row.
    if (count >= 1 && sqlite3_value_type(values[0]) == SQLITE_TEXT) {
        const int place = truncPlace(count > 1 ? values[1] : nullptr);
        const auto* date = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        qint64 day = 0;
        qint64 micros = 0;
        if (place && DateText::read(date, sqlite3_value_bytes(values[0]), day, micros)) {
            char cut[DateText::length];
            static constexpr char zeros[] = "0000-00-00 00:00:00.000000";
            std::memcpy(cut, date, size_t(place));
            std::memcpy(cut + place, zeros + place, size_t(DateText::length - place));
            return sqlite3_result_text(context, cut, DateText::length, SQLITE_TRANSIENT);
        }
    }
    truncOther(context, count, values);
}

void round(sqlite3_context* context, int count, sqlite3_value** values)
{
    truncOrRound(context, count, values, true);
}

/// MOD(m, n): m - n * TRUNC(m / n) in decimal; m itself when n is 0.
void mod(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        if (isInteger(values[0]) && isInteger(values[1])) {
            const qint64 m = sqlite3_value_int64(values[0]);
            const qint64 n = sqlite3_value_int64(values[1]);
            return sqlite3_result_int64(context, n == 0 || n == -1 ? (n == 0 ? m : 0) : m % n);
        }
        const double m = numberOf(values[0]);
        const double n = numberOf(values[1]);
        resultNumber(context, n == 0 ? m : OracleNumberFormat::decimal(std::fmod(m, n)));
    });
}

void ceil(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values,
        [&] { resultNumber(context, std::ceil(OracleNumberFormat::decimal(numberOf(values[0])))); });
}

void floor(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values,
        [&] { resultNumber(context, std::floor(OracleNumberFormat::decimal(numberOf(values[0])))); });
}

/// The result of arithmetic on fractions as Oracle's decimal gives it: 0.1 + 0.2 is 0.3.
void decimal(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) != SQLITE_FLOAT)
        return sqlite3_result_value(context, values[0]);
    guarded(context, [&] { resultNumber(context, OracleNumberFormat::decimal(sqlite3_value_double(values[0]))); });
}

void toChar(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        // With a format model the value is read as a date in any stored form; alone, only a canonical
        // date is one (any other text is given back as it is).
        WallClock date;
        if (count > 1 ? timestampOf(values[0], date) : dateOf(values[0], date)) {
            resultText(
                context, OracleDateFormat::format(date, count > 1 ? text(values[1]) : sessionOf(context).dateFormat));
        } else if (sqlite3_value_type(values[0]) == SQLITE_TEXT && count == 1) {
            sqlite3_result_value(context, values[0]);
        } else {
            const double number = numberOf(values[0]);
            resultText(context,
                count > 1 ? OracleNumberFormat::format(number, text(values[1])) : OracleNumberFormat::plain(number));
        }
    });
}

void toDate(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        WallClock date;
        if (count == 1 && dateOf(values[0], date))
            return resultDate(context, date);
        if (count > 1)
            return resultDate(context, OracleDateFormat::parse(text(values[0]), text(values[1])));
        // A date stored in another form (CAST of a column another program wrote) where the session's
        // format does not read it.
        try {
            resultDate(context, OracleDateFormat::parse(text(values[0]), sessionOf(context).dateFormat));
        } catch (const ServerError&) {
            if (!timestampOf(values[0], date))
                throw;
            resultDate(context, date);
        }
    });
}

/// A text literal compared with a value: the date it names in the session's date format, or the text
/// itself when it names none (then it was meant as a text).
void dateLiteral(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) != SQLITE_TEXT)
        return sqlite3_result_value(context, values[0]);
    try {
        resultDate(context, OracleDateFormat::parse(text(values[0]), sessionOf(context).dateFormat));
    } catch (const ServerError&) {
        sqlite3_result_value(context, values[0]);
    }
}

void toNumber(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] { resultNumber(context, numberOf(values[0])); });
}

/// DECODE compares as Oracle does: null matches null; the value is converted to the type of the first
/// search value, so DECODE(1, '01', ...) compares texts ("1" with "01") and DECODE('1', 1, ...) numbers.
bool decodeMatches(sqlite3_context* context, sqlite3_value* value, sqlite3_value* search, bool numeric)
{
    if (isNull(value) || isNull(search))
        return isNull(value) && isNull(search);
    if (numeric) {
        try {
            return numberOf(value) == numberOf(search);
        } catch (const ServerError&) {
            return false;
        }
    }
    return oracleText(context, value) == oracleText(context, search);
}

/// DECODE's result has the type of its first result: after a text, a number comes back as its text
/// ("Unlimited" or ".5").
void decode(sqlite3_context* context, int count, sqlite3_value** values)
{
    const bool numeric = count > 1 && isNumeric(values[1]);
    const bool textResult = count > 2 && sqlite3_value_type(values[2]) == SQLITE_TEXT;
    const auto result = [&](sqlite3_value* value) {
        if (textResult && !isNull(value) && sqlite3_value_type(value) != SQLITE_TEXT)
            return resultText(context, oracleText(context, value));
        sqlite3_result_value(context, value);
    };
    int i = 1;
    for (; i + 1 < count; i += 2) {
        if (decodeMatches(context, values[0], values[i], numeric))
            return result(values[i + 1]);
    }
    if (i < count)
        return result(values[i]);
    sqlite3_result_null(context);
}

/// GREATEST and LEAST compare as the first value's type: numbers as numbers, anything else as text.
void extreme(sqlite3_context* context, int count, sqlite3_value** values, bool greatest)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        int best = 0;
        if (isNumeric(values[0])) {
            double bestValue = numberOf(values[0]);
            for (int i = 1; i < count; ++i) {
                const double value = numberOf(values[i]);
                if (greatest ? value > bestValue : value < bestValue) {
                    best = i;
                    bestValue = value;
                }
            }
        } else {
            QString bestText = oracleText(context, values[0]);
            for (int i = 1; i < count; ++i) {
                const QString value = oracleText(context, values[i]);
                if (greatest ? value > bestText : value < bestText) {
                    best = i;
                    bestText = value;
                }
            }
        }
        sqlite3_result_value(context, values[best]);
    });
}

void greatest(sqlite3_context* context, int count, sqlite3_value** values)
{
    extreme(context, count, values, true);
}

void least(sqlite3_context* context, int count, sqlite3_value** values)
{
    extreme(context, count, values, false);
}

WallClock addMonths(const WallClock& date, int months)
{
    const QDate day = QDate::fromJulianDay(date.julianDay);
    const QDate target = QDate(day.year(), day.month(), 1).addMonths(months);
    // The last day of a month maps onto the last day of the other.
    const int dayOfMonth
        = day.day() == day.daysInMonth() ? target.daysInMonth() : qMin(day.day(), target.daysInMonth());
    return {QDate(target.year(), target.month(), dayOfMonth).toJulianDay(), date.microsOfDay};
}

void addMonthsFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const WallClock date = requireDate(values[0]);
        resultDate(context, addMonths(date, int(qBound<qint64>(-200000LL, integerOf(values[1]), 200000LL))));
    });
}

void lastDay(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        const WallClock date = requireDate(values[0]);
        const QDate day = QDate::fromJulianDay(date.julianDay);
        resultDate(context, {QDate(day.year(), day.month(), day.daysInMonth()).toJulianDay(), date.microsOfDay});
    });
}

void monthsBetween(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const WallClock a = requireDate(values[0]);
        const WallClock b = requireDate(values[1]);
        const QDate da = QDate::fromJulianDay(a.julianDay);
        const QDate db = QDate::fromJulianDay(b.julianDay);
        double months = (da.year() - db.year()) * 12 + (da.month() - db.month());
        const bool bothLast = da.day() == da.daysInMonth() && db.day() == db.daysInMonth();
        if (da.day() != db.day() && !bothLast) {
            months += (da.day() - db.day()) / 31.0
                + double(a.microsOfDay - b.microsOfDay) / double(WallClock::microsPerDay) / 31.0;
        }
        resultNumber(context, months);
    });
}

} // namespace

void registerSqlFunctions(sqlite3* db, const SessionState* session)
{
    struct Entry
    {
        const char* name;
        int arguments; ///< -1: any number
        SqlFunctionKit::Function function;
    };
    static const Entry entries[] = {
        {"zx_user", 0, sessionUser},
        {"zx_sysdate", 0, sysdate},
        {"zx_systimestamp", 0, systimestamp},
        {"zx_add", 2, add},
        {"zx_sub", 2, subtract},
        {"zx_div", 2, divide},
        {"zx_dec", 1, decimal},
        {"zx_trunc", 1, trunc},
        {"zx_trunc", 2, trunc},
        {"zx_round", 1, round},
        {"zx_round", 2, round},
        {"zx_mod", 2, mod},
        {"zx_ceil", 1, ceil},
        {"zx_floor", 1, floor},
        {"zx_to_char", 1, toChar},
        {"zx_to_char", 2, toChar},
        {"zx_to_date", 1, toDate},
        {"zx_to_date", 2, toDate},
        {"zx_date_lit", 1, dateLiteral},
        {"zx_to_number", 1, toNumber},
        {"zx_decode", -1, decode},
        {"zx_greatest", -1, greatest},
        {"zx_least", -1, least},
        {"zx_add_months", 2, addMonthsFunction},
        {"zx_last_day", 1, lastDay},
        {"zx_months_between", 2, monthsBetween},
    };
    for (const Entry& entry : entries)
        SqlFunctionKit::define(db, entry.name, entry.arguments, entry.function, session);
    SqlFunctionKit::registerTextFunctions(db, session);
    SqlFunctionKit::registerTimeZoneFunctions(db, session);
    SqlFunctionKit::registerReportFunctions(db, session);
    SqlFunctionKit::registerDateFunctions(db, session);
    SqlFunctionKit::registerRegexpFunctions(db, session);
    // Oracle's LIKE tells upper from lower case.
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    // A name in double quotes is a name, never a text: SQLite would take an unknown "x" for 'x'.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

} // namespace zx::embedded
