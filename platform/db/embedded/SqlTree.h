#pragma once

#include "SqlLexer.h"

#include <vector>

namespace zx::embedded {

/// A token, a parenthesised group or a CASE ... END group, with its content as children.
struct SqlNode
{
    enum Kind { Leaf, Parens, Case };
    Kind kind = Leaf;
    SqlToken token;
    std::vector<SqlNode> children;

    bool isWord(QLatin1String upper) const
    {
        return kind == Leaf && token.kind == SqlToken::Word && token.upper == upper;
    }
    bool isSymbol(QLatin1String symbol) const
    {
        return kind == Leaf && token.kind == SqlToken::Symbol && token.text == symbol;
    }
    bool isKind(SqlToken::Kind tokenKind) const { return kind == Leaf && token.kind == tokenKind; }
};

using SqlNodes = std::vector<SqlNode>;

/// A range of nodes of one level.
struct SqlSpan
{
    const SqlNode* first = nullptr;
    const SqlNode* last = nullptr; ///< one past the end

    SqlSpan() = default;
    /// Throws ORA-00933 for a range that ends before it starts: clauses in an order the rewrites
    /// cannot read.
    SqlSpan(const SqlNode* from, const SqlNode* to)
        : first(from)
        , last(to)
    {
        if (to < from)
            refuseInverted();
    }
    explicit SqlSpan(const SqlNodes& nodes)
        : first(nodes.data())
        , last(nodes.data() + nodes.size())
    { }
    qsizetype size() const { return last - first; }
    bool empty() const { return first == last; }
    const SqlNode& operator[](qsizetype i) const { return first[i]; }
    const SqlNode* begin() const { return first; }
    const SqlNode* end() const { return last; }

private:
    [[noreturn]] static void refuseInverted();
};

/// Groups tokens into nodes. Throws ServerError (ORA-00907 missing right parenthesis, ORA-00933 for a
/// stray one, ORA-00905 for a CASE without END, ORA-03095 for groups nested more than 255 deep).
class SqlTree
{
public:
    static SqlNodes build(std::vector<SqlToken> tokens);
};

} // namespace zx::embedded
