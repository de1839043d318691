#include "Accounts.h"

#include "AccountStatus.h"
#include "PasswordVerifier.h"
#include "ProfileLimits.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <cmath>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::Clock;

namespace {
constexpr double msecsPerDay = 86400000.0;

QDateTime plusDays(const QDateTime& moment, double days)
{
    return moment.addMSecs(qint64(std::llround(days * msecsPerDay)));
}

/// A date for a bind: null when there is none.
QVariant dateValue(const QDateTime& moment)
{
    return moment.isValid() ? QVariant(moment) : QVariant();
}

bool exists(zx::embedded::SqliteDatabase& db, const QString& sql, const QString& name)
{
    return !db.scalar(sql, QVariantList {name}).isNull();
}
} // namespace

Accounts::Accounts(zx::embedded::SqliteDatabase& db)
    : m_db(db)
    , m_failures(db.path())
{ }

QString Accounts::canonicalName(const QString& typed)
{
    const QString& name = typed;
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name.toUpper();
}

ServerError Accounts::invalidLogon()
{
    return ServerError::oracle(1017, QStringLiteral("invalid username/password; logon denied"));
}

void Accounts::checkNewPassword(const QString& password)
{
    if (password.isEmpty() || password.size() > maxPasswordLength)
        throw ServerError::oracle(988, QStringLiteral("missing or invalid password(s)"));
}

std::optional<Accounts::Account> Accounts::find(const QString& canonicalName)
{
    const zx::embedded::SqliteDatabase::SecretAccess verifiers(m_db);
    const auto rows = m_db.rows(QStringLiteral("SELECT user_id, pass_mode, password_verifier, status_id, lock_date,"
                                               " expiry_date, profile_id, failed_logins, password_changed"
                                               " FROM sys_user WHERE username = ?"),
        QVariantList {canonicalName});
    // Read for an unknown user too: a refusal's time tells nothing.
    const LogonFailures::Pending pending = m_failures.pending(canonicalName);
    if (rows.empty())
        return std::nullopt;
    const QVariantList& row = rows.front();
    Account account;
    account.id = row[0].toLongLong();
    account.passMode = row[1].toString();
    account.verifier = row[2].toString();
    account.status = row[3].toInt();
    account.lockDate = row[4].toDateTime();
    account.expiryDate = row[5].toDateTime();
    account.profileId = row[6].toLongLong();
    account.failedLogins = row[7].toInt();
    account.passwordChanged = row[8].toDateTime();
    account.name = canonicalName;
    // Failures recorded beside the database count as if written here.
    account.pending = pending;
    if (account.pending.reset)
        account.failedLogins = 0;
    account.failedLogins += account.pending.failures;
    if (account.pending.lockedAt.isValid() && !(account.status & AccountStatus::lockBits)) {
        account.status |= AccountStatus::lockedTimed;
        account.lockDate = account.pending.lockedAt;
    }
    return account;
}

void Accounts::save(const Account& account)
{
    const zx::embedded::SqliteDatabase::SecretAccess verifiers(m_db);
    m_db.execute(QStringLiteral("UPDATE sys_user SET password_verifier = ?, status_id = ?, lock_date = ?,"
                                " expiry_date = ?, failed_logins = ?, password_changed = ?"
                                " WHERE user_id = ?"),
        QVariantList {account.verifier.isEmpty() ? QVariant() : QVariant(account.verifier), account.status,
            dateValue(account.lockDate), dateValue(account.expiryDate), account.failedLogins,
            dateValue(account.passwordChanged), account.id});
    // What find() took in from beside the database is written now.
    m_failures.consume(account.name, account.pending);
}

void Accounts::releaseTimedLock(Account& account, const ProfileLimits& limits, const QDateTime& now)
{
    if (!(account.status & AccountStatus::lockedTimed) || !limits.passwordLockTime || !account.lockDate.isValid())
        return;
    if (now < plusDays(account.lockDate, *limits.passwordLockTime))
        return;
    account.status &= ~AccountStatus::lockedTimed;
    account.failedLogins = 0;
    if (!(account.status & AccountStatus::locked))
        account.lockDate = {};
}

void Accounts::countFailure(Account& account, const ProfileLimits& limits, const QDateTime& now)
{
    ++account.failedLogins;
    if (limits.failedLoginAttempts && account.failedLogins >= *limits.failedLoginAttempts
        && !(account.status & AccountStatus::lockBits)) {
        account.status |= AccountStatus::lockedTimed;
        account.lockDate = now;
    }
}

