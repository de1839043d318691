#pragma once

#include "ExpressionTranslator.h"

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace zx::embedded {

/// What the translator cannot tell from the text but the tables' declared column types tell: the
/// members of a set operator whose columns are of other type groups (ORA-01790), the column of
/// NVL(column, 'text') that is a number (ORA-01722, whatever the rows hold). The translator writes a
/// probe (a query of its own, never run) for each; the session prepares the probes once per statement,
/// after the statement has passed its privilege check.
struct TypeProbe
{
    enum Kind {
        SameTypeGroups, ///< every query's column i is of one type group
        NotNumber, ///< the one query's one column is no number
    };
    Kind kind = SameTypeGroups;
    QStringList queries;
    /// SameTypeGroups: the type each query's columns have by the text (Unknown where only the
    /// declared type can tell).
    std::vector<std::vector<SqlValueType>> textTypes;
};

namespace TypeProbes {

/// While one lives on a thread, the translator's probes of that thread are kept in it.
class Collector
{
public:
    Collector();
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    std::vector<TypeProbe> probes;
    QStringList pendingColumns; ///< NVL columns whose query block is not read to its end yet
};

/// Whether a collector lives on this thread: probes are written only then.
bool collecting();
/// Keeps a probe when a collector lives (translating for a session); nothing otherwise.
void add(TypeProbe probe);
/// An NVL column that must be no number, and how many are pending before it.
void addPendingColumn(const QString& columnSql);
qsizetype pendingColumns();
/// Makes the pending columns from `mark` on probes over the block's FROM list, and drops them.
void takePendingColumns(qsizetype mark, const QString& fromList);

/// The pending columns of one query block: those its end leaves untaken (a rewrite that reads the
/// block its own way) are dropped, never paired with an outer block's tables.
class BlockScope
{
public:
    BlockScope()
        : m_mark(pendingColumns())
    { }
    ~BlockScope() { takePendingColumns(m_mark, {}); }
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;
    void take(const QString& fromList) { takePendingColumns(m_mark, fromList); }

private:
    qsizetype m_mark;
};

/// Prepares each probe on the connection: ORA-01790 or ORA-01722 where the declared types say so. A
/// probe that does not prepare (a column of an outer block) tells nothing.
void check(sqlite3* db, const std::vector<TypeProbe>& probes);

} // namespace TypeProbes

} // namespace zx::embedded
