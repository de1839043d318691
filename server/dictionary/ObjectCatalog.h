#pragma once

#include <QStringList>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// Keeps the dictionary's object list (sys_object) in step with the database: every table, view,
/// index and trigger of the file and every procedure of the server has its row. ZANTORIX owns the
/// objects with plain names (kept upper case, as Oracle spells them); an object "OWNER.NAME" belongs
/// to the schema OWNER. Rows of procedures this program lacks (another version's), of other kinds
/// (sequences, packages) and rows marked catalog_only (objects the file does not hold, such as the
/// demo schemas') are left as they are; an object created under such a row's name takes it over.
class ObjectCatalog
{
public:
    /// True when every object has its row and no row is left of one that is gone (reads only).
    static bool isCurrent(zx::embedded::SqliteDatabase& db, const QStringList& procedures);
    /// Adds the rows of new objects (created now) and removes those of tables, views, indexes and
    /// triggers that are gone.
    static void synchronize(zx::embedded::SqliteDatabase& db, const QStringList& procedures);

    /// The owner and the name of a table or view as SQLite names it.
    static QString ownerOf(const QString& sqliteName);
    static QString nameOf(const QString& sqliteName);
};

} // namespace zx::server
