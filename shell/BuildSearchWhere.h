#pragma once

#include "SearchCriterion.h"

#include <QList>
#include <QString>

#include <optional>

namespace zx::shell {

/// How criteria join: the first with " where " and the rest with " and ", or every one with
/// " and " where the window's select already has a WHERE clause of its own.
enum class SearchJoin { WhereThenAnd, AndOnly };

/// The WHERE part of a search from the criteria that are filled, in their order ("" when none is).
/// A criterion whose input is wrong (a date that is no date, an id that is no integer) refuses the
/// whole search: its message is shown as an "Error", its input takes the focus, and the result is
/// empty (std::nullopt).
std::optional<QString> build_search_where(
    const QList<SearchCriterion>& criteria, SearchJoin join = SearchJoin::WhereThenAnd);

} // namespace zx::shell
