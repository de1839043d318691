#include "SchemaObjects.h"

#include "platform/db/embedded/SqliteDatabase.h"

namespace zx::server {

namespace {

/// The owner's objects of one kind; the name prefix is compared exactly (LIKE would ignore case
/// and take "_" for any character).
const QString ofKind = QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND substr(name, 1, ?) = ?"
                                      " ORDER BY name");

QString quotedName(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

SchemaObjects::SchemaObjects(zx::embedded::SqliteDatabase& db)
    : m_db(db)
{ }

QStringList SchemaObjects::ownedBy(const QString& owner)
{
    const QString prefix = owner + QLatin1Char('.');
    QStringList names;
    for (const char* kind : {"table", "view", "index", "trigger"}) {
        for (const QVariantList& row :
            m_db.rows(ofKind, QVariantList {QString::fromLatin1(kind), prefix.size(), prefix}))
            names.append(row.value(0).toString());
    }
    return names;
}

void SchemaObjects::dropAll(const QString& owner)
{
    const QString prefix = owner + QLatin1Char('.');
    // Views and triggers may name the tables; a table takes its own indexes and triggers along.
    const std::pair<const char*, const char*> order[] = {
        {"view", "DROP VIEW IF EXISTS "},
        {"trigger", "DROP TRIGGER IF EXISTS "},
        {"table", "DROP TABLE IF EXISTS "},
        {"index", "DROP INDEX IF EXISTS "},
    };
    for (const auto& [kind, statement] : order) {
        for (const QVariantList& row :
            m_db.rows(ofKind, QVariantList {QString::fromLatin1(kind), prefix.size(), prefix}))
            m_db.exec(QString::fromLatin1(statement) + quotedName(row.value(0).toString()));
    }
}

} // namespace zx::server
