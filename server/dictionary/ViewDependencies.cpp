#include "ViewDependencies.h"

#include "ObjectCatalog.h"
#include "Privileges.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/db/embedded/StatementAccess.h"
#include "server/SchemaUpgrade.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <sqlite3.h>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::SqliteDatabase;
using zx::embedded::StatementAccess;

namespace {

const QString select = QStringLiteral("SELECT");

QString keyOf(const NamedObject& object)
{
    return object.first + QLatin1Char('.') + object.second;
}

/// The objects as a JSON array of [owner, name] pairs, for json_each.
QString jsonOf(const std::vector<NamedObject>& objects)
{
    QJsonArray array;
    for (const auto& [owner, name] : objects)
        array.append(QJsonArray {owner, name});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

/// The recorded status of a session's view; none for any other object.
std::optional<QString> statusOf(SqliteDatabase& db, const NamedObject& view)
{
    if (view.first == SchemaUpgrade::owner)
        return std::nullopt;
    const QVariant status = db.scalar(QStringLiteral("SELECT status FROM sys_object WHERE owner = ? AND object_name = ?"
                                                     " AND object_type = 'VIEW' AND catalog_only = 0"),
        QVariantList {view.first, view.second});
    if (status.isNull())
        return std::nullopt;
    return status.toString();
}

/// The seeds' rows in json_each(?1), as (owner, name).
const QString seeds = QStringLiteral("SELECT json_extract(value, '$[0]') AS owner, json_extract(value, '$[1]') AS name"
                                     " FROM json_each(?1)");

/// Marks INVALID the views (withSeeds) and every view that reads one of the objects, transitively:
/// one statement, whose UNION is the walk's visited set.
void markInvalid(SqliteDatabase& db, const std::vector<NamedObject>& objects, bool withSeeds)
{
    if (objects.empty())
        return;
    const QString first = withSeeds ? QStringLiteral("SELECT owner, name FROM (%1)").arg(seeds)
                                    : QStringLiteral("SELECT d.owner, d.name FROM (%1) s JOIN sys_dependency d"
                                                     " ON d.referenced_owner = s.owner AND d.referenced_name = s.name")
                                          .arg(seeds);
    db.execute(
        QStringLiteral("WITH RECURSIVE hit(owner, name) AS (%1 UNION SELECT d.owner, d.name FROM sys_dependency d"
                       " JOIN hit h ON d.referenced_owner = h.owner AND d.referenced_name = h.name)"
                       " UPDATE sys_object SET status = 'INVALID' WHERE object_type = 'VIEW' AND status = 'VALID'"
                       " AND (owner, object_name) IN (SELECT owner, name FROM hit)")
            .arg(first),
        QVariantList {jsonOf(objects)});
}

/// One walk of compiling invalid views: each view compiled at most once (memo), a view met again
/// on the path is a circle (never valid), and no recursion (a chain of views may be long).
class CompileWalk
{
public:
    explicit CompileWalk(SqliteDatabase& db)
        : m_db(db)
    { }

    /// True when the view compiles; force: compiled even when recorded VALID.
    bool valid(const NamedObject& root, bool force)
    {
        if (const std::optional<bool> known = open(root, force))
            return *known;
        bool result = false;
        while (!m_stack.empty()) {
            Frame& top = m_stack.back();
            if (top.ok && top.next < top.children.size()) {
                const NamedObject child = top.children[top.next++];
                if (const std::optional<bool> known = open(child, false))
                    m_stack.back().ok = *known;
                continue;
            }
            result = top.ok;
            const QString key = keyOf(top.view);
            m_onPath.remove(key);
            m_memo.insert(key, result);
            if (result)
                m_compiled.push_back({top.view, std::move(top.reads)});
            m_stack.pop_back();
            if (!m_stack.empty())
                m_stack.back().ok = result;
        }
        return result;
    }

    /// Records the views found valid: what they read now, and VALID.
    void record()
    {
        for (const auto& [view, reads] : m_compiled) {
            ViewDependencies::record(m_db, view, reads);
            m_db.execute(QStringLiteral("UPDATE sys_object SET status = 'VALID' WHERE owner = ? AND object_name = ?"
                                        " AND object_type = 'VIEW' AND status <> 'VALID'"),
                QVariantList {view.first, view.second});
        }
    }

    bool compiledAny() const { return !m_compiled.empty(); }

private:
    struct Frame
    {
        NamedObject view;
        std::vector<NamedObject> reads;
        std::vector<NamedObject> children; ///< the session's views it reads
        size_t next = 0;
        bool ok = true;
    };

    /// The outcome when known at once; none when the view's frame was pushed.
    std::optional<bool> open(const NamedObject& view, bool force)
    {
        const QString key = keyOf(view);
        if (const auto known = m_memo.constFind(key); known != m_memo.constEnd())
            return *known;
        if (m_onPath.contains(key))
            return false; // a circle of views
        const std::optional<QString> status = statusOf(m_db, view);
        if (!status)
            return true; // a table, or a view of the schema's scripts: the compile of the reader saw it
        if (*status == QLatin1String("VALID") && !force)
            return true;
        const QString query = Privileges::viewQuery(m_db, view.first, view.second);
        if (query.isEmpty())
            return false;
        ViewDependencies::Compiled compiled = ViewDependencies::compile(m_db, query);
        if (compiled.error || !ViewDependencies::holdsAll(m_db, view.first, compiled.reads))
            return remember(key, false);
        Frame frame {view, std::move(compiled.reads), {}, 0, true};
        for (const NamedObject& read : frame.reads) {
            if (Privileges::isSessionView(m_db, read.first, read.second))
                frame.children.push_back(read);
        }
        m_onPath.insert(key);
        m_stack.push_back(std::move(frame));
        return std::nullopt;
    }

    bool remember(const QString& key, bool outcome)
    {
        m_memo.insert(key, outcome);
        return outcome;
    }

    SqliteDatabase& m_db;
    QHash<QString, bool> m_memo;
    QSet<QString> m_onPath;
    std::vector<Frame> m_stack;
    std::vector<std::pair<NamedObject, std::vector<NamedObject>>> m_compiled;
};

/// Runs the work in a write transaction of its own when the session holds none and no other
/// session writes now; otherwise in the session's transaction. Returns false when it waited for
/// nothing and left the work undone.
template<typename Work> bool writeWithoutWaiting(SqliteDatabase& db, Work&& work)
{
    if (sqlite3_get_autocommit(db.handle()) == 0) {
        work(); // the session's transaction (a command's savepoint)
        return true;
    }
    db.setBusyTimeout(0);
    try {
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const ServerError& error) {
        db.setBusyTimeout(SqliteDatabase::defaultBusyTimeoutMs);
        if (error.code() == 54)
            return false; // another session writes: the next read compiles again
        throw;
    }
    db.setBusyTimeout(SqliteDatabase::defaultBusyTimeoutMs);
    try {
        db.checkWriteLocks();
        work();
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (sqlite3_get_autocommit(db.handle()) == 0)
            db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return true;
}

} // namespace

ServerError ViewDependencies::hasErrors(const NamedObject& view)
{
    return ServerError::oracle(4063, QStringLiteral("view \"%1.%2\" has errors").arg(view.first, view.second));
}

ViewDependencies::Compiled ViewDependencies::compile(SqliteDatabase& db, const QString& sql)
{
    StatementAccess access;
    const int rc = access.hear(db, sql);
    if (rc != SQLITE_OK) {
        const ServerError error = SqliteDatabase::errorFor(db.handle(), rc);
        if ((rc & 0xff) != SQLITE_ERROR || error.code() == 1013)
            throw error; // interrupted, busy, out of memory: no answer about the query
        return {{}, error};
    }
    Compiled compiled;
    try {
        for (const zx::embedded::ObjectUse& use : access.uses(sql, StatementAccess::fileObjects(db))) {
            if (use.kind != zx::embedded::ObjectUse::Read)
                continue;
            if (use.object.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                throw ServerError::oracle(942, QStringLiteral("table or view does not exist"));
            compiled.reads.emplace_back(ObjectCatalog::ownerOf(use.object), ObjectCatalog::nameOf(use.object));
        }
    } catch (const ServerError& error) {
        // What no view may read (the file's catalogs, a table named by a string, an unknown function).
        if (error.code() != 942 && error.code() != 903 && error.code() != 904)
            throw;
        return {{}, error};
    }
    return compiled;
}

void ViewDependencies::checkHeld(SqliteDatabase& db, const QString& owner, const std::vector<NamedObject>& reads)
{
    Privileges privileges(db, owner);
    for (const auto& [baseOwner, base] : reads) {
        if (baseOwner == owner || privileges.holdsDirectly(baseOwner, base, select, false))
            continue;
        if (privileges.holdsAnyOn(baseOwner, base))
            throw ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
        throw ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    }
}

bool ViewDependencies::holdsAll(SqliteDatabase& db, const QString& owner, const std::vector<NamedObject>& reads)
{
    Privileges privileges(db, owner);
    for (const auto& [baseOwner, base] : reads) {
        if (baseOwner != owner && !privileges.holdsDirectly(baseOwner, base, select, false))
            return false;
    }
    return true;
}

void ViewDependencies::record(SqliteDatabase& db, const NamedObject& view, const std::vector<NamedObject>& reads)
{
    db.execute(QStringLiteral("DELETE FROM sys_dependency WHERE owner = ? AND name = ?"),
        QVariantList {view.first, view.second});
    if (reads.empty())
        return;
    db.execute(QStringLiteral("INSERT OR IGNORE INTO sys_dependency(owner, name, type, referenced_owner,"
                              " referenced_name, referenced_type) SELECT ?2, ?3, 'VIEW', s.owner, s.name,"
                              " coalesce((SELECT o.object_type FROM sys_object o WHERE o.owner = s.owner"
                              " AND o.object_name = s.name AND o.object_type IN ('TABLE', 'VIEW')), 'TABLE')"
                              " FROM (%1) s")
                   .arg(seeds),
        QVariantList {jsonOf(reads), view.first, view.second});
}

std::vector<NamedObject> ViewDependencies::readsOf(SqliteDatabase& db, const NamedObject& view)
{
    std::vector<NamedObject> reads;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT referenced_owner, referenced_name FROM"
                                                          " sys_dependency WHERE owner = ? AND name = ?"),
             QVariantList {view.first, view.second}))
        reads.emplace_back(row.value(0).toString(), row.value(1).toString());
    return reads;
}

