#pragma once

#include "SqlTree.h"

#include <QString>

namespace zx::embedded::HierarchicalQuery {

/// Where the clauses of a hierarchical query block stand (indexes into its span).
struct Parts
{
    qsizetype listTo = 0; ///< the end of the select list (FROM)
    qsizetype fromTo = 0; ///< the end of the FROM list
    qsizetype startWith = -1, startTo = 0; ///< START WITH ... (the keywords included)
    qsizetype connectBy = -1, connectTo = 0; ///< CONNECT BY ... (the keywords included)
    qsizetype siblings = -1, siblingsTo = 0; ///< ORDER SIBLINGS BY ... (the keywords included)
};

/// A hierarchical query as a recursive query: `recursive` names the rows of the hierarchy in the
/// order Oracle gives them (depth first, siblings in ORDER SIBLINGS BY order), with their LEVEL,
/// SYS_CONNECT_BY_PATH, CONNECT_BY_ROOT and CONNECT_BY_ISLEAF; `outer` is the block reading them in
/// its place. A loop in the data is ORA-01436 unless NOCYCLE is given.
struct Rewritten
{
    QString recursive; ///< "name AS (...)[, name AS (...)]", for WITH RECURSIVE
    SqlNodes outer;
};

/// `from` is the FROM item's SQL and `alias` its name as Oracle stores it.
Rewritten rewrite(SqlSpan block, const Parts& parts, const QString& from, const QString& alias);

} // namespace zx::embedded::HierarchicalQuery
