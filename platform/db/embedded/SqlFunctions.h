#pragma once

struct sqlite3;

namespace zx::embedded {

struct SessionState;

/// Registers the functions the translated SQL calls on one connection and makes LIKE case-sensitive
/// (as Oracle's; an index on a column still serves a LIKE prefix). The session state must outlive the
/// connection. Dates are the canonical texts of DateText; errors come back as "ORA-nnnnn: ..." texts.
///
/// zx_user() the session's user; zx_sysdate(), zx_systimestamp() Clock::now() to the second and to
/// the millisecond; zx_add(a, b), zx_sub(a, b) sums and differences of numbers and dates in days;
/// zx_div(a, b) exact division; zx_trunc(x[, unit]) of dates and numbers; zx_to_char(x[, mask]);
/// zx_to_date(text[, mask]) (TO_DATE and TO_TIMESTAMP); zx_to_number(text); zx_decode(x, s1, r1, ...
/// [, default]); zx_add_months(d, n); zx_last_day(d); zx_months_between(a, b).
void registerSqlFunctions(sqlite3* db, const SessionState* session);

} // namespace zx::embedded
