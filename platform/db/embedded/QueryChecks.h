#pragma once

#include "SqlTree.h"

#include <QSet>
#include <QString>

#include <vector>

namespace zx::embedded::QueryChecks {

/// A select list's items, each without its alias, and the names the query's rows take from them.
struct SelectItems
{
    std::vector<SqlSpan> items; ///< without alias
    QStringList names; ///< the alias or the column's name as Oracle stores it; empty for other expressions
    bool star = false; ///< "*" or "t.*" among them
};

/// The items of a select list (after SELECT and DISTINCT).
SelectItems selectItems(SqlSpan list);
/// The select list without its leading DISTINCT, UNIQUE or ALL.
SqlSpan withoutQuantifier(SqlSpan list);

/// True for the aggregate functions the translator knows (COUNT, SUM, ..., LISTAGG, GROUPING).
bool isAggregate(const QString& upper);
/// True when two nodes are the same expression (words compared in upper case).
bool sameNodes(const SqlNode& a, const SqlNode& b);
/// True when `expression` stands in `span` at `at`.
bool matchesAt(SqlSpan span, qsizetype at, SqlSpan expression);

/// True when a bare word in an expression may be a column (not a keyword, pseudocolumn or unit).
bool mayBeColumn(const QString& upper);

/// True when the span names a subquery: (SELECT ...) or (WITH ...).
bool isSubquery(const SqlNode& node);

/// Refuses an analytic function (... OVER) outside a subquery, as Oracle does in WHERE and GROUP BY
/// (ORA-30483).
void refuseAnalytics(SqlSpan span);

/// Refuses a column of a USING join named with a table's qualifier (ORA-25154).
void refuseQualifiedUsingColumns(SqlSpan span, const QSet<QString>& usingColumns);

/// The columns a "JOIN ... USING (a, b)" names, as Oracle stores them.
QSet<QString> usingColumns(SqlSpan from);

/// True when the span calls an aggregate function (outside subqueries and analytic functions).
bool hasAggregate(SqlSpan span);

/// Refuses a select list Oracle refuses for its grouping: a column neither grouped nor aggregated
/// (ORA-00979 with GROUP BY, ORA-00937 without), aggregates nested without GROUP BY (ORA-00978).
void checkGrouping(const SelectItems& select, const std::vector<SqlSpan>& groupBy, bool grouped);

/// True when the query block surely gives one row at most: only aggregates, no GROUP BY.
bool givesOneRow(SqlSpan query);

} // namespace zx::embedded::QueryChecks
