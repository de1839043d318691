#pragma once

#include <QStringList>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// The objects a user's schema owns. The embedded database keeps an object OWNER.OBJECT of any
/// schema but ZANTORIX as one table, view, index or trigger named "OWNER.OBJECT".
class SchemaObjects
{
public:
    explicit SchemaObjects(zx::embedded::SqliteDatabase& db);

    /// The owner's objects as "OWNER.OBJECT", tables and views first, in name order.
    QStringList ownedBy(const QString& owner);
    /// Drops every object of the owner (views, triggers, tables, indexes).
    void dropAll(const QString& owner);

private:
    zx::embedded::SqliteDatabase& m_db;
};

} // namespace zx::server
