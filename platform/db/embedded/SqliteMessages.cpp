#include "SqliteMessages.h"

#include "MemoryBound.h"

#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

/// The owner and object of an SQLite table name: another owner's objects are named "OWNER.OBJECT",
/// the schema's own just OBJECT.
struct OracleObject
{
    QString owner;
    QString name;
};

OracleObject objectOf(const QString& table)
{
    const QString upper = table.toUpper();
    const qsizetype dot = upper.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QStringLiteral("ZANTORIX"), upper};
    return {upper.left(dot), upper.mid(dot + 1)};
}

/// What follows SQLite's "...: " in a message, up to a comma (the first of several columns).
QString named(const QString& message)
{
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    return message.mid(colon < 0 ? 0 : colon + 2).section(QLatin1Char(','), 0, 0).trimmed();
}

/// The key a UNIQUE failure names (SQLite: "UNIQUE constraint failed: <table>.<column>[, ...]"): a
/// primary key is <table>_PK, another unique key <table>_<column>_UK.
QString uniqueConstraintName(bool primaryKey, const QString& message)
{
    const QString first = named(message);
    const qsizetype lastDot = first.lastIndexOf(QLatin1Char('.'));
    const QString column = first.mid(lastDot + 1).toUpper();
    const OracleObject object = objectOf(lastDot < 0 ? QString() : first.left(lastDot));
    if (object.name.isEmpty())
        return object.owner + QStringLiteral(".SYS_C00");
    return object.owner + QLatin1Char('.') + object.name
        + (primaryKey ? QStringLiteral("_PK") : QLatin1Char('_') + column + QStringLiteral("_UK"));
}

/// The column a NOT NULL failure names, as Oracle writes it: ("OWNER"."TABLE"."COLUMN").
QString notNullColumn(const QString& message)
{
    const QString first = named(message);
    const qsizetype lastDot = first.lastIndexOf(QLatin1Char('.'));
    const OracleObject object = objectOf(first.left(qMax<qsizetype>(lastDot, 0)));
    return QStringLiteral("(\"%1\".\"%2\".\"%3\")").arg(object.owner, object.name, first.mid(lastDot + 1).toUpper());
}

/// A CHECK failure's constraint: its name when SQLite gives one, SYS_C00 for an unnamed expression.
QString checkConstraintName(const QString& message)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    const QString constraint = named(message);
    return QStringLiteral("ZANTORIX.")
        + (name.match(constraint).hasMatch() ? constraint.toUpper() : QStringLiteral("SYS_C00"));
}

/// A name SQLite says it lacks, as Oracle quotes it in ORA-00904: "COLUMN" or "QUALIFIER"."COLUMN".
QString invalidIdentifier(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    const qsizetype dot = upper.lastIndexOf(QLatin1Char('.'));
    const QString column = QStringLiteral("\"%1\"").arg(upper.mid(dot + 1));
    return (dot < 0 ? column : QStringLiteral("\"%1\".").arg(upper.left(dot)) + column)
        + QStringLiteral(": invalid identifier");
}

/// What Oracle says where SQLite stopped reading at `near`: a missing operand before a keyword,
/// a comma or a closing parenthesis, otherwise words that cannot follow.
ServerError syntaxError(const QString& near)
{
    static const QStringList beforeOperand = {QStringLiteral(")"), QStringLiteral(","), QStringLiteral("FROM"),
        QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("HAVING"),
        QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("WHEN"),
        QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
        QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("*"), QStringLiteral("/"),
        QStringLiteral("||"), QStringLiteral("ON"), QStringLiteral("USING")};
    if (beforeOperand.contains(near.toUpper()))
        return ServerError::oracle(936, QStringLiteral("missing expression"));
    return ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
}

