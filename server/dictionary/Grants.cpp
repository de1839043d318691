#include "Grants.h"

#include "Privileges.h"
#include "ViewDependencies.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::SqliteDatabase;

namespace {

bool exists(SqliteDatabase& db, const QString& sql, const QVariantList& binds)
{
    return !db.scalar(sql, binds).isNull();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

ServerError insufficientPrivileges()
{
    return ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
}

/// Every role the grantee holds, directly or through other roles, default or not.
bool holdsAtAnyDepth(SqliteDatabase& db, const QString& grantee, const QString& role)
{
    return exists(db,
        QStringLiteral("WITH RECURSIVE held(name) AS (SELECT ?1 UNION SELECT g.granted_role FROM sys_role_grant g"
                       " JOIN held h ON g.grantee = h.name) SELECT 1 FROM held WHERE name = ?2 LIMIT 1"),
        {grantee, role});
}

const QString objectGrantKey
    = QStringLiteral(" FROM sys_tab_priv WHERE grantee = ? AND owner = ? AND table_name = ? AND privilege = ?");

} // namespace

Grants::Grants(SqliteDatabase& db, QString user)
    : m_db(db)
    , m_user(std::move(user))
{ }

bool Grants::isRole(SqliteDatabase& db, const QString& name)
{
    return exists(db, QStringLiteral("SELECT 1 FROM sys_role WHERE role = ?"), {name});
}

bool Grants::isUser(SqliteDatabase& db, const QString& name)
{
    return exists(db, QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), {name});
}

void Grants::checkGrantee(SqliteDatabase& db, const QString& grantee)
{
    if (grantee == QLatin1String("PUBLIC"))
        return;
    if (grantee.isEmpty() || (!isUser(db, grantee) && !isRole(db, grantee)))
        throw ServerError::oracle(1917, QStringLiteral("user or role '%1' does not exist").arg(grantee));
}

void Grants::checkAdministers(const QString& item, bool isRole)
{
    Privileges user(m_db, m_user);
    const QString any = isRole ? QStringLiteral("GRANT ANY ROLE") : QStringLiteral("GRANT ANY PRIVILEGE");
    if (!user.holdsWithAdmin(item, isRole) && !user.holdsSystem(any))
        throw insufficientPrivileges();
}

void Grants::grantRole(const QString& grantee, const QString& role, bool adminOption)
{
    checkGrantee(m_db, grantee);
    checkAdministers(role, true);
    // A role granted to itself, or to a role it already holds through others, would hold itself.
    if (grantee == role || holdsAtAnyDepth(m_db, role, grantee))
        throw ServerError::oracle(1934, QStringLiteral("circular role grant detected"));
    m_db.execute(QStringLiteral("INSERT INTO sys_role_grant(grantee, granted_role, admin_option, default_role)"
                                " VALUES (?, ?, ?, 'YES') ON CONFLICT(grantee, granted_role) DO UPDATE SET"
                                " admin_option = CASE WHEN excluded.admin_option = 'YES' THEN 'YES'"
                                " ELSE admin_option END"),
        QVariantList {grantee, role, yesNo(adminOption)});
}

void Grants::revokeRole(const QString& grantee, const QString& role)
{
    checkGrantee(m_db, grantee);
    checkAdministers(role, true);
    const QVariantList key {grantee, role};
    if (!exists(m_db, QStringLiteral("SELECT 1 FROM sys_role_grant WHERE grantee = ? AND granted_role = ?"), key))
        throw ServerError::oracle(1951, QStringLiteral("ROLE '%1' not granted to '%2'").arg(role, grantee));
    m_db.execute(QStringLiteral("DELETE FROM sys_role_grant WHERE grantee = ? AND granted_role = ?"), key);
}

