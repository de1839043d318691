#pragma once

#include "platform/db/Driver.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QString>

#include <gtest/gtest.h>

namespace zx::test {

/// A raw SQLite connection with the translator's functions and a small schema shaped like the
/// server's views, its clock fixed at 2026-03-05 14:30:00.250.
class TranslatorFixture
{
public:
    TranslatorFixture();
    ~TranslatorFixture();

    /// Translates and runs; every row as "v1|v2|...", rows joined by "; ", nulls as "<null>", dates
    /// as "yyyy-MM-dd hh:mm:ss[.zzz]".
    QString rows(const QString& oracleSql, const zx::db::BindValues& binds = {});
    int execute(const QString& oracleSql);
    zx::embedded::SqliteDatabase& db() { return m_db; }
    zx::embedded::SessionState& session() { return m_session; }

    static QDateTime now();
    /// A value as rows() writes it.
    static QString cell(const QVariant& value);

private:
    zx::embedded::SqliteDatabase m_db;
    zx::embedded::SessionState m_session;
};

} // namespace zx::test
