#pragma once

#include "SqlTree.h"

#include <QString>

#include <optional>

namespace zx::embedded::ColumnHeadings {

/// The heading Oracle gives a select item written without alias: a column its name as stored; any
/// other expression the text the user wrote, in capitals and without its blanks, those inside its
/// literals too (`sum( salary )` is SUM(SALARY), `'a b'` is 'AB'); comments are no part of it.
QString of(SqlSpan item);

/// The query block with each select item that has no alias and is no column given its heading as
/// alias, so that the heading outlives every rewrite of the item; nothing when no item needs one.
/// list: the select list's items (after DISTINCT), within block.
std::optional<SqlNodes> named(SqlSpan block, SqlSpan list);

} // namespace zx::embedded::ColumnHeadings
