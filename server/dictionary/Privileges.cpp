#include "Privileges.h"

#include "ObjectCatalog.h"
#include "ViewDependencies.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"

#include <sqlite3.h>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::ObjectUse;

namespace {

/// The grantees whose privileges user ?1 holds: the user, PUBLIC and the roles reached through
/// grants (only default roles of the user itself, as a new session enables them; a role identified
/// by password or externally is never enabled without its password, default or not).
const QString holders
    = QStringLiteral("WITH RECURSIVE holder(name) AS ("
                     " SELECT name FROM (SELECT ?1 AS name UNION ALL SELECT 'PUBLIC')"
                     " UNION SELECT g.granted_role FROM sys_role_grant g JOIN holder h ON g.grantee = h.name"
                     " WHERE g.grantee <> ?1 OR (g.default_role = 'YES' AND NOT EXISTS (SELECT 1 FROM sys_role r"
                     " WHERE r.role = g.granted_role AND r.authentication_type <> 'NONE'))) ");

/// The system privilege that reaches an object privilege in every schema but the dictionary's.
QString anyPrivilege(const QString& privilege)
{
    if (privilege == QLatin1String("EXECUTE"))
        return QStringLiteral("EXECUTE ANY PROCEDURE");
    return privilege + QStringLiteral(" ANY TABLE");
}

const char* privilegeOf(ObjectUse::Kind kind)
{
    switch (kind) {
    case ObjectUse::Read:
        return "SELECT";
    case ObjectUse::Insert:
        return "INSERT";
    case ObjectUse::Update:
        return "UPDATE";
    case ObjectUse::Delete:
        return "DELETE";
    default:
        return nullptr;
    }
}

ServerError missingObject()
{
    return ServerError::oracle(942, QStringLiteral("table or view does not exist"));
}

ServerError insufficientPrivileges()
{
    return ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
}

bool isInternal(const QString& sqliteName)
{
    return sqliteName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

} // namespace

Privileges::Privileges(zx::embedded::SqliteDatabase& db, QString user)
    : m_db(db)
    , m_user(std::move(user))
{ }

std::optional<qint64> Privileges::generation(zx::embedded::SqliteDatabase& db)
{
    zx::embedded::Statement* statement = nullptr;
    try {
        statement = &db.prepare(QStringLiteral("SELECT n FROM sys_privilege_generation"));
    } catch (const ServerError&) {
        return std::nullopt; // a file made before the table: nothing is kept
    }
    std::optional<qint64> value;
    try {
        if (statement->step())
            value = sqlite3_column_int64(statement->handle(), 0);
    } catch (const ServerError&) {
        // Unread: the caller decides afresh.
    }
    statement->reset();
    return value;
}

bool Privileges::holdsSystem(const QString& privilege)
{
    return !m_db.scalar(holders
                        + QStringLiteral("SELECT 1 FROM sys_sys_priv p JOIN holder h ON p.grantee = h.name"
                                         " WHERE p.privilege = ?2 LIMIT 1"),
                    QVariantList {m_user, privilege})
                .isNull();
}

bool Privileges::holds(const QString& owner, const QString& object, const QString& privilege)
{
    if (owner == m_user)
        return true;
    // A grant to the user or to PUBLIC is found on the key alone; only without one are the roles walked.
    // (Read through the object's index: an IN list on the key would build a temporary table each time.)
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM sys_tab_priv WHERE owner = ?2 AND table_name = ?3"
                                    " AND privilege = ?4 AND (+grantee = ?1 OR +grantee = 'PUBLIC') LIMIT 1"),
                 QVariantList {m_user, owner, object, privilege})
             .isNull())
        return true;
    const bool granted
        = !m_db.scalar(holders
                       + QStringLiteral("SELECT 1 FROM sys_tab_priv p JOIN holder h ON p.grantee = h.name"
                                        " WHERE p.owner = ?2 AND p.table_name = ?3 AND p.privilege = ?4"
                                        " LIMIT 1"),
                   QVariantList {m_user, owner, object, privilege})
               .isNull();
    if (granted)
        return true;
    if (!isDictionary(owner, object))
        return holdsSystem(anyPrivilege(privilege));
    // SELECT ANY DICTIONARY reads the dictionary but the accounts' table (USER$: users and roles).
    return privilege == QLatin1String("SELECT") && object.compare(QLatin1String("SYS_USER"), Qt::CaseInsensitive) != 0
        && object.compare(QLatin1String("SYS_ROLE"), Qt::CaseInsensitive) != 0
        && holdsSystem(QStringLiteral("SELECT ANY DICTIONARY"));
}

bool Privileges::isDictionary(const QString& owner, const QString& object)
{
    return owner == SchemaUpgrade::owner && object.startsWith(QLatin1String("SYS_"), Qt::CaseInsensitive);
}

