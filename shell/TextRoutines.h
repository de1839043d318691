#pragma once

#include <QString>

namespace zx::shell {

/// The text shown for a server error: unless DM's p_exec is in debug, an application error
/// (containing "ORA-20010") loses its "ORA-20010: " prefix and the error stack after its message.
QString ora_err_text(const QString& serverText);

/// True when day, month and year are integers forming a calendar date with year 1 to 9999.
bool is_valid_date(const QString& day, const QString& month, const QString& year);

/// True when the text converts to an integer.
bool is_integer(const QString& text);

/// True when the text is an integer a NUMBER id holds (64 bits): the guard of ids and id criteria.
bool is_id(const QString& text);

/// The text in lower case with an upper-case first character and one after every blank.
QString init_cap(const QString& text);

} // namespace zx::shell
