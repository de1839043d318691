#include "HierarchicalQuery.h"

#include "ExpressionTranslator.h"
#include "QueryChecks.h"
#include "QueryTranslator.h"
#include "SqlNames.h"
#include "platform/db/ServerError.h"

#include <QStringList>

namespace zx::embedded::HierarchicalQuery {

using zx::db::ServerError;

namespace {

bool isName(const SqlNode& node)
{
    return node.isKind(SqlToken::Word) || node.isKind(SqlToken::QuotedName);
}

SqlNode leaf(SqlToken::Kind kind, const QString& text)
{
    SqlNode node;
    node.token = {kind, text, kind == SqlToken::Word ? text.toUpper() : QString()};
    return node;
}

SqlNode word(const QString& name)
{
    return leaf(SqlToken::Word, name);
}

/// The length of the column reference at i (NAME or T.NAME), 0 when there is none.
qsizetype columnAt(SqlSpan span, qsizetype i)
{
    if (!isName(span[i]))
        return 0;
    if (i + 2 < span.size() && span[i + 1].isSymbol(QLatin1String(".")) && isName(span[i + 2]))
        return 3;
    return 1;
}

/// Copies span into out group by group (a subquery's as it is) and hands each leaf to takeLeaf, which
/// writes what it makes of it and returns the index of the last node it took.
template<typename Leaf> void walk_leaves(SqlSpan span, SqlNodes& out, const Leaf& takeLeaf)
{
    for (qsizetype i = 0; i < span.size(); ++i) {
        const SqlNode& node = span[i];
        if (node.kind != SqlNode::Leaf) {
            SqlNode group = node;
            if (!QueryChecks::isSubquery(node)) {
                group.children.clear();
                walk_leaves(SqlSpan(node.children), group.children, takeLeaf);
            }
            out.push_back(std::move(group));
            continue;
        }
        i = takeLeaf(span, i, out);
    }
}

/// Rewrites expressions of the hierarchy: columns of the row at hand qualified by the row's alias, PRIOR
/// columns read from the parent (zx_prior), LEVEL as the row's level.
class Rewriter
{
public:
    Rewriter(const QString& alias, bool inStep)
        : m_alias(alias)
        , m_inStep(inStep)
    { }

    QStringList priorKeys; ///< the columns PRIOR names, on the row at hand

    QString translate(SqlSpan span)
    {
        SqlNodes nodes;
        rewrite(span, nodes);
        return ExpressionTranslator::translate(SqlSpan(nodes));
    }

private:
    void rewrite(SqlSpan span, SqlNodes& out)
    {
        walk_leaves(
            span, out, [this](SqlSpan part, qsizetype i, SqlNodes& into) { return rewriteLeaf(part, i, into); });
    }