void Accounts::age(Account& account, const ProfileLimits& limits, const QDateTime& now)
{
    if ((account.status & AccountStatus::expired) || !account.expiryDate.isValid() || now < account.expiryDate)
        return;
    if (account.status & AccountStatus::grace) {
        // The grace period is over.
        account.status = (account.status & ~AccountStatus::grace) | AccountStatus::expired;
    } else if (!limits.passwordGraceTime) {
        account.status |= AccountStatus::grace;
        account.expiryDate = {};
    } else if (*limits.passwordGraceTime > 0) {
        account.status |= AccountStatus::grace;
        account.expiryDate = plusDays(now, *limits.passwordGraceTime);
    } else {
        account.status |= AccountStatus::expired;
    }
}

QString Accounts::warning(const Account& account, const QDateTime& now)
{
    if (!(account.status & AccountStatus::grace))
        return {};
    if (!account.expiryDate.isValid())
        return QStringLiteral("ORA-28011: the account will expire soon; change your password now");
    const double daysLeft = double(now.msecsTo(account.expiryDate)) / msecsPerDay;
    const int days = std::max(1, int(std::ceil(daysLeft)));
    return QStringLiteral("ORA-28002: the password will expire within %1 days").arg(days);
}

Accounts::Evaluation Accounts::evaluate(const QString& user, const QString& password)
{
    const QDateTime now = Clock::now();
    Evaluation result;
    result.before = find(canonicalName(user));
    if (!result.before) {
        PasswordVerifier::spendOneCheck(password);
        result.outcome.error = invalidLogon();
        return result;
    }
    Account& account = result.after;
    account = *result.before;
    const ProfileLimits limits = ProfileLimits::of(m_db, account.profileId);
    releaseTimedLock(account, limits, now);
    // Every logon costs one derivation, so that the time taken tells nothing; a locked account
    // answers the same whatever the password, so that guessing through the lock learns nothing.
    const bool matches = passwordMatches(account, password);
    if (account.status & AccountStatus::lockBits) {
        result.outcome.error = lockedAccount();
    } else if (!matches) {
        countFailure(account, limits, now);
        result.outcome.error = invalidLogon();
    } else {
        age(account, limits, now);
        if (account.status & AccountStatus::expired) {
            result.outcome.error = ServerError::oracle(28001, QStringLiteral("the password has expired"));
        } else {
            account.failedLogins = 0;
            result.outcome.warning = warning(account, now);
        }
    }
    return result;
}

QString Accounts::logOn(const QString& user, const QString& password)
{
    const Evaluation result = evaluate(user, password);
    if (result.changed())
        save(result.after);
    if (result.outcome.error)
        throw *result.outcome.error;
    return result.outcome.warning;
}

std::optional<LogonOutcome> Accounts::logOnWithoutChange(const QString& user, const QString& password)
{
    Evaluation result = evaluate(user, password);
    if (result.changed())
        return std::nullopt;
    return std::move(result.outcome);
}

template<typename Work> bool Accounts::writeWithoutWaiting(Work&& work)
{
    // The failures taken in from beside the database leave it only once the write is committed.
    bool written = false;
    m_failures.whileHeld([&] { written = writeNowWithoutWaiting(work); });
    return written;
}

