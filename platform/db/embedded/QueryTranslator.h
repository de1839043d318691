#pragma once

#include "SqlTree.h"

#include <QString>

namespace zx::embedded {

/// Translates Oracle statements and queries: query blocks with ROWNUM limits and (+) outer joins, set
/// operators (MINUS), owner-qualified object names, INSERT, UPDATE and DELETE. Expressions go to
/// ExpressionTranslator. Throws ServerError.
class QueryTranslator
{
public:
    static QString statement(SqlSpan span);
    static QString query(SqlSpan span);
    /// The items of an ORDER BY (without the keywords), nulls placed as Oracle places them.
    static QString orderBy(SqlSpan items);
};

} // namespace zx::embedded
