#include "SqlTree.h"

#include "platform/db/ServerError.h"

namespace zx::embedded {

using zx::db::ServerError;

namespace {
/// Deeper groups are refused before the recursive translation could exhaust the stack.
constexpr size_t maxDepth = 255;
} // namespace

void SqlSpan::refuseInverted()
{
    throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
}

SqlNodes SqlTree::build(std::vector<SqlToken> tokens)
{
    // The open groups; the bottom one is the statement itself.
    std::vector<SqlNode> stack(1);
    for (SqlToken& token : tokens) {
        const bool opensParens = token.kind == SqlToken::Symbol && token.text == QLatin1String("(");
        const bool closesParens = token.kind == SqlToken::Symbol && token.text == QLatin1String(")");
        const bool opensCase = token.kind == SqlToken::Word && token.upper == QLatin1String("CASE");
        const bool closesCase
            = token.kind == SqlToken::Word && token.upper == QLatin1String("END") && stack.back().kind == SqlNode::Case;
        if (opensParens || opensCase) {
            if (stack.size() > maxDepth)
                throw ServerError::oracle(
                    3095, QStringLiteral("expression level is too deep, maximum %1").arg(maxDepth));
            SqlNode group;
            group.kind = opensParens ? SqlNode::Parens : SqlNode::Case;
            group.token = std::move(token);
            stack.push_back(std::move(group));
        } else if (closesParens || closesCase) {
            if (stack.size() == 1)
                throw ServerError::oracle(933, QStringLiteral("SQL command not properly ended"));
            if (closesParens && stack.back().kind != SqlNode::Parens)
                throw ServerError::oracle(905, QStringLiteral("missing keyword"));
            SqlNode group = std::move(stack.back());
            stack.pop_back();
            stack.back().children.push_back(std::move(group));
        } else {
            SqlNode leaf;
            leaf.token = std::move(token);
            stack.back().children.push_back(std::move(leaf));
        }
    }
    if (stack.size() > 1) {
        if (stack.back().kind == SqlNode::Case)
            throw ServerError::oracle(905, QStringLiteral("missing keyword"));
        throw ServerError::oracle(907, QStringLiteral("missing right parenthesis"));
    }
    return std::move(stack.front().children);
}

} // namespace zx::embedded
