#include "SqlFunctions.h"
#include "DateText.h"
#include "OracleDateFormat.h"
#include "OracleNumberFormat.h"
#include "Procedures.h"

#include "platform/db/ServerError.h"

#include <sqlite3.h>

#include <cmath>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

constexpr qint64 microsPerSecond = 1000000;
const QString defaultDateMask = QStringLiteral("DD-MON-RR");

QString text(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

/// A canonical date text as a moment; false for anything else.
bool dateOf(sqlite3_value* value, WallClock& moment)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    return WallClock::fromCanonical(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value),
                                    moment);
}

/// A number, also from a text that holds one (Oracle converts such texts); ORA-01722 otherwise.
double numberOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default: {
        bool ok = false;
        const double number = text(value).trimmed().toDouble(&ok);
        if (!ok)
            throw ServerError::oracle(1722, QStringLiteral("invalid number"));
        return number;
    }
    }
}

bool isInteger(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_INTEGER;
}

void resultText(sqlite3_context* context, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* context, const WallClock& moment)
{
    if (moment.julianDay < QDate(1, 1, 1).toJulianDay() || moment.julianDay > QDate(9999, 12, 31).toJulianDay())
        throw ServerError::oracle(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    resultText(context, moment.canonical());
}

/// Whole numbers come back as integers, as Oracle shows them.
void resultNumber(sqlite3_context* context, double value)
{
    if (std::abs(value) < 9e15 && value == std::trunc(value))
        sqlite3_result_int64(context, qint64(value));
    else
        sqlite3_result_double(context, value);
}

/// Runs a function body; a ServerError becomes the SQL error with Oracle's text.
template<typename Body>
void guarded(sqlite3_context* context, Body&& body)
{
    try {
        body();
    } catch (const ServerError& error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
}

bool anyNull(int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i) {
        if (isNull(values[i]))
            return true;
    }
    return false;
}

/// Null when an argument is null, as Oracle's functions give; otherwise the body, guarded.
template<typename Body>
void strict(sqlite3_context* context, int count, sqlite3_value** values, Body&& body)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, std::forward<Body>(body));
}

WallClock requireDate(sqlite3_value* value)
{
    WallClock date;
    if (!dateOf(value, date))
        throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    return date;
}

WallClock addDays(const WallClock& date, double days)
{
    // Date arithmetic keeps whole seconds, as Oracle's DATE does.
    const qint64 seconds = date.totalMicros() / microsPerSecond + qint64(std::llround(days * 86400.0));
    return WallClock::fromTotalMicros(seconds * microsPerSecond);
}

void sessionUser(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* session = static_cast<const SessionState*>(sqlite3_user_data(context));
    resultText(context, session->user);
}

void sysdate(sqlite3_context* context, int, sqlite3_value**)
{
    const WallClock now = WallClock::fromDateTime(Clock::now());
    resultText(context, WallClock{now.julianDay, now.microsOfDay / microsPerSecond * microsPerSecond}.canonical());
}

void systimestamp(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, WallClock::fromDateTime(Clock::now()).canonical());
}

void addOrSubtract(sqlite3_context* context, sqlite3_value** values, bool subtract)
{
    strict(context, 2, values, [&] {
        WallClock left, right;
        const bool leftDate = dateOf(values[0], left);
        const bool rightDate = dateOf(values[1], right);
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
        } else if (isInteger(values[0]) && isInteger(values[1])) {
            const qint64 a = sqlite3_value_int64(values[0]);
            const qint64 b = sqlite3_value_int64(values[1]);
            sqlite3_result_int64(context, subtract ? a - b : a + b);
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
            if (a % b == 0)
                return sqlite3_result_int64(context, a / b);
        }
        resultNumber(context, numberOf(values[0]) / divisor);
    });
}

void trunc(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        WallClock date;
        if (dateOf(values[0], date)) {
            resultDate(context, OracleDateFormat::trunc(date, count > 1 ? text(values[1]) : QString()));
            return;
        }
        const double number = numberOf(values[0]);
        const int places = count > 1 ? int(numberOf(values[1])) : 0;
        const double scale = std::pow(10.0, places);
        resultNumber(context, std::trunc(number * scale) / scale);
    });
}

