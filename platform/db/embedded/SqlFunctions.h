#pragma once

struct sqlite3;

namespace zx::embedded {

struct SessionState;

/// Registers the functions the translated SQL calls on one connection and makes LIKE case-sensitive
/// (as Oracle's; an index on a column still serves a LIKE prefix). The session state must outlive the
/// connection; its date format turns dates into texts and texts into dates. Dates are the canonical
/// texts of DateText; an empty text result is null; errors come back as "ORA-nnnnn: ..." texts.
///
/// zx_user() the session's user; zx_sysdate(), zx_systimestamp() Clock::now() to the second and to
/// the millisecond; zx_add(a, b), zx_sub(a, b) sums and differences of numbers and dates in days;
/// zx_div(a, b) exact division; zx_dec(x) a fraction at 15 significant digits; zx_trunc(x[, unit]),
/// zx_round(x[, unit]) of dates and numbers (in decimal); zx_mod, zx_ceil, zx_floor; zx_to_char(x[, mask]);
/// zx_to_date(text[, mask]) (TO_DATE and TO_TIMESTAMP); zx_date_lit(text) a compared literal as a date
/// when it reads as one; zx_to_number(text); zx_decode(x, s1, r1, ... [, default]); zx_greatest(...),
/// zx_least(...) by the first value's type; zx_add_months(d, n);
/// zx_last_day(d); zx_months_between(a, b); zx_sys_extract_utc(d) a moment of the process's time zone
/// as UTC; and the text functions: zx_concat(...) (||), zx_text(x),
/// zx_length, zx_substr, zx_instr, zx_replace, zx_upper, zx_lower, zx_initcap, zx_ltrim, zx_rtrim,
/// zx_trim(mode, char, text), zx_lpad, zx_rpad.
void registerSqlFunctions(sqlite3* db, const SessionState* session);

} // namespace zx::embedded
