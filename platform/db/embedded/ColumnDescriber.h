#pragma once

#include "platform/db/ColumnType.h"
#include "platform/db/Driver.h"

#include <QString>

#include <vector>

struct sqlite3_stmt;

namespace zx::embedded {

/// Describes a query's result columns as Oracle would, never from their values: a column read
/// from a table (also through views) by its declared type; an expression by what the Oracle text
/// says of it (TO_CHAR gives VARCHAR2, COUNT NUMBER, TO_DATE DATE, a literal its own type); what
/// neither tells is VARCHAR2, as Oracle types an expression of unknown text. A bind variable has its
/// bound type (a text beyond 4000 characters is bound as a CLOB).
std::vector<zx::db::ColumnType> describeColumns(
    sqlite3_stmt* statement, const QString& oracleSql, const zx::db::BindValues& binds);

/// The Oracle type a declared column type stands for ("DATE", "NUMBER(10,2)", "VARCHAR2(30)",
/// and SQLite's own "INTEGER", "REAL" and "TEXT").
zx::db::ColumnType declaredColumnType(const QString& declared);

} // namespace zx::embedded
