#include "ColumnDescriber.h"

#include "SqlTree.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>

namespace zx::embedded {

using zx::db::ColumnType;

namespace {

using Described = std::optional<ColumnType>;

/// Functions whose result type does not depend on their arguments.
const QHash<QString, ColumnType>& fixedResults()
{
    static const QHash<QString, ColumnType> table = [] {
        QHash<QString, ColumnType> t;
        for (const char* name : {"TO_CHAR", "UPPER", "LOWER", "INITCAP", "SUBSTR", "TRIM", "LTRIM", "RTRIM", "LPAD",
                 "RPAD", "REPLACE", "CONCAT", "TRANSLATE", "CHR", "REGEXP_SUBSTR", "REGEXP_REPLACE", "SYS_CONTEXT",
                 "USERENV", "LISTAGG", "RAWTOHEX", "DUMP", "SOUNDEX", "TO_NCHAR", "ORA_ERR_TEXT"})
            t.insert(QLatin1String(name), ColumnType {ColumnType::Varchar2});
        for (const char* name : {"COUNT", "SUM", "AVG", "LENGTH", "INSTR", "TO_NUMBER", "MOD", "ABS", "CEIL", "FLOOR",
                 "POWER", "SIGN", "SQRT", "MONTHS_BETWEEN", "ROW_NUMBER", "RANK", "DENSE_RANK", "REGEXP_COUNT",
                 "REGEXP_INSTR", "STDDEV", "VARIANCE", "EXTRACT", "ASCII", "BITAND"})
            t.insert(QLatin1String(name), ColumnType::number());
        for (const char* name : {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"})
            t.insert(QLatin1String(name), ColumnType {ColumnType::Date});
        for (const char* name : {"TO_TIMESTAMP", "SYS_EXTRACT_UTC", "CAST_TO_TIMESTAMP"})
            t.insert(QLatin1String(name), ColumnType {ColumnType::Timestamp});
        t.insert(QStringLiteral("FROM_TZ"), ColumnType {ColumnType::TimestampTz});
        t.insert(QStringLiteral("TO_CLOB"), ColumnType {ColumnType::Clob});
        return t;
    }();
    return table;
}

/// Words that stand for a value of a known type.
Described wordType(const QString& upper)
{
    if (upper == QLatin1String("SYSDATE") || upper == QLatin1String("CURRENT_DATE"))
        return ColumnType {ColumnType::Date};
    if (upper == QLatin1String("SYSTIMESTAMP") || upper == QLatin1String("CURRENT_TIMESTAMP"))
        return ColumnType {ColumnType::TimestampTz};
    if (upper == QLatin1String("USER") || upper == QLatin1String("NULL"))
        return ColumnType {ColumnType::Varchar2};
    if (upper == QLatin1String("ROWNUM") || upper == QLatin1String("LEVEL"))
        return ColumnType::number();
    return std::nullopt;
}

/// The comma-separated items of a span, at its own level.
std::vector<SqlSpan> items(SqlSpan span)
{
    std::vector<SqlSpan> result;
    const SqlNode* start = span.begin();
    for (const SqlNode* node = span.begin(); node != span.end(); ++node) {
        if (node->isSymbol(QLatin1String(","))) {
            result.emplace_back(start, node);
            start = node + 1;
        }
    }
    result.emplace_back(start, span.end());
    return result;
}

/// Types the select list of one statement run with its binds.
struct Describer
{
    const zx::db::BindValues& binds;

    /// A bind variable's type, as the client bound its value.
    Described bindType(const QString& placeholder) const;
    /// The type of a function call's result, from its name and arguments.
    Described callType(const QString& name, const SqlNode& arguments) const;
    /// The type of one select-list expression (its alias aside); nothing when only the table knows.
    Described expressionType(SqlSpan expression) const;
    /// The expressions of the query's outer select list, through "select * from ( query )"
    /// wrappers; empty when the list holds a "*" of a table or cannot be read.
    std::vector<Described> selectList(SqlSpan query) const;
};

Described Describer::bindType(const QString& placeholder) const
{
    const QString name = placeholder.mid(1);
    for (const auto& [bindName, value] : binds) {
        if (bindName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return ColumnType::number();
        case QMetaType::QDateTime:
            return ColumnType {ColumnType::Date};
        default:
            return ColumnType {value.toString().size() > 4000 ? ColumnType::Clob : ColumnType::Varchar2};
        }
    }
    return std::nullopt;
}

Described Describer::callType(const QString& name, const SqlNode& arguments) const
{
    const auto fixed = fixedResults().constFind(name);
    if (fixed != fixedResults().constEnd())
        return *fixed;
    const std::vector<SqlSpan> args = items(SqlSpan(arguments.children));
    if (name == QLatin1String("CAST")) {
        // CAST(x AS type): the type named after AS.
        for (const SqlNode* node = args.front().begin(); node != args.front().end(); ++node) {
            if (!node->isWord(QLatin1String("AS")) || node + 1 == args.front().end())
                continue;
            QString declared = node[1].token.upper;
            if (node + 2 != args.front().end() && node[2].kind == SqlNode::Parens) {
                QStringList size;
                for (const SqlNode& part : node[2].children)
                    size.append(part.token.text);
                declared += QLatin1Char('(') + size.join(QString()) + QLatin1Char(')');
            }
            return declaredColumnType(declared);
        }
        return std::nullopt;
    }
    if (name == QLatin1String("TRUNC") || name == QLatin1String("ROUND")) {
        // TRUNC(date[, 'fmt']) is a DATE, TRUNC(number[, n]) a NUMBER.
        if (args.size() > 1 && !args[1].empty())
            return args[1][0].isKind(SqlToken::String) ? ColumnType {ColumnType::Date} : ColumnType::number();
        // A column whose type only its table knows is taken for a date, the usual case in reports.
        const Described first = expressionType(args.front());
        return first && first->code == ColumnType::Number ? ColumnType::number() : ColumnType {ColumnType::Date};
    }
    // DECODE and NVL2 take the type of their first result, the others of their first argument.
    if (name == QLatin1String("DECODE"))
        return args.size() > 2 ? expressionType(args[2]) : std::nullopt;
    if (name == QLatin1String("NVL2"))
        return args.size() > 1 ? expressionType(args[1]) : std::nullopt;
    for (const char* same : {"NVL", "MAX", "MIN", "GREATEST", "LEAST", "COALESCE"}) {
        if (name != QLatin1String(same))
            continue;
        // The first argument whose type the text tells (NVL(lock_date, SYSDATE) is a DATE).
        for (const SqlSpan& argument : args) {
            if (Described type = expressionType(argument))
                return type;
        }
    }
    return std::nullopt;
}

Described Describer::expressionType(SqlSpan expression) const
{
    if (expression.empty())
        return std::nullopt;
    bool arithmetic = false;
    std::vector<SqlSpan> terms; // the operands of + and -
    const SqlNode* termStart = expression.begin();
    for (const SqlNode* node = expression.begin(); node != expression.end(); ++node) {
        if (node->isSymbol(QLatin1String("||")))
            return ColumnType {ColumnType::Varchar2};
        if (node->isSymbol(QLatin1String("*")) || node->isSymbol(QLatin1String("/")))
            arithmetic = true;
        if ((node->isSymbol(QLatin1String("+")) || node->isSymbol(QLatin1String("-"))) && node != expression.begin()) {
            terms.emplace_back(termStart, node);
            termStart = node + 1;
        }
    }
    if (!terms.empty() && expression[0].kind != SqlNode::Case) {
        // A date plus or minus a number is a DATE; two dates or numbers give a NUMBER.
        terms.emplace_back(termStart, expression.end());
        int dates = 0;
        for (const SqlSpan& term : terms) {
            const Described type = expressionType(term);
            if (type && type->code != ColumnType::Number && type->code != ColumnType::Char
                && type->code != ColumnType::Varchar2)
                ++dates;
        }
        return dates == 1 ? ColumnType {ColumnType::Date} : ColumnType::number();
    }
    const SqlNode& first = expression[0];
    if (first.kind == SqlNode::Case) {
        // The type of the first THEN branch.
        const SqlSpan body(first.children);
        for (const SqlNode* node = body.begin(); node != body.end(); ++node) {
            if (!node->isWord(QLatin1String("THEN")))
                continue;
            const SqlNode* end = node + 1;
            while (end != body.end() && !end->isWord(QLatin1String("WHEN")) && !end->isWord(QLatin1String("ELSE"))
                && !end->isWord(QLatin1String("END")))
                ++end;
            return expressionType(SqlSpan(node + 1, end));
        }
        return std::nullopt;
    }
    if (arithmetic)
        return ColumnType::number();
    if (first.kind == SqlNode::Parens)
        return expressionType(SqlSpan(first.children));
    if (first.isKind(SqlToken::Number))
        return ColumnType::number();
    if (first.isKind(SqlToken::Bind) && expression.size() == 1)
        return bindType(first.token.upper);
    if (first.isKind(SqlToken::String))
        return ColumnType {ColumnType::Char};
    if (first.isKind(SqlToken::Word) && first.token.upper == QLatin1String("DATE") && expression.size() > 1
        && expression[1].isKind(SqlToken::String))
        return ColumnType {ColumnType::Date};
    if (first.isKind(SqlToken::Word) && expression.size() > 1 && expression[1].kind == SqlNode::Parens)
        return callType(first.token.upper, expression[1]);
    if (first.isKind(SqlToken::Word)) {
        if (Described word = wordType(first.token.upper))
            return word;
    }
    if (first.isSymbol(QLatin1String("-")) || first.isSymbol(QLatin1String("+")))
        return expressionType(SqlSpan(expression.begin() + 1, expression.end()));
    return std::nullopt; // a column: its table's declared type tells
}

std::vector<Described> Describer::selectList(SqlSpan query) const
{
    while (query.size() == 1 && query[0].kind == SqlNode::Parens)
        query = SqlSpan(query[0].children);
    if (query.empty() || !query[0].isWord(QLatin1String("SELECT")))
        return {};
    const SqlNode* from = query.begin() + 1;
    while (from != query.end() && !from->isWord(QLatin1String("FROM")))
        ++from;
    const SqlNode* start = query.begin() + 1;
    if (start != from
        && (start->isWord(QLatin1String("DISTINCT")) || start->isWord(QLatin1String("UNIQUE"))
            || start->isWord(QLatin1String("ALL"))))
        ++start;
    const std::vector<SqlSpan> list = items(SqlSpan(start, from));
    if (list.size() == 1 && list[0].size() == 1 && list[0][0].isSymbol(QLatin1String("*"))) {
        if (from != query.end() && from + 1 != query.end() && from[1].kind == SqlNode::Parens)
            return selectList(SqlSpan(from[1].children));
        return {};
    }
    std::vector<Described> result;
    for (const SqlSpan& item : list) {
        if (!item.empty() && item[item.size() - 1].isSymbol(QLatin1String("*")))
            return {}; // t.*: the table's columns
        // An alias ends the item: "expr alias" or "expr AS alias".
        SqlSpan expression = item;
        if (expression.size() > 1
            && (expression[expression.size() - 1].isKind(SqlToken::Word)
                || expression[expression.size() - 1].isKind(SqlToken::QuotedName))
            && !expression[expression.size() - 2].isSymbol(QLatin1String("."))) {
            expression.last -= 1;
            if (expression.size() > 1 && expression[expression.size() - 1].isWord(QLatin1String("AS")))
                expression.last -= 1;
        }
        result.push_back(expressionType(expression));
    }
    return result;
}

} // namespace

ColumnType declaredColumnType(const QString& declared)
{
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression numberType(
        QStringLiteral("^(NUMBER|NUMERIC|DECIMAL)\\s*(?:\\(\\s*(\\d+|\\*)\\s*(?:,\\s*(-?\\d+)\\s*)?\\))?"));
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return {type.contains(QLatin1String("LOCAL"))  ? ColumnType::TimestampLtz
                : type.contains(QLatin1String("ZONE")) ? ColumnType::TimestampTz
                                                       : ColumnType::Timestamp};
    if (type.startsWith(QLatin1String("DATE")))
        return {ColumnType::Date};
    if (type.contains(QLatin1String("CLOB")))
        return {ColumnType::Clob};
    if (type.contains(QLatin1String("BLOB")))
        return {ColumnType::Blob};
    if (type.startsWith(QLatin1String("LONG RAW")))
        return {ColumnType::LongRaw};
    if (type.startsWith(QLatin1String("LONG")))
        return {ColumnType::Long};
    if (type.startsWith(QLatin1String("RAW")))
        return {ColumnType::Raw};
    if (type.startsWith(QLatin1String("BINARY_FLOAT")))
        return {ColumnType::BinaryFloat};
    if (type.startsWith(QLatin1String("BINARY_DOUBLE")))
        return {ColumnType::BinaryDouble};
    if (type.contains(QLatin1String("INT")))
        return ColumnType::number(38, 0); // Oracle's INTEGER: NUMBER(38,0)
    if (const QRegularExpressionMatch match = numberType.match(type); match.hasMatch()) {
        if (match.captured(2).isEmpty() || match.captured(2) == QLatin1String("*"))
            return match.captured(3).isEmpty() ? ColumnType::number()
                                               : ColumnType::number(38, match.captured(3).toInt());
        return ColumnType::number(match.captured(2).toInt(), match.captured(3).toInt());
    }
    if (type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("FLOA"))
        || type.startsWith(QLatin1String("DOUB")))
        return ColumnType::number(126, -127); // Oracle's FLOAT
    if (type.startsWith(QLatin1String("CHAR")) || type.startsWith(QLatin1String("NCHAR")))
        return {ColumnType::Char};
    return {ColumnType::Varchar2};
}

std::vector<ColumnType> describeColumns(
    sqlite3_stmt* statement, const QString& oracleSql, const zx::db::BindValues& binds)
{
    const int columns = sqlite3_column_count(statement);
    std::vector<ColumnType> types(size_t(columns), ColumnType {ColumnType::Varchar2});
    std::vector<int> expressionColumns;
    for (int column = 0; column < columns; ++column) {
        if (const char* declared = sqlite3_column_decltype(statement, column))
            types[size_t(column)] = declaredColumnType(QString::fromUtf8(declared));
        else
            expressionColumns.push_back(column);
    }
    // The text is read only when some column is an expression (and not for the server's own calls).
    if (expressionColumns.empty() || oracleSql.isEmpty())
        return types;
    std::vector<Described> expressions;
    try {
        expressions = Describer {binds}.selectList(SqlSpan(SqlTree::build(SqlLexer::tokenize(oracleSql))));
    } catch (...) {
        // The text ran, so it reads; a form the list reader does not know describes by declarations.
    }
    if (int(expressions.size()) != columns)
        return types;
    for (const int column : expressionColumns) {
        if (const Described& type = expressions[size_t(column)])
            types[size_t(column)] = *type;
    }
    return types;
}

} // namespace zx::embedded
