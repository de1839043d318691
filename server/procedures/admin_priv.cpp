// Grants of roles, system privileges and object privileges to users and roles, their revokes and
// default roles (GRANT ... [WITH ADMIN|GRANT OPTION], REVOKE, ALTER USER DEFAULT ROLE), with Oracle's errors.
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

/// A user or role named exactly as stored, or PUBLIC; ORA-01917 when there is none.
QString grantee(SqliteDatabase& db, const QString& name)
{
    if (name.isEmpty() || (name != QLatin1String("PUBLIC") && !isUser(db, name) && !isRole(db, name)))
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

// System and object privileges --------------------------------------------------------------

/// The tables of the privilege model the procedures keep (DBA_SYS_PRIVS and DBA_TAB_PRIVS).
const QString systemGrants = QStringLiteral("sys_sys_priv");
const QString objectGrants = QStringLiteral("sys_tab_priv");

void grantSystemPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString to = grantee(db, textArgument(arguments, 0));
    const QString privilege = textArgument(arguments, 1);
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_system_privilege_map WHERE name = ? AND privilege <> 0"),
              QVariantList {privilege})
            .isNull())
        throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
    const bool admin = flagArgument(context, arguments.value(2), QStringLiteral("Admin option"));
    db.execute(QStringLiteral("INSERT INTO %1(grantee, privilege, admin_option) VALUES (?, ?, ?)"
                              " ON CONFLICT(grantee, privilege) DO UPDATE SET admin_option ="
                              " CASE WHEN excluded.admin_option = 'YES' THEN 'YES' ELSE admin_option END")
                   .arg(systemGrants),
        QVariantList {to, privilege, admin ? QStringLiteral("YES") : QStringLiteral("NO")});
}

void revokeSystemPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString from = grantee(db, textArgument(arguments, 0));
    const QString privilege = textArgument(arguments, 1);
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE grantee = ? AND privilege = ?").arg(systemGrants),
              QVariantList {from, privilege})
            .isNull())
        throw ServerError::oracle(1952, QStringLiteral("system privileges not granted to '%1'").arg(from));
    db.execute(QStringLiteral("DELETE FROM %1 WHERE grantee = ? AND privilege = ?").arg(systemGrants),
        QVariantList {from, privilege});
}

/// The type of an object of the database; ORA-00942 when there is none.
QString objectType(SqliteDatabase& db, const QString& owner, const QString& name)
{
    const QVariant type
        = db.scalar(QStringLiteral("SELECT OBJECT_TYPE FROM v_sys_objects WHERE OWNER = ? AND OBJECT_NAME = ?"),
            QVariantList {owner, name});
    if (type.isNull())
        throw ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    return type.toString();
}

void grantObjectPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString to = grantee(db, textArgument(arguments, 0));
    const QString owner = textArgument(arguments, 1);
    const QString object = textArgument(arguments, 2);
    const QString privilege = textArgument(arguments, 3);
    const bool grantOption = flagArgument(context, arguments.value(4), QStringLiteral("Grant option"));
    const QString type = objectType(db, owner, object);
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_obj_type_priv WHERE object_type = ? AND priv_name = ?"),
              QVariantList {type, privilege})
            .isNull())
        throw ServerError::oracle(2224, QStringLiteral("%1 privilege not allowed for %2").arg(privilege, type));
    if (grantOption && !isUser(db, to))
        throw ServerError::oracle(1926, QStringLiteral("cannot GRANT to a role WITH GRANT OPTION"));
    if (to == owner)
        throw ServerError::oracle(1749, QStringLiteral("you may not GRANT/REVOKE privileges to/from yourself"));
    db.execute(QStringLiteral("INSERT INTO %1(grantee, owner, table_name, grantor, privilege, grantable, hierarchy)"
                              " VALUES (?, ?, ?, ?, ?, ?, 'NO') ON CONFLICT DO UPDATE SET grantable ="
                              " CASE WHEN excluded.grantable = 'YES' THEN 'YES' ELSE grantable END")
                   .arg(objectGrants),
        QVariantList {
            to, owner, object, context.user(), privilege, grantOption ? QStringLiteral("YES") : QStringLiteral("NO")});
}

void revokeObjectPrivilege(CallContext& context, const QVariantList& arguments)
{
    auto& db = context.db();
    const QString from = grantee(db, textArgument(arguments, 0));
    const QVariantList key {from, textArgument(arguments, 1), textArgument(arguments, 2), textArgument(arguments, 3)};
    const QString where = QStringLiteral(" WHERE grantee = ? AND owner = ? AND table_name = ? AND privilege = ?");
    if (db.scalar(QStringLiteral("SELECT 1 FROM ") + objectGrants + where, key).isNull())
        throw ServerError::oracle(1927, QStringLiteral("cannot REVOKE privileges you did not grant"));
    db.execute(QStringLiteral("DELETE FROM ") + objectGrants + where, key);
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
