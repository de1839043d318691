#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// Failed logons not yet written into the dictionary, kept in a file of their own beside the
/// database ("<file>-logons"): a logon records its failure there whatever session holds the
/// database's write lock, and the next write of the account takes them in. Only logons write it,
/// each for a moment, so a logon waits for no session's transaction.
class LogonFailures
{
public:
    /// What waits to be written into an account.
    struct Pending
    {
        int failures = 0; ///< failed logons since the count below
        bool reset = false; ///< the account's failed count starts again from 0 (a logon succeeded)
        QDateTime lockedAt; ///< when these failures locked the account (LOCKED(TIMED)); null if they did not
        bool empty() const { return failures == 0 && !reset && !lockedAt.isValid(); }
        bool operator==(const Pending&) const = default;
    };

    /// The file beside the database at databasePath; none for a database without a file.
    explicit LogonFailures(QString databasePath);
    ~LogonFailures();
    LogonFailures(const LogonFailures&) = delete;
    LogonFailures& operator=(const LogonFailures&) = delete;

    /// False for a database without a file: its logons record their failures in the dictionary.
    bool available() const { return !m_path.isEmpty(); }

    Pending pending(const QString& user);
    /// One more failure. recorded: the failed count the dictionary holds; when it and the failures
    /// here reach limit, the account is locked from now (also when logons fail at the same time).
    void addFailure(const QString& user, int recorded, std::optional<int> limit, const QDateTime& now);
    /// The account's failed count starts again from 0.
    void reset(const QString& user);
    /// Takes back what a write of the account took in (pending() read before it).
    void consume(const QString& user, const Pending& taken);

private:
    zx::embedded::SqliteDatabase& file();
    QString m_path;
    std::unique_ptr<zx::embedded::SqliteDatabase> m_file;
};

} // namespace zx::server