    /// One leaf of span at i and what it takes after it; the index of the last node taken.
    qsizetype rewriteLeaf(SqlSpan span, qsizetype i, SqlNodes& out)
    {
        const SqlNode& node = span[i];
        const bool afterDot = i > 0 && span[i - 1].isSymbol(QLatin1String("."));
        const SqlNode* next = i + 1 < span.size() ? &span[i + 1] : nullptr;
        if (afterDot || (next && next->kind == SqlNode::Parens)) {
            out.push_back(node);
            return i;
        }
        if (node.isWord(QLatin1String("PRIOR"))) {
            const qsizetype length = i + 1 < span.size() ? columnAt(span, i + 1) : 0;
            if (length == 0 || !m_inStep)
                throw ServerError::oracle(
                    900, QStringLiteral("invalid SQL statement (PRIOR is understood before a column in CONNECT BY)"));
            const SqlNode& column = span[i + length];
            priorKeys.append(
                QStringLiteral("%1.%2").arg(SqlNames::quoted(m_alias), SqlNames::identifier(column.token)));
            out.push_back(leaf(SqlToken::Word, QStringLiteral("zx_prior")));
            out.push_back(leaf(SqlToken::Symbol, QStringLiteral(".")));
            out.push_back(column);
            i += length;
            return i;
        }
        if (node.isWord(QLatin1String("LEVEL"))) {
            if (m_inStep) {
                // The level of the row the step makes.
                SqlNode group;
                group.kind = SqlNode::Parens;
                group.token = {SqlToken::Symbol, QStringLiteral("("), {}};
                group.children = {leaf(SqlToken::Word, QStringLiteral("zx_prior")),
                    leaf(SqlToken::Symbol, QStringLiteral(".")), leaf(SqlToken::Word, QStringLiteral("zx_level")),
                    leaf(SqlToken::Symbol, QStringLiteral("+")), leaf(SqlToken::Number, QStringLiteral("1"))};
                out.push_back(std::move(group));
            } else {
                out.push_back(leaf(SqlToken::Number, QStringLiteral("1")));
            }
            return i;
        }
        const qsizetype length = columnAt(span, i);
        if (length == 1 && m_inStep
            && (node.isKind(SqlToken::QuotedName) || QueryChecks::mayBeColumn(node.token.upper))) {
            out.push_back(leaf(SqlToken::QuotedName, SqlNames::quoted(m_alias)));
            out.push_back(leaf(SqlToken::Symbol, QStringLiteral(".")));
        }
        out.push_back(node);
        return i;
    }

    QString m_alias;
    bool m_inStep;
};

/// What the outer block reads of the hierarchy, gathered while its expressions are rewritten.
struct Pseudocolumns
{
    std::vector<std::pair<SqlSpan, SqlSpan>> paths; ///< SYS_CONNECT_BY_PATH(column, separator)
    std::vector<SqlSpan> roots; ///< CONNECT_BY_ROOT column
    bool isLeafRead = false; ///< CONNECT_BY_ISLEAF is read

    /// LEVEL, CONNECT_BY_ISLEAF, SYS_CONNECT_BY_PATH(...) and CONNECT_BY_ROOT x as columns of the hierarchy.
    void rewrite(SqlSpan span, SqlNodes& out)
    {
        walk_leaves(
            span, out, [this](SqlSpan part, qsizetype i, SqlNodes& into) { return rewriteLeaf(part, i, into); });
    }

