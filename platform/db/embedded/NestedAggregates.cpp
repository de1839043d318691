#include "NestedAggregates.h"

#include "QueryChecks.h"

namespace zx::embedded::NestedAggregates {

namespace {

bool isAggregateCall(SqlSpan span, qsizetype i)
{
    return span[i].isKind(SqlToken::Word) && i + 1 < span.size() && span[i + 1].kind == SqlNode::Parens
        && QueryChecks::isAggregate(span[i].token.upper)
        && !(i + 2 < span.size() && span[i + 2].isWord(QLatin1String("OVER")));
}

SqlNode leaf(SqlToken::Kind kind, const QString& text)
{
    SqlNode node;
    node.token = {kind, text, kind == SqlToken::Word ? text.toUpper() : QString()};
    return node;
}

/// Copies span into out, each aggregate inside an aggregate replaced by the inner block's column named
/// for it; the inner aggregates go to `inner`.
void split(SqlSpan span, bool inAggregate, SqlNodes& out, std::vector<SqlSpan>& inner)
{
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if (isAggregateCall(span, i)) {
            if (inAggregate) {
                inner.emplace_back(span.first + i, span.first + i + 2);
                out.push_back(leaf(SqlToken::Word, QStringLiteral("zx_a%1").arg(inner.size())));
                ++i;
                continue;
            }
            out.push_back(node);
            SqlNode call = span[i + 1];
            call.children.clear();
            split(SqlSpan(span[i + 1].children), true, call.children, inner);
            out.push_back(std::move(call));
            ++i;
            continue;
        }
        if ((node.kind == SqlNode::Parens && !QueryChecks::isSubquery(node)) || node.kind == SqlNode::Case) {
            SqlNode group = node;
            group.children.clear();
            split(SqlSpan(node.children), inAggregate, group.children, inner);
            out.push_back(std::move(group));
            continue;
        }
        out.push_back(node);
    }
}

bool nests(SqlSpan span, bool inAggregate)
{
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if (isAggregateCall(span, i)) {
            if (inAggregate || nests(SqlSpan(span[i + 1].children), true))
                return true;
            ++i;
        } else if ((node.kind == SqlNode::Parens && !QueryChecks::isSubquery(node)) || node.kind == SqlNode::Case) {
            if (nests(SqlSpan(node.children), inAggregate))
                return true;
        }
    }
    return false;
}

} // namespace

bool present(SqlSpan list)
{
    return nests(list, false);
}

SqlNodes rewrite(SqlSpan block, qsizetype listFrom, qsizetype listTo, qsizetype end)
{
    SqlNodes outer(block.first, block.first + listFrom);
    std::vector<SqlSpan> inner;
    split(SqlSpan(block.first + listFrom, block.first + listTo), false, outer, inner);

    SqlNode innerBlock;
    innerBlock.kind = SqlNode::Parens;
    innerBlock.token = {SqlToken::Symbol, QStringLiteral("("), {}};
    innerBlock.children.push_back(block[0]);
    for (size_t n = 0; n < inner.size(); ++n) {
        if (n > 0)
            innerBlock.children.push_back(leaf(SqlToken::Symbol, QStringLiteral(",")));
        innerBlock.children.insert(innerBlock.children.end(), inner[n].begin(), inner[n].end());
        innerBlock.children.push_back(leaf(SqlToken::Word, QStringLiteral("zx_a%1").arg(n + 1)));
    }
    innerBlock.children.insert(innerBlock.children.end(), block.first + listTo, block.first + end);

    outer.push_back(leaf(SqlToken::Word, QStringLiteral("FROM")));
    outer.push_back(std::move(innerBlock));
    outer.insert(outer.end(), block.first + end, block.last);
    return outer;
}

} // namespace zx::embedded::NestedAggregates
