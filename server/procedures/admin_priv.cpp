// Grants of roles, system privileges and object privileges to users and roles, their revokes and
// default roles (GRANT ... [WITH ADMIN|GRANT OPTION], REVOKE, ALTER USER DEFAULT ROLE), with Oracle's errors.
#include "AccountGuard.h"
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/Grants.h"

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

/// A user or role named exactly as stored, or PUBLIC; ORA-01917 when there is none.
QString grantee(SqliteDatabase& db, const QString& name)
{
    Grants::checkGrantee(db, name);
    return name;
}

QString role(SqliteDatabase& db, const QString& name)
{
    if (name.isEmpty() || !Grants::isRole(db, name))
        throw ServerError::oracle(1919, QStringLiteral("role '%1' does not exist").arg(name));
    return name;
}

/// A role grant or revoke: the grantee's account and the role are the product's to guard.
struct RoleChange
{
    QString grantee;
    QString role;
};

RoleChange roleChange(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    RoleChange change {grantee(db, textArgument(arguments, 0)), role(db, textArgument(arguments, 1))};
    const AccountGuard guard(context);
    guard.changeGrantee(change.grantee);
    guard.changeRole(change.role);
    return change;
}

void grantRole(CallContext& context, const QVariantList& arguments)
{
    const RoleChange change = roleChange(context, arguments);
    const bool admin = flagArgument(context, arguments.value(2), QStringLiteral("Admin option"));
    Grants(context.db(), context.user()).grantRole(change.grantee, change.role, admin);
}

void revokeRole(CallContext& context, const QVariantList& arguments)
{
    const RoleChange change = roleChange(context, arguments);
    Grants(context.db(), context.user()).revokeRole(change.grantee, change.role);
}

bool granted(SqliteDatabase& db, const QString& to, const QString& role)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM sys_role_grant WHERE grantee = ? AND granted_role = ?"),
                  QVariantList {to, role})
                .isNull();
}

/// ALTER USER ... DEFAULT ROLE: ALTER USER, also for one's own default roles (only one's own password
/// changes without it). A role identified by password or externally is never a default role: it
/// is enabled by its password, never at logon.
void defaultRole(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString user = textArgument(arguments, 0);
    if (!Grants::isUser(db, user))
        throw ServerError::oracle(1918, QStringLiteral("user '%1' does not exist").arg(user));
    const QString which = role(db, textArgument(arguments, 1));
    const bool isDefault = flagArgument(context, arguments.value(2), QStringLiteral("Default"));
    const AccountGuard guard(context);
    guard.needSystem(QStringLiteral("ALTER USER"));
    guard.changeAccount(user);
    if (!granted(db, user, which))
        throw ServerError::oracle(1955, QStringLiteral("DEFAULT ROLE '%1' not granted to user").arg(which));
    if (isDefault
        && db.scalar(QStringLiteral("SELECT authentication_type FROM sys_role WHERE role = ?"), QVariantList {which})
                .toString()
            != QLatin1String("NONE"))
        context.fail(QStringLiteral("Role %1 is identified by password or externally: it is enabled with its "
                                    "password, never as a default role !")
                         .arg(which));
    db.execute(QStringLiteral("UPDATE sys_role_grant SET default_role = ? WHERE grantee = ? AND granted_role = ?"),
        QVariantList {isDefault ? QStringLiteral("YES") : QStringLiteral("NO"), user, which});
}

// System and object privileges --------------------------------------------------------------

/// A system privilege of the map; ORA-00990 otherwise.
QString systemPrivilege(SqliteDatabase& db, const QString& privilege)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_system_privilege_map WHERE name = ? AND privilege <> 0"),
              QVariantList {privilege})
            .isNull())
        throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
    return privilege;
}

void grantSystemPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString to = grantee(db, textArgument(arguments, 0));
    const QString privilege = systemPrivilege(db, textArgument(arguments, 1));
    const bool admin = flagArgument(context, arguments.value(2), QStringLiteral("Admin option"));
    AccountGuard(context).changeGrantee(to);
    Grants(db, context.user()).grantSystem(to, privilege, admin);
}

void revokeSystemPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString from = grantee(db, textArgument(arguments, 0));
    const QString privilege = systemPrivilege(db, textArgument(arguments, 1));
    AccountGuard(context).changeGrantee(from);
    Grants(db, context.user()).revokeSystem(from, privilege);
}

/// An object grant or revoke: (grantee, owner, object, privilege), guarded.
QStringList objectChange(CallContext& context, const QVariantList& arguments)
{
    const QStringList change {grantee(context.db(), textArgument(arguments, 0)), textArgument(arguments, 1),
        textArgument(arguments, 2), textArgument(arguments, 3)};
    const AccountGuard guard(context);
    guard.changeGrantee(change.at(0));
    guard.changeObjectGrants(change.at(1));
    return change;
}

void grantObjectPrivilege(CallContext& context, const QVariantList& arguments)
{
    const QStringList change = objectChange(context, arguments);
    const bool grantOption = flagArgument(context, arguments.value(4), QStringLiteral("Grant option"));
    Grants(context.db(), context.user())
        .grantObject(change.at(0), change.at(1), change.at(2), change.at(3), grantOption);
}

/// Removes the grant the caller made (or, with GRANT ANY OBJECT PRIVILEGE, the owner's), as REVOKE.
void revokeObjectPrivilege(CallContext& context, const QVariantList& arguments)
{
    const QStringList change = objectChange(context, arguments);
    Grants(context.db(), context.user()).revokeObject(change.at(0), change.at(1), change.at(2), change.at(3));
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
    const QString privilege = QStringLiteral("P_PRIVILEGE");
    registry.add({QStringLiteral("P_ACM_PRIV_SYS_GRANT"), {grantee, privilege, QStringLiteral("P_ADMIN_OPTION")},
        grantSystemPrivilege, true});
    registry.add({QStringLiteral("P_ACM_PRIV_SYS_REVOKE"), {grantee, privilege}, revokeSystemPrivilege, true});
    const QString owner = QStringLiteral("P_OWNER");
    const QString object = QStringLiteral("P_OBJECT_NAME");
    registry.add({QStringLiteral("P_ACM_PRIV_OBJ_GRANT"),
        {grantee, owner, object, privilege, QStringLiteral("P_GRANT_OPTION")}, grantObjectPrivilege, true});
    registry.add(
        {QStringLiteral("P_ACM_PRIV_OBJ_REVOKE"), {grantee, owner, object, privilege}, revokeObjectPrivilege, true});
}

} // namespace zx::server