    /// One leaf of span at i and what it takes after it; the index of the last node taken.
    qsizetype rewriteLeaf(SqlSpan span, qsizetype i, SqlNodes& out)
    {
        const SqlNode& node = span[i];
        const bool afterDot = i > 0 && span[i - 1].isSymbol(QLatin1String("."));
        const SqlNode* next = i + 1 < span.size() ? &span[i + 1] : nullptr;
        if (afterDot) {
            out.push_back(node);
        } else if (node.isWord(QLatin1String("LEVEL")) && !(next && next->kind == SqlNode::Parens)) {
            out.push_back(leaf(SqlToken::Word, QStringLiteral("zx_level")));
        } else if (node.isWord(QLatin1String("CONNECT_BY_ISLEAF"))) {
            isLeafRead = true;
            out.push_back(word(QStringLiteral("zx_isleaf")));
        } else if (node.isWord(QLatin1String("SYS_CONNECT_BY_PATH")) && next && next->kind == SqlNode::Parens) {
            const std::vector<SqlSpan> args = ExpressionTranslator::splitCommas(SqlSpan(next->children));
            if (args.size() != 2)
                throw ServerError::oracle(909, QStringLiteral("invalid number of arguments (SYS_CONNECT_BY_PATH)"));
            paths.emplace_back(args[0], args[1]);
            out.push_back(word(QStringLiteral("zx_path%1").arg(paths.size())));
            ++i;
        } else if (node.isWord(QLatin1String("CONNECT_BY_ROOT"))) {
            const qsizetype length = i + 1 < span.size() ? columnAt(span, i + 1) : 0;
            if (length == 0)
                throw ServerError::oracle(936, QStringLiteral("missing expression"));
            roots.emplace_back(span.first + i + 1, span.first + i + 1 + length);
            out.push_back(word(QStringLiteral("zx_root%1").arg(roots.size())));
            i += length;
        } else if (node.isWord(QLatin1String("PRIOR"))) {
            throw ServerError::oracle(
                900, QStringLiteral("invalid SQL statement (PRIOR is understood in CONNECT BY only)"));
        } else {
            out.push_back(node);
        }
        return i;
    }
};

/// The select list rewritten, LEVEL and CONNECT_BY_ISLEAF named as Oracle names them.
void rewriteList(SqlSpan list, Pseudocolumns& pseudo, SqlNodes& out)
{
    bool firstItem = true;
    for (const SqlSpan& item : ExpressionTranslator::splitCommas(list)) {
        if (!firstItem)
            out.push_back(leaf(SqlToken::Symbol, QStringLiteral(",")));
        firstItem = false;
        pseudo.rewrite(item, out);
        if (item.size() == 1
            && (item[0].isWord(QLatin1String("LEVEL")) || item[0].isWord(QLatin1String("CONNECT_BY_ISLEAF"))))
            out.push_back(leaf(SqlToken::QuotedName, SqlNames::quoted(item[0].token.upper)));
    }
}

} // namespace

Rewritten rewrite(SqlSpan block, const Parts& parts, const QString& from, const QString& alias)
{
    const auto at = [&](qsizetype i) { return block.first + i; };
    Rewritten result;
    Pseudocolumns pseudo;

    // The outer block: the select list, FROM the hierarchy, the rest without START WITH, CONNECT BY and
    // ORDER SIBLINGS BY.
    qsizetype listFrom = 1;
    if (listFrom < parts.listTo
        && (block[listFrom].isWord(QLatin1String("DISTINCT")) || block[listFrom].isWord(QLatin1String("UNIQUE"))))
        ++listFrom;
    result.outer.insert(result.outer.end(), at(0), at(listFrom));
    rewriteList(SqlSpan(at(listFrom), at(parts.listTo)), pseudo, result.outer);
    result.outer.push_back(block[parts.listTo]);
    result.outer.push_back(leaf(SqlToken::Word, QStringLiteral("zx_tree")));
    result.outer.push_back(leaf(SqlToken::QuotedName, SqlNames::quoted(alias)));
    for (qsizetype i = parts.fromTo; i < block.size();) {
        if (i == parts.startWith || i == parts.connectBy || i == parts.siblings) {
            i = i == parts.startWith ? parts.startTo : (i == parts.connectBy ? parts.connectTo : parts.siblingsTo);
            continue;
        }
        qsizetype end = block.size();
        for (qsizetype other : {parts.startWith, parts.connectBy, parts.siblings}) {
            if (other > i && other < end)
                end = other;
        }
        pseudo.rewrite(SqlSpan(at(i), at(end)), result.outer);
        i = end;
    }

    // The hierarchy: its roots, then a step from each row to its children.
    const QString rowAlias = SqlNames::quoted(alias);
    qsizetype condition = parts.connectBy + 2;
    const bool noCycle = condition < parts.connectTo && block[condition].isWord(QLatin1String("NOCYCLE"));
    if (noCycle)
        ++condition;
    if (condition >= parts.connectTo)
        throw ServerError::oracle(936, QStringLiteral("missing expression"));
    Rewriter step(alias, true);
    const QString connect = step.translate(SqlSpan(at(condition), at(parts.connectTo)));
    const QString key = step.priorKeys.isEmpty()
        ? QStringLiteral("''")
        : QStringLiteral("zx_concat(%1)").arg(step.priorKeys.join(QLatin1String(", ',', ")));
    Rewriter root(alias, false);
    QStringList rootColumns {QStringLiteral("%1.*").arg(rowAlias), QStringLiteral("1 AS zx_level"),
        QStringLiteral("'/' || coalesce(%1, '') || '/' AS zx_keys").arg(key)};
    QStringList stepColumns {QStringLiteral("%1.*").arg(rowAlias), QStringLiteral("zx_prior.zx_level + 1"),
        QStringLiteral("zx_prior.zx_keys || coalesce(%1, '') || '/'").arg(key)};
    for (size_t n = 0; n < pseudo.paths.size(); ++n) {
        const QString separator = root.translate(pseudo.paths[n].second);
        rootColumns.append(QStringLiteral("zx_concat(%1, %2) AS zx_path%3")
                               .arg(separator, root.translate(pseudo.paths[n].first))
                               .arg(n + 1));
        stepColumns.append(QStringLiteral("zx_concat(zx_prior.zx_path%1, %2, %3)")
                               .arg(n + 1)
                               .arg(separator, step.translate(pseudo.paths[n].first)));
    }
    for (size_t n = 0; n < pseudo.roots.size(); ++n) {
        rootColumns.append(QStringLiteral("%1 AS zx_root%2").arg(root.translate(pseudo.roots[n])).arg(n + 1));
        stepColumns.append(QStringLiteral("zx_prior.zx_root%1").arg(n + 1));
    }
    QString roots = QStringLiteral("SELECT %1 FROM %2").arg(rootColumns.join(QLatin1String(", ")), from);
    if (parts.startWith >= 0)
        roots += QStringLiteral(" WHERE ") + root.translate(SqlSpan(at(parts.startWith + 2), at(parts.startTo)));
    QString steps = QStringLiteral("SELECT %1 FROM zx_tree zx_prior JOIN %2 ON (%3)")
                        .arg(stepColumns.join(QLatin1String(", ")), from, connect);
    if (!step.priorKeys.isEmpty()) {
        // A child that is its own ancestor: Oracle stops with ORA-01436, or leaves it out with NOCYCLE.
        const QString ancestor = QStringLiteral("instr(zx_prior.zx_keys, '/' || coalesce(%1, '') || '/')").arg(key);
        steps += noCycle ? QStringLiteral(" AND %1 = 0").arg(ancestor)
                         : QStringLiteral(" AND zx_no_loop(%1)").arg(ancestor);
    }
    // Depth first: the deepest row waiting goes next, siblings in their order.
    QString order = QStringLiteral("zx_level DESC");
    if (parts.siblings >= 0) {
        // The hierarchy's own columns, without the table's qualifier.
        SqlNodes items;
        const SqlSpan siblings(at(parts.siblings + 3), at(parts.siblingsTo));
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            if (columnAt(siblings, i) == 3 && (i == 0 || !siblings[i - 1].isSymbol(QLatin1String(".")))) {
                ++i;
                continue;
            }
            items.push_back(siblings[i]);
        }
        order += QStringLiteral(", ") + QueryTranslator::orderBy(SqlSpan(items));
    }
    result.recursive = QStringLiteral("zx_tree AS (%1 UNION ALL %2 ORDER BY %3)").arg(roots, steps, order);
    if (pseudo.isLeafRead) {
        result.recursive
            = QStringLiteral("zx_rows AS (%1 UNION ALL %2 ORDER BY %3), zx_tree AS (SELECT *, NOT EXISTS "
                             "(SELECT 1 FROM zx_rows zx_child WHERE zx_child.zx_level = zx_rows.zx_level + 1 "
                             "AND substr(zx_child.zx_keys, 1, length(zx_rows.zx_keys)) = zx_rows.zx_keys) "
                             "AS zx_isleaf FROM zx_rows)")
                  .arg(roots,
                      steps.replace(QLatin1String("FROM zx_tree zx_prior"), QLatin1String("FROM zx_rows zx_prior")),
                      order);
    }
    return result;
}

} // namespace zx::embedded::HierarchicalQuery
