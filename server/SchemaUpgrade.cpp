#include "SchemaUpgrade.h"

#include "platform/db/ServerError.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::SqliteDatabase;

namespace {

struct Version
{
    int major = 0;
    int release = 0;
    int patch = 0;
};

Version versionOf(const SchemaScript& script)
{
    static const QRegularExpression header(
        QStringLiteral(R"(^--\s*Version:\s*(\d+)\.(\d+)\.(\d+)\s*$)"), QRegularExpression::MultilineOption);
    const QString firstLine = script.sql.section(QLatin1Char('\n'), 0, 0);
    const auto match = header.match(firstLine);
    if (!match.hasMatch()) {
        throw ServerError::oracle(600,
            QStringLiteral("internal error code, arguments: [schema script %1 names no "
                           "version]")
                .arg(script.name));
    }
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

void createHistory(SqliteDatabase& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS sys_version("
                           " version_id INTEGER PRIMARY KEY,"
                           " major_version INTEGER NOT NULL,"
                           " mntn_release INTEGER NOT NULL,"
                           " patch_no INTEGER NOT NULL,"
                           " full_version TEXT NOT NULL,"
                           " script_name TEXT NOT NULL UNIQUE,"
                           " date_applied TEXT NOT NULL,"
                           " user_applied TEXT NOT NULL)"));
}

QSet<QString> appliedScripts(SqliteDatabase& db)
{
    QSet<QString> names;
    if (db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sys_version'")).isNull())
        return names;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT script_name FROM sys_version")))
        names.insert(row.value(0).toString());
    return names;
}

std::vector<SchemaScript> missingScripts(SqliteDatabase& db, const std::vector<SchemaScript>& ordered)
{
    const QSet<QString> present = appliedScripts(db);
    std::vector<SchemaScript> missing;
    for (const SchemaScript& script : ordered) {
        if (!present.contains(script.name))
            missing.push_back(script);
    }
    return missing;
}

void record(SqliteDatabase& db, const SchemaScript& script, const Version& version)
{
    db.execute(QStringLiteral("INSERT INTO sys_version(major_version, mntn_release, patch_no, full_version,"
                              " script_name, date_applied, user_applied) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        QVariantList {version.major, version.release, version.patch,
            QStringLiteral("%1.%2.%3").arg(version.major).arg(version.release).arg(version.patch), script.name,
            zx::embedded::Clock::now(), SchemaUpgrade::owner});
}

} // namespace

std::vector<SchemaScript> SchemaUpgrade::builtInScripts()
{
    initSchemaResources();
    const QDir folder(QStringLiteral(":/schema"));
    std::vector<SchemaScript> scripts;
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        scripts.push_back({name, QString::fromUtf8(file.readAll())});
    }
    return scripts;
}

QStringList SchemaUpgrade::apply(
    SqliteDatabase& db, const std::vector<SchemaScript>& scripts, const AfterScript& afterScript)
{
    std::vector<SchemaScript> ordered = scripts;
    std::sort(
        ordered.begin(), ordered.end(), [](const SchemaScript& a, const SchemaScript& b) { return a.name < b.name; });

    // An up-to-date file is only read, so opening it never waits for another session's work.
    if (missingScripts(db, ordered).empty())
        return {};
    // The history is read again under the exclusive lock: a second program waits here and then
    // finds everything recorded.
    db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    QStringList applied;
    try {
        createHistory(db);
        for (const SchemaScript& script : missingScripts(db, ordered)) {
            const Version version = versionOf(script);
            db.exec(script.sql);
            if (afterScript)
                afterScript(db, script.name);
            record(db, script, version);
            applied.append(script.name);
        }
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return applied;
}

} // namespace zx::server