bool ViewDependencies::reaches(SqliteDatabase& db, const std::vector<NamedObject>& reads, const NamedObject& view)
{
    if (reads.empty())
        return false;
    return !db.scalar(QStringLiteral("WITH RECURSIVE below(owner, name) AS (%1 UNION SELECT d.referenced_owner,"
                                     " d.referenced_name FROM sys_dependency d JOIN below b ON d.owner = b.owner"
                                     " AND d.name = b.name) SELECT 1 FROM below WHERE owner = ?2 AND name = ?3"
                                     " LIMIT 1")
                          .arg(seeds),
                  QVariantList {jsonOf(reads), view.first, view.second})
                .isNull();
}

std::optional<NamedObject> ViewDependencies::missingGrantOption(
    SqliteDatabase& db, const QString& owner, const std::vector<NamedObject>& reads, const QString& privilege)
{
    Privileges privileges(db, owner);
    QSet<QString> seen;
    std::vector<NamedObject> pending = reads;
    while (!pending.empty()) {
        const NamedObject object = pending.back();
        pending.pop_back();
        const QString key = keyOf(object);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (object.first == owner) {
            // What the owner's own views under it read counts as read by the view.
            if (Privileges::isSessionView(db, object.first, object.second)) {
                for (NamedObject& read : readsOf(db, object))
                    pending.push_back(std::move(read));
            }
            continue;
        }
        if (!privileges.holdsDirectly(object.first, object.second, privilege, true))
            return object;
    }
    return std::nullopt;
}

