/*
 * Checks a tokenized Oracle query block for what Oracle refuses, and reads select lists.
 * selectItems splits a list on its top-level commas and strips aliases. GroupWalk then walks each
 * item to find the aggregates and the columns standing outside aggregates and outside GROUP BY
 * expressions, which checkGrouping and givesOneRow judge. Expressions are compared node by node
 * through sameNodes and matchesAt, with words matched in upper case. The refusing checks throw
 * ServerError with Oracle's error numbers, and none of the walks enters a (SELECT ...) or (WITH
 * ...) group.
 */
#include "QueryChecks.h"

#include "SqlNames.h"
#include "platform/db/ServerError.h"

namespace zx::embedded::QueryChecks {

using zx::db::ServerError;

namespace {

// Quoted and unquoted identifiers both qualify; keywords are Words too, so callers that need a
// column also consult isNotColumn.
bool isName(const SqlNode& node)
{
    return node.isKind(SqlToken::Word) || node.isKind(SqlToken::QuotedName);
}

/// Words that are never a column where they stand in an expression.
bool isNotColumn(const QString& upper)
{
    // Built once on first use; callers pass the token's upper-case text, so a lower-case sysdate
    // matches as well.
    static const QSet<QString> words = {QStringLiteral("NULL"), QStringLiteral("SYSDATE"),
        QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("LOCALTIMESTAMP"), QStringLiteral("USER"), QStringLiteral("ROWNUM"), QStringLiteral("LEVEL"),
        QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"), QStringLiteral("INTERVAL"), QStringLiteral("DAY"),
        QStringLiteral("HOUR"), QStringLiteral("MINUTE"), QStringLiteral("SECOND"), QStringLiteral("MONTH"),
        QStringLiteral("YEAR"), QStringLiteral("TO"), QStringLiteral("WHEN"), QStringLiteral("THEN"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("NOT"), QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("EXISTS"), QStringLiteral("AS"),
        QStringLiteral("DISTINCT"), QStringLiteral("UNIQUE"), QStringLiteral("ALL"), QStringLiteral("ANY"),
        QStringLiteral("SOME"), QStringLiteral("LEADING"), QStringLiteral("TRAILING"), QStringLiteral("BOTH"),
        QStringLiteral("FROM"), QStringLiteral("NULLS"), QStringLiteral("FIRST"), QStringLiteral("LAST"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("OVER"), QStringLiteral("WITHIN"),
        QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("BY"), QStringLiteral("PRIOR"),
        QStringLiteral("CONNECT_BY_ISLEAF"), QStringLiteral("CONNECT_BY_ROOT"), QStringLiteral("CASE")};
    return words.contains(upper);
}

/// Reads a select list's expressions: the aggregates, and the columns outside them and outside the
/// grouped expressions.
struct GroupWalk
{
    // The GROUP BY expressions. A part of the select list that matches one of them whole is
    // skipped, its columns included.
    const std::vector<SqlSpan>& groups;
    // Set when any non-analytic aggregate call is met.
    bool aggregate = false;
    // Set when an aggregate stands inside another aggregate's arguments, as in MAX(COUNT(x)).
    bool nested = false;
    // The columns met at depth 0, outside any aggregate and any grouped expression, each by its
    // stored name without qualifier.
    QStringList bare;

    // depth counts the aggregate calls around span. Parentheses and CASE are walked at the same
    // depth and subqueries are skipped, so a column of a subquery is never bare.
    void walk(SqlSpan span, int depth)
    {
        for (qsizetype i = 0; i < span.size(); ++i) {
            // Grouped expressions are matched only outside aggregates; grouped() moves i to the
            // match's last node.
            if (depth == 0 && grouped(span, i))
                continue;
            const SqlNode& node = span[i];
            if (node.kind == SqlNode::Parens) {
                if (!isSubquery(node))
                    walk(SqlSpan(node.children), depth);
                continue;
            }
            if (node.kind == SqlNode::Case) {
                walk(SqlSpan(node.children), depth);
                continue;
            }
            // An AS ends the walk of this span, so a CAST's type name is not read as a column; the
            // aliases of select items are stripped by selectItems first.
            if (node.isWord(QLatin1String("AS")) && depth >= 0)
                return; // CAST(x AS type): the rest is a type
            if (!isName(node))
                continue;
            const SqlNode* next = i + 1 < span.size() ? &span[i + 1] : nullptr;
            // A word before a parenthesised group is a function call, and its name is never a
            // column.
            if (node.isKind(SqlToken::Word) && next && next->kind == SqlNode::Parens) {
                const bool analytic = i + 2 < span.size() && span[i + 2].isWord(QLatin1String("OVER"));
                if (analytic) {
                    // Together with the loop's ++i this moves past the call, so an analytic
                    // function's arguments give neither aggregates nor bare columns.
                    i += 3; // its arguments, OVER and the window
                    continue;
                }
                // An aggregate's arguments are walked one level deeper, so their columns are never
                // bare. A non-aggregate call such as UPPER(name) keeps the depth, and its columns
                // count.
                if (isAggregate(node.token.upper)) {
                    aggregate = true;
                    nested = nested || depth > 0;
                    walk(SqlSpan(next->children), depth + 1);
                } else {
                    walk(SqlSpan(next->children), depth);
                }
                // Moves past the argument group. For LISTAGG(...) WITHIN GROUP (ORDER BY ...),
                // three more nodes (WITHIN, GROUP and its group) are skipped unread.
                ++i;
                // LISTAGG(...) WITHIN GROUP (ORDER BY ...)
                if (i + 3 < span.size() && span[i + 1].isWord(QLatin1String("WITHIN")))
                    i += 3;
                continue;
            }
            if (node.isKind(SqlToken::Word) && isNotColumn(node.token.upper))
                continue;
            QString column = SqlNames::stored(node.token);
            // Takes the last part of a dotted name: T.NAME and S.T.NAME both give NAME, so a
            // qualified column matches an unqualified GROUP BY column.
            while (i + 2 < span.size() && span[i + 1].isSymbol(QLatin1String(".")) && isName(span[i + 2])) {
                i += 2;
                column = SqlNames::stored(span[i].token);
            }
            if (depth == 0)
                bare.append(column);
        }
    }

    // Tries each GROUP BY expression at i. On a match, i moves to the match's last node: "a + b"
    // found at 4 leaves i at 6.
    bool grouped(SqlSpan span, qsizetype& i) const
    {
        for (const SqlSpan& group : groups) {
            if (matchesAt(span, i, group)) {
                i += group.size() - 1;
                return true;
            }
        }
        return false;
    }
};

/// The name of a column a span is (NAME or T.NAME); empty otherwise.
QString columnName(SqlSpan span)
{
    // A single name that is not a keyword gives its stored name; a keyword such as SYSDATE gives
    // empty.
    if (span.size() == 1 && isName(span[0]) && !(span[0].isKind(SqlToken::Word) && isNotColumn(span[0].token.upper)))
        return SqlNames::stored(span[0].token);
    // For T.NAME only the column part counts.
    if (span.size() == 3 && isName(span[0]) && span[1].isSymbol(QLatin1String(".")) && isName(span[2]))
        return SqlNames::stored(span[2].token);
    return {};
}

/// Words that are never a column yet end an operand, so that a name after them is its alias
/// ("ROWNUM rn", "SYSDATE d", "INTERVAL '5' DAY d", "CASE ... END c").
bool endsValue(const QString& upper)
{
    static const QSet<QString> words = {QStringLiteral("NULL"), QStringLiteral("END"), QStringLiteral("SYSDATE"),
        QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("LOCALTIMESTAMP"), QStringLiteral("USER"), QStringLiteral("ROWNUM"), QStringLiteral("LEVEL"),
        QStringLiteral("CONNECT_BY_ISLEAF"), QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MINUTE"),
        QStringLiteral("SECOND"), QStringLiteral("MONTH"), QStringLiteral("YEAR")};
    return words.contains(upper);
}

// Tells whether the node before a trailing name closes an operand, which makes that name an alias.
// Any group, literal, bind, quoted name, possible column or value word closes one. Symbols and
// other keywords do not, so in "a + b" and "x IS NULL" the last word stays part of the expression.
bool endsOperand(const SqlNode& node)
{
    if (node.kind != SqlNode::Leaf)
        return true;
    switch (node.token.kind) {
    case SqlToken::Word:
        return !isNotColumn(node.token.upper) || endsValue(node.token.upper);
    case SqlToken::QuotedName:
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Bind:
        return true;
    default:
        return false;
    }
}

} // namespace

// The caller passes the upper-case name; callers tell analytic use apart by looking for OVER.
bool isAggregate(const QString& upper)
{
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
        QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("LISTAGG"), QStringLiteral("GROUPING")};
    return names.contains(upper);
}

// Compares kind, token kind and child count first. Words are then compared by upper-case text, and
// every other token, strings and quoted names included, by exact text, before the children are
// compared recursively: count(x) equals COUNT(X), but 'a' differs from 'A'.
bool sameNodes(const SqlNode& a, const SqlNode& b)
{
    if (a.kind != b.kind || a.token.kind != b.token.kind || a.children.size() != b.children.size())
        return false;
    if (a.token.kind == SqlToken::Word ? a.token.upper != b.token.upper : a.token.text != b.token.text)
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!sameNodes(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

bool matchesAt(SqlSpan span, qsizetype at, SqlSpan expression)
{
    // An empty expression never matches, and one that would run past the span's end fails before
    // any node is read.
    if (expression.empty() || at + expression.size() > span.size())
        return false;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        if (!sameNodes(span[at + i], expression[i]))
            return false;
    }
    return true;
}

bool mayBeColumn(const QString& upper)
{
    return !isNotColumn(upper);
}

bool hasAggregate(SqlSpan span)
{
    // Recurses into groups other than subqueries. An aggregate name followed by OVER is analytic
    // and not counted, though its argument group is still searched on the next step.
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if (node.kind != SqlNode::Leaf) {
            if (!isSubquery(node) && hasAggregate(SqlSpan(node.children)))
                return true;
        } else if (node.token.kind == SqlToken::Word && i + 1 < span.size() && span[i + 1].kind == SqlNode::Parens
            && isAggregate(node.token.upper) && !(i + 2 < span.size() && span[i + 2].isWord(QLatin1String("OVER")))) {
            return true;
        }
    }
    return false;
}

bool isSubquery(const SqlNode& node)
{
    return node.kind == SqlNode::Parens && !node.children.empty()
        && (node.children.front().isWord(QLatin1String("SELECT"))
            || node.children.front().isWord(QLatin1String("WITH")));
}

SqlSpan withoutQuantifier(SqlSpan list)
{
    // Only the first node is dropped; a list that is only DISTINCT becomes empty.
    const bool quantified = !list.empty()
        && (list[0].isWord(QLatin1String("DISTINCT")) || list[0].isWord(QLatin1String("UNIQUE"))
            || list[0].isWord(QLatin1String("ALL")));
    return quantified ? SqlSpan(list.first + 1, list.last) : list;
}

SelectItems selectItems(SqlSpan list)
{
    // Splits on the commas of the list's own level, since commas inside parentheses are children
    // of a group node. Two commas in a row, or an empty list, give an empty item with an empty
    // name.
    SelectItems result;
    const SqlNode* from = list.first;
    const auto add = [&](const SqlNode* to) {
        SqlSpan item(from, to);
        QString alias;
        const qsizetype n = item.size();
        // A trailing name is an alias only when no dot stands before it, so T.NAME keeps NAME as
        // its column.
        if (n >= 2 && isName(item[n - 1]) && !item[n - 2].isSymbol(QLatin1String("."))) {
            const SqlNode& last = item[n - 1];
            const SqlNode& before = item[n - 2];
            static const QSet<QString> units = {QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MINUTE"),
                QStringLiteral("SECOND"), QStringLiteral("MONTH"), QStringLiteral("YEAR")};
            // The unit of INTERVAL '5' DAY; a unit's word elsewhere (hire_date day) is an alias.
            const bool unit = last.isKind(SqlToken::Word) && units.contains(last.token.upper) && n >= 3
                && item[n - 3].isWord(QLatin1String("INTERVAL"));
            // For x AS y, both AS and the alias are removed from the item.
            if (before.isWord(QLatin1String("AS"))) {
                alias = SqlNames::stored(last.token);
                item = SqlSpan(item.first, item.last - 2);
            } else if (endsOperand(before) && !unit) {
                alias = SqlNames::stored(last.token);
                item = SqlSpan(item.first, item.last - 1);
            }
        }
        // Only a last node of * marks a star: * and t.* do, but COUNT(*) does not, because its *
        // lies inside a group.
        if (item.size() >= 1 && item[item.size() - 1].isSymbol(QLatin1String("*")))
            result.star = true;
        result.items.push_back(item);
        result.names.append(alias.isEmpty() ? columnName(item) : alias);
    };
    for (const SqlNode* node = list.first; node != list.last; ++node) {
        if (node->isSymbol(QLatin1String(","))) {
            add(node);
            from = node + 1;
        }
    }
    // This is the item after the last comma, or the whole list when it has no comma.
    add(list.last);
    return result;
}

void refuseAnalytics(SqlSpan span)
{
    // Searches groups and CASE recursively but never a subquery, where OVER is allowed; the first
    // OVER throws.
    for (const SqlNode& node : span) {
        if (node.isWord(QLatin1String("OVER")))
            throw ServerError::oracle(30483, QStringLiteral("window  functions are not allowed here"));
        if ((node.kind == SqlNode::Parens && !isSubquery(node)) || node.kind == SqlNode::Case)
            refuseAnalytics(SqlSpan(node.children));
    }
}

QSet<QString> usingColumns(SqlSpan from)
{
    QSet<QString> columns;
    // Only the FROM span's own level is searched, for USING followed by a group. For example, JOIN
    // b USING (id, code) gives both names through SqlNames::stored.
    for (qsizetype i = 0; i + 1 < from.size(); ++i) {
        if (!from[i].isWord(QLatin1String("USING")) || from[i + 1].kind != SqlNode::Parens)
            continue;
        for (const SqlNode& node : from[i + 1].children) {
            if (isName(node))
                columns.insert(SqlNames::stored(node.token));
        }
    }
    return columns;
}

void refuseQualifiedUsingColumns(SqlSpan span, const QSet<QString>& usingColumns)
{
    // Groups and CASE are searched first; then every Q.NAME at this level whose NAME is a USING
    // column throws. A subquery's own columns are left alone.
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if ((node.kind == SqlNode::Parens && !isSubquery(node)) || node.kind == SqlNode::Case)
            refuseQualifiedUsingColumns(SqlSpan(node.children), usingColumns);
        if (i + 2 < span.size() && isName(node) && span[i + 1].isSymbol(QLatin1String(".")) && isName(span[i + 2])
            && usingColumns.contains(SqlNames::stored(span[i + 2].token)))
            throw ServerError::oracle(25154, QStringLiteral("column part of USING clause cannot have qualifier"));
    }
}

void checkGrouping(const SelectItems& select, const std::vector<SqlSpan>& groupBy, bool grouped)
{
    // Every item is walked before anything is judged, so aggregate and nested reflect the whole
    // list.
    GroupWalk walk {groupBy};
    for (const SqlSpan& item : select.items)
        walk.walk(item, 0);
    // A list without aggregates and without GROUP BY needs no check.
    if (!grouped && !walk.aggregate)
        return;
    // Nested aggregates are refused only when there is no GROUP BY.
    if (walk.nested && !grouped)
        throw ServerError::oracle(978, QStringLiteral("nested group function without GROUP BY"));
    const auto refuse = [&] {
        if (grouped)
            throw ServerError::oracle(979, QStringLiteral("not a GROUP BY expression"));
        throw ServerError::oracle(937, QStringLiteral("not a single-group group function"));
    };
    // A star selects every column, none of them grouped or aggregated, so it is refused whenever
    // this point is reached.
    if (select.star)
        refuse();
    QSet<QString> groupColumns;
    // Only GROUP BY items that are plain columns are gathered here; grouped expressions were
    // already matched whole by the walk.
    for (const SqlSpan& group : groupBy) {
        const QString column = columnName(group);
        if (!column.isEmpty())
            groupColumns.insert(column);
    }
    // For example, SELECT dept, COUNT(*) FROM t gives bare DEPT and no group column, so ORA-00937
    // is raised; with GROUP BY d.dept the group column is DEPT and the list passes.
    for (const QString& column : walk.bare) {
        if (!groupColumns.contains(column))
            refuse();
    }
}

bool givesOneRow(SqlSpan query)
{
    // Anything else, a WITH or a parenthesised query included, is not judged and answers false.
    if (query.empty() || !query[0].isWord(QLatin1String("SELECT")))
        return false;
    const SqlNode* end = query.last;
    for (const SqlNode* node = query.first + 1; node != query.last; ++node) {
        // The first FROM ends the select list; later words are only scanned for set operators and
        // GROUP BY. Subqueries are children of group nodes, so their words do not count.
        if (node->isWord(QLatin1String("FROM")) && end == query.last)
            end = node;
        const bool byFollows = node + 1 != query.last && (node + 1)->isWord(QLatin1String("BY"));
        if (node->isWord(QLatin1String("UNION")) || node->isWord(QLatin1String("INTERSECT"))
            || node->isWord(QLatin1String("MINUS")) || node->isWord(QLatin1String("EXCEPT"))
            || (node->isWord(QLatin1String("GROUP")) && byFollows))
            return false;
    }
    const SqlNode* first = query.first + 1;
    // ALL needs no skipping here, because the walk ignores it as a keyword.
    if (first != end && (first->isWord(QLatin1String("DISTINCT")) || first->isWord(QLatin1String("UNIQUE"))))
        ++first;
    const SelectItems select = selectItems(SqlSpan(first, end));
    const std::vector<SqlSpan> none;
    // The walk is given no GROUP BY expressions, so every column outside an aggregate stays bare.
    GroupWalk walk {none};
    for (const SqlSpan& item : select.items)
        walk.walk(item, 0);
    // SELECT COUNT(*), MAX(a) FROM t gives one row, while SELECT MAX(a), b FROM t has bare B and
    // does not. A list without any aggregate never counts as one row.
    return walk.aggregate && walk.bare.isEmpty() && !select.star;
}

} // namespace zx::embedded::QueryChecks
