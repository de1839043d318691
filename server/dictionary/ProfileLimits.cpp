#include "ProfileLimits.h"

#include "platform/db/embedded/SqliteDatabase.h"

namespace zx::server {

std::optional<double> ProfileLimits::resolve(
    zx::embedded::SqliteDatabase& db, qint64 profileId, const QString& resource)
{
    // The profile's own value unless it says DEFAULT; then the DEFAULT profile's; then the
    // resource's built-in default.
    const QVariant value = db.scalar(
        QStringLiteral("SELECT coalesce(nullif(own.limit_value, 'DEFAULT'), nullif(dflt.limit_value, 'DEFAULT'),"
                       " r.default_limit)"
                       "  FROM sys_resource r"
                       "  LEFT JOIN sys_profile_limit own ON own.resource_name = r.resource_name"
                       "   AND own.profile_id = :profile"
                       "  LEFT JOIN sys_profile_limit dflt ON dflt.resource_name = r.resource_name"
                       "   AND dflt.profile_id = (SELECT profile_id FROM sys_profile WHERE name = 'DEFAULT')"
                       " WHERE r.resource_name = :resource"),
        {{QStringLiteral("profile"), profileId}, {QStringLiteral("resource"), resource}});
    bool ok = false;
    const double days = value.toString().toDouble(&ok);
    if (!ok)
        return std::nullopt; // UNLIMITED (or a text no number reads from)
    return days;
}

ProfileLimits ProfileLimits::of(zx::embedded::SqliteDatabase& db, qint64 profileId)
{
    ProfileLimits limits;
    if (const auto attempts = resolve(db, profileId, QStringLiteral("FAILED_LOGIN_ATTEMPTS")))
        limits.failedLoginAttempts = int(*attempts);
    limits.passwordLifeTime = resolve(db, profileId, QStringLiteral("PASSWORD_LIFE_TIME"));
    limits.passwordGraceTime = resolve(db, profileId, QStringLiteral("PASSWORD_GRACE_TIME"));
    limits.passwordLockTime = resolve(db, profileId, QStringLiteral("PASSWORD_LOCK_TIME"));
    return limits;
}

} // namespace zx::server
