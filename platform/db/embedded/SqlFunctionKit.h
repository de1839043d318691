#pragma once

// What the SQL functions share: reading SQLite values as Oracle's types, giving results, turning a
// ServerError into the SQL error with Oracle's text. Internal to the SQL functions.

#include "DateText.h"
#include "OracleDateFormat.h"
#include "OracleNumberFormat.h"
#include "Procedures.h"
#include "platform/db/ServerError.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <sqlite3.h>

namespace zx::embedded::SqlFunctionKit {

using zx::db::ServerError;

inline QString text(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

inline bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

inline bool isNumeric(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

/// A canonical date text as a moment; false for anything else.
inline bool dateOf(sqlite3_value* value, WallClock& moment)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    return WallClock::fromCanonical(
        reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value), moment);
}

/// A date argument of a function that takes dates only: a canonical date text, or a moment in another
/// form a row written by another program holds ("2026-12-01 10:11:12", fractions of 1 to 9 digits);
/// false for anything else.
inline bool timestampOf(sqlite3_value* value, WallClock& moment)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    return DateText::readTimestamp(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value),
        moment.julianDay, moment.microsOfDay);
}

/// A number, also from a text that holds one (Oracle converts such texts); ORA-01722 otherwise.
inline double numberOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default: {
        bool ok = false;
        const double number = text(value).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            throw ServerError::oracle(1722, QStringLiteral("invalid number"));
        return number;
    }
    }
}

/// A whole number argument (a count, a position): Oracle truncates fractions.
inline qint64 integerOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return sqlite3_value_int64(value);
    const double number = std::trunc(numberOf(value));
    return std::abs(number) < 9e18 ? qint64(number) : (number < 0 ? -qint64(9e18) : qint64(9e18));
}

inline const SessionState& sessionOf(sqlite3_context* context)
{
    return *static_cast<const SessionState*>(sqlite3_user_data(context));
}

/// A value as Oracle turns it into text: numbers in Oracle's notation, dates by the session's date
/// format, texts as they are.
inline QString oracleText(sqlite3_context* context, sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return OracleNumberFormat::plain(sqlite3_value_double(value));
    default: {
        WallClock date;
        if (dateOf(value, date))
            return OracleDateFormat::format(date, sessionOf(context).dateFormat);
        return text(value);
    }
    }
}

/// The longest text, in characters, a function makes of shorter ones (Oracle's VARCHAR2 in SQL holds
/// 32767 bytes; a longer text here would be a CLOB there). Checked before the text is built: a short
/// text can grow beyond any memory.
constexpr qint64 longestMadeText = 1000000;

/// ORA-01489 when a text of `characters` would be longer than a function may make, or than `source`,
/// the text it is made from, when that is longer.
inline void refuseLongerThanMade(qint64 characters, qint64 source = 0)
{
    if (characters > std::max(longestMadeText, source))
        throw ServerError::oracle(1489, QStringLiteral("result of string concatenation is too long"));
}

inline void resultText(sqlite3_context* context, const QString& value)
{
    // Oracle keeps no empty texts: they are null.
    if (value.isEmpty())
        return sqlite3_result_null(context);
    const QByteArray utf8 = value.toUtf8();
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

inline void resultDate(sqlite3_context* context, const WallClock& moment)
{
    if (moment.julianDay < QDate(1, 1, 1).toJulianDay() || moment.julianDay > QDate(9999, 12, 31).toJulianDay())
        throw ServerError::oracle(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    resultText(context, moment.canonical());
}

/// Whole numbers come back as integers, as Oracle shows them.
inline void resultNumber(sqlite3_context* context, double value)
{
    if (!std::isfinite(value))
        throw ServerError::oracle(1426, QStringLiteral("numeric overflow"));
    if (std::abs(value) < 9e15 && value == std::trunc(value))
        sqlite3_result_int64(context, qint64(value));
    else
        sqlite3_result_double(context, value);
}

/// Runs a function body; a ServerError becomes the SQL error with Oracle's text.
template<typename Body> void guarded(sqlite3_context* context, Body&& body)
{
    try {
        body();
    } catch (const ServerError& error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context); // ORA-04030, as when SQLite's own heap is spent
    }
}

inline bool anyNull(int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i) {
        if (isNull(values[i]))
            return true;
    }
    return false;
}

/// Null when an argument is null, as Oracle's functions give; otherwise the body, guarded.
template<typename Body> void strict(sqlite3_context* context, int count, sqlite3_value** values, Body&& body)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, std::forward<Body>(body));
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

/// Deterministic: SQLite works a function of constants out once per statement, as Oracle takes
/// SYSDATE once per statement. Every function sees the session.
inline void define(sqlite3* db, const char* name, int arguments, Function function, const SessionState* session)
{
    sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        const_cast<SessionState*>(session), function, nullptr, nullptr, nullptr);
}

/// The text functions (SqlTextFunctions.cpp).
void registerTextFunctions(sqlite3* db, const SessionState* session);
/// The time zone functions (SqlTimeZoneFunctions.cpp).
void registerTimeZoneFunctions(sqlite3* db, const SessionState* session);
/// The functions of reports: arithmetic, characters, LISTAGG, checks (SqlReportFunctions.cpp).
void registerReportFunctions(sqlite3* db, const SessionState* session);
/// EXTRACT, NEXT_DAY and year-to-month interval arithmetic (SqlDateFunctions.cpp).
void registerDateFunctions(sqlite3* db, const SessionState* session);
/// The regular expression functions (SqlRegexpFunctions.cpp).
void registerRegexpFunctions(sqlite3* db, const SessionState* session);

} // namespace zx::embedded::SqlFunctionKit
