#include "SqliteMessages.h"

#include <QRegularExpression>

namespace zx::embedded {

using zx::db::ServerError;

std::optional<ServerError> oracleErrorOfSqliteMessage(const QString& message)
{
    // "table t has 3 columns but 2 values were supplied", "2 values for 3 columns": fewer values than
    // columns is ORA-00947, more ORA-00913.
    static const QRegularExpression counts(
        QStringLiteral("has (\\d+) columns but (\\d+) values were supplied|(\\d+) values for (\\d+) columns"));
    if (const QRegularExpressionMatch match = counts.match(message); match.hasMatch()) {
        const bool supplied = !match.captured(1).isEmpty();
        const qint64 columns = (supplied ? match.captured(1) : match.captured(4)).toLongLong();
        const qint64 values = (supplied ? match.captured(2) : match.captured(3)).toLongLong();
        if (values < columns)
            return ServerError::oracle(947, QStringLiteral("not enough values"));
        return ServerError::oracle(913, QStringLiteral("too many values"));
    }
    struct Mapping
    {
        const char* part; ///< the words of SQLite's message that tell the mistake
        int code;
        const char* text;
    };
    static const Mapping mappings[] = {
        {"do not have the same number of result columns", 1789, "query block has incorrect number of result columns"},
        {"misuse of window function", 30483, "window  functions are not allowed here"},
        {"misuse of aggregate", 934, "group function is not allowed here"},
        {"aggregate functions are not allowed", 934, "group function is not allowed here"},
        {"ambiguous column name", 918, "column ambiguously defined"},
        {"ORDER BY term out of range", 1785, "ORDER BY item must be the number of a SELECT-list expression"},
        {"GROUP BY term out of range", 904, "invalid identifier"},
        {"does not match any column in the result set", 904, "invalid identifier"},
        {"sub-select returns", 913, "too many values"},
        {"row value misused", 920, "invalid relational operator"},
        {"wrong number of arguments to function", 909, "invalid number of arguments"},
        {"DISTINCT aggregates must have exactly one argument", 909, "invalid number of arguments"},
        {"integer overflow", 1426, "numeric overflow"},
        {"string or blob too big", 1489, "result of string concatenation is too long"},
        {"too many columns", 1792, "maximum number of columns in a table or view is 1000"},
        {"Expression tree is too large", 3095, "expression level is too deep"},
        {"parser stack overflow", 3095, "expression level is too deep"},
        {"too many terms in compound SELECT", 3095, "expression level is too deep"},
        {"circular reference", 32039, "recursive WITH clause must have column alias list"},
        {"recursive reference in a subquery", 32486,
            "unsupported operation in recursive branch of recursive WITH clause"},
        {"has more than one", 918, "column ambiguously defined"},
        {"no tables specified", 903, "invalid table name"},
        {"too many arguments on function", 939, "too many arguments for function"},
        {"unknown function", 904, "invalid identifier"},
        {"duplicate WITH table name", 32031, "illegal reference of a query name in WITH clause"},
        {"cannot use window functions", 30483, "window  functions are not allowed here"},
    };
    for (const Mapping& mapping : mappings) {
        if (message.contains(QLatin1String(mapping.part)))
            return ServerError::oracle(mapping.code, QLatin1String(mapping.text));
    }
    return std::nullopt;
}

} // namespace zx::embedded
