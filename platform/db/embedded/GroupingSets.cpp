#include "GroupingSets.h"

#include "ExpressionTranslator.h"
#include "QueryChecks.h"
#include "SqlNames.h"
#include "platform/db/ServerError.h"

namespace zx::embedded::GroupingSets {

using zx::db::ServerError;

namespace {

/// One grouping set: the expressions grouped.
using Set = std::vector<SqlSpan>;

bool isGroupingWord(const SqlNode& node)
{
    return node.isWord(QLatin1String("ROLLUP")) || node.isWord(QLatin1String("CUBE"))
        || node.isWord(QLatin1String("GROUPING"));
}

/// ROLLUP (...), CUBE (...) or GROUPING SETS at i.
bool groupingAt(SqlSpan span, qsizetype i)
{
    const bool call = i + 1 < span.size() && span[i + 1].kind == SqlNode::Parens;
    return ((span[i].isWord(QLatin1String("ROLLUP")) || span[i].isWord(QLatin1String("CUBE"))) && call)
        || (span[i].isWord(QLatin1String("GROUPING")) && i + 1 < span.size()
            && span[i + 1].isWord(QLatin1String("SETS")));
}

/// A grouped expression that still names ROLLUP, CUBE or GROUPING (GROUPING SETS inside GROUPING SETS,
/// GROUPING (...) as an item): its block would be rewritten again without end.
void refuseNested(const Set& set)
{
    for (const SqlSpan& expression : set) {
        if (std::any_of(expression.begin(), expression.end(), isGroupingWord))
            throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
    }
}

bool sameSpan(SqlSpan a, SqlSpan b)
{
    return a.size() == b.size() && QueryChecks::matchesAt(a, 0, b);
}

bool contains(const Set& set, SqlSpan expression)
{
    return std::any_of(set.begin(), set.end(), [&](SqlSpan s) { return sameSpan(s, expression); });
}

/// The expressions of "(a, b)" or of a single expression.
Set element(SqlSpan span)
{
    if (span.size() == 1 && span[0].kind == SqlNode::Parens) {
        if (span[0].children.empty())
            return {};
        return ExpressionTranslator::splitCommas(SqlSpan(span[0].children));
    }
    return {span};
}

Set joined(const Set& a, const Set& b)
{
    Set result = a;
    for (const SqlSpan& s : b) {
        if (!contains(result, s))
            result.push_back(s);
    }
    return result;
}

/// The grouping sets one item of GROUP BY stands for.
std::vector<Set> setsOf(SqlSpan item)
{
    const auto elements = [&](qsizetype at) {
        std::vector<Set> list;
        if (at >= item.size() || item[at].kind != SqlNode::Parens || at + 1 != item.size())
            throw ServerError::oracle(907, QStringLiteral("missing right parenthesis"));
        for (const SqlSpan& part : ExpressionTranslator::splitCommas(SqlSpan(item[at].children)))
            list.push_back(element(part));
        return list;
    };
    if (item.empty())
        throw ServerError::oracle(936, QStringLiteral("missing expression"));
    if (item[0].isWord(QLatin1String("ROLLUP"))) {
        const std::vector<Set> list = elements(1);
        std::vector<Set> sets;
        for (qsizetype n = qsizetype(list.size()); n >= 0; --n) {
            Set set;
            for (qsizetype i = 0; i < n; ++i)
                set = joined(set, list[size_t(i)]);
            sets.push_back(set);
        }
        return sets;
    }
    if (item[0].isWord(QLatin1String("CUBE"))) {
        const std::vector<Set> list = elements(1);
        if (list.size() > 8)
            throw ServerError::oracle(
                900, QStringLiteral("invalid SQL statement (more than 256 grouping sets are not supported)"));
        std::vector<Set> sets;
        for (qsizetype mask = (qsizetype(1) << list.size()) - 1; mask >= 0; --mask) {
            Set set;
            for (size_t i = 0; i < list.size(); ++i) {
                if (mask & (qsizetype(1) << (list.size() - 1 - i)))
                    set = joined(set, list[i]);
            }
            sets.push_back(set);
        }
        return sets;
    }
    if (item.size() >= 2 && item[0].isWord(QLatin1String("GROUPING")) && item[1].isWord(QLatin1String("SETS")))
        return elements(2);
    return {element(item)};
}

SqlNode word(const char* text)
{
    SqlNode node;
    node.token = {SqlToken::Word, QLatin1String(text), QLatin1String(text)};
    return node;
}

SqlNode word(const QString& text)
{
    SqlNode node;
    node.token = {SqlToken::Word, text, text.toUpper()};
    return node;
}

SqlNode symbol(const char* text)
{
    SqlNode node;
    node.token = {SqlToken::Symbol, QLatin1String(text), {}};
    return node;
}

/// An expression for one grouping set: the grouped expressions the set leaves out become NULL (outside
/// aggregates), GROUPING(x) becomes 0 or 1.
void substitute(SqlSpan span, const Set& all, const Set& set, bool inAggregate, SqlNodes& out)
{
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if (!inAggregate) {
            bool replaced = false;
            for (const SqlSpan& expression : all) {
                if (!contains(set, expression) && QueryChecks::matchesAt(span, i, expression)) {
                    out.push_back(word("NULL"));
                    i += expression.size() - 1;
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        const SqlNode* next = i + 1 < span.size() ? &span[i + 1] : nullptr;
        if (node.isWord(QLatin1String("GROUPING")) && next && next->kind == SqlNode::Parens) {
            SqlNode flag;
            flag.token = {SqlToken::Number,
                contains(set, SqlSpan(next->children)) ? QStringLiteral("0") : QStringLiteral("1"), {}};
            out.push_back(flag);
            ++i;
            continue;
        }
        if ((node.kind == SqlNode::Parens && !QueryChecks::isSubquery(node)) || node.kind == SqlNode::Case) {
            SqlNode group = node;
            group.children.clear();
            const bool aggregate = inAggregate
                || (node.kind == SqlNode::Parens && i > 0 && span[i - 1].isKind(SqlToken::Word)
                    && QueryChecks::isAggregate(span[i - 1].token.upper));
            substitute(SqlSpan(node.children), all, set, aggregate, group.children);
            out.push_back(std::move(group));
            continue;
        }
        out.push_back(node);
    }
}

void append(SqlNodes& out, SqlSpan span)
{
    out.insert(out.end(), span.begin(), span.end());
}

} // namespace

bool present(SqlSpan groupBy)
{
    for (qsizetype i = 0; i < groupBy.size(); ++i) {
        if (groupingAt(groupBy, i))
            return true;
    }
    return false;
}

std::vector<SqlNodes> blocks(SqlSpan block, const BlockParts& parts)
{
    const SqlSpan groupItems(block.first + parts.groupBy + 2, block.first + parts.groupTo);
    // The product of every item's sets.
    std::vector<Set> sets {Set {}};
    for (const SqlSpan& item : ExpressionTranslator::splitCommas(groupItems)) {
        std::vector<Set> product;
        const std::vector<Set> itemSets = setsOf(item);
        for (const Set& set : itemSets)
            refuseNested(set);
        for (const Set& left : sets) {
            for (const Set& right : itemSets)
                product.push_back(joined(left, right));
        }
        sets = std::move(product);
        // Each set is a block of its own: beyond 256 the statement would grow without use.
        if (sets.size() > 256)
            throw ServerError::oracle(
                900, QStringLiteral("invalid SQL statement (more than 256 grouping sets are not supported)"));
    }
    Set all;
    for (const Set& set : sets)
        all = joined(all, set);

    const SqlSpan list(block.first + parts.listFrom, block.first + parts.listTo);
    const SqlSpan items = QueryChecks::withoutQuantifier(list);
    const qsizetype skip = items.first - list.first;
    const QueryChecks::SelectItems named = QueryChecks::selectItems(items);
    const std::vector<SqlSpan> whole = ExpressionTranslator::splitCommas(items);

    std::vector<SqlNodes> result;
    for (const Set& set : sets) {
        SqlNodes out;
        append(out, SqlSpan(block.first, list.first + skip));
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i > 0)
                out.push_back(symbol(","));
            const SqlSpan item = named.items[i];
            substitute(item, all, set, false, out);
            if (parts.positional) {
                out.push_back(word("AS"));
                out.push_back(word(QStringLiteral("zx_c%1").arg(i + 1)));
            } else if (item.last != whole[i].last) {
                append(out, SqlSpan(item.last, whole[i].last)); // its alias
            } else if (!named.names[qsizetype(i)].isEmpty()) {
                SqlNode alias;
                alias.token = {SqlToken::QuotedName, SqlNames::quoted(named.names[qsizetype(i)]), {}};
                out.push_back(alias);
            }
        }
        for (size_t k = 0; k < parts.orderColumns.size(); ++k) {
            out.push_back(symbol(","));
            substitute(parts.orderColumns[k], all, set, false, out);
            out.push_back(word("AS"));
            out.push_back(word(QStringLiteral("zx_o%1").arg(k + 1)));
        }
        const qsizetype groupEnd = parts.groupTo;
        // FROM and WHERE, and whatever stands between the clauses, as written.
        append(out, SqlSpan(block.first + parts.listTo, block.first + parts.groupBy));
        if (!set.empty()) {
            out.push_back(word("GROUP"));
            out.push_back(word("BY"));
            for (size_t i = 0; i < set.size(); ++i) {
                if (i > 0)
                    out.push_back(symbol(","));
                append(out, set[i]);
            }
        }
        if (parts.having >= 0) {
            out.push_back(word("HAVING"));
            substitute(SqlSpan(block.first + parts.having + 1, block.first + parts.havingTo), all, set, false, out);
        }
        append(out,
            SqlSpan(block.first + qMax(groupEnd, parts.having >= 0 ? parts.havingTo : 0), block.first + parts.end));
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace zx::embedded::GroupingSets
