#include "QueryTranslator.h"

#include "ColumnHeadings.h"
#include "ExpressionTranslator.h"
#include "GroupingSets.h"
#include "HierarchicalQuery.h"
#include "NestedAggregates.h"
#include "QueryChecks.h"
#include "SqlNames.h"
#include "SqlText.h"
#include "TypeProbes.h"
#include "platform/db/ServerError.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

QString expression(SqlSpan span)
{
    return ExpressionTranslator::translate(span);
}

bool isSetOperator(const SqlNode& node)
{
    return node.isWord(QLatin1String("UNION")) || node.isWord(QLatin1String("INTERSECT"))
        || node.isWord(QLatin1String("MINUS")) || node.isWord(QLatin1String("EXCEPT"));
}

bool isJoinWord(const SqlNode& node)
{
    static const char* const words[] = {"JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "NATURAL"};
    for (const char* word : words) {
        if (node.isWord(QLatin1String(word)))
            return true;
    }
    return false;
}

bool isName(const SqlNode& node)
{
    return node.isKind(SqlToken::Word) || node.isKind(SqlToken::QuotedName);
}

/// How a table reference takes its alias: "t alias" in a query, "t AS alias" in UPDATE and DELETE, none
/// after INSERT INTO.
enum class AliasForm { Query, Dml, None };

/// A table reference: [owner.]object or a subquery, and its alias.
struct TableRef
{
    QString sql;
    QString alias; ///< as Oracle stores it; the object's name when no alias is given
};

/// Reads a table reference at the start of span and the alias that follows it. An object of another
/// owner is named "OWNER.OBJECT" in SQLite and gets its own name as alias when it has none, so that
/// columns qualified by the object's name still find it. DML puts AS before the alias.
TableRef tableRef(SqlSpan span, qsizetype& next, AliasForm form = AliasForm::Query)
{
    if (span.empty())
        throw ServerError::oracle(903, QStringLiteral("invalid table name"));
    TableRef ref;
    next = 1;
    bool ownAlias = false;
    if (span[0].kind == SqlNode::Parens) {
        ref.sql = QLatin1Char('(') + QueryTranslator::query(SqlSpan(span[0].children)) + QLatin1Char(')');
    } else if (isName(span[0])) {
        QString owner;
        const SqlToken* objectToken = &span[0].token;
        if (span.size() >= 3 && span[1].isSymbol(QLatin1String(".")) && isName(span[2])) {
            owner = SqlNames::stored(span[0].token);
            objectToken = &span[2].token;
            next = 3;
        }
        ref.alias = SqlNames::stored(*objectToken);
        ownAlias = !owner.isEmpty() && owner != SqlNames::ownSchema;
        ref.sql = ownAlias ? SqlNames::quoted(SqlNames::table(owner, ref.alias)) : SqlNames::identifier(*objectToken);
    } else {
        throw ServerError::oracle(903, QStringLiteral("invalid table name"));
    }
    if (form == AliasForm::None)
        return ref;
    static const char* const notAliases[] = {"ON", "USING", "SET", "WHERE", "VALUES", "SELECT", "WITH"};
    qsizetype aliasAt = next;
    if (aliasAt < span.size() && span[aliasAt].isWord(QLatin1String("AS")))
        ++aliasAt;
    bool hasAlias = aliasAt < span.size() && isName(span[aliasAt]) && !isJoinWord(span[aliasAt]);
    for (const char* word : notAliases) {
        if (hasAlias && span[aliasAt].isWord(QLatin1String(word)))
            hasAlias = false;
    }
    const QString as = form == AliasForm::Dml ? QStringLiteral(" AS ") : QStringLiteral(" ");
    if (hasAlias) {
        ref.alias = SqlNames::stored(span[aliasAt].token);
        ref.sql += as + SqlNames::identifier(span[aliasAt].token);
        next = aliasAt + 1;
    } else if (ownAlias) {
        ref.sql += as + SqlNames::quoted(ref.alias);
    }
    return ref;
}

/// One item of a FROM list, with the conditions that outer-join it.
struct FromItem
{
    QString sql;
    QString alias;
    QStringList joinConditions;
    QSet<QString> joinReferences;
};

/// "a [JOIN b ON ...]..." in ANSI form, or "table alias", or "(subquery) alias".
FromItem fromItem(SqlSpan span)
{
    qsizetype i = 0;
    TableRef first = tableRef(span, i);
    FromItem item {first.sql, first.alias, {}, {}};
    SqlText text;
    text << first.sql;
    while (i < span.size()) {
        if (!isJoinWord(span[i]))
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        while (i < span.size() && isJoinWord(span[i]))
            text << span[i++].token.text;
        qsizetype used = 0;
        text << tableRef(SqlSpan(span.first + i, span.last), used).sql;
        i += used;
        if (i < span.size() && (span[i].isWord(QLatin1String("ON")) || span[i].isWord(QLatin1String("USING")))) {
            text << span[i++].token.text;
            qsizetype end = i;
            while (end < span.size() && !isJoinWord(span[end]))
                ++end;
            text << expression(SqlSpan(span.first + i, span.first + end));
            i = end;
        }
    }
    item.sql = text.text();
    return item;
}

/// The top-level conditions joined by AND (an AND of BETWEEN stays inside its condition). A WHERE
/// clause with a top-level OR is one condition.
std::vector<SqlSpan> conjuncts(SqlSpan span, bool& hasOr)
{
    std::vector<SqlSpan> parts;
    hasOr = false;
    int pendingBetween = 0;
    const SqlNode* from = span.first;
    for (const SqlNode* node = span.first; node != span.last; ++node) {
        if (node->isWord(QLatin1String("BETWEEN"))) {
            ++pendingBetween;
        } else if (node->isWord(QLatin1String("OR"))) {
            hasOr = true;
        } else if (node->isWord(QLatin1String("AND"))) {
            if (pendingBetween > 0) {
                --pendingBetween;
            } else {
                parts.emplace_back(from, node);
                from = node + 1;
            }
        }
    }
    parts.emplace_back(from, span.last);
    if (hasOr)
        return {span};
    return parts;
}

bool containsOuterJoin(SqlSpan span)
{
    for (const SqlNode& node : span) {
        if (node.isKind(SqlToken::OuterJoin))
            return true;
    }
    return false;
}

bool containsRownum(SqlSpan span)
{
    for (const SqlNode& node : span) {
        if (node.isWord(QLatin1String("ROWNUM")))
            return true;
    }
    return false;
}

/// A condition on ROWNUM as the LIMIT it means. Rows are numbered as they pass the other conditions,
/// so a condition the first row fails (ROWNUM > 1, ROWNUM = 2) passes no row at all.
QString rownumLimit(SqlSpan condition)
{
    const auto unsupported = [] {
        return ServerError::oracle(900,
            QStringLiteral("invalid SQL statement (ROWNUM is understood only compared "
                           "with a value: ROWNUM <= n, ROWNUM > n, ...)"));
    };
    if (condition.size() < 3)
        throw unsupported();
    QString op;
    SqlSpan value;
    if (condition[0].isWord(QLatin1String("ROWNUM"))) {
        op = condition[1].token.text;
        value = SqlSpan(condition.first + 2, condition.last);
    } else if (condition[condition.size() - 1].isWord(QLatin1String("ROWNUM"))) {
        static const QHash<QString, QString> mirror = {
            {QStringLiteral("<"), QStringLiteral(">")},
            {QStringLiteral(">"), QStringLiteral("<")},
            {QStringLiteral("<="), QStringLiteral(">=")},
            {QStringLiteral(">="), QStringLiteral("<=")},
            {QStringLiteral("="), QStringLiteral("=")},
            {QStringLiteral("<>"), QStringLiteral("<>")},
        };
        op = mirror.value(condition[condition.size() - 2].token.text);
        value = SqlSpan(condition.first, condition.last - 2);
    } else {
        throw unsupported();
    }
    if (value.empty() || containsRownum(value))
        throw unsupported();
    if (value.size() == 1 && value[0].isKind(SqlToken::Number)) {
        // LIMIT -1 is no limit.
        const double n = value[0].token.text.toDouble();
        const auto count = [](double rows) { return QString::number(qint64(qBound(0.0, rows, 9e18))); };
        if (op == QLatin1String("<="))
            return count(std::floor(n));
        if (op == QLatin1String("<"))
            return count(std::ceil(n) - 1);
        if (op == QLatin1String("="))
            return n == 1 ? QStringLiteral("1") : QStringLiteral("0");
        if (op == QLatin1String(">"))
            return n < 1 ? QStringLiteral("-1") : QStringLiteral("0");
        if (op == QLatin1String(">="))
            return n <= 1 ? QStringLiteral("-1") : QStringLiteral("0");
        if (op == QLatin1String("<>"))
            return n == 1 ? QStringLiteral("0") : QStringLiteral("-1");
        throw unsupported();
    }
    const QString v = expression(value);
    if (op == QLatin1String("<="))
        return v;
    if (op == QLatin1String("<"))
        return QStringLiteral("(%1) - 1").arg(v);
    if (op == QLatin1String("="))
        return QStringLiteral("CASE WHEN (%1) = 1 THEN 1 ELSE 0 END").arg(v);
    if (op == QLatin1String(">"))
        return QStringLiteral("CASE WHEN (%1) < 1 THEN -1 ELSE 0 END").arg(v);
    if (op == QLatin1String(">="))
        return QStringLiteral("CASE WHEN (%1) <= 1 THEN -1 ELSE 0 END").arg(v);
    if (op == QLatin1String("<>"))
        return QStringLiteral("CASE WHEN (%1) = 1 THEN 0 ELSE -1 END").arg(v);
    throw unsupported();
}

/// The column a span names, as written ("T"."NAME" or "NAME", as Oracle stores the names); empty when
/// the span is not a column.
QString columnOf(SqlSpan span)
{
    if (span.size() == 1 && isName(span[0]))
        return SqlNames::quoted(SqlNames::stored(span[0].token));
    if (span.size() == 3 && isName(span[0]) && span[1].isSymbol(QLatin1String(".")) && isName(span[2]))
        return SqlNames::quoted(SqlNames::stored(span[0].token)) + QLatin1Char('.')
            + SqlNames::quoted(SqlNames::stored(span[2].token));
    return {};
}

/// The column a WHERE condition keeps from being null: "col <op> ...", "col BETWEEN", "col LIKE",
/// "col IN", "col IS NOT NULL". Empty for other conditions.
QString nonNullColumn(SqlSpan condition)
{
    static const QSet<QString> tests
        = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
            QStringLiteral(">="), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"), QStringLiteral("IN")};
    for (qsizetype length : {1, 3}) {
        if (condition.size() <= length + 1)
            continue;
        const QString column = columnOf(SqlSpan(condition.first, condition.first + length));
        const SqlNode& next = condition[length];
        const bool test = next.kind == SqlNode::Leaf
            && tests.contains(next.token.upper.isEmpty() ? next.token.text : next.token.upper);
        const bool notNull = next.isWord(QLatin1String("IS")) && condition[length + 1].isWord(QLatin1String("NOT"));
        if (!column.isEmpty() && (test || notNull))
            return column;
    }
    return {};
}

/// An ORDER BY list with Oracle's places for nulls: last when ascending, first when descending. A column
/// the WHERE clause keeps from being null needs no place (and SQLite can then read it in index order).
QString orderItems(SqlSpan span, const QSet<QString>& nonNull = {})
{
    QStringList items;
    for (const SqlSpan& item : ExpressionTranslator::splitCommas(span)) {
        QString sql = expression(item);
        const bool placed
            = std::any_of(item.begin(), item.end(), [](const SqlNode& n) { return n.isWord(QLatin1String("NULLS")); });
        const bool direction
            = item[item.size() - 1].isWord(QLatin1String("ASC")) || item[item.size() - 1].isWord(QLatin1String("DESC"));
        const QString column = columnOf(SqlSpan(item.first, item.last - (direction ? 1 : 0)));
        if (!placed && !(nonNull.contains(column) && !column.isEmpty()))
            sql += item[item.size() - 1].isWord(QLatin1String("DESC")) ? QStringLiteral(" NULLS FIRST")
                                                                       : QStringLiteral(" NULLS LAST");
        items.append(sql);
    }
    return items.join(QLatin1String(", "));
}

/// The ORDER BY of a query block applied outside it: columns by their names alone (t.name is name).
QString outerOrderItems(SqlSpan span)
{
    SqlNodes bare;
    for (qsizetype i = 0; i < span.size(); ++i) {
        if (isName(span[i]) && i + 2 < span.size() && span[i + 1].isSymbol(QLatin1String(".")) && isName(span[i + 2])
            && (i == 0 || !span[i - 1].isSymbol(QLatin1String(".")))) {
            ++i;
            continue;
        }
        bare.push_back(span[i]);
    }
    return orderItems(SqlSpan(bare));
}

/// The outer-join condition's table (the qualifier of the columns marked (+)), the condition without
/// its markers, and every qualifier it names.
struct OuterCondition
{
    QString table;
    SqlNodes nodes;
    QSet<QString> references;
};

OuterCondition outerCondition(SqlSpan condition)
{
    OuterCondition result;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const SqlNode& node = condition[i];
        if (node.isKind(SqlToken::OuterJoin)) {
            if (i < 3 || !condition[i - 2].isSymbol(QLatin1String(".")) || !isName(condition[i - 3]))
                throw ServerError::oracle(
                    904, QStringLiteral("invalid identifier (a column marked (+) needs its table)"));
            const QString table = SqlNames::stored(condition[i - 3].token);
            if (!result.table.isEmpty() && result.table != table)
                throw ServerError::oracle(
                    1468, QStringLiteral("a predicate may reference only one outer-joined table"));
            result.table = table;
            continue;
        }
        if (isName(node) && i + 1 < condition.size() && condition[i + 1].isSymbol(QLatin1String(".")))
            result.references.insert(SqlNames::stored(node.token));
        result.nodes.push_back(node);
    }
    result.references.remove(result.table);
    return result;
}

