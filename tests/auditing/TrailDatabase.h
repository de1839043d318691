#pragma once

#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zx::test {

/// A private copy of the demo database whose trail is replaced by a small generated one, with the
/// server clock fixed at its last moment (05-03-2026 14:30:00). A second, raw connection reads
/// what the trail holds as committed.
class TrailDatabase
{
public:
    explicit TrailDatabase(int rows = 3000, int days = 3);
    ~TrailDatabase();

    static QDateTime now();
    QString descriptor() const { return m_database.descriptor(); }
    zx::embedded::SqliteDatabase& raw() { return *m_raw; }

    /// The rows of the trail view that the condition selects ("" for all), as committed.
    qint64 count(const QString& condition = {});
    /// The ROWIDs of the trail view that the condition selects, in time order.
    QStringList rowIds(const QString& condition);

private:
    EmbeddedDatabase m_database;
    std::unique_ptr<zx::embedded::SqliteDatabase> m_raw;
};

} // namespace zx::test
