#pragma once

#include <QString>

#include <optional>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// The password limits of one profile, with DEFAULT resolved through the DEFAULT profile.
/// An empty value is UNLIMITED. Times are in days and may be fractions.
struct ProfileLimits
{
    std::optional<int> failedLoginAttempts;
    std::optional<double> passwordLifeTime;
    std::optional<double> passwordGraceTime;
    std::optional<double> passwordLockTime;

    /// Reads the limits of the profile; a profile without rows has the DEFAULT profile's limits.
    static ProfileLimits of(zx::embedded::SqliteDatabase& db, qint64 profileId);
    /// One limit as a number (a count, or days), DEFAULT resolved; empty when UNLIMITED.
    static std::optional<double> resolve(zx::embedded::SqliteDatabase& db, qint64 profileId, const QString& resource);
};

} // namespace zx::server
