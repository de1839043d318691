#include "platform/db/Session.h"

#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "tests/support/EmbeddedDatabase.h"

#include <gtest/gtest.h>

using zx::db::DataSet;
using zx::db::ServerError;
using zx::db::Session;

TEST(Session, DataSetOpensAndLogOffClosesIt)
{
    zx::test::EmbeddedDatabase database;
    Session session;
    session.setLogonUsername("ZANTORIX");
    session.setLogonPassword("zantorix");
    session.setLogonDatabase(database.descriptor());
    session.logOn();
    ASSERT_TRUE(session.isConnected());

    DataSet dataSet(&session);
    dataSet.setSql({"select 1 as one, 'x' as two from dual"});
    dataSet.open();
    EXPECT_TRUE(dataSet.isActive());
    EXPECT_EQ(dataSet.recordCount(), 1);
    EXPECT_EQ(dataSet.fieldNames(), QStringList({"ONE", "TWO"}));
    EXPECT_EQ(dataSet.fieldValue("one").toInt(), 1);

    session.logOff();
    EXPECT_FALSE(dataSet.isActive());
    EXPECT_FALSE(session.isConnected());
}

TEST(Session, OpeningWhileDisconnectedThrows)
{
    Session session;
    DataSet dataSet(&session);
    dataSet.setSql({"select 1 from dual"});
    EXPECT_THROW(dataSet.open(), ServerError);
    EXPECT_FALSE(dataSet.isActive());
}
