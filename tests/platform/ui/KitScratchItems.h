#pragma once

#include "platform/db/Session.h"
#include "tests/support/ScratchServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {

/// A scratch server with three items, logged on: 1 alpha (created 02-01-2026 03:04:05), 2 beta
/// (created 05-06-2026, no time), 3 O'Neil (no date).
class KitScratchItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.setLogonUsername("SCRATCH");
        session.setLogonPassword("pw");
        session.setLogonDatabase(ScratchServer::newDatabase(m_dir));
        session.logOn();
        session.connection().execute(
            "insert into items(id, name, created) values (1, 'alpha', '2026-01-02 03:04:05.000000'),"
            " (2, 'beta', '2026-06-05 00:00:00.000000'), (3, 'O''Neil', null)",
            {});
        session.commit();
    }

    QTemporaryDir m_dir;
    zx::db::Session session;
};

} // namespace zx::test