/// SQLite's messages that name a mistake of the statement, by the words that tell it.
std::optional<ServerError> statementMistake(const QString& message)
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
    static const QRegularExpression near(QStringLiteral("^near \"(.*)\": syntax error$"));
    if (const QRegularExpressionMatch match = near.match(message); match.hasMatch())
        return syntaxError(match.captured(1));
    static const QRegularExpression hasNoColumn(QStringLiteral("^table .* has no column named (.+)$"));
    if (const QRegularExpressionMatch match = hasNoColumn.match(message); match.hasMatch())
        return ServerError::oracle(904, invalidIdentifier(match.captured(1)));
    static const QRegularExpression alreadyExists(QStringLiteral("^(table|index|view|trigger) .* already exists$"));
    if (alreadyExists.match(message).hasMatch())
        return ServerError::oracle(955, QStringLiteral("name is already used by an existing object"));
    if (message.startsWith(QLatin1String("no such table")) || message.startsWith(QLatin1String("no such view")))
        return ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    if (message.startsWith(QLatin1String("no such column: "))
        || message.startsWith(QLatin1String("no such function: ")))
        return ServerError::oracle(904, invalidIdentifier(named(message)));
    if (message.startsWith(QLatin1String("cannot modify")) && message.endsWith(QLatin1String("because it is a view")))
        return ServerError::oracle(1732, QStringLiteral("data manipulation operation not legal on this view"));
    struct Mapping
    {
        const char* part; ///< the words of SQLite's message that tell the mistake
        int code;
        const char* text;
    };
    static const Mapping mappings[] = {
        {"do not have the same number of result columns", 1789, "query block has incorrect number of result columns"},
        {"misuse of window function", 30483, "window  functions are not allowed here"},
        {"misuse of aliased window function", 30483, "window  functions are not allowed here"},
        {"misuse of aggregate", 934, "group function is not allowed here"},
        {"misuse of aliased aggregate", 934, "group function is not allowed here"},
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
        // A web of views read through too many paths (SQLite expands each reference to a view).
        {"too many references to", 3095, "expression level is too deep"},
        {"circular reference", 32039, "recursive WITH clause must have column alias list"},
        {"recursive reference in a subquery", 32486,
            "unsupported operation in recursive branch of recursive WITH clause"},
        {"has more than one", 918, "column ambiguously defined"},
        {"no tables specified", 903, "invalid table name"},
        {"too many arguments on function", 939, "too many arguments for function"},
        {"unknown function", 904, "invalid identifier"},
        {"duplicate WITH table name", 32031, "illegal reference of a query name in WITH clause"},
        {"cannot use window functions", 30483, "window  functions are not allowed here"},
        {"duplicate column name", 957, "duplicate column name"},
        {"unrecognized token", 911, "invalid character"},
        {"incomplete input", 921, "unexpected end of SQL command"},
        {"too many SQL variables", 939, "too many arguments for function"},
        {"no such collation sequence", 12704, "character set mismatch"},
    };
    for (const Mapping& mapping : mappings) {
        if (message.contains(QLatin1String(mapping.part)))
            return ServerError::oracle(mapping.code, QLatin1String(mapping.text));
    }
    return std::nullopt;
}

} // namespace

ServerError oracleErrorOfSqlite(int extended, const QString& message, const char* sql)
{
    if (message.startsWith(QLatin1String("ORA-"))) {
        // A function or trigger of ours raised an Oracle error: keep its code and text.
        return ServerError(message.mid(4, 5).toInt(), message);
    }
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return ServerError::oracle(1,
            QStringLiteral("unique constraint (%1) violated")
                .arg(uniqueConstraintName(extended == SQLITE_CONSTRAINT_PRIMARYKEY, message)));
    case SQLITE_CONSTRAINT_NOTNULL:
        return ServerError::oracle(1400, QStringLiteral("cannot insert NULL into %1").arg(notNullColumn(message)));
    case SQLITE_CONSTRAINT_TRIGGER:
        // A trigger refused the row in words of its own: Oracle shows a trigger's refusal as an
        // application error with the trigger's text.
        return ServerError::oracle(20000, message);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // A delete leaves rows that name the deleted one; an insert or update names a row that is not there.
        if (sql && QByteArray(sql).trimmed().left(6).toUpper() == "DELETE")
            return ServerError::oracle(
                2292, QStringLiteral("integrity constraint (ZANTORIX.SYS_C00) violated - child record found"));
        return ServerError::oracle(
            2291, QStringLiteral("integrity constraint (ZANTORIX.SYS_C00) violated - parent key not found"));
    default:
        break;
    }
    switch (extended & 0xff) {
    case SQLITE_CONSTRAINT:
        return ServerError::oracle(
            2290, QStringLiteral("check constraint (%1) violated").arg(checkConstraintName(message)));
    case SQLITE_NOMEM:
        return MemoryBound::outOfMemory();
    case SQLITE_INTERRUPT:
        return ServerError::oracle(1013, QStringLiteral("user requested cancel of current operation"));
    case SQLITE_FULL:
        return ServerError::oracle(1653, QStringLiteral("unable to extend table"));
    case SQLITE_IOERR:
        return ServerError::oracle(27072, QStringLiteral("File I/O error"));
    case SQLITE_NOTADB:
        return ServerError::oracle(1122, QStringLiteral("database file failed verification check"));
    case SQLITE_CORRUPT:
        return ServerError::oracle(1578, QStringLiteral("ORACLE data block corrupted"));
    case SQLITE_READONLY:
        return ServerError::oracle(16000, QStringLiteral("database open for read-only access"));
    case SQLITE_AUTH:
        return ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ServerError::oracle(
            54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"));
    default:
        break;
    }
    if (auto mistake = statementMistake(message))
        return *mistake;
    // Any other mistake of the statement SQLite reports is one Oracle reports as an invalid statement.
    if ((extended & 0xff) == SQLITE_ERROR)
        return ServerError::oracle(900, QStringLiteral("invalid SQL statement"));
    return ServerError::oracle(600, QStringLiteral("internal error code, arguments: [%1]").arg(extended));
}

} // namespace zx::embedded
