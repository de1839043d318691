#include "LogonFailures.h"

#include "platform/db/embedded/SqliteDatabase.h"

namespace zx::server {

using zx::embedded::SqliteDatabase;

namespace {
/// A database without a file ("" or ":memory:") has no place beside it.
QString besideFile(const QString& databasePath)
{
    if (databasePath.isEmpty() || databasePath == QLatin1String(":memory:"))
        return {};
    return databasePath + QStringLiteral("-logons");
}
} // namespace

LogonFailures::LogonFailures(QString databasePath)
    : m_path(besideFile(databasePath))
{ }

LogonFailures::~LogonFailures() = default;

SqliteDatabase& LogonFailures::file()
{
    if (!m_file) {
        m_file = std::make_unique<SqliteDatabase>(m_path);
        m_file->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS logon_failure(username TEXT PRIMARY KEY,"
                                    " failures INTEGER NOT NULL, reset INTEGER NOT NULL, locked_at TEXT)"));
    }
    return *m_file;
}

LogonFailures::Pending LogonFailures::pending(const QString& user)
{
    Pending pending;
    if (!available())
        return pending;
    const auto rows = file().rows(
        QStringLiteral("SELECT failures, reset, locked_at FROM logon_failure WHERE username = ?"), QVariantList {user});
    if (rows.empty())
        return pending;
    pending.failures = rows.front().value(0).toInt();
    pending.reset = rows.front().value(1).toInt() != 0;
    pending.lockedAt = rows.front().value(2).toDateTime();
    return pending;
}

void LogonFailures::inTransaction(const std::function<void()>& work)
{
    SqliteDatabase& db = file();
    if (m_depth > 0) {
        work();
        return;
    }
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    ++m_depth;
    try {
        work();
        --m_depth;
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        m_depth = 0;
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void LogonFailures::whileHeld(const std::function<void()>& work)
{
    if (!available()) {
        work();
        return;
    }
    inTransaction(work);
}

void LogonFailures::addFailure(
    const QString& user, const std::function<int()>& recorded, std::optional<int> limit, const QDateTime& now)
{
    inTransaction([&] {
        SqliteDatabase& db = file();
        db.execute(QStringLiteral("INSERT INTO logon_failure(username, failures, reset) VALUES (?, 1, 0)"
                                  " ON CONFLICT(username) DO UPDATE SET failures = failures + 1"),
            QVariantList {user});
        if (limit)
            db.execute(QStringLiteral("UPDATE logon_failure SET locked_at = ? WHERE username = ? AND locked_at IS NULL"
                                      " AND CASE WHEN reset THEN 0 ELSE ? END + failures >= ?"),
                QVariantList {now, user, recorded(), *limit});
    });
}

void LogonFailures::reset(const QString& user)
{
    file().execute(
        QStringLiteral("INSERT INTO logon_failure(username, failures, reset, locked_at) VALUES (?, 0, 1, NULL)"
                       " ON CONFLICT(username) DO UPDATE SET failures = 0, reset = 1, locked_at = NULL"),
        QVariantList {user});
}

void LogonFailures::consume(const QString& user, const Pending& taken)
{
    if (taken.empty() || !available())
        return;
    // What came after the write stays: later failures, and a lock they brought.
    inTransaction([&] {
        SqliteDatabase& db = file();
        db.execute(QStringLiteral("UPDATE logon_failure SET failures = max(failures - ?, 0), reset = 0,"
                                  " locked_at = CASE WHEN ? THEN NULL ELSE locked_at END WHERE username = ?"),
            QVariantList {taken.failures, taken.lockedAt.isValid() ? 1 : 0, user});
        db.execute(QStringLiteral("DELETE FROM logon_failure WHERE username = ? AND failures = 0 AND reset = 0"
                                  " AND locked_at IS NULL"),
            QVariantList {user});
    });
}

} // namespace zx::server
