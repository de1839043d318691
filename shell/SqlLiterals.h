#pragma once

#include <QString>

namespace zx::shell {

/// Which end of a date or time range a literal stands for.
enum class Bound { Lower, Upper };

/// A date typed as dd-mm-yyyy, as the server compares it: the whole day, from 00:00:00 for the
/// lower bound to 23:59:59 for the upper:
///     to_date('09-12-2026 00:00:00','dd-mm-yyyy hh24:mi:ss')   (with a trailing blank)
QString date_literal(const QString& date, Bound bound);

/// A date typed as dd-mm-yyyy plus a time of day, to the nanosecond: ".000000000" for the lower
/// bound, ".999999999" for the upper; hours, minutes and seconds padded to two digits:
///     TO_TIMESTAMP('09-12-2026 05:07:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')
QString timestamp_literal(const QString& date, int hour, int minute, int second, Bound bound);

/// A time stamp literal turned into UTC by the server: SYS_EXTRACT_UTC(<literal>).
QString utc_literal(const QString& literal);

/// A text as an SQL string literal: enclosed in single quotes, inner quotes doubled.
QString sql_quoted(const QString& text);

} // namespace zx::shell
