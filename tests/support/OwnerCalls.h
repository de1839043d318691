#pragma once

#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zx::test {

/// The schema owner's session on a private demo database: procedure calls as the console sends
/// them, each committed, and what the file then holds as another connection reads it.
class OwnerCalls : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// "" on success, else the server's first line; the outcome is committed.
    QString call(const QString& line);
    QVariant scalar(const QString& sql);
    std::vector<QVariantList> rows(const QString& sql);

    EmbeddedDatabase database;
    std::unique_ptr<zx::db::Session> session;
};

} // namespace zx::test
