#include "TypeProbes.h"

#include "ColumnDescriber.h"
#include "platform/db/ServerError.h"

#include <sqlite3.h>

namespace zx::embedded::TypeProbes {

namespace {

thread_local Collector* t_collector = nullptr;

/// The type group of a column of a prepared probe by its declared type; Unknown for an expression.
SqlValueType declaredGroup(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    if (!declared)
        return SqlValueType::Unknown;
    switch (declaredColumnType(QString::fromUtf8(declared)).code) {
    case zx::db::ColumnType::Number:
        return SqlValueType::Number;
    case zx::db::ColumnType::Date:
    case zx::db::ColumnType::Timestamp:
        return SqlValueType::Date;
    case zx::db::ColumnType::Varchar2:
    case zx::db::ColumnType::Char:
    case zx::db::ColumnType::Clob:
        return SqlValueType::Text;
    default:
        return SqlValueType::Unknown;
    }
}

/// The type groups of a probe query's columns; empty when it does not prepare.
std::vector<SqlValueType> declaredGroups(sqlite3* db, const QString& query)
{
    const QByteArray utf8 = query.toUtf8();
    sqlite3_stmt* statement = nullptr;
    std::vector<SqlValueType> groups;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK && statement) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            groups.push_back(declaredGroup(statement, column));
    }
    sqlite3_finalize(statement);
    return groups;
}

void checkSameTypeGroups(sqlite3* db, const TypeProbe& probe)
{
    std::vector<SqlValueType> first;
    for (qsizetype m = 0; m < probe.queries.size(); ++m) {
        std::vector<SqlValueType> groups
            = size_t(m) < probe.textTypes.size() ? probe.textTypes[size_t(m)] : std::vector<SqlValueType>();
        const std::vector<SqlValueType> declared = declaredGroups(db, probe.queries[m]);
        groups.resize(std::max(groups.size(), declared.size()), SqlValueType::Unknown);
        for (size_t i = 0; i < declared.size(); ++i) {
            if (groups[i] == SqlValueType::Unknown || groups[i] == SqlValueType::Null)
                groups[i] = declared[i];
        }
        first.resize(std::max(first.size(), groups.size()), SqlValueType::Unknown);
        for (size_t i = 0; i < groups.size(); ++i) {
            const SqlValueType type = groups[i];
            if (type == SqlValueType::Unknown || type == SqlValueType::Null)
                continue;
            if (first[i] != SqlValueType::Unknown && first[i] != type)
                throw zx::db::ServerError::oracle(
                    1790, QStringLiteral("expression must have same datatype as corresponding expression"));
            first[i] = type;
        }
    }
}

} // namespace

Collector::Collector()
{
    t_collector = this;
}

Collector::~Collector()
{
    t_collector = nullptr;
}

bool collecting()
{
    return t_collector != nullptr;
}

void add(TypeProbe probe)
{
    if (t_collector)
        t_collector->probes.push_back(std::move(probe));
}

void addPendingColumn(const QString& columnSql)
{
    if (t_collector)
        t_collector->pendingColumns.append(columnSql);
}

qsizetype pendingColumns()
{
    return t_collector ? t_collector->pendingColumns.size() : 0;
}

void takePendingColumns(qsizetype mark, const QString& fromList)
{
    if (!t_collector || mark >= t_collector->pendingColumns.size())
        return;
    for (qsizetype i = mark; !fromList.isEmpty() && i < t_collector->pendingColumns.size(); ++i) {
        TypeProbe probe;
        probe.kind = TypeProbe::NotNumber;
        probe.queries.append(QStringLiteral("SELECT %1 FROM %2").arg(t_collector->pendingColumns[i], fromList));
        t_collector->probes.push_back(std::move(probe));
    }
    t_collector->pendingColumns.resize(mark);
}

void check(sqlite3* db, const std::vector<TypeProbe>& probes)
{
    for (const TypeProbe& probe : probes) {
        if (probe.kind == TypeProbe::SameTypeGroups) {
            checkSameTypeGroups(db, probe);
            continue;
        }
        const std::vector<SqlValueType> groups = declaredGroups(db, probe.queries.value(0));
        if (!groups.empty() && groups.front() == SqlValueType::Number)
            throw zx::db::ServerError::oracle(1722, QStringLiteral("invalid number"));
    }
}

} // namespace zx::embedded::TypeProbes