void Grants::grantSystem(const QString& grantee, const QString& privilege, bool adminOption)
{
    checkGrantee(m_db, grantee);
    checkAdministers(privilege, false);
    m_db.execute(QStringLiteral("INSERT INTO sys_sys_priv(grantee, privilege, admin_option) VALUES (?, ?, ?)"
                                " ON CONFLICT(grantee, privilege) DO UPDATE SET admin_option ="
                                " CASE WHEN excluded.admin_option = 'YES' THEN 'YES' ELSE admin_option END"),
        QVariantList {grantee, privilege, yesNo(adminOption)});
}

void Grants::revokeSystem(const QString& grantee, const QString& privilege)
{
    checkGrantee(m_db, grantee);
    checkAdministers(privilege, false);
    const QVariantList key {grantee, privilege};
    if (!exists(m_db, QStringLiteral("SELECT 1 FROM sys_sys_priv WHERE grantee = ? AND privilege = ?"), key))
        throw ServerError::oracle(1952, QStringLiteral("system privileges not granted to '%1'").arg(grantee));
    m_db.execute(QStringLiteral("DELETE FROM sys_sys_priv WHERE grantee = ? AND privilege = ?"), key);
    // Views read what other schemas hold with SELECT ANY TABLE, granted to the owner or PUBLIC.
    if (privilege == QLatin1String("SELECT ANY TABLE"))
        ViewDependencies::anySelectRevoked(m_db, grantee);
}

