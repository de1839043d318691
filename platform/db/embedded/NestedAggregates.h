#pragma once

#include "SqlTree.h"

namespace zx::embedded::NestedAggregates {

/// True when the select list holds an aggregate of an aggregate (AVG(MAX(salary))).
bool present(SqlSpan list);

/// A grouped block with nested aggregates as the block of the outer aggregates over the grouped block
/// of the inner ones: SELECT AVG(zx_a1) FROM (SELECT MAX(salary) zx_a1 FROM ... GROUP BY ...).
/// `listFrom` and `listTo` bound the select list, `from` is where FROM begins, `end` where ORDER BY does.
SqlNodes rewrite(SqlSpan block, qsizetype listFrom, qsizetype listTo, qsizetype end);

} // namespace zx::embedded::NestedAggregates