/// Where each clause of a query block begins.
struct Clauses
{
    qsizetype from = -1, where = -1, groupBy = -1, having = -1, orderBy = -1, forUpdate = -1;
    qsizetype startWith = -1, connectBy = -1, siblings = -1; ///< of a hierarchical query
};

Clauses findClauses(SqlSpan span)
{
    Clauses c;
    // A clause given twice would leave one of them inside another clause, which no rewrite reads.
    const auto once = [](qsizetype& clause, qsizetype i) {
        if (clause >= 0)
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        clause = i;
    };
    for (qsizetype i = 1; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        const bool byFollows = i + 1 < span.size() && span[i + 1].isWord(QLatin1String("BY"));
        if (node.isWord(QLatin1String("FROM")) && c.from < 0)
            c.from = i;
        else if (node.isWord(QLatin1String("WHERE")) && c.where < 0)
            c.where = i;
        else if (node.isWord(QLatin1String("GROUP")) && byFollows)
            once(c.groupBy, i);
        else if (node.isWord(QLatin1String("HAVING")))
            once(c.having, i);
        else if (node.isWord(QLatin1String("ORDER")) && byFollows)
            once(c.orderBy, i);
        else if (node.isWord(QLatin1String("FOR")) && i + 1 < span.size()
            && span[i + 1].isWord(QLatin1String("UPDATE")))
            once(c.forUpdate, i);
        else if (node.isWord(QLatin1String("CONNECT")) && byFollows)
            once(c.connectBy, i);
        else if (node.isWord(QLatin1String("START")) && i + 1 < span.size()
            && span[i + 1].isWord(QLatin1String("WITH")))
            once(c.startWith, i);
        else if (node.isWord(QLatin1String("ORDER")) && i + 2 < span.size()
            && span[i + 1].isWord(QLatin1String("SIBLINGS")) && span[i + 2].isWord(QLatin1String("BY")))
            once(c.siblings, i);
    }
    return c;
}

