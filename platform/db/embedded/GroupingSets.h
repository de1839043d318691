#pragma once

#include "SqlTree.h"

#include <vector>

namespace zx::embedded::GroupingSets {

/// Where the parts of a query block stand (indexes into its span; -1 for a clause it lacks).
struct BlockParts
{
    qsizetype listFrom = 0, listTo = 0; ///< the select list
    qsizetype groupBy = -1, groupTo = 0; ///< GROUP BY ... (the keywords included)
    qsizetype having = -1, havingTo = 0; ///< HAVING ... (the keyword included)
    qsizetype end = 0; ///< where ORDER BY begins, or the span's end
    /// Set for a block read by position: its select items named zx_c1, zx_c2, ... and these
    /// expressions (what the ORDER BY sorts by beyond the select list) added as zx_o1, zx_o2, ...
    bool positional = false;
    std::vector<SqlSpan> orderColumns;
};

/// True when the GROUP BY holds ROLLUP, CUBE or GROUPING SETS.
bool present(SqlSpan groupBy);

/// The query block once per grouping set of its ROLLUP, CUBE or GROUPING SETS, each with a plain
/// GROUP BY: the columns its set leaves out are null there and GROUPING() of them 1, each select item
/// named as in the first block. Without the block's ORDER BY; their UNION ALL is the block's rows.
std::vector<SqlNodes> blocks(SqlSpan block, const BlockParts& parts);

} // namespace zx::embedded::GroupingSets
