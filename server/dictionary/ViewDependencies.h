#pragma once

#include "platform/db/ServerError.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// An object as (owner, name).
using NamedObject = std::pair<QString, QString>;

/// The dependencies of the sessions' views as data (sys_dependency, as Oracle's DBA_DEPENDENCIES:
/// which view reads which table or view) with each view's status (sys_object.status):
/// - CREATE records what a view reads; a drop of what it reads, a revoke its owner's rights hang on,
///   or a replace of a view under it marks it INVALID, and the views over it, transitively;
/// - a grant marks nothing: an INVALID view compiles again when it is read (as Oracle recompiles on
///   use), and a VALID one is trusted without a walk;
/// - every walk keeps a visited set, so its cost grows with the views it touches, never with the
///   paths through them, and ends on a circle a file may hold;
/// - errors inside a walk (ORA-01013 of the call limit, a busy file) propagate: the statement's
///   savepoint then undoes all it did.
class ViewDependencies
{
public:
    /// What preparing a view's query (SQLite text) found: the objects it reads (its owner's too),
    /// or the error that it does not compile with (ORA-00942, ORA-00904, ...).
    struct Compiled
    {
        std::vector<NamedObject> reads;
        std::optional<zx::db::ServerError> error;
    };
    /// Throws what is no compile error (ORA-01013, a busy or broken file).
    static Compiled compile(zx::embedded::SqliteDatabase& db, const QString& sql);

    /// The objects a query names by the names it writes (no view is expanded, nothing prepared);
    /// withMissing: also "OWNER.NAME" names of no object (what a view made with FORCE will read).
    static std::vector<NamedObject> namedObjects(
        zx::embedded::SqliteDatabase& db, const QString& sql, bool withMissing);
    /// The same against the file's tables and views by their lower-case names.
    static std::vector<NamedObject> namedObjects(
        const QHash<QString, QString>& objects, const QString& sql, bool withMissing);

    /// Throws ORA-00942 or ORA-01031 unless the owner holds what the view reads of other schemas
    /// directly or through PUBLIC (never through a role).
    static void checkHeld(
        zx::embedded::SqliteDatabase& db, const QString& owner, const std::vector<NamedObject>& reads);

    /// True when the owner holds so what the view reads of other schemas.
    static bool holdsAll(zx::embedded::SqliteDatabase& db, const QString& owner, const std::vector<NamedObject>& reads);

    /// Records what the view reads, in place of what it read before.
    static void record(
        zx::embedded::SqliteDatabase& db, const NamedObject& view, const std::vector<NamedObject>& reads);
    /// What the view reads, as recorded.
    static std::vector<NamedObject> readsOf(zx::embedded::SqliteDatabase& db, const NamedObject& view);

    /// True when one of the objects is the view or reads it through views (a circle would close).
    static bool reaches(
        zx::embedded::SqliteDatabase& db, const std::vector<NamedObject>& reads, const NamedObject& view);

    /// The first object of another schema that the reads reach (also through the owner's own views
    /// under them) on which the owner lacks the privilege WITH GRANT OPTION.
    static std::optional<NamedObject> missingGrantOption(zx::embedded::SqliteDatabase& db, const QString& owner,
        const std::vector<NamedObject>& reads, const QString& privilege);

    /// Marks INVALID the views that read the objects, and the views over those, transitively.
    static void invalidateReadersOf(zx::embedded::SqliteDatabase& db, const std::vector<NamedObject>& objects);
    /// After the objects were dropped: their own records go, their readers become INVALID.
    static void dropped(zx::embedded::SqliteDatabase& db, const std::vector<NamedObject>& objects);
    /// After grants of SELECT on the objects went: the views whose owners no longer hold what
    /// they read become INVALID, transitively.
    static void selectRevoked(zx::embedded::SqliteDatabase& db, const std::vector<NamedObject>& objects);
    /// After SELECT ANY TABLE went from the grantee (PUBLIC: from everyone): the same for the
    /// grantee's views that read other schemas.
    static void anySelectRevoked(zx::embedded::SqliteDatabase& db, const QString& grantee);
    /// After objects went without the dictionary hearing of each (a user dropped): the readers of
    /// every object no longer there become INVALID.
    static void objectsGone(zx::embedded::SqliteDatabase& db);

    /// Throws ORA-04063 unless the session's view may be read: VALID, or INVALID and compiling now
    /// (its bases there and held, its base views valid or compiling in turn), which records it VALID
    /// when the session may write without waiting.
    static void ensureValid(zx::embedded::SqliteDatabase& db, const NamedObject& view);
    /// ALTER VIEW ... COMPILE: compiles the view whatever its status and records the outcome.
    static bool recompile(zx::embedded::SqliteDatabase& db, const NamedObject& view);

    /// For a file made before the dependencies were kept: records what each session's view reads,
    /// by the names its query writes (no view is expanded).
    static void recordExisting(zx::embedded::SqliteDatabase& db);

    static zx::db::ServerError hasErrors(const NamedObject& view);
};

} // namespace zx::server
