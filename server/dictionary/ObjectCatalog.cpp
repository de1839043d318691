#include "ObjectCatalog.h"

#include "ViewDependencies.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"

#include <QSet>

namespace zx::server {

namespace {

struct ObjectKey
{
    QString owner;
    QString name;
    QString type;
    bool operator==(const ObjectKey&) const = default;
};

size_t qHash(const ObjectKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.owner, key.name, key.type);
}

/// The kinds of object the file itself holds; rows of these kinds follow sqlite_master.
const QString fileKinds = QStringLiteral("'TABLE', 'VIEW', 'INDEX', 'TRIGGER'");
const QString procedureKind = QStringLiteral("PROCEDURE");

QSet<ObjectKey> present(zx::embedded::SqliteDatabase& db, const QStringList& procedures)
{
    QSet<ObjectKey> keys;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT name, upper(type) FROM sqlite_master"
                                                          " WHERE type IN ('table', 'view', 'index', 'trigger')"
                                                          " AND substr(name, 1, 7) <> 'sqlite_'"))) {
        const QString name = row.value(0).toString();
        keys.insert({ObjectCatalog::ownerOf(name), ObjectCatalog::nameOf(name), row.value(1).toString()});
    }
    for (const QString& procedure : procedures)
        keys.insert({SchemaUpgrade::owner, procedure, procedureKind});
    return keys;
}

/// The rows of the file's objects and of this program's procedures (another version's stay).
QSet<ObjectKey> recorded(zx::embedded::SqliteDatabase& db, const QStringList& procedures)
{
    QSet<ObjectKey> keys;
    const QString sql
        = QStringLiteral("SELECT owner, object_name, object_type FROM sys_object WHERE (object_type IN (%1)"
                         " AND catalog_only = 0)"
                         " OR (object_type = ? AND owner = ? AND object_name IN (SELECT value FROM json_each(?)))")
              .arg(fileKinds);
    const QString names = QStringLiteral("[\"%1\"]").arg(procedures.join(QStringLiteral("\",\"")));
    for (const QVariantList& row : db.rows(sql, QVariantList {procedureKind, SchemaUpgrade::owner, names}))
        keys.insert({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
    return keys;
}

} // namespace

QString ObjectCatalog::ownerOf(const QString& sqliteName)
{
    const qsizetype dot = sqliteName.indexOf(QLatin1Char('.'));
    return dot < 0 ? SchemaUpgrade::owner : sqliteName.left(dot);
}

QString ObjectCatalog::nameOf(const QString& sqliteName)
{
    const qsizetype dot = sqliteName.indexOf(QLatin1Char('.'));
    return dot < 0 ? sqliteName.toUpper() : sqliteName.mid(dot + 1);
}

bool ObjectCatalog::isCurrent(zx::embedded::SqliteDatabase& db, const QStringList& procedures)
{
    return present(db, procedures) == recorded(db, procedures);
}

void ObjectCatalog::synchronize(zx::embedded::SqliteDatabase& db, const QStringList& procedures)
{
    const QSet<ObjectKey> now = present(db, procedures);
    const QSet<ObjectKey> before = recorded(db, procedures);
    if (now == before)
        return;
    std::vector<std::pair<QString, QString>> dropped;
    for (const ObjectKey& gone : before - now) {
        db.execute(QStringLiteral("DELETE FROM sys_object WHERE owner = ? AND object_name = ? AND object_type = ?"),
            QVariantList {gone.owner, gone.name, gone.type});
        if (gone.type == QLatin1String("TABLE") || gone.type == QLatin1String("VIEW"))
            dropped.emplace_back(gone.owner, gone.name);
    }
    // The views that read what went have errors until it is back.
    ViewDependencies::dropped(db, dropped);
    const QDateTime moment = zx::embedded::Clock::now();
    const QString stamp = moment.toString(QStringLiteral("yyyy-MM-dd:HH:mm:ss"));
    for (const ObjectKey& added : now - before) {
        // A session's view made by other means than CREATE VIEW (which records its own row) is
        // compiled before its first read.
        const bool uncompiled = added.type == QLatin1String("VIEW") && added.owner != SchemaUpgrade::owner;
        db.execute(QStringLiteral("INSERT INTO sys_object(owner, object_name, object_type, created, last_ddl_time,"
                                  " timestamp, status) VALUES (?, ?, ?, ?, ?, ?, ?)"
                                  " ON CONFLICT(owner, object_name, object_type) DO UPDATE SET catalog_only = 0"),
            QVariantList {added.owner, added.name, added.type, moment, moment, stamp,
                uncompiled ? QStringLiteral("INVALID") : QStringLiteral("VALID")});
    }
}

} // namespace zx::server
