#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridView.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

/// The fixture grid's columns.
enum UserColumn { Id, UserName, Status, Created, Amount, Note };

/// A grid on a data set of ten known users, read from a private embedded database.
class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The ID values of the grid's visible rows, in display order.
    std::vector<int> visibleIds() const;
    /// The ID of a data set row.
    int idOf(int dataSetRow) const;
    int rowOfId(int id) const;
    /// The grid's texts of its visible rows for the columns export writes, captions first.
    std::vector<QStringList> shownTable() const;

    zx::test::EmbeddedDatabase m_database;
    zx::db::Session m_session;
    std::unique_ptr<zx::db::DataSet> m_dataSet;
    std::unique_ptr<zx::ui::GridView> m_grid;
    QTemporaryDir m_dir;
};