/// The end of the clause that starts at `start`: the next clause's start.
qsizetype clauseEnd(const Clauses& c, qsizetype start, qsizetype size)
{
    qsizetype end = size;
    for (qsizetype other :
        {c.from, c.where, c.groupBy, c.having, c.orderBy, c.forUpdate, c.startWith, c.connectBy, c.siblings}) {
        if (other > start && other < end)
            end = other;
    }
    return end;
}

/// Refuses what Oracle refuses in a query block that SQLite would answer.
void checkBlock(SqlSpan span, const Clauses& c, SqlSpan list)
{
    const auto part = [&](qsizetype start, qsizetype skip) {
        return SqlSpan(span.first + start + skip, span.first + clauseEnd(c, start, span.size()));
    };
    if (c.where >= 0)
        QueryChecks::refuseAnalytics(part(c.where, 1));
    std::vector<SqlSpan> groups;
    if (c.groupBy >= 0) {
        QueryChecks::refuseAnalytics(part(c.groupBy, 2));
        groups = ExpressionTranslator::splitCommas(part(c.groupBy, 2));
    }
    if (c.from >= 0) {
        const QSet<QString> usingColumns = QueryChecks::usingColumns(part(c.from, 1));
        if (!usingColumns.isEmpty())
            QueryChecks::refuseQualifiedUsingColumns(span, usingColumns);
    }
    list = QueryChecks::withoutQuantifier(list);
    if (c.groupBy >= 0 || QueryChecks::hasAggregate(list))
        QueryChecks::checkGrouping(QueryChecks::selectItems(list), groups, c.groupBy >= 0);
}

QString block(SqlSpan span, bool inCompound);

/// The longest translation of a block. A hierarchy writes its table's SQL twice and grouping sets once
/// per set: nested in each other they would double the text at every level.
constexpr qsizetype maxBlockText = 4'000'000;

QString checkedLength(QString sql)
{
    if (sql.size() > maxBlockText)
        throw ServerError::oracle(
            900, QStringLiteral("invalid SQL statement (it translates to more than %1 characters)").arg(maxBlockText));
    return sql;
}

SqlNode orderWord(const QString& text)
{
    SqlNode node;
    node.token = {SqlToken::Word, text, text.toUpper()};
    return node;
}

