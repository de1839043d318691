#pragma once

#include "SqliteDatabase.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace zx::embedded {

/// What a statement does with one object, as the privilege check needs it.
struct ObjectUse
{
    enum Kind { Read, Insert, Update, Delete, Define, System };
    Kind kind = Read;
    QString object; ///< SQLite's name of the table or view ("v_acm_user", "HR.EMP"); for System, the action
    bool operator==(const ObjectUse&) const = default;
};

/// Collects what a session's statement uses while SQLite prepares it. Writes, definitions and
/// system actions come from SQLite's authorizer, only those of the statement's own text (a view's
/// or trigger's work is its owner's). Reads come from the names the text writes: SQLite's
/// authorizer sees through views (flattened, their tables look read by the statement itself), so
/// every name of the text that is a table or view of the file counts as read, unless the statement
/// writes it. Transactions, savepoints and attached databases are refused to every session: the
/// connection runs its transactions itself.
class StatementAccess : public AccessRecorder
{
public:
    int record(int action, const char* first, const char* second, const char* context) override;

    /// The uses of the statement whose SQLite text is sql; objects: the file's table and view
    /// names as stored, by their lower-case spelling.
    std::vector<ObjectUse> uses(const QString& sql, const QHash<QString, QString>& objects) const;

    /// The names an SQLite text writes where a table may stand: bare, "quoted", [bracketed] or
    /// `quoted`, outside literals and comments; a name after "x." (a column) is left out, one
    /// after "main." or "temp." kept. Lower case.
    static QSet<QString> tableNames(const QString& sql);

    /// The file's tables and views and SQLite's catalogs, as stored, by their lower-case spelling:
    /// the objects uses() takes.
    static QHash<QString, QString> fileObjects(SqliteDatabase& db);

private:
    void add(ObjectUse::Kind kind, const char* object);
    std::vector<ObjectUse> m_recorded;
};

} // namespace zx::embedded
