#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/RunCall.h"
#include "tests/support/ScratchServer.h"

#include <gtest/gtest.h>
#include <memory>

using zx::db::DataSet;
using zx::db::Script;
using zx::db::ServerError;
using zx::db::Session;

namespace {

/// Two sessions on one scratch database.
class Engine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_descriptor = zx::test::ScratchServer::newDatabase(m_dir);
        a = logOn();
        b = logOn();
    }

    std::unique_ptr<Session> logOn()
    {
        auto session = zx::test::newSession(m_descriptor, "scratch", "pw");
        session->logOn();
        return session;
    }

    static zx::db::ScriptCommand call(Session& session, const QString& callLine)
    {
        return zx::test::runCall(session, callLine);
    }

    static int count(Session& session, const QString& where = "1=1")
    {
        DataSet dataSet(&session);
        dataSet.setSql({"select count(*) as n from items where " + where});
        dataSet.open();
        return dataSet.fieldValue("N").toInt();
    }

    QTemporaryDir m_dir;
    QString m_descriptor;
    std::unique_ptr<Session> a;
    std::unique_ptr<Session> b;
};

TEST_F(Engine, WorkIsSeenByOthersOnlyAfterCommit)
{
    EXPECT_EQ(call(*a, "P_ITEM_INS(1, 'one');").errorCode, 0);
    EXPECT_EQ(count(*a), 1);
    EXPECT_EQ(count(*b), 0);
    a->commit();
    EXPECT_EQ(count(*b), 1);
}

TEST_F(Engine, RollbackDiscardsEverythingUncommitted)
{
    call(*a, "P_ITEM_INS(1, 'one');");
    call(*a, "P_ITEM_INS(2, 'two');");
    a->rollback();
    EXPECT_EQ(count(*a), 0);
}

TEST_F(Engine, LogOffCommits)
{
    call(*a, "P_ITEM_INS(1, 'one');");
    a->logOff();
    EXPECT_EQ(count(*b), 1);
}

TEST_F(Engine, DdlProcedureCommitsTheSessionsWork)
{
    call(*a, "P_ITEM_INS(1, 'pending');");
    EXPECT_EQ(call(*a, "P_ITEM_DDL(2);").errorCode, 0);
    EXPECT_EQ(count(*b), 2);
    a->rollback();
    EXPECT_EQ(count(*a), 2);
}

TEST_F(Engine, FailedCallUndoesOnlyItself)
{
    call(*a, "P_ITEM_INS(1, 'kept');");
    const auto& failed = call(*a, "P_ITEM_FAIL(2);");
    EXPECT_EQ(failed.errorCode, 20010);
    EXPECT_EQ(failed.errorMessage, "ORA-20010: Item refused !\nORA-06512: at \"ZANTORIX.P_ITEM_FAIL\", line 1");
    EXPECT_EQ(count(*a, "id = 2"), 0);
    EXPECT_EQ(count(*a, "id = 1"), 1);
    a->commit();
    EXPECT_EQ(count(*b), 1);
}

TEST_F(Engine, ConstraintViolationKeepsOracleCode)
{
    call(*a, "P_ITEM_INS(1, 'one');");
    const auto& duplicate = call(*a, "P_ITEM_INS(1, 'again');");
    EXPECT_EQ(duplicate.errorCode, 1);
    EXPECT_TRUE(duplicate.errorMessage.startsWith("ORA-00001: unique constraint"))
        << duplicate.errorMessage.toStdString();
}

TEST_F(Engine, UnknownProcedureAndWrongArgumentCount)
{
    const auto& unknown = call(*a, "P_NOT_THERE(1);");
    EXPECT_EQ(unknown.errorCode, 6550);
    EXPECT_TRUE(unknown.errorMessage.contains("PLS-00201: identifier 'P_NOT_THERE' must be declared"));
    const auto& arity = call(*a, "P_ITEM_INS(1);");
    EXPECT_EQ(arity.errorCode, 6550);
    EXPECT_TRUE(arity.errorMessage.contains("PLS-00306: wrong number or types of arguments in call to 'P_ITEM_INS'"));
}

TEST_F(Engine, ArgumentsArriveEvaluated)
{
    ASSERT_EQ(call(*a, "ZANTORIX.P_ARGS('it''s; ok)', 2 * 21, NULL); ").errorCode, 0);
    ASSERT_EQ(call(*a, "p_args('', 1.5, 'multi\nline');").errorCode, 0);
    DataSet rows(a.get());
    rows.setSql({"select a, b, c from args order by rowid"});
    rows.open();
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "QString:it's; ok)");
    EXPECT_EQ(rows.value(0, 1).toString(), "qlonglong:42");
    EXPECT_EQ(rows.value(0, 2).toString(), "<null>");
    EXPECT_EQ(rows.value(1, 0).toString(), "<null>"); // Oracle keeps no empty texts
    EXPECT_EQ(rows.value(1, 1).toString(), "double:1.5");
    EXPECT_EQ(rows.value(1, 2).toString(), "QString:multi\nline");
}

TEST_F(Engine, WrongPasswordIsRefusedAndChangeWorksDisconnected)
{
    Session session;
    session.setLogonUsername("scratch");
    session.setLogonPassword("wrong");
    session.setLogonDatabase(m_descriptor);
    try {
        session.logOn();
        FAIL() << "logon accepted";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 1017);
    }
    EXPECT_FALSE(session.isConnected());
    session.setLogonPassword("pw");
    session.changePassword("pw2");
    EXPECT_EQ(session.logonPassword(), "pw2");
    session.logOn();
    EXPECT_TRUE(session.isConnected());
    session.changePassword("pw");
}

TEST_F(Engine, ScriptShowsEachCommandInDebug)
{
    QStringList shown;
    Script::setDebugDisplay([&shown](const QString& text) { shown.append(text); });
    Script script(a.get());
    script.setDebug(true);
    script.setLines({"BEGIN", "-- Name = RUN1", "P_ITEM_INS(5, 'x');", "END;", "/"});
    script.execute();
    Script::setDebugDisplay({});
    EXPECT_EQ(shown, QStringList({"BEGIN\n-- Name = RUN1\nP_ITEM_INS(5, 'x');\nEND;"}));
}

} // namespace