void ViewDependencies::invalidateReadersOf(SqliteDatabase& db, const std::vector<NamedObject>& objects)
{
    markInvalid(db, objects, false);
}

void ViewDependencies::dropped(SqliteDatabase& db, const std::vector<NamedObject>& objects)
{
    if (objects.empty())
        return;
    db.execute(QStringLiteral("DELETE FROM sys_dependency WHERE (owner, name) IN (%1)").arg(seeds),
        QVariantList {jsonOf(objects)});
    markInvalid(db, objects, false);
}

void ViewDependencies::selectRevoked(SqliteDatabase& db, const std::vector<NamedObject>& objects)
{
    std::vector<NamedObject> lost;
    for (const NamedObject& object : objects) {
        // Each owner of views that read the object is asked once; only the views of those who lost
        // it are read.
        const QVariantList key {object.first, object.second};
        for (const QVariantList& owner : db.rows(QStringLiteral("SELECT DISTINCT owner FROM sys_dependency"
                                                                " WHERE referenced_owner = ?1 AND referenced_name = ?2"
                                                                " AND owner <> ?1"),
                 key)) {
            const QString name = owner.value(0).toString();
            if (Privileges(db, name).holdsDirectly(object.first, object.second, select, false))
                continue;
            for (const QVariantList& row :
                db.rows(QStringLiteral("SELECT name FROM sys_dependency"
                                       " WHERE referenced_owner = ?1 AND referenced_name = ?2"
                                       " AND owner = ?3"),
                    key + QVariantList {name}))
                lost.emplace_back(name, row.value(0).toString());
        }
    }
    markInvalid(db, lost, true);
}

