// Users' tablespace quotas and database roles: ALTER USER ... QUOTA, CREATE, ALTER and DROP ROLE.
#include "AccountGuard.h"
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/AccountNames.h"
#include "server/dictionary/Accounts.h"
#include "server/dictionary/PasswordVerifier.h"
#include "server/dictionary/Privileges.h"

#include <cmath>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::CallContext;

namespace {

QString textArgument(const QVariantList& arguments, int index)
{
    const QVariant value = arguments.value(index);
    return value.isNull() ? QString() : value.toString();
}

/// A 1/0 flag: null counts as 0, anything else fails.
bool flagArgument(const CallContext& context, const QVariantList& arguments, int index, const QString& name)
{
    const QVariant value = arguments.value(index);
    if (value.isNull())
        return false;
    bool ok = false;
    const qlonglong number = value.toString().toLongLong(&ok);
    if (!ok || (number != 0 && number != 1))
        context.fail(QStringLiteral("%1 must be 1 or 0 !").arg(name));
    return number == 1;
}

bool exists(zx::embedded::SqliteDatabase& db, const QString& sql, const QString& key)
{
    return !db.scalar(sql, QVariantList {key}).isNull();
}

// Quotas -------------------------------------------------------------------------------------

/// unlimited 1: no limit; unlimited 0 with megabytes 0: the quota goes; else the limit in MB.
void setQuota(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString user = textArgument(arguments, 0);
    if (!exists(db, QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), user))
        throw ServerError::oracle(1918, QStringLiteral("user '%1' does not exist").arg(user));
    const AccountGuard guard(context);
    guard.needSystem(QStringLiteral("ALTER USER"));
    guard.changeAccount(user);
    const QString tablespace = textArgument(arguments, 1);
    const QVariant contents = db.scalar(
        QStringLiteral("SELECT contents FROM sys_tablespace WHERE tablespace_name = ?"), QVariantList {tablespace});
    if (contents.isNull())
        throw ServerError::oracle(959, QStringLiteral("tablespace '%1' does not exist").arg(tablespace));
    if (contents.toString() != QLatin1String("PERMANENT"))
        throw ServerError::oracle(30041, QStringLiteral("Cannot grant quota on the tablespace"));
    const bool unlimited = flagArgument(context, arguments, 2, QStringLiteral("Unlimited"));
    const QVariant megabytes = arguments.value(3);
    if (unlimited) {
        db.execute(QStringLiteral("INSERT INTO sys_ts_quota(username, tablespace_name, max_bytes, max_blocks)"
                                  " VALUES (?, ?, -1, -1) ON CONFLICT(username, tablespace_name)"
                                  " DO UPDATE SET max_bytes = -1, max_blocks = -1"),
            QVariantList {user, tablespace});
        return;
    }
    if (megabytes.isNull())
        context.fail(QStringLiteral("Enter the quota in megabytes or Unlimited !"));
    bool ok = false;
    const double mb = megabytes.toDouble(&ok);
    if (!ok || !std::isfinite(mb) || mb < 0)
        context.fail(QStringLiteral("The quota must be a number of megabytes, 0 or more !"));
    const qint64 bytes = qint64(std::llround(mb * 1024 * 1024));
    if (bytes == 0) {
        db.execute(QStringLiteral("DELETE FROM sys_ts_quota WHERE username = ? AND tablespace_name = ?"),
            QVariantList {user, tablespace});
        return;
    }
    const qint64 blockSize
        = db.scalar(QStringLiteral("SELECT block_size FROM sys_tablespace WHERE tablespace_name = ?"),
                QVariantList {tablespace})
              .toLongLong();
    const qint64 blocks = (bytes + blockSize - 1) / blockSize;
    db.execute(QStringLiteral("INSERT INTO sys_ts_quota(username, tablespace_name, max_bytes, max_blocks)"
                              " VALUES (?, ?, ?, ?) ON CONFLICT(username, tablespace_name)"
                              " DO UPDATE SET max_bytes = excluded.max_bytes, max_blocks = excluded.max_blocks"),
        QVariantList {user, tablespace, bytes, blocks});
}

// Roles --------------------------------------------------------------------------------------

/// The authentication of a mode: 0 not identified, 1 by password, 2 externally.
QString authentication(const CallContext& context, const QVariant& mode)
{
    bool ok = false;
    const qlonglong number = mode.isNull() ? -1 : mode.toString().toLongLong(&ok);
    if (!ok || number < 0 || number > 2)
        context.fail(QStringLiteral("Authentication mode must be 0, 1 or 2 !"));
    static const QStringList types {QStringLiteral("NONE"), QStringLiteral("PASSWORD"), QStringLiteral("EXTERNAL")};
    return types.at(int(number));
}

