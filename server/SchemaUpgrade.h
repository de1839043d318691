#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// One schema script: its file name (which orders it) and its SQL. The first line names the
/// version the script brings the schema to: "-- Version: <major>.<release>.<patch>".
struct SchemaScript
{
    QString name;
    QString sql;
};

/// Brings a database file up to the schema: applies, in name order, every script the file has not
/// recorded yet, each recorded as a row of the back-end version history (table sys_version). All of
/// it runs in one exclusive transaction, so two programs opening a new file apply it once.
class SchemaUpgrade
{
public:
    /// Runs after a script, in the same transaction: content that SQL cannot make (password
    /// verifiers) is added here, keyed by the script it belongs to.
    using AfterScript = std::function<void(zx::embedded::SqliteDatabase& db, const QString& scriptName)>;

    /// The scripts built into the program (resources under ":/schema"), in name order.
    static std::vector<SchemaScript> builtInScripts();

    /// Applies what the file lacks; returns the names of the scripts applied. Throws ServerError
    /// (a failing script undoes the whole upgrade).
    static QStringList apply(zx::embedded::SqliteDatabase& db, const std::vector<SchemaScript>& scripts,
        const AfterScript& afterScript = {});

    /// The user recorded as having applied the scripts.
    static inline const QString owner = QStringLiteral("ZANTORIX");
};

} // namespace zx::server