void ViewDependencies::anySelectRevoked(SqliteDatabase& db, const QString& grantee)
{
    std::vector<NamedObject> lost;
    const auto reads = db.rows(QStringLiteral("SELECT d.owner, d.name, d.referenced_owner, d.referenced_name"
                                              " FROM sys_dependency d JOIN sys_object o ON o.owner = d.owner"
                                              " AND o.object_name = d.name AND o.object_type = 'VIEW'"
                                              " WHERE d.owner <> d.referenced_owner AND o.status = 'VALID'"
                                              " AND (?1 = 'PUBLIC' OR d.owner = ?1)"),
        QVariantList {grantee});
    QSet<QString> judged;
    for (const QVariantList& row : reads) {
        const NamedObject view {row.value(0).toString(), row.value(1).toString()};
        if (judged.contains(keyOf(view)))
            continue;
        if (!Privileges(db, view.first)
                 .holdsDirectly(row.value(2).toString(), row.value(3).toString(), select, false)) {
            judged.insert(keyOf(view));
            lost.push_back(view);
        }
    }
    markInvalid(db, lost, true);
}

void ViewDependencies::objectsGone(SqliteDatabase& db)
{
    std::vector<NamedObject> gone;
    for (const QVariantList& row :
        db.rows(QStringLiteral("SELECT DISTINCT referenced_owner, referenced_name FROM sys_dependency d"
                               " WHERE NOT EXISTS (SELECT 1 FROM sys_object o WHERE o.owner = d.referenced_owner"
                               " AND o.object_name = d.referenced_name AND o.object_type IN ('TABLE', 'VIEW'))")))
        gone.emplace_back(row.value(0).toString(), row.value(1).toString());
    db.execute(QStringLiteral("DELETE FROM sys_dependency WHERE NOT EXISTS (SELECT 1 FROM sys_object o"
                              " WHERE o.owner = sys_dependency.owner AND o.object_name = sys_dependency.name"
                              " AND o.object_type = 'VIEW')"));
    markInvalid(db, gone, false);
}

void ViewDependencies::ensureValid(SqliteDatabase& db, const NamedObject& view)
{
    const std::optional<QString> status = statusOf(db, view);
    if (!status || *status == QLatin1String("VALID"))
        return; // trusted without a walk
    CompileWalk walk(db);
    if (!walk.valid(view, false))
        throw hasErrors(view);
    writeWithoutWaiting(db, [&] { walk.record(); });
}

bool ViewDependencies::recompile(SqliteDatabase& db, const NamedObject& view)
{
    CompileWalk walk(db);
    const bool valid = walk.valid(view, true);
    walk.record();
    if (!valid)
        markInvalid(db, {view}, true);
    return valid;
}

std::vector<NamedObject> ViewDependencies::namedObjects(SqliteDatabase& db, const QString& sql, bool withMissing)
{
    return namedObjects(StatementAccess::fileObjects(db), sql, withMissing);
}

std::vector<NamedObject> ViewDependencies::namedObjects(
    const QHash<QString, QString>& objects, const QString& sql, bool withMissing)
{
    const QSet<QString> hidden = StatementAccess::withNames(sql);
    std::vector<NamedObject> named;
    for (const QString& name : StatementAccess::tableNames(sql)) {
        if (hidden.contains(name) || name.startsWith(QLatin1String("sqlite_")))
            continue;
        const auto object = objects.constFind(name);
        if (object != objects.constEnd())
            named.emplace_back(ObjectCatalog::ownerOf(*object), ObjectCatalog::nameOf(*object));
        else if (withMissing && name.contains(QLatin1Char('.')))
            named.emplace_back(ObjectCatalog::ownerOf(name).toUpper(), ObjectCatalog::nameOf(name).toUpper());
    }
    return named;
}

void ViewDependencies::recordExisting(SqliteDatabase& db)
{
    const QHash<QString, QString> objects = StatementAccess::fileObjects(db);
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT owner, object_name FROM sys_object WHERE"
                                                          " object_type = 'VIEW' AND owner <> ? AND catalog_only = 0"),
             QVariantList {SchemaUpgrade::owner})) {
        const NamedObject view {row.value(0).toString(), row.value(1).toString()};
        record(db, view, namedObjects(objects, Privileges::viewQuery(db, view.first, view.second), false));
    }
}

} // namespace zx::server