/// The verifier of a role identified by password; none for the other modes, whose password means
/// nothing.
QVariant roleVerifier(const QString& type, const QString& password)
{
    if (type != QLatin1String("PASSWORD"))
        return {};
    Accounts::checkNewPassword(password);
    return PasswordVerifier::make(password);
}

/// An existing role's stored name; ORA-01919 when there is none.
QString existingRole(zx::embedded::SqliteDatabase& db, const QString& given)
{
    for (const QString& candidate : {given, Accounts::canonicalName(given)}) {
        if (!candidate.isEmpty() && exists(db, QStringLiteral("SELECT 1 FROM sys_role WHERE role = ?"), candidate))
            return candidate;
    }
    throw ServerError::oracle(1919, QStringLiteral("role '%1' does not exist").arg(given));
}

/// An existing role the caller may alter or drop: held WITH ADMIN OPTION or the ANY privilege
/// (ORA-01031).
QString administeredRole(const CallContext& context, const QString& given, const QString& anyPrivilege)
{
    const QString role = existingRole(context.db(), given);
    Privileges caller(context.db(), context.user());
    if (!caller.holdsWithAdmin(role, true) && !caller.holdsSystem(anyPrivilege))
        throw ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    AccountGuard(context).changeRole(role);
    return role;
}

void createRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    AccountGuard(context).needSystem(QStringLiteral("CREATE ROLE"));
    const QString given = textArgument(arguments, 0);
    const QString role = Accounts::canonicalName(given);
    if (role.isEmpty())
        throw ServerError::oracle(1937, QStringLiteral("missing or invalid role name"));
    if (role.size() > Accounts::maxNameLength)
        throw ServerError::oracle(972, QStringLiteral("identifier is too long"));
    AccountNames::checkNew(db, role, true);
    const QString type = authentication(context, arguments.value(1));
    const QVariant verifier = roleVerifier(type, textArgument(arguments, 2));
    db.execute(QStringLiteral("INSERT INTO sys_role(role, authentication_type, password_verifier) VALUES (?, ?, ?)"),
        QVariantList {role, type, verifier});
    // As in Oracle, the creator holds the new role with the admin option.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO sys_role_grant(grantee, granted_role, admin_option, default_role)"
                              " VALUES (?, ?, 'YES', 'YES')"),
        QVariantList {context.user(), role});
}

void alterRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString role = administeredRole(context, textArgument(arguments, 0), QStringLiteral("ALTER ANY ROLE"));
    const QString type = authentication(context, arguments.value(1));
    const QVariant verifier = roleVerifier(type, textArgument(arguments, 2));
    db.execute(QStringLiteral("UPDATE sys_role SET authentication_type = ?, password_verifier = ? WHERE role = ?"),
        QVariantList {type, verifier, role});
}

void dropRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString role = administeredRole(context, textArgument(arguments, 0), QStringLiteral("DROP ANY ROLE"));
    if (AccountGuard::isProductRole(role))
        context.fail(QStringLiteral("Role %1 is maintained by the product and cannot be dropped !").arg(role));
    // Oracle's own roles stay, and a role named PUBLIC would take every grant to all users with it.
    if (AccountNames::isReserved(role))
        throw ServerError::oracle(28014, QStringLiteral("cannot drop administrative user or role"));
    // Its grants to others and those it holds go with it (foreign key and trigger on sys_role).
    db.execute(QStringLiteral("DELETE FROM sys_role WHERE role = ?"), QVariantList {role});
}

} // namespace

void registerAdminAcmProcedures(zx::embedded::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("P_ACM_USER_QUOTA"),
        {QStringLiteral("P_USERNAME"), QStringLiteral("P_TABLESPACE"), QStringLiteral("P_UNLIMITED"),
            QStringLiteral("P_MBYTES")},
        setQuota, true});
    const QStringList roleParameters {QStringLiteral("P_ROLE"), QStringLiteral("P_MODE"), QStringLiteral("P_PASSWORD")};
    registry.add({QStringLiteral("P_ACM_ROLE_CREATE"), roleParameters, createRole, true});
    registry.add({QStringLiteral("P_ACM_ROLE_ALTER"), roleParameters, alterRole, true});
    registry.add({QStringLiteral("P_ACM_ROLE_DROP"), {QStringLiteral("P_ROLE")}, dropRole, true});
}

} // namespace zx::server