template<typename Work> bool Accounts::writeNowWithoutWaiting(Work&& work)
{
    m_db.setBusyTimeout(0);
    try {
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const ServerError& error) {
        m_db.setBusyTimeout(zx::embedded::SqliteDatabase::defaultBusyTimeoutMs);
        if (error.code() == 54)
            return false; // another session writes
        throw;
    }
    m_db.setBusyTimeout(zx::embedded::SqliteDatabase::defaultBusyTimeoutMs);
    try {
        work();
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        m_db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return true;
}

LogonOutcome Accounts::logOnWithoutWaiting(const QString& user, const QString& password)
{
    Evaluation result = evaluate(user, password);
    const QString name = canonicalName(user);
    if (!result.before) {
        // An unknown user's refusal does the work of a known one's: its time tells nothing.
        m_failures.addFailure(
            name, [] { return 0; }, {}, Clock::now());
        writeWithoutWaiting([&] { find(name); });
        m_failures.consume(name, LogonFailures::Pending {1, false, {}});
        return std::move(result.outcome);
    }
    const Account& before = *result.before;
    const Account& after = result.after;
    if (result.outcome.error && result.outcome.error->code() == invalidLogon().code()) {
        // A counted failure: recorded beside the database, so that no transaction stops it.
        const bool released = (before.status & AccountStatus::lockedTimed) && !(after.status & AccountStatus::lockBits);
        if (released)
            m_failures.reset(name); // the lock's time is over: the count starts again
        // The count the dictionary holds is read while the failure is recorded: another logon may
        // have written failures into it since this one looked.
        const auto recorded = [&] {
            return m_db
                .scalar(QStringLiteral("SELECT failed_logins FROM sys_user WHERE username = ?"), QVariantList {name})
                .toInt();
        };
        m_failures.addFailure(
            name, recorded, ProfileLimits::of(m_db, before.profileId).failedLoginAttempts, Clock::now());
        writeWithoutWaiting([&] {
            auto account = find(name);
            if (!account)
                return;
            if (released) {
                account->status &= ~AccountStatus::lockedTimed;
                if (!(account->status & AccountStatus::locked))
                    account->lockDate = {};
            }
            save(*account);
        });
        return std::move(result.outcome);
    }
    if (!result.changed() && before.pending.empty())
        return std::move(result.outcome);
    const bool written = writeWithoutWaiting([&] {
        const Evaluation again = evaluate(user, password);
        if (again.before)
            save(again.after);
    });
    if (!written && after.failedLogins == 0 && before.failedLogins > 0)
        m_failures.reset(name);
    return std::move(result.outcome);
}

void Accounts::storePassword(Account& account, const QString& newPassword, const QDateTime& now)
{
    storeVerifier(account, PasswordVerifier::make(newPassword), now);
}

void Accounts::storeVerifier(Account& account, const QString& verifier, const QDateTime& now)
{
    const ProfileLimits limits = ProfileLimits::of(m_db, account.profileId);
    account.verifier = verifier;
    account.status &= ~AccountStatus::expiryBits;
    account.passwordChanged = now;
    account.expiryDate = limits.passwordLifeTime ? plusDays(now, *limits.passwordLifeTime) : QDateTime();
    account.failedLogins = 0;
    save(account);
}

void Accounts::changePassword(const QString& user, const QString& oldPassword, const QString& newPassword)
{
    const QDateTime now = Clock::now();
    auto account = find(canonicalName(user));
    if (!account) {
        PasswordVerifier::spendOneCheck(oldPassword);
        throw invalidLogon();
    }
    const Account before = *account;
    const ProfileLimits limits = ProfileLimits::of(m_db, account->profileId);
    releaseTimedLock(*account, limits, now);
    const bool matches = passwordMatches(*account, oldPassword);
    if (account->status & AccountStatus::lockBits) {
        if (!(before == *account))
            save(*account);
        throw lockedAccount();
    }
    if (!matches) {
        // A wrong old password is a failed logon: it counts towards the lock.
        countFailure(*account, limits, now);
        save(*account);
        throw invalidLogon();
    }
    checkNewPassword(newPassword);
    storePassword(*account, newPassword, now);
}

bool Accounts::passwordMatches(const Account& account, const QString& password)
{
    const QString verifier = account.passMode == QLatin1String("BY") ? account.verifier : QString();
    // The second look of a logon that records its outcome reuses the first one's derivation.
    if (m_lastCheck && m_lastCheck->verifier == verifier && m_lastCheck->password == password)
        return m_lastCheck->matches;
    bool matches = false;
    if (verifier.isEmpty())
        PasswordVerifier::spendOneCheck(password);
    else
        matches = PasswordVerifier::matches(verifier, password);
    m_lastCheck = PasswordCheck {verifier, password, matches};
    return matches;
}

ServerError Accounts::lockedAccount()
{
    return ServerError::oracle(28000, QStringLiteral("the account is locked"));
}

Accounts::Account Accounts::require(const QString& user)
{
    const QString name = canonicalName(user);
    auto account = find(name);
    if (!account)
        throw ServerError::oracle(1918, QStringLiteral("user '%1' does not exist").arg(name));
    return *account;
}

qint64 Accounts::profileId(const QString& profile)
{
    const QVariant id = m_db.scalar(
        QStringLiteral("SELECT profile_id FROM sys_profile WHERE name = ?"), QVariantList {profile.toUpper()});
    if (id.isNull())
        throw ServerError::oracle(2380, QStringLiteral("profile %1 does not exist").arg(profile.toUpper()));
    return id.toLongLong();
}

void Accounts::setPassword(const QString& user, const QString& newPassword)
{
    Account account = require(user);
    checkNewPassword(newPassword);
    m_db.execute(QStringLiteral("UPDATE sys_user SET pass_mode = 'BY', external_name = NULL WHERE user_id = ?"),
        QVariantList {account.id});
    storePassword(account, newPassword, Clock::now());
}

bool Accounts::isLocked(const QString& user)
{
    return require(user).status & AccountStatus::lockBits;
}

void Accounts::lock(const QString& user)
{
    Account account = require(user);
    if (!(account.status & AccountStatus::lockBits))
        account.lockDate = Clock::now();
    account.status = (account.status & ~AccountStatus::lockedTimed) | AccountStatus::locked;
    save(account);
}

void Accounts::unlock(const QString& user)
{
    Account account = require(user);
    account.status &= ~AccountStatus::lockBits;
    account.lockDate = {};
    account.failedLogins = 0;
    save(account);
}

void Accounts::expirePassword(const QString& user)
{
    Account account = require(user);
    account.status = (account.status & ~AccountStatus::grace) | AccountStatus::expired;
    account.expiryDate = Clock::now();
    save(account);
}

void Accounts::setProfile(const QString& user, const QString& profile)
{
    Account account = require(user);
    account.profileId = profileId(profile);
    m_db.execute(QStringLiteral("UPDATE sys_user SET profile_id = ? WHERE user_id = ?"),
        QVariantList {account.profileId, account.id});
    if (account.status & AccountStatus::expiryBits)
        return;
    const ProfileLimits limits = ProfileLimits::of(m_db, account.profileId);
    account.expiryDate = limits.passwordLifeTime && account.passwordChanged.isValid()
        ? plusDays(account.passwordChanged, *limits.passwordLifeTime)
        : QDateTime();
    save(account);
}

qint64 Accounts::create(const NewAccount& request)
{
    const QString name = canonicalName(request.name);
    if (name.trimmed().isEmpty())
        throw ServerError::oracle(1935, QStringLiteral("missing user or role name"));
    if (name.size() > maxNameLength)
        throw ServerError::oracle(972, QStringLiteral("identifier is too long"));
    if (exists(m_db, QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), name)
        || exists(m_db, QStringLiteral("SELECT 1 FROM sys_role WHERE role = ?"), name))
        throw ServerError::oracle(
            1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
    const qint64 profile = profileId(request.profile);
    const QString contentsSql = QStringLiteral("SELECT contents FROM sys_tablespace WHERE tablespace_name = ?");
    const QString defaultContents
        = m_db.scalar(contentsSql, QVariantList {request.defaultTablespace.toUpper()}).toString();
    const QString tempContents
        = m_db.scalar(contentsSql, QVariantList {request.temporaryTablespace.toUpper()}).toString();
    if (defaultContents.isEmpty())
        throw ServerError::oracle(
            959, QStringLiteral("tablespace '%1' does not exist").arg(request.defaultTablespace.toUpper()));
    if (tempContents.isEmpty())
        throw ServerError::oracle(
            959, QStringLiteral("tablespace '%1' does not exist").arg(request.temporaryTablespace.toUpper()));
    if (defaultContents == QLatin1String("TEMPORARY"))
        throw ServerError::oracle(12910, QStringLiteral("cannot specify temporary tablespace as default tablespace"));
    if (tempContents != QLatin1String("TEMPORARY"))
        throw ServerError::oracle(12911, QStringLiteral("permanent tablespace cannot be temporary tablespace"));
    const QString mode = request.passMode.toUpper();
    if (mode != QLatin1String("BY") && mode != QLatin1String("EXTERNALLY") && mode != QLatin1String("GLOBALLY"))
        throw ServerError::oracle(922, QStringLiteral("missing or invalid option"));
    const bool byPassword = mode == QLatin1String("BY");
    if (byPassword)
        checkNewPassword(request.password);

    const QDateTime now = Clock::now();
    m_db.execute(QStringLiteral("INSERT INTO sys_user(username, pass_mode, external_name, created, profile_id,"
                                " default_tablespace, temporary_tablespace) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        QVariantList {name, mode, byPassword ? QVariant() : QVariant(request.externalName), now, profile,
            request.defaultTablespace.toUpper(), request.temporaryTablespace.toUpper()});
    const qint64 id = m_db.lastInsertRowId();
    Account account = *find(name);
    if (byPassword && !request.verifier.isEmpty()) {
        storeVerifier(account, request.verifier, now);
    } else if (byPassword) {
        storePassword(account, request.password, now);
    } else {
        account.passwordChanged = now;
    }
    if (request.expired) {
        account.status |= AccountStatus::expired;
        account.expiryDate = now;
    }
    if (request.locked) {
        account.status |= AccountStatus::locked;
        account.lockDate = now;
    }
    save(account);
    return id;
}

} // namespace zx::server
