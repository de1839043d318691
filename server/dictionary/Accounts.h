#pragma once

#include "LogonFailures.h"
#include "platform/db/ServerError.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

struct ProfileLimits;

/// How a logon ends: the warning of an accepted logon (may be empty) or the error refusing it.
struct LogonOutcome
{
    QString warning;
    std::optional<zx::db::ServerError> error;
};

/// What creating a database user takes.
struct NewAccount
{
    QString name; ///< as typed: upper-cased unless quoted
    QString password; ///< for pass mode BY
    /// A verifier made before from the password (the demo accounts'), stored instead of a new one.
    QString verifier;
    QString profile = QStringLiteral("DEFAULT");
    QString passMode = QStringLiteral("BY"); ///< BY, EXTERNALLY or GLOBALLY
    QString externalName; ///< the certificate or directory DN of an EXTERNALLY or GLOBALLY user
    bool expired = false;
    bool locked = false;
    QString defaultTablespace = QStringLiteral("USERS");
    QString temporaryTablespace = QStringLiteral("TEMP");
};

/// The logon rules of the database's users, on the dictionary table sys_user: password checks,
/// failed-logon locking, password life and grace time, and password changes. Every moment comes
/// from the server clock. Errors are thrown as ServerError with Oracle's codes and texts.
///
/// A password past its life time puts the account into its grace period at the next logon
/// (EXPIRED(GRACE)); logons then succeed with a warning until the grace time is over, after
/// which the account is EXPIRED (ORA-28001). With a limited grace time the warning is ORA-28002
/// with the days left, rounded up; with an UNLIMITED grace time there is no end day to count to and
/// the warning is ORA-28011.
class Accounts
{
public:
    explicit Accounts(zx::embedded::SqliteDatabase& db);

    /// The stored spelling of a user name: quoted names keep their case, others are upper-cased;
    /// nothing is trimmed.
    static QString canonicalName(const QString& typed);

    /// Checks a logon and records its outcome (failed count, lock, grace); returns the warning of
    /// an accepted logon or an empty text. Throws ORA-01017, ORA-28000 or ORA-28001. The caller
    /// commits also when it throws, so that failures are counted.
    QString logOn(const QString& user, const QString& password);
    /// The outcome of a logon that has nothing to record, found by reading alone; empty when the
    /// logon changes the account (then logOn() must run, in a write transaction).
    std::optional<LogonOutcome> logOnWithoutChange(const QString& user, const QString& password);
    /// Checks a logon without waiting for any other session's transaction: a failure is recorded
    /// beside the database (LogonFailures) and taken into the account when the database is free
    /// now, or by a later write of the account; any other change is written only when the
    /// database is free now (else a later logon makes it). Returns the outcome, not thrown.
    /// Only for a database with a file (failures().available()).
    LogonOutcome logOnWithoutWaiting(const QString& user, const QString& password);
    LogonFailures& failures() { return m_failures; }

    /// A user's own change: checks the old password (ORA-01017; ORA-28000 when locked, whatever the
    /// password), stores the new one and opens an expired account. A wrong old password counts as a
    /// failed logon: the caller commits also when it throws.
    void changePassword(const QString& user, const QString& oldPassword, const QString& newPassword);

    /// Sets a new password without asking for the old one; an expired account opens, a locked
    /// one stays locked. Throws ORA-01918 for an unknown user.
    void setPassword(const QString& user, const QString& newPassword);

    /// True when the user's account is locked, by an administrator or by failed logons (also by
    /// failures still waiting beside the database). Throws ORA-01918 for an unknown user.
    bool isLocked(const QString& user);
    /// An administrator's lock (LOCKED); a timed lock becomes a lasting one.
    void lock(const QString& user);
    /// Opens every lock and clears the failed count; the password's state stays.
    void unlock(const QString& user);
    /// Expires the password now (EXPIRED): the next logon gets ORA-28001.
    void expirePassword(const QString& user);
    /// Moves the user to another profile (ORA-02380 when unknown); a password that has not
    /// expired gets its expiry date from the new profile's life time.
    void setProfile(const QString& user, const QString& profile);

    /// Creates a user; returns its id. Throws ORA-01920 (name taken), ORA-02380 (profile),
    /// ORA-00959 (tablespace), ORA-00988 (password) and the like.
    qint64 create(const NewAccount& account);

    /// ORA-00988 unless the password is one a user may have (1 to 30 characters).
    static void checkNewPassword(const QString& password);
    static constexpr int maxPasswordLength = 30;
    static constexpr int maxNameLength = 30;

    static zx::db::ServerError invalidLogon();
    static zx::db::ServerError lockedAccount();

private:
    struct Account
    {
        qint64 id = 0;
        QString passMode;
        QString verifier;
        int status = 0;
        QDateTime lockDate;
        QDateTime expiryDate;
        qint64 profileId = 0;
        int failedLogins = 0;
        QDateTime passwordChanged;
        QString name; ///< as stored
        LogonFailures::Pending pending; ///< taken in by find(): a save() consumes it
        bool operator==(const Account&) const = default;
    };

    struct Evaluation
    {
        std::optional<Account> before; ///< empty for an unknown user
        Account after;
        LogonOutcome outcome;
        bool changed() const { return before && !(*before == after); }
    };

    Evaluation evaluate(const QString& user, const QString& password);
    std::optional<Account> find(const QString& canonicalName);
    /// The user as typed; throws ORA-01918 when there is none.
    Account require(const QString& user);
    qint64 profileId(const QString& profile);
    void save(const Account& account);
    void storePassword(Account& account, const QString& newPassword, const QDateTime& now);
    void storeVerifier(Account& account, const QString& verifier, const QDateTime& now);
    static void releaseTimedLock(Account& account, const ProfileLimits& limits, const QDateTime& now);
    static void countFailure(Account& account, const ProfileLimits& limits, const QDateTime& now);
    static void age(Account& account, const ProfileLimits& limits, const QDateTime& now);
    static QString warning(const Account& account, const QDateTime& now);

    /// True when the password is the account's; costs one derivation also when the account has no
    /// password to check.
    bool passwordMatches(const Account& account, const QString& password);

    struct PasswordCheck
    {
        QString verifier;
        QString password;
        bool matches = false;
    };

    /// Runs work in a write transaction if the database is free now; false when another session
    /// holds its write lock.
    template<typename Work> bool writeWithoutWaiting(Work&& work);
    template<typename Work> bool writeNowWithoutWaiting(Work&& work);

    zx::embedded::SqliteDatabase& m_db;
    LogonFailures m_failures;
    std::optional<PasswordCheck> m_lastCheck;
};

} // namespace zx::server
