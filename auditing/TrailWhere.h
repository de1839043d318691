#pragma once

#include "TrailFilterSpec.h"

#include <QString>

namespace zx::auditing {

/// What one filter adds to the trail search: a fragment (" and username like 'A%'"), nothing (the
/// filter is off), or a refusal with the message that ends the search.
struct TrailFragment
{
    QString sql;
    QString refusal;
    bool valueRefused = false; ///< the value is missing or wrong (its input takes the focus)
};

/// The fragment of a filter at an operator with a value (an edit's text or a lookup's key, null when
/// the lookup has none). Number filters and keys take only an integer, which goes in bare; texts go
/// in quoted with inner quotes doubled, Like values with the user's own % and _.
TrailFragment trail_fragment(const TrailFilterSpec& filter, TrailOperator op, const QString& value);

/// The time window every search has: "where TIMESTAMP_STS between " + lower + " and " + upper.
QString trail_where_head(const QString& lower, const QString& upper);

} // namespace zx::auditing
