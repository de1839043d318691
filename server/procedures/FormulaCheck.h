#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

namespace zx::embedded {
class CallContext;
}

namespace zx::server {

/// Checks a formula over codes: "[C000001] AND ([C000002] OR NOT [C000003])". Codes stand in
/// brackets; AND, OR and NOT (any case) and parentheses join them. Returns an empty text when the
/// formula is sound and every code is one of the known codes, else the message that says why not.
QString formulaError(const QString& formula, const QSet<QString>& knownCodes, const QString& codeOwner);

/// Raises the application error of a formula that is no formula over the codes the query gives
/// (one bind: ownerId); an empty formula passes.
void requireSoundFormula(const zx::embedded::CallContext& context, const QVariant& formula, const QString& codesSql,
    qint64 ownerId, const QString& codeOwner);

/// Refuses to take away a code that a formula names: the row keyed ownerId in ownerTable (a policy
/// or a rule, its name in nameColumn) keeps its formula over the code of the child row childId
/// (childTable, keyed childKey, coded codeColumn). what names the kind of owner in the message.
void requireUnnamedInFormula(const zx::embedded::CallContext& context, const QString& childTable,
    const QString& childKey, const QString& codeColumn, qint64 childId, const QString& ownerTable,
    const QString& ownerKey, const QString& nameColumn, const QString& what);

} // namespace zx::server
