// Unified audit trail procedures: marking trail rows with an issue of the vocabulary.
#include "AreaProcedures.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqlLexer.h"
#include "server/dictionary/Privileges.h"

#include <optional>

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::SqlToken;

namespace {

/// A whole number given as a number or a text; nullopt for anything else.
std::optional<qint64> wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

/// The id of an existing issue; anything else is refused.
qint64 issueArgument(const CallContext& context, const QVariant& value)
{
    const auto id = wholeNumber(value);
    if (!id || *id <= 0)
        context.fail(QStringLiteral("No valid Issue id given !"));
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM its_issue WHERE issue_id = ?"), QVariantList {*id})
            .toLongLong()
        == 0)
        context.fail(QStringLiteral("Issue %1 does not exist !").arg(*id));
    return *id;
}

/// The condition of a search clause "where ...": a boolean expression only. The clause must start
/// with WHERE, hold no bind variables and keep its parentheses balanced, so that wrapped in
/// parentheses it can be nothing but a predicate (no second statement, no UNION, no escape from
/// the subquery it is placed in).
QString conditionOf(const CallContext& context, const QString& clause)
{
    const QString trimmed = clause.trimmed();
    const std::vector<SqlToken> tokens = zx::embedded::SqlLexer::tokenize(trimmed);
    if (tokens.size() < 2 || !trimmed.startsWith(QLatin1String("where"), Qt::CaseInsensitive)
        || tokens.front().upper != QLatin1String("WHERE"))
        context.fail(QStringLiteral("The trail condition must begin with WHERE !"));
    int depth = 0;
    for (const SqlToken& token : tokens) {
        if (token.kind == SqlToken::Bind)
            context.fail(QStringLiteral("The trail condition cannot hold bind variables !"));
        if (token.kind != SqlToken::Symbol)
            continue;
        if (token.text == QLatin1String("("))
            ++depth;
        else if (token.text == QLatin1String(")") && --depth < 0)
            break;
    }
    if (depth != 0)
        context.fail(QStringLiteral("Unbalanced parentheses in the trail condition !"));
    return trimmed.mid(5);
}

} // namespace

void registerTrailProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Marks the one trail row named by its row id; the console commits.
    registry.add({QStringLiteral("P_SYS_UNF_TRAIL_MARK_SNG"),
        {QStringLiteral("P_ROW_ID"), QStringLiteral("P_ISSUE_ID")}, [](CallContext& context, const QVariantList& args) {
            const auto rowId = wholeNumber(args.at(0));
            const qint64 issue = issueArgument(context, args.at(1));
            if (!rowId
                || context.db().execute(QStringLiteral("UPDATE sys_unf_trail SET issue_id = ? WHERE trail_id = ?"),
                       QVariantList {issue, *rowId})
                    == 0)
                context.fail(QStringLiteral("Trail record %1 not found !").arg(args.at(0).toString()));
        }});

    // Marks every row of v_sys_unf_trail that the search clause selects. The clause is used only
    // as the condition of a query of the trail view, in a subquery, and may read only what the
    // caller may read. It is evaluated in the reading part, before the write transaction begins,
    // so only the marking holds the write lock; the console commits.
    zx::embedded::Procedure markMany {QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT"),
        {QStringLiteral("P_WHERE"), QStringLiteral("P_ISSUE_ID")}, [](CallContext& context, const QVariantList& args) {
            const qint64 issue = issueArgument(context, args.at(1));
            auto& db = context.db();
            for (const QVariant& row : args.at(2).toList())
                db.execute(QStringLiteral("UPDATE sys_unf_trail SET issue_id = ? WHERE trail_id = ?"),
                    QVariantList {issue, row});
        }};
    markMany.read = [](CallContext& context, const QVariantList& args) {
        issueArgument(context, args.at(1));
        const QString condition = conditionOf(context, args.at(0).isNull() ? QString() : args.at(0).toString());
        const QString rows = zx::embedded::OracleTranslator::translate(
            QStringLiteral("select t.rowid from v_sys_unf_trail t where (") + condition + QStringLiteral("\n)"));
        // The clause reads with the caller's privileges, not with the owner's the marking runs with.
        Privileges(context.db(), context.user()).authorizeStatement(rows);
        QVariantList ids;
        for (const QVariantList& row : context.db().rows(rows))
            ids.append(row.value(0));
        return QVariant(ids);
    };
    registry.add(std::move(markMany));
}

} // namespace zx::server
