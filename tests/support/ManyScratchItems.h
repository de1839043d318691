#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/ScratchServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace zx::test {

/// A scratch server holding many items, committed, logged on: ids 1..rows in order, names
/// "item 000001", creation dates on 28 days of January 2026. The data set `items` reads them in id
/// order progressively, 256 rows a slice, so that a fetch spans several turns of the event loop.
class ManyScratchItems : public ::testing::Test
{
protected:
    explicit ManyScratchItems(int rows)
        : itemRows(rows)
    { }

    void SetUp() override
    {
        session.setLogonUsername("SCRATCH");
        session.setLogonPassword("pw");
        session.setLogonDatabase(ScratchServer::newDatabase(m_dir));
        session.logOn();
        other().exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                    "INSERT INTO items(id, name, created) SELECT x, printf('item %06d', x), "
                                    "printf('2026-01-%02d 10:00:00.000000', 1 + x % 28) FROM n")
                         .arg(itemRows));
        items.setProgressive(true);
        items.setSlices({0, 0, 0});
        items.setSql({"select t.id, t.name, t.created from items t order by t.id"});
    }

    /// A second program's connection to the same file.
    zx::embedded::SqliteDatabase& other()
    {
        if (!m_other)
            m_other = std::make_unique<zx::embedded::SqliteDatabase>(m_dir.filePath("scratch.db"));
        return *m_other;
    }

    const int itemRows;
    QTemporaryDir m_dir;
    zx::db::Session session;
    zx::db::DataSet items {&session};
    std::unique_ptr<zx::embedded::SqliteDatabase> m_other;
};

} // namespace zx::test
