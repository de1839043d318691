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

/// Collects what a session's statement uses while SQLite prepares it, from SQLite's authorizer.
/// Only the statement's own text counts: the work of a view or trigger is its owner's (SQLite
/// names the innermost view or trigger an access comes through; a common table expression of the
/// text is the text's own). Every table or view SQLite reads for the text is a name the text
/// writes, a table written as a string (refused), or SQLite's own bookkeeping (AUTOINCREMENT
/// counters, foreign key actions); so the reads are the text's names that are tables or views of
/// the file (also those of a USING or NATURAL join, whose columns SQLite reports no read for),
/// unless the statement writes them without reading their columns (a write that reads, in WHERE,
/// SET or a subquery, reads the table too); a name a common table expression of the text hides is
/// no read. Transactions, savepoints and attached databases are refused
/// to every session: the connection runs its transactions itself.
class StatementAccess : public AccessRecorder
{
public:
    int record(int action, const char* first, const char* second, const char* database, const char* context) override;

    /// Prepares sql on db only to hear what it uses, and drops it; returns SQLite's result code.
    /// SQLite's query flattener is off meanwhile, so that the tables a view reads keep the view
    /// as their context (a flattened view's tables look read by the statement itself).
    int hear(SqliteDatabase& db, const QString& sql);

    /// The uses of the statement whose SQLite text is sql; objects: the file's table and view
    /// names as stored, by their lower-case spelling. Throws what refuseInternals() throws.
    std::vector<ObjectUse> uses(const QString& sql, const QHash<QString, QString>& objects) const;

    /// Throws Oracle's error when the statement's own text uses what no session may: SQLite's
    /// catalogs and virtual tables (dbstat, pragma_*, json_each, ...: ORA-00942), a function the
    /// translator does not write (load_extension, sqlite_version, ...: ORA-00904), or a table
    /// named by a string ('sys_user': ORA-00903).
    void refuseInternals(const QString& sql, const QHash<QString, QString>& objects) const;

    /// The names an SQLite text writes where a table may stand: bare, "quoted", [bracketed] or
    /// `quoted`, outside literals and comments; a name after "x." (a column) is left out, one
    /// after "main." or "temp." kept. Lower case.
    static QSet<QString> tableNames(const QString& sql);

    /// The names of the common table expressions an SQLite text defines (name [(columns)] AS
    /// [NOT] [MATERIALIZED] "("), lower case; a column alias that looks the same counts too.
    static QSet<QString> withNames(const QString& sql);

    /// The file's tables and views and SQLite's catalogs, as stored, by their lower-case spelling:
    /// the objects uses() takes.
    static QHash<QString, QString> fileObjects(SqliteDatabase& db);

private:
    /// A read or a function call SQLite reported, with the view or trigger it came through.
    struct Heard
    {
        int action = 0;
        QString name; ///< the table read or the function called
        QString context; ///< lower case; empty for the statement's own text
        bool temporary = false; ///< a table of the connection's own (state the schema's procedures keep)
    };
    void add(ObjectUse::Kind kind, const char* object);
    /// The reads and calls of the statement's own text.
    std::vector<Heard> ownWork(const QString& sql) const;
    std::vector<ObjectUse> m_recorded;
    std::vector<Heard> m_heard;
};

} // namespace zx::embedded
