#pragma once

#include <QString>

namespace zx::embedded {
class ProcedureRegistry;
}

namespace zx::server {

/// What a procedure argument holds, as the column it is stored in.
enum class ArgumentKind {
    Integer, ///< an id, code or flag: a whole number
    Number, ///< any number
    Text, ///< at most size characters
    LongText, ///< a CLOB: any length
    Date,
};

/// The column of one procedure argument: its kind and (text) size, and the label messages use.
struct ArgumentColumn
{
    ArgumentKind kind = ArgumentKind::Text;
    int size = 0;
    QString label;
};

/// The column of the parameter of a procedure, from the one table of every procedure's arguments;
/// nullptr when the table has none.
const ArgumentColumn* argumentColumn(const QString& procedure, const QString& parameter);

/// Makes every procedure of the registry refuse, before it runs, an argument that does not fit
/// its column: a text longer than its size, a number that is not whole where an integer is kept,
/// a text that is no number where a number is.
void guardArguments(zx::embedded::ProcedureRegistry& registry);

} // namespace zx::server