QString Grants::visibleObjectType(const QString& owner, const QString& object)
{
    const QVariant type = m_db.scalar(QStringLiteral("SELECT object_type FROM sys_object WHERE owner = ? AND"
                                                     " object_name = ? AND object_type IN (SELECT object_type"
                                                     " FROM sys_obj_type_priv) LIMIT 1"),
        QVariantList {owner, object});
    Privileges user(m_db, m_user);
    if (type.isNull()
        || (owner != m_user && !user.holdsAnyOn(owner, object)
            && (Privileges::isDictionary(owner, object)
                || !user.holdsSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE")))))
        throw ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    return type.toString();
}

QString Grants::objectGrantor(const QString& owner, const QString& object, const QString& privilege)
{
    Privileges user(m_db, m_user);
    if (user.holdsDirectly(owner, object, privilege, true))
        return m_user; // the owner, or a holder WITH GRANT OPTION
    if (!Privileges::isDictionary(owner, object) && user.holdsSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE")))
        return owner; // Oracle records a grant made through the system privilege as the owner's
    throw insufficientPrivileges();
}

void Grants::checkViewBases(const QString& owner, const QString& view, const QString& privilege)
{
    static const QStringList throughView {
        QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    if (!throughView.contains(privilege))
        return;
    // What the view reads of other schemas, also through the owner's own views under it.
    const auto missing
        = ViewDependencies::missingGrantOption(m_db, owner, ViewDependencies::readsOf(m_db, {owner, view}), privilege);
    if (missing)
        throw ServerError::oracle(
            1720, QStringLiteral("grant option does not exist for '%1.%2'").arg(missing->first, missing->second));
}

void Grants::grantObject(
    const QString& grantee, const QString& owner, const QString& object, const QString& privilege, bool grantOption)
{
    const QString type = visibleObjectType(owner, object);
    if (!exists(m_db, QStringLiteral("SELECT 1 FROM sys_table_privilege_map WHERE name = ?"), {privilege}))
        throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
    if (!exists(m_db, QStringLiteral("SELECT 1 FROM sys_obj_type_priv WHERE object_type = ? AND priv_name = ?"),
            {type, privilege}))
        throw ServerError::oracle(2224, QStringLiteral("%1 privilege not allowed for %2").arg(privilege, type));
    const QString grantor = objectGrantor(owner, object, privilege);
    checkGrantee(m_db, grantee);
    if (grantOption && !isUser(m_db, grantee))
        throw ServerError::oracle(1926, QStringLiteral("cannot GRANT to a role WITH GRANT OPTION"));
    // The grantor recorded may not be the grantee (one granting through GRANT ANY OBJECT PRIVILEGE
    // grants on the owner's behalf, also to itself).
    if (grantee == grantor)
        throw ServerError::oracle(1749, QStringLiteral("you may not GRANT/REVOKE privileges to/from yourself"));
    if (type == QLatin1String("VIEW"))
        checkViewBases(owner, object, privilege);
    m_db.execute(QStringLiteral("INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege, grantable,"
                                " hierarchy) VALUES (?, ?, ?, ?, ?, ?, 'NO') ON CONFLICT DO UPDATE SET grantable ="
                                " CASE WHEN excluded.grantable = 'YES' THEN 'YES' ELSE grantable END"),
        QVariantList {grantee, owner, object, grantor, privilege, yesNo(grantOption)});
}

void Grants::revokeObject(const QString& grantee, const QString& owner, const QString& object, const QString& privilege)
{
    visibleObjectType(owner, object);
    if (!exists(m_db, QStringLiteral("SELECT 1 FROM sys_table_privilege_map WHERE name = ?"), {privilege}))
        throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
    checkGrantee(m_db, grantee);
    const QVariantList key {grantee, owner, object, privilege};
    const QString byGrantor = QStringLiteral("SELECT 1") + objectGrantKey + QStringLiteral(" AND grantor = ?");
    // The revoker's own grant; with GRANT ANY OBJECT PRIVILEGE also the one made on the owner's behalf.
    QString grantor = m_user;
    if (!exists(m_db, byGrantor, key + QVariantList {m_user})) {
        grantor = owner;
        if (!exists(m_db, byGrantor, key + QVariantList {owner})
            || !Privileges(m_db, m_user).holdsSystem(QStringLiteral("GRANT ANY OBJECT PRIVILEGE")))
            throw ServerError::oracle(1927, QStringLiteral("cannot REVOKE privileges you did not grant"));
    }
    removeObjectGrant(grantee, owner, object, privilege, grantor);
}

void Grants::removeObjectGrant(const QString& grantee, const QString& owner, const QString& object,
    const QString& privilege, const QString& grantor)
{
    m_db.execute(QStringLiteral("DELETE") + objectGrantKey + QStringLiteral(" AND grantor = ?"),
        QVariantList {grantee, owner, object, privilege, grantor});
    removeUnsupportedGrants(m_db);
    if (privilege == QLatin1String("SELECT"))
        ViewDependencies::selectRevoked(m_db, {{owner, object}});
}

void Grants::removeUnsupportedGrants(SqliteDatabase& db)
{
    // The holders of a grant option: the owner, and the grantees of grantable grants made by a
    // holder, at any depth. A grant whose grantor is none of them goes; so cycles go too.
    const QString unsupported = QStringLiteral(
        "WITH RECURSIVE holder(owner, table_name, privilege, name) AS ("
        " SELECT DISTINCT owner, table_name, privilege, owner FROM sys_tab_priv WHERE grantor <> owner"
        " UNION SELECT p.owner, p.table_name, p.privilege, p.grantee FROM sys_tab_priv p JOIN holder h"
        " ON p.owner = h.owner AND p.table_name = h.table_name AND p.privilege = h.privilege"
        " AND p.grantor = h.name WHERE p.grantable = 'YES') %1 FROM sys_tab_priv WHERE grantor <> owner"
        " AND NOT EXISTS (SELECT 1 FROM holder h WHERE h.owner = sys_tab_priv.owner"
        " AND h.table_name = sys_tab_priv.table_name AND h.privilege = sys_tab_priv.privilege"
        " AND h.name = sys_tab_priv.grantor)");
    std::vector<NamedObject> lostSelect;
    for (const QVariantList& row : db.rows(unsupported.arg(QStringLiteral("SELECT DISTINCT owner, table_name"))
             + QStringLiteral(" AND privilege = 'SELECT'")))
        lostSelect.emplace_back(row.value(0).toString(), row.value(1).toString());
    db.execute(unsupported.arg(QStringLiteral("DELETE")));
    ViewDependencies::selectRevoked(db, lostSelect);
}

void Grants::userDropped(SqliteDatabase& db)
{
    ViewDependencies::objectsGone(db);
    removeUnsupportedGrants(db);
}

} // namespace zx::server
