#include "ColumnHeadings.h"

#include "ExpressionTranslator.h"
#include "QueryChecks.h"
#include "SqlNames.h"

namespace zx::embedded::ColumnHeadings {

namespace {

QString withoutBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}

void write(const SqlNode& node, QString& out)
{
    switch (node.kind) {
    case SqlNode::Parens:
        out += QLatin1Char('(');
        for (const SqlNode& child : node.children)
            write(child, out);
        out += QLatin1Char(')');
        return;
    case SqlNode::Case:
        out += QLatin1String("CASE");
        for (const SqlNode& child : node.children)
            write(child, out);
        out += QLatin1String("END");
        return;
    case SqlNode::Leaf:
        out += withoutBlanks(node.token.text).toUpper();
        return;
    }
}

} // namespace

QString of(SqlSpan item)
{
    QString heading;
    for (const SqlNode& node : item)
        write(node, heading);
    return heading;
}

std::optional<SqlNodes> named(SqlSpan block, SqlSpan list)
{
    const QueryChecks::SelectItems items = QueryChecks::selectItems(list);
    const std::vector<SqlSpan> whole = ExpressionTranslator::splitCommas(list);
    const auto needsHeading = [&](size_t i) {
        const SqlSpan item = items.items[i];
        return item.last == whole[i].last && !item.empty() && items.names[qsizetype(i)].isEmpty()
            && !item[item.size() - 1].isSymbol(QLatin1String("*"));
    };
    bool any = false;
    for (size_t i = 0; i < whole.size() && i < items.items.size(); ++i)
        any = any || needsHeading(i);
    if (!any || whole.size() != items.items.size())
        return std::nullopt;
    SqlNodes out(block.first, list.first);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0)
            out.push_back(*(whole[i].first - 1)); // the comma
        out.insert(out.end(), whole[i].first, whole[i].last);
        if (needsHeading(i)) {
            SqlNode as;
            as.token = {SqlToken::Word, QStringLiteral("AS"), QStringLiteral("AS")};
            out.push_back(std::move(as));
            SqlNode alias;
            alias.token = {SqlToken::QuotedName, SqlNames::quoted(of(items.items[i])), {}};
            out.push_back(std::move(alias));
        }
    }
    out.insert(out.end(), list.last, block.last);
    return out;
}

} // namespace zx::embedded::ColumnHeadings