void toChar(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        WallClock date;
        if (dateOf(values[0], date)) {
            resultText(context, OracleDateFormat::format(date, count > 1 ? text(values[1]) : defaultDateMask));
        } else if (sqlite3_value_type(values[0]) == SQLITE_TEXT && count == 1) {
            sqlite3_result_value(context, values[0]);
        } else {
            const double number = numberOf(values[0]);
            resultText(context, count > 1 ? OracleNumberFormat::format(number, text(values[1]))
                                          : OracleNumberFormat::plain(number));
        }
    });
}

void toDate(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        WallClock date;
        if (count == 1 && dateOf(values[0], date))
            return resultDate(context, date);
        resultDate(context, OracleDateFormat::parse(text(values[0]), count > 1 ? text(values[1]) : defaultDateMask));
    });
}

void toNumber(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] { resultNumber(context, numberOf(values[0])); });
}

/// DECODE compares as Oracle does: null matches null, numbers by value, texts exactly.
bool decodeMatches(sqlite3_value* value, sqlite3_value* search)
{
    if (isNull(value) || isNull(search))
        return isNull(value) && isNull(search);
    const int valueType = sqlite3_value_type(value);
    const int searchType = sqlite3_value_type(search);
    const bool valueNumeric = valueType == SQLITE_INTEGER || valueType == SQLITE_FLOAT;
    const bool searchNumeric = searchType == SQLITE_INTEGER || searchType == SQLITE_FLOAT;
    if (valueNumeric || searchNumeric) {
        try {
            return numberOf(value) == numberOf(search);
        } catch (const ServerError&) {
            return false;
        }
    }
    return text(value) == text(search);
}

void decode(sqlite3_context* context, int count, sqlite3_value** values)
{
    int i = 1;
    for (; i + 1 < count; i += 2) {
        if (decodeMatches(values[0], values[i]))
            return sqlite3_result_value(context, values[i + 1]);
    }
    if (i < count)
        return sqlite3_result_value(context, values[i]);
    sqlite3_result_null(context);
}

WallClock addMonths(const WallClock& date, int months)
{
    const QDate day = QDate::fromJulianDay(date.julianDay);
    const QDate target = QDate(day.year(), day.month(), 1).addMonths(months);
    // The last day of a month maps onto the last day of the other.
    const int dayOfMonth = day.day() == day.daysInMonth() ? target.daysInMonth() : qMin(day.day(), target.daysInMonth());
    return {QDate(target.year(), target.month(), dayOfMonth).toJulianDay(), date.microsOfDay};
}

void addMonthsFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const WallClock date = requireDate(values[0]);
        resultDate(context, addMonths(date, int(numberOf(values[1]))));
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

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

void define(sqlite3* db, const char* name, int arguments, Function function, void* data = nullptr)
{
    // Deterministic: SQLite works a function of constants out once per statement, as Oracle takes
    // SYSDATE once per statement.
    sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, data, function, nullptr,
                               nullptr, nullptr);
}

} // namespace

void registerSqlFunctions(sqlite3* db, const SessionState* session)
{
    define(db, "zx_user", 0, sessionUser, const_cast<SessionState*>(session));
    define(db, "zx_sysdate", 0, sysdate);
    define(db, "zx_systimestamp", 0, systimestamp);
    define(db, "zx_add", 2, add);
    define(db, "zx_sub", 2, subtract);
    define(db, "zx_div", 2, divide);
    define(db, "zx_trunc", 1, trunc);
    define(db, "zx_trunc", 2, trunc);
    define(db, "zx_to_char", 1, toChar);
    define(db, "zx_to_char", 2, toChar);
    define(db, "zx_to_date", 1, toDate);
    define(db, "zx_to_date", 2, toDate);
    define(db, "zx_to_number", 1, toNumber);
    define(db, "zx_decode", -1, decode);
    define(db, "zx_add_months", 2, addMonthsFunction);
    define(db, "zx_last_day", 1, lastDay);
    define(db, "zx_months_between", 2, monthsBetween);
    // Oracle's LIKE tells upper from lower case.
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
}

} // namespace zx::embedded