bool Privileges::holdsAnyOn(const QString& owner, const QString& object)
{
    return owner == m_user
        || !m_db.scalar(holders
                        + QStringLiteral("SELECT 1 FROM sys_tab_priv p JOIN holder h ON p.grantee = h.name"
                                         " WHERE p.owner = ?2 AND p.table_name = ?3 LIMIT 1"),
                    QVariantList {m_user, owner, object})
                .isNull();
}

void Privileges::authorize(const std::vector<ObjectUse>& uses)
{
    for (const ObjectUse& use : uses) {
        if (use.kind == ObjectUse::System)
            throw insufficientPrivileges();
        if (isInternal(use.object))
            throw missingObject(); // the file's own catalog belongs to no schema a session sees
        const QString owner = ObjectCatalog::ownerOf(use.object);
        const QString name = ObjectCatalog::nameOf(use.object);
        if (use.kind == ObjectUse::Define) {
            // Sessions define objects in their own schema only.
            if (owner != m_user)
                throw insufficientPrivileges();
            continue;
        }
        if (!holds(owner, name, QString::fromLatin1(privilegeOf(use.kind)))
            || (use.kind != ObjectUse::Read && isDictionary(owner, name)))
            throw holdsAnyOn(owner, name) ? insufficientPrivileges() : missingObject();
        // A session's view that is INVALID (what it reads dropped or no longer held, or a view under
        // it replaced) compiles again now, or has errors; a VALID one is trusted as it is.
        if (use.kind == ObjectUse::Read)
            ViewDependencies::ensureValid(m_db, {owner, name});
    }
}

std::vector<ObjectUse> Privileges::usesOf(const QString& sql)
{
    zx::embedded::StatementAccess access;
    access.hear(m_db, sql);
    return access.uses(sql, zx::embedded::StatementAccess::fileObjects(m_db));
}

void Privileges::authorizeStatement(const QString& sql)
{
    // A text SQLite refuses is checked all the same: its error, given when it runs, then tells
    // nothing of objects the user may not see.
    authorize(usesOf(sql));
}

bool Privileges::holdsRole(const QString& role)
{
    return !m_db.scalar(holders + QStringLiteral("SELECT 1 FROM holder WHERE name = ?2 LIMIT 1"),
                    QVariantList {m_user, role})
                .isNull();
}

bool Privileges::holdsWithAdmin(const QString& item, bool isRole)
{
    const QString table = isRole ? QStringLiteral("sys_role_grant p JOIN holder h ON p.grantee = h.name"
                                                  " WHERE p.granted_role = ?2")
                                 : QStringLiteral("sys_sys_priv p JOIN holder h ON p.grantee = h.name"
                                                  " WHERE p.privilege = ?2");
    return !m_db.scalar(holders + QStringLiteral("SELECT 1 FROM ") + table
                        + QStringLiteral(" AND p.admin_option = 'YES' LIMIT 1"),
                    QVariantList {m_user, item})
                .isNull();
}

bool Privileges::holdsDirectly(const QString& owner, const QString& object, const QString& privilege, bool grantable)
{
    if (owner == m_user)
        return true;
    // The grant option goes to users only, so a grantable grant is the user's own.
    if (grantable)
        return !m_db.scalar(QStringLiteral("SELECT 1 FROM sys_tab_priv WHERE owner = ?2 AND table_name = ?3"
                                           " AND privilege = ?4 AND grantee = ?1 AND grantable = 'YES' LIMIT 1"),
                        QVariantList {m_user, owner, object, privilege})
                    .isNull();
    // An ANY privilege counts but on the dictionary (an empty name matches no privilege).
    const QString any = isDictionary(owner, object) ? QString() : anyPrivilege(privilege);
    return !m_db.scalar(QStringLiteral("SELECT 1 FROM sys_tab_priv WHERE owner = ?2 AND table_name = ?3"
                                       " AND privilege = ?4 AND grantee IN (?1, 'PUBLIC')"
                                       " UNION ALL SELECT 1 FROM sys_sys_priv WHERE privilege = ?5"
                                       " AND grantee IN (?1, 'PUBLIC') LIMIT 1"),
                    QVariantList {m_user, owner, object, privilege, any})
                .isNull();
}

bool Privileges::isSessionView(zx::embedded::SqliteDatabase& db, const QString& owner, const QString& view)
{
    return owner != SchemaUpgrade::owner
        && !db.scalar(QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ?"
                                     " AND object_type = 'VIEW' AND catalog_only = 0"),
                  QVariantList {owner, view})
                .isNull();
}

QString Privileges::viewQuery(zx::embedded::SqliteDatabase& db, const QString& owner, const QString& view)
{
    const QString name = zx::embedded::OracleTranslator::tableName(owner, view);
    const QString sql = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"),
                              QVariantList {name})
                            .toString();
    const qsizetype as = sql.indexOf(QStringLiteral(" AS "), 0, Qt::CaseInsensitive);
    return as < 0 ? QString() : sql.mid(as + 4);
}

} // namespace zx::server