/// An ORDER BY read against a select list: each item sorts by the select item it names (a position,
/// an alias or the same expression), written by `selected` from its index, or by an expression of its
/// own, written zx_oN and given back for the block to work out as a column of its own. `order` gets
/// the items so written, commas, ASC, DESC and NULLS kept.
std::vector<SqlSpan> orderAgainstList(SqlSpan items, const QueryChecks::SelectItems& named,
    const std::function<SqlNode(qsizetype)>& selected, SqlNodes& order)
{
    std::vector<SqlSpan> own;
    bool first = true;
    for (const SqlSpan& item : ExpressionTranslator::splitCommas(items)) {
        qsizetype end = 0;
        while (end < item.size() && !item[end].isWord(QLatin1String("ASC")) && !item[end].isWord(QLatin1String("DESC"))
            && !item[end].isWord(QLatin1String("NULLS")))
            ++end;
        const SqlSpan expression(item.first, item.first + end);
        if (expression.empty())
            throw ServerError::oracle(936, QStringLiteral("missing expression"));
        qsizetype position = -1;
        if (expression.size() == 1 && expression[0].isKind(SqlToken::Number)) {
            bool ok = false;
            position = expression[0].token.text.toLongLong(&ok) - 1;
            if (!ok || position < 0 || position >= named.names.size())
                throw ServerError::oracle(
                    1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
        }
        for (size_t i = 0; position < 0 && i < named.items.size(); ++i) {
            const SqlSpan listed = named.items[i];
            const bool sameExpression
                = listed.size() == expression.size() && QueryChecks::matchesAt(expression, 0, listed);
            const bool alias = expression.size() == 1 && (isName(expression[0]))
                && SqlNames::stored(expression[0].token) == named.names[qsizetype(i)];
            if (sameExpression || alias)
                position = qsizetype(i);
        }
        if (!first)
            order.push_back(*(item.first - 1)); // the comma
        first = false;
        if (position >= 0) {
            order.push_back(selected(position));
        } else {
            own.push_back(expression);
            order.push_back(orderWord(QStringLiteral("zx_o%1").arg(own.size())));
        }
        order.insert(order.end(), item.first + end, item.last);
    }
    return own;
}

/// The ORDER BY of a block of grouping sets over its members read by position: each item's
/// expression becomes the member column it names (zx_cN) or a column added to the members (zx_oN, in
/// parts.orderColumns); order gets the items so written. Returns the outer query's columns
/// ("zx_c1 AS \"NAME\"", ...), or nothing when the select list has an item without name (*), whose
/// rows are then ordered as they come.
QStringList positionalOrder(SqlSpan span, const Clauses& c, GroupingSets::BlockParts& parts, SqlNodes& order)
{
    SqlSpan list(span.first + parts.listFrom, span.first + parts.listTo);
    list = QueryChecks::withoutQuantifier(list);
    const QueryChecks::SelectItems named = QueryChecks::selectItems(list);
    if (named.star || std::any_of(named.names.begin(), named.names.end(), [](const QString& n) { return n.isEmpty(); }))
        return {};
    parts.positional = true;
    QStringList columns;
    for (qsizetype i = 0; i < named.names.size(); ++i)
        columns.append(QStringLiteral("zx_c%1 AS %2").arg(i + 1).arg(SqlNames::quoted(named.names[i])));
    const SqlSpan items(span.first + c.orderBy + 2, span.first + clauseEnd(c, c.orderBy, span.size()));
    parts.orderColumns = orderAgainstList(
        items, named, [](qsizetype i) { return orderWord(QStringLiteral("zx_c%1").arg(i + 1)); }, order);
    return columns;
}

/// The ORDER BY of a block whose ROWNUM limit is taken before it sorts: the limited rows are read by
/// an outer query, which sorts them. Items naming a select item sort by its column; any other
/// expression (a column not selected, t.name under an alias) is worked out in the block as a column
/// of its own (zx_oN), which the outer query leaves out.
struct RownumOrder
{
    bool planned = false; ///< false: the outer query reads every column and sorts by names alone
    std::vector<SqlSpan> added; ///< the expressions worked out in the block, zx_o1, zx_o2, ...
    QString columns; ///< the outer query's columns
    SqlNodes order; ///< the outer query's ORDER BY items
};

RownumOrder rownumOrder(SqlSpan list, SqlSpan items)
{
    RownumOrder plan;
    if (QueryChecks::withoutQuantifier(list).first != list.first)
        return plan; // DISTINCT sorts by what it selects alone
    const QueryChecks::SelectItems named = QueryChecks::selectItems(list);
    if (named.star)
        return plan;
    QStringList columns;
    for (const QString& name : named.names) {
        if (name.isEmpty() || columns.contains(SqlNames::quoted(name), Qt::CaseInsensitive))
            return plan; // an item without a name of its own: read as the block gives it
        columns.append(SqlNames::quoted(name));
    }
    const auto selected = [&](qsizetype i) {
        SqlNode column;
        column.token = {SqlToken::QuotedName, columns[i], {}};
        return column;
    };
    plan.added = orderAgainstList(items, named, selected, plan.order);
    plan.columns = columns.join(QLatin1String(", "));
    plan.planned = true;
    return plan;
}

/// A block grouped by ROLLUP, CUBE or GROUPING SETS: the UNION ALL of a block per grouping set.
QString groupingSetsBlock(SqlSpan span, const Clauses& c)
{
    GroupingSets::BlockParts parts;
    parts.listFrom = 1;
    parts.listTo = clauseEnd(c, 0, span.size());
    parts.groupBy = c.groupBy;
    parts.groupTo = clauseEnd(c, c.groupBy, span.size());
    parts.having = c.having;
    parts.havingTo = c.having >= 0 ? clauseEnd(c, c.having, span.size()) : 0;
    parts.end = c.orderBy >= 0 ? c.orderBy : span.size();
    if (containsRownum(span) || c.forUpdate >= 0 || (c.having >= 0 && c.having < c.groupBy))
        throw ServerError::oracle(900,
            QStringLiteral("invalid SQL statement (ROLLUP, CUBE and GROUPING SETS are understood with GROUP BY "
                           "before HAVING, without ROWNUM and FOR UPDATE)"));
    // With ORDER BY, the members give their columns by position and what the ORDER BY sorts by
    // beyond them (GROUPING(x), expressions) as columns of their own, which the outer query leaves out.
    QStringList outerColumns;
    SqlNodes order;
    if (c.orderBy >= 0)
        outerColumns = positionalOrder(span, c, parts, order);
    QStringList members;
    for (const SqlNodes& nodes : GroupingSets::blocks(span, parts))
        members.append(block(SqlSpan(nodes), true));
    const QString columns = outerColumns.isEmpty() ? QStringLiteral("*") : outerColumns.join(QLatin1String(", "));
    QString sql = QStringLiteral("SELECT %1 FROM (%2)").arg(columns, members.join(QLatin1String(" UNION ALL ")));
    if (c.orderBy >= 0)
        sql += QStringLiteral(" ORDER BY ")
            + (outerColumns.isEmpty() ? outerOrderItems(
                   SqlSpan(span.first + c.orderBy + 2, span.first + clauseEnd(c, c.orderBy, span.size())))
                                      : orderItems(SqlSpan(order)));
    return checkedLength(sql);
}

/// A block with CONNECT BY: a recursive query of the hierarchy, and the block reading it.
QString hierarchicalBlock(SqlSpan span, const Clauses& c, bool inCompound)
{
    const auto end = [&](qsizetype start) { return clauseEnd(c, start, span.size()); };
    const std::vector<SqlSpan> items = c.from >= 0
        ? ExpressionTranslator::splitCommas(SqlSpan(span.first + c.from + 1, span.first + end(c.from)))
        : std::vector<SqlSpan>();
    if (c.from < 0 || c.connectBy < c.from || (c.startWith >= 0 && c.startWith < c.from))
        throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
    if (items.size() != 1 || std::any_of(items[0].begin(), items[0].end(), isJoinWord))
        throw ServerError::oracle(
            900, QStringLiteral("invalid SQL statement (CONNECT BY is understood over one table or subquery)"));
    FromItem item = fromItem(items[0]);
    if (item.alias.isEmpty()) {
        // A subquery without alias: the hierarchy's steps name it.
        item.alias = QStringLiteral("ZX_FROM");
        item.sql += QStringLiteral(" ZX_FROM");
    }
    HierarchicalQuery::Parts parts;
    parts.listTo = c.from;
    parts.fromTo = end(c.from);
    parts.startWith = c.startWith;
    parts.startTo = c.startWith >= 0 ? end(c.startWith) : 0;
    parts.connectBy = c.connectBy;
    parts.connectTo = end(c.connectBy);
    parts.siblings = c.siblings;
    parts.siblingsTo = c.siblings >= 0 ? end(c.siblings) : 0;
    const HierarchicalQuery::Rewritten rewritten = HierarchicalQuery::rewrite(span, parts, item.sql, item.alias);
    // The outer block is read again: it must be rid of the hierarchy's clauses, or it would be rewritten
    // again without end.
    const Clauses outer = findClauses(SqlSpan(rewritten.outer));
    if (outer.connectBy >= 0 || outer.startWith >= 0 || outer.siblings >= 0)
        throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
    const QString sql
        = QStringLiteral("WITH RECURSIVE %1 %2").arg(rewritten.recursive, block(SqlSpan(rewritten.outer), false));
    return checkedLength(inCompound ? QStringLiteral("SELECT * FROM (%1)").arg(sql) : sql);
}

/// Blocks being translated on this thread, one inside the other. Subqueries nest at most as deep as
/// their groups (SqlTree's limit) and each rewrite removes what it rewrites, so this never grows far;
/// it is the last stop for a rewrite that would read its own output again.
thread_local int t_blockDepth = 0;
constexpr int maxBlockDepth = 1024;
/// Blocks translated for the statement at hand. Grouping sets copy the block, subqueries included,
/// once per set: nested in each other they would multiply the work without end.
thread_local int t_blockCount = 0;
constexpr int maxBlockCount = 10000;

struct BlockDepth
{
    BlockDepth()
    {
        if (t_blockDepth == 0)
            t_blockCount = 0;
        if (++t_blockCount > maxBlockCount)
            throw ServerError::oracle(900,
                QStringLiteral("invalid SQL statement (more than %1 query blocks to translate)").arg(maxBlockCount));
        if (++t_blockDepth > maxBlockDepth) {
            --t_blockDepth;
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        }
    }
    ~BlockDepth() { --t_blockDepth; }
    BlockDepth(const BlockDepth&) = delete;
    BlockDepth& operator=(const BlockDepth&) = delete;
};

QString block(SqlSpan span, bool inCompound)
{
    if (span.empty() || !span[0].isWord(QLatin1String("SELECT")))
        throw ServerError::oracle(928, QStringLiteral("missing SELECT keyword"));
    const BlockDepth depth;
    const Clauses c = findClauses(span);
    const auto part = [&](qsizetype start, qsizetype skip) {
        return SqlSpan(span.first + start + skip, span.first + clauseEnd(c, start, span.size()));
    };
    {
        // Oracle's headings, taken from the text as written before any rewrite changes it.
        SqlSpan list = part(0, 1);
        list = QueryChecks::withoutQuantifier(list);
        if (const std::optional<SqlNodes> named = ColumnHeadings::named(span, list))
            return block(SqlSpan(*named), inCompound);
    }
    if (c.connectBy >= 0)
        return hierarchicalBlock(span, c, inCompound);
    if (c.groupBy >= 0 && GroupingSets::present(part(c.groupBy, 2)))
        return groupingSetsBlock(span, c);
    if (c.groupBy >= 0 && c.from >= 0 && NestedAggregates::present(part(0, 1))) {
        // Aggregates of aggregates: the outer ones over the grouped rows of the inner ones.
        const qsizetype end = c.orderBy >= 0 ? c.orderBy : (c.forUpdate >= 0 ? c.forUpdate : span.size());
        if (c.groupBy < c.from || end < c.groupBy)
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        const SqlNodes nested = NestedAggregates::rewrite(span, 1, c.from, end);
        // The outer block is read again: its aggregates must no longer nest.
        const Clauses outer = findClauses(SqlSpan(nested));
        if (outer.from < 0 || NestedAggregates::present(SqlSpan(nested.data() + 1, nested.data() + outer.from)))
            throw ServerError::oracle(937, QStringLiteral("not a single-group group function"));
        return block(SqlSpan(nested), inCompound);
    }
    SqlText out;
    TypeProbes::BlockScope probes;
    const SqlSpan list = part(0, 1);
    out << span[0].token.text << expression(list);
    checkBlock(span, c, list);
    RownumOrder sorted;
    if (c.orderBy >= 0 && c.where >= 0 && containsRownum(part(c.where, 1))) {
        sorted = rownumOrder(list, part(c.orderBy, 2));
        for (size_t i = 0; i < sorted.added.size(); ++i)
            out << QStringLiteral(", %1 AS zx_o%2").arg(expression(sorted.added[i])).arg(i + 1);
    }

    std::vector<FromItem> items;
    if (c.from >= 0) {
        for (const SqlSpan& item : ExpressionTranslator::splitCommas(part(c.from, 1)))
            items.push_back(fromItem(item));
    }
    if (TypeProbes::collecting()) {
        QStringList tables;
        for (const FromItem& item : items)
            tables.append(item.sql);
        probes.take(tables.join(QLatin1String(", ")));
    }

    QStringList where;
    QSet<QString> nonNull;
    QString limit;
    if (c.where >= 0) {
        bool hasOr = false;
        for (const SqlSpan& condition : conjuncts(part(c.where, 1), hasOr)) {
            if (condition.empty())
                throw ServerError::oracle(936, QStringLiteral("missing expression"));
            if (containsOuterJoin(condition)) {
                if (hasOr)
                    throw ServerError::oracle(
                        1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
                OuterCondition outer = outerCondition(condition);
                auto it = std::find_if(
                    items.begin(), items.end(), [&](const FromItem& item) { return item.alias == outer.table; });
                if (it == items.end())
                    throw ServerError::oracle(904, QStringLiteral("\"%1\": invalid identifier").arg(outer.table));
                it->joinConditions.append(expression(SqlSpan(outer.nodes)));
                it->joinReferences.unite(outer.references);
            } else if (!hasOr && containsRownum(condition)) {
                if (!limit.isEmpty())
                    throw ServerError::oracle(900, QStringLiteral("invalid SQL statement (ROWNUM given twice)"));
                limit = rownumLimit(condition);
            } else {
                where.append(expression(condition));
                if (!hasOr)
                    nonNull.insert(nonNullColumn(condition));
            }
        }
    }

    if (!items.empty()) {
        out << span[c.from].token.text;
        QStringList inner;
        std::vector<const FromItem*> outer;
        QSet<QString> placed;
        for (const FromItem& item : items) {
            if (item.joinConditions.isEmpty()) {
                inner.append(item.sql);
                placed.insert(item.alias);
            } else {
                outer.push_back(&item);
            }
        }
        out << inner.join(QLatin1String(", "));
        bool leading = inner.isEmpty();
        // An outer-joined table follows every table its conditions name.
        while (!outer.empty()) {
            auto next = std::find_if(outer.begin(), outer.end(), [&](const FromItem* item) {
                for (const QString& reference : item->joinReferences) {
                    if (!placed.contains(reference))
                        return false;
                }
                return true;
            });
            if (next == outer.end())
                next = outer.begin();
            const FromItem* item = *next;
            if (!leading)
                out << QStringLiteral("LEFT JOIN");
            leading = false;
            out << item->sql << QStringLiteral("ON") << item->joinConditions.join(QLatin1String(" AND "));
            placed.insert(item->alias);
            outer.erase(next);
        }
    }
    if (!where.isEmpty())
        out << span[c.where].token.text << where.join(QLatin1String(" AND "));
    if (c.groupBy >= 0)
        out << span[c.groupBy].token.text << span[c.groupBy + 1].token.text << expression(part(c.groupBy, 2));
    if (c.having >= 0)
        out << span[c.having].token.text << expression(part(c.having, 1));
    if (c.orderBy >= 0 && limit.isEmpty())
        out << span[c.orderBy].token.text << span[c.orderBy + 1].token.text << orderItems(part(c.orderBy, 2), nonNull);
    if (limit.isEmpty())
        return out.text();
    out << QStringLiteral("LIMIT") << limit;
    // ROWNUM numbers the rows before ORDER BY sorts them: the first n rows, then sorted. The rows are
    // materialized, or SQLite would take the ORDER BY into the limited query.
    if (c.orderBy >= 0)
        return QStringLiteral(
            "SELECT %1 FROM (WITH zx_rownum AS MATERIALIZED (%2) SELECT * FROM zx_rownum) ORDER BY %3")
            .arg(sorted.planned ? sorted.columns : QStringLiteral("*"), out.text(),
                sorted.planned ? orderItems(SqlSpan(sorted.order)) : outerOrderItems(part(c.orderBy, 2)));
    // A member of UNION or MINUS cannot carry its own LIMIT.
    return inCompound ? QStringLiteral("SELECT * FROM (%1)").arg(out.text()) : out.text();
}

/// WITH name AS (query), ...: the named queries; start is set past them.
QString withClause(SqlSpan span, qsizetype& start)
{
    SqlText out;
    out << span[0].token.text;
    qsizetype i = 1;
    for (;;) {
        if (i + 2 >= span.size() || !isName(span[i]))
            throw ServerError::oracle(928, QStringLiteral("missing SELECT keyword"));
        out << SqlNames::identifier(span[i].token);
        ++i;
        if (span[i].kind == SqlNode::Parens)
            out << QLatin1Char('(') + expression(SqlSpan(span[i++].children)) + QLatin1Char(')');
        if (i + 1 >= span.size() || !span[i].isWord(QLatin1String("AS")) || span[i + 1].kind != SqlNode::Parens)
            throw ServerError::oracle(905, QStringLiteral("missing keyword"));
        out << QStringLiteral("AS")
            << QLatin1Char('(') + QueryTranslator::query(SqlSpan(span[i + 1].children)) + QLatin1Char(')');
        i += 2;
        if (i < span.size() && span[i].isSymbol(QLatin1String(","))) {
            out << QStringLiteral(",");
            ++i;
            continue;
        }
        break;
    }
    start = i;
    return out.text();
}

QString dml(SqlSpan span)
{
    SqlText out;
    const SqlNode& verb = span[0];
    out << verb.token.text;
    qsizetype i = 1;
    if (verb.isWord(QLatin1String("INSERT"))) {
        if (i >= span.size() || !span[i].isWord(QLatin1String("INTO")))
            throw ServerError::oracle(925, QStringLiteral("missing INTO keyword"));
        out << span[i++].token.text;
    } else if (verb.isWord(QLatin1String("DELETE")) && i < span.size() && span[i].isWord(QLatin1String("FROM"))) {
        out << span[i++].token.text;
    }
    qsizetype used = 0;
    const AliasForm form = verb.isWord(QLatin1String("INSERT")) ? AliasForm::None : AliasForm::Dml;
    out << tableRef(SqlSpan(span.first + i, span.last), used, form).sql;
    i += used;
    if (verb.isWord(QLatin1String("INSERT"))) {
        if (i < span.size() && span[i].kind == SqlNode::Parens && !span[i].children.empty()
            && !span[i].children.front().isWord(QLatin1String("SELECT"))) {
            out << QLatin1Char('(') + expression(SqlSpan(span[i].children)) + QLatin1Char(')');
            ++i;
        }
        const SqlSpan rest(span.first + i, span.last);
        if (!rest.empty() && (rest[0].isWord(QLatin1String("SELECT")) || rest[0].isWord(QLatin1String("WITH"))))
            return out.text() + QLatin1Char(' ') + QueryTranslator::query(rest);
        if (rest.empty() || !rest[0].isWord(QLatin1String("VALUES")))
            throw ServerError::oracle(926, QStringLiteral("missing VALUES keyword"));
        out << expression(rest);
        return out.text();
    }
    out << expression(SqlSpan(span.first + i, span.last));
    return out.text();
}

/// The select list of a plain query block (after SELECT and DISTINCT); empty for a parenthesised query.
SqlSpan selectList(SqlSpan member)
{
    if (member.empty() || !member[0].isWord(QLatin1String("SELECT")))
        return {};
    const SqlNode* first = member.first + 1;
    if (first != member.last
        && (first->isWord(QLatin1String("DISTINCT")) || first->isWord(QLatin1String("UNIQUE"))
            || first->isWord(QLatin1String("ALL"))))
        ++first;
    const SqlNode* end
        = std::find_if(first, member.last, [](const SqlNode& n) { return n.isWord(QLatin1String("FROM")); });
    return SqlSpan(first, end);
}

/// The type group Oracle matches the members' columns by (ORA-01790); Unknown where it cannot be told.
SqlValueType typeGroup(SqlSpan item)
{
    const SqlValueType type = ExpressionTranslator::operand(item).type;
    return type == SqlValueType::Null ? SqlValueType::Unknown : type;
}

/// The types of a member's columns as the text tells them; empty for a parenthesised query or `*`.
std::vector<SqlValueType> textTypes(SqlSpan member)
{
    const TypeProbes::BlockScope typesOnly; // the items are read for their types, not translated
    const SqlSpan list = selectList(member);
    if (list.empty())
        return {};
    const QueryChecks::SelectItems items = QueryChecks::selectItems(list);
    std::vector<SqlValueType> types;
    if (!items.star) {
        for (const SqlSpan& item : items.items)
            types.push_back(typeGroup(item));
    }
    return types;
}

/// Refuses members of UNION, INTERSECT or MINUS with other numbers of columns (ORA-01789) or columns of
/// other type groups (ORA-01790), and an ORDER BY naming a column the first member does not give.
void checkCompound(const std::vector<SqlSpan>& members, SqlSpan order)
{
    const TypeProbes::BlockScope typesOnly; // the items are read for their types, not translated
    std::vector<QueryChecks::SelectItems> lists;
    for (const SqlSpan& member : members) {
        const SqlSpan list = selectList(member);
        if (list.empty())
            return;
        lists.push_back(QueryChecks::selectItems(list));
        if (lists.back().star)
            return;
    }
    std::vector<SqlValueType> types;
    for (const SqlSpan& item : lists.front().items)
        types.push_back(typeGroup(item));
    for (size_t m = 1; m < lists.size(); ++m) {
        if (lists[m].items.size() != lists.front().items.size())
            throw ServerError::oracle(1789, QStringLiteral("query block has incorrect number of result columns"));
        for (size_t i = 0; i < types.size(); ++i) {
            const SqlValueType type = typeGroup(lists[m].items[i]);
            if (type != SqlValueType::Unknown && types[i] != SqlValueType::Unknown && type != types[i])
                throw ServerError::oracle(
                    1790, QStringLiteral("expression must have same datatype as corresponding expression"));
            if (types[i] == SqlValueType::Unknown)
                types[i] = type;
        }
    }
    if (order.empty())
        return;
    for (const SqlSpan& item : ExpressionTranslator::splitCommas(order)) {
        qsizetype size = item.size();
        while (size > 1 && item[size - 1].kind == SqlNode::Leaf && item[size - 1].token.kind == SqlToken::Word
            && QStringList({QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("NULLS"),
                               QStringLiteral("FIRST"), QStringLiteral("LAST")})
                   .contains(item[size - 1].token.upper))
            --size;
        if (size == 1 && isName(item[0]) && !lists.front().names.contains(SqlNames::stored(item[0].token)))
            throw ServerError::oracle(904, QStringLiteral("\"%1\": invalid identifier").arg(item[0].token.upper));
        if (size == 3 && isName(item[2]) && item[1].isSymbol(QLatin1String(".")))
            throw ServerError::oracle(904, QStringLiteral("\"%1\": invalid identifier").arg(item[2].token.upper));
    }
}

/// OFFSET n ROWS and FETCH FIRST | NEXT [n [PERCENT]] ROW | ROWS ONLY at the end of a query.
struct RowLimit
{
    QString rows; ///< empty: no limit
    QString skip;
    QString percent; ///< the rows are this percent of the query's rows, rounded up

    bool empty() const { return rows.isEmpty(); }
    /// SQLite's LIMIT for the query `sql`.
    QString sqlFor(const QString& sql) const
    {
        const QString limit = percent.isEmpty()
            ? rows
            : QStringLiteral("CAST(zx_ceil((SELECT count(*) FROM (%1)) * max(0, %2) / 100.0) AS INTEGER)")
                  .arg(sql, percent);
        return QStringLiteral("LIMIT %1 OFFSET %2").arg(limit, skip);
    }
};

/// The row limit at the end of span; `end` is set to where it begins (the span's end without it).
RowLimit rowLimit(SqlSpan span, const SqlNode*& end)
{
    end = span.last;
    const SqlNode* offset = nullptr;
    const SqlNode* fetch = nullptr;
    for (const SqlNode* node = span.first; node != span.last; ++node) {
        if (node->isWord(QLatin1String("OFFSET")) && !offset && !fetch && node + 1 != span.last)
            offset = node;
        else if (node->isWord(QLatin1String("FETCH")) && node + 1 != span.last
            && ((node + 1)->isWord(QLatin1String("FIRST")) || (node + 1)->isWord(QLatin1String("NEXT"))))
            fetch = node;
    }
    if (!offset && !fetch)
        return {};
    end = offset ? offset : fetch;
    RowLimit result;
    const auto rows = [](const SqlNode* from, const SqlNode* to) {
        if (from == to)
            return QStringLiteral("1");
        return QStringLiteral("CAST(max(0, %1) AS INTEGER)").arg(expression(SqlSpan(from, to)));
    };
    const auto isRows
        = [](const SqlNode& n) { return n.isWord(QLatin1String("ROW")) || n.isWord(QLatin1String("ROWS")); };
    result.skip = QStringLiteral("0");
    if (offset) {
        const SqlNode* word = std::find_if(offset + 1, fetch ? fetch : span.last, isRows);
        if (word == offset + 1 || word + 1 != (fetch ? fetch : span.last))
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        result.skip = rows(offset + 1, word);
    }
    result.rows = QStringLiteral("-1");
    if (fetch) {
        const SqlNode* word = std::find_if(fetch + 2, span.last, isRows);
        if (word == span.last || word + 1 == span.last)
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
        if (!(word + 1)->isWord(QLatin1String("ONLY")) || word + 2 != span.last)
            throw ServerError::oracle(
                900, QStringLiteral("invalid SQL statement (FETCH ... WITH TIES is not supported)"));
        if (word - 1 > fetch + 2 && (word - 1)->isWord(QLatin1String("PERCENT")))
            result.percent = expression(SqlSpan(fetch + 2, word - 1));
        else
            result.rows = rows(fetch + 2, word);
    }
    return result;
}

} // namespace

QString QueryTranslator::orderBy(SqlSpan items)
{
    return orderItems(items);
}

QString QueryTranslator::query(SqlSpan span)
{
    if (span.empty())
        throw ServerError::oracle(928, QStringLiteral("missing SELECT keyword"));
    SqlText out;
    qsizetype start = 0;
    if (span[0].isWord(QLatin1String("WITH")))
        out << withClause(span, start);

    const SqlNode* queryEnd = span.last;
    const RowLimit limit = rowLimit(SqlSpan(span.first + start, span.last), queryEnd);
    span = SqlSpan(span.first, queryEnd);

    // The members of UNION, INTERSECT and MINUS.
    std::vector<SqlSpan> members;
    QStringList operators;
    const SqlNode* from = span.first + start;
    for (const SqlNode* node = from; node != span.last; ++node) {
        if (!isSetOperator(*node))
            continue;
        members.emplace_back(from, node);
        QString op = node->isWord(QLatin1String("MINUS")) ? QStringLiteral("EXCEPT") : node->token.text;
        if (node + 1 != span.last && (node + 1)->isWord(QLatin1String("ALL")))
            op += QLatin1Char(' ') + (++node)->token.text;
        operators.append(op);
        from = node + 1;
    }
    members.emplace_back(from, span.last);

    // The ORDER BY after the last member orders the whole compound.
    QString compoundOrder;
    if (members.size() > 1) {
        SqlSpan& last = members.back();
        SqlSpan order;
        for (qsizetype i = 0; i + 1 < last.size(); ++i) {
            if (last[i].isWord(QLatin1String("ORDER")) && last[i + 1].isWord(QLatin1String("BY"))) {
                order = SqlSpan(last.first + i + 2, last.last);
                compoundOrder = last[i].token.text + QLatin1Char(' ') + last[i + 1].token.text + QLatin1Char(' ')
                    + orderItems(order);
                last = SqlSpan(last.first, last.first + i);
                break;
            }
        }
        checkCompound(members, order);
    }
    const QString with = out.text();
    TypeProbe probe;
    for (size_t m = 0; m < members.size(); ++m) {
        const SqlSpan& member = members[m];
        if (m > 0)
            out << operators[qsizetype(m - 1)];
        const bool parenthesised = member.size() == 1 && member[0].kind == SqlNode::Parens;
        const QString sql = parenthesised ? query(SqlSpan(member[0].children)) : block(member, members.size() > 1);
        // SQLite takes no member in parentheses: a parenthesised member is read as a subquery.
        out << (parenthesised && members.size() > 1 ? QStringLiteral("SELECT * FROM (%1)").arg(sql)
                : parenthesised                     ? QLatin1Char('(') + sql + QLatin1Char(')')
                                                    : sql);
        if (members.size() > 1 && TypeProbes::collecting()) {
            // The members' columns whose types only the tables declare are matched when prepared.
            probe.queries.append(with.isEmpty() ? sql : with + QLatin1Char(' ') + sql);
            probe.textTypes.push_back(textTypes(member));
        }
    }
    if (!probe.queries.isEmpty())
        TypeProbes::add(std::move(probe));
    out << compoundOrder;
    if (limit.empty())
        return out.text();
    // A ROWNUM limit of the block comes first.
    if (members.size() == 1 && containsRownum(members.front()))
        return QStringLiteral("SELECT * FROM (%1) %2").arg(out.text(), limit.sqlFor(out.text()));
    out << limit.sqlFor(out.text());
    return out.text();
}

QString QueryTranslator::statement(SqlSpan span)
{
    if (span.empty())
        throw ServerError::oracle(900, QStringLiteral("invalid SQL statement"));
    const SqlNode& first = span[0];
    if (first.isWord(QLatin1String("SELECT")) || first.isWord(QLatin1String("WITH")) || first.kind == SqlNode::Parens)
        return query(span);
    if (first.isWord(QLatin1String("INSERT")) || first.isWord(QLatin1String("UPDATE"))
        || first.isWord(QLatin1String("DELETE")))
        return dml(span);
    throw ServerError::oracle(900, QStringLiteral("invalid SQL statement"));
}

} // namespace zx::embedded
