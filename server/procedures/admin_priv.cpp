// Grants: roles to users and roles (GRANT role TO grantee [WITH ADMIN OPTION], REVOKE, ALTER USER
// DEFAULT ROLE), with Oracle's errors.
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QSet>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::CallContext;
using zx::embedded::SqliteDatabase;

namespace {

QString textArgument(const QVariantList& arguments, int index)
{
    const QVariant value = arguments.value(index);
    return value.isNull() ? QString() : value.toString();
}

bool flagArgument(const CallContext& context, const QVariant& value, const QString& name)
{
    bool ok = false;
    const qlonglong number = value.isNull() ? 0 : value.toString().toLongLong(&ok);
    if (!value.isNull() && (!ok || (number != 0 && number != 1)))
        context.fail(QStringLiteral("%1 must be 1 or 0 !").arg(name));
    return number == 1;
}

bool isUser(SqliteDatabase& db, const QString& name)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), QVariantList {name}).isNull();
}

bool isRole(SqliteDatabase& db, const QString& name)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM sys_role WHERE role = ?"), QVariantList {name}).isNull();
}

/// A user or role named exactly as stored; ORA-01917 when there is none.
QString grantee(SqliteDatabase& db, const QString& name)
{
    if (name.isEmpty() || (!isUser(db, name) && !isRole(db, name)))
        throw ServerError::oracle(1917, QStringLiteral("user or role '%1' does not exist").arg(name));
    return name;
}

QString role(SqliteDatabase& db, const QString& name)
{
    if (name.isEmpty() || !isRole(db, name))
        throw ServerError::oracle(1919, QStringLiteral("role '%1' does not exist").arg(name));
    return name;
}

/// Every role the grantee holds, directly or through other roles.
QSet<QString> rolesHeldBy(SqliteDatabase& db, const QString& grantee)
{
    QSet<QString> held;
    QStringList pending {grantee};
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        for (const QVariantList& row :
            db.rows(QStringLiteral("SELECT granted_role FROM sys_role_grant WHERE grantee = ?"), QVariantList {next})) {
            const QString granted = row.value(0).toString();
            if (!held.contains(granted)) {
                held.insert(granted);
                pending.append(granted);
            }
        }
    }
    return held;
}

void grantRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString to = grantee(db, textArgument(arguments, 0));
    const QString granted = role(db, textArgument(arguments, 1));
    const bool admin = flagArgument(context, arguments.value(2), QStringLiteral("Admin option"));
    // A role granted to itself, or to a role it already holds through others, would hold itself.
    if (to == granted || rolesHeldBy(db, granted).contains(to))
        throw ServerError::oracle(1934, QStringLiteral("circular role grant detected"));
    db.execute(
        QStringLiteral("INSERT INTO sys_role_grant(grantee, granted_role, admin_option, default_role)"
                       " VALUES (?, ?, ?, 'YES') ON CONFLICT(grantee, granted_role) DO UPDATE SET"
                       " admin_option = CASE WHEN excluded.admin_option = 'YES' THEN 'YES' ELSE admin_option END"),
        QVariantList {to, granted, admin ? QStringLiteral("YES") : QStringLiteral("NO")});
}

bool granted(SqliteDatabase& db, const QString& to, const QString& role)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM sys_role_grant WHERE grantee = ? AND granted_role = ?"),
                  QVariantList {to, role})
                .isNull();
}

void revokeRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString from = grantee(db, textArgument(arguments, 0));
    const QString revoked = role(db, textArgument(arguments, 1));
    if (!granted(db, from, revoked))
        throw ServerError::oracle(1951, QStringLiteral("ROLE '%1' not granted to '%2'").arg(revoked, from));
    db.execute(QStringLiteral("DELETE FROM sys_role_grant WHERE grantee = ? AND granted_role = ?"),
        QVariantList {from, revoked});
}

void defaultRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString user = textArgument(arguments, 0);
    if (!isUser(db, user))
        throw ServerError::oracle(1918, QStringLiteral("user '%1' does not exist").arg(user));
    const QString which = role(db, textArgument(arguments, 1));
    const bool isDefault = flagArgument(context, arguments.value(2), QStringLiteral("Default"));
    if (!granted(db, user, which))
        throw ServerError::oracle(1955, QStringLiteral("DEFAULT ROLE '%1' not granted to user").arg(which));
    db.execute(QStringLiteral("UPDATE sys_role_grant SET default_role = ? WHERE grantee = ? AND granted_role = ?"),
        QVariantList {isDefault ? QStringLiteral("YES") : QStringLiteral("NO"), user, which});
}

} // namespace

void registerAdminPrivilegeProcedures(zx::embedded::ProcedureRegistry& registry)
{
    const QString grantee = QStringLiteral("P_GRANTEE");
    const QString role = QStringLiteral("P_ROLE");
    registry.add(
        {QStringLiteral("P_ACM_PRIV_ROLE_GRANT"), {grantee, role, QStringLiteral("P_ADMIN_OPTION")}, grantRole, true});
    registry.add({QStringLiteral("P_ACM_PRIV_ROLE_REVOKE"), {grantee, role}, revokeRole, true});
    registry.add(
        {QStringLiteral("P_ACM_PRIV_ROLE_DEFAULT"), {grantee, role, QStringLiteral("P_DEFAULT")}, defaultRole, true});
}

} // namespace zx::server
