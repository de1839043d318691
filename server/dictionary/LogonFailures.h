#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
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
    /// One more failure. recorded() reads the failed count the dictionary holds now; it is called
    /// while no other logon records or writes what waits here, so that the count it gives and the
    /// failures here are the account's whole count: when they reach limit, the account is locked
    /// from now (also when logons fail at the same time).
    void addFailure(
        const QString& user, const std::function<int()>& recorded, std::optional<int> limit, const QDateTime& now);
    /// The account's failed count starts again from 0.
    void reset(const QString& user);
    /// Takes back what a write of the account took in (pending() read before it).
    void consume(const QString& user, const Pending& taken);

    /// Runs work (a write of accounts into the dictionary, committed inside it, and the consume()
    /// of what it took in) while no logon records a failure: a failure recorded then would count
    /// the dictionary's old count beside failures already taken out of here.
    void whileHeld(const std::function<void()>& work);

private:
    zx::embedded::SqliteDatabase& file();
    /// Runs work in a transaction of the file, or inside the one already open.
    void inTransaction(const std::function<void()>& work);

    QString m_path;
    std::unique_ptr<zx::embedded::SqliteDatabase> m_file;
    int m_depth = 0;
};

} // namespace zx::server
