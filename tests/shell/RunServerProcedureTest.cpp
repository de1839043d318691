/*
 * Tests run_server_procedure and its related calls against a scratch database. They check how each
 * commit variant ends the transaction, which lines are sent, how several calls stop at an error,
 * how a failing commit or a lost connection is reported, and what debug mode shows. The
 * RunServerProcedure fixture logs DM's session and a second session on to the same fresh database,
 * so comparing what each session reads separates pending work from committed work. Box answers are
 * queued before each call, and boxes() and MessageBox::shown() report what appeared.
 * ProductServerCall logs on to an embedded product database instead, for calls to the product's
 * own procedures.
 */
#include "shell/RunServerProcedure.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/ui/DebugTextDisplay.h"
#include "tests/support/DmFixture.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/ScratchServer.h"

#include <QTemporaryDir>

#include <memory>

using namespace zx::shell;
using zx::ui::MessageBox;
using zx::ui::MessageRecord;
using zx::ui::MessageType;

namespace {

// Builds a P_ITEM_INS call with a numeric id and a text name. The tests expect it to add one row
// to items.
ServerCall insertItem(int id, const QString& name)
{
    return {"P_ITEM_INS", {ServerArg::number(id), ServerArg::text(name)}};
}

// A call the tests expect the server to refuse with "Item refused !". It drives the error paths.
ServerCall failingItem(int id)
{
    return {"P_ITEM_FAIL", {ServerArg::number(id)}};
}

/// A call that succeeds but whose commit fails (a deferred foreign key).
ServerCall orphanItem(int id)
{
    return {"P_ITEM_ORPHAN", {ServerArg::number(id)}};
}

/// DM logged on to a scratch database, with a second session that sees only committed work.
class RunServerProcedure : public zx::test::DmFixture
{
protected:
    // The database must exist before either logon, because both sessions use its descriptor. The
    // second session can then read the rows the first one commits.
    void SetUp() override
    {
        DmFixture::SetUp();
        m_descriptor = zx::test::ScratchServer::newDatabase(m_dir);
        logOn(*DM->Zantorix);
        logOn(m_other);
    }

    // Logs a session on with the scratch credentials. It needs m_descriptor, so it only works
    // after SetUp has created the database.
    void logOn(zx::db::Session& session)
    {
        session.setLogonUsername("scratch");
        session.setLogonPassword("pw");
        session.setLogonDatabase(m_descriptor);
        session.logOn();
    }

    // Reads the item names in id order through the given session. The result holds that session's
    // own pending rows, but only committed rows when another session wrote them.
    static QStringList items(zx::db::Session& session)
    {
        zx::db::DataSet dataSet(&session);
        dataSet.setSql({"select name from items order by id"});
        dataSet.open();
        QStringList names;
        for (int row = 0; row < dataSet.recordCount(); ++row)
            names.append(dataSet.value(row, "NAME").toString());
        return names;
    }

    QStringList ownItems() { return items(*DM->Zantorix); }
    QStringList committedItems() { return items(m_other); }

    QTemporaryDir m_dir;
    QString m_descriptor;
    // Never used for calls, so what it reads is only what has been committed.
    zx::db::Session m_other;
};

// One commit variant paired with one outcome. succeed picks insertItem or failingItem, and own and
// committed are the names each session should read afterwards.
struct VariantCase
{
    const char* name;
    CommitVariant commit;
    bool succeed;
    QStringList own; ///< what the calling session then reads
    QStringList committed; ///< what another session then reads
};

class CommitVariants : public RunServerProcedure, public ::testing::WithParamInterface<VariantCase>
{
};

} // namespace

TEST_P(CommitVariants, EndTheTransactionAsTold)
{
    const VariantCase& c = GetParam();
    // Uncommitted work from before the call shows what the variant's commit or rollback covers.
    ASSERT_TRUE(run_server_procedure(insertItem(1, "pending"), {.commit = CommitVariant::Neither}));

    QStringList log;
    // The single outcome box, either success info or an error, is answered Yes.
    MessageBox::enqueueAnswer(MessageBox::Yes);
    const bool ok = run_server_procedure(c.succeed ? insertItem(2, "new") : failingItem(2),
        {.commit = c.commit,
            .statusText = "Storing item...",
            .status = [&log](const QString& text) { log.append("status:" + text); },
            .reset = [&log] { log.append(QString("reset after %1 boxes").arg(MessageBox::shown().size())); },
            .successText = "Item stored !"});

    // The status is set and then emptied in both outcomes, but reset runs only on success, and
    // with zero boxes shown, so before the success box appears.
    EXPECT_EQ(ok, c.succeed);
    if (c.succeed) {
        EXPECT_EQ(boxes(), QStringList({"Info: Item stored !"}));
        EXPECT_EQ(log, QStringList({"status:Storing item...", "status:", "reset after 0 boxes"}));
    } else {
        EXPECT_EQ(boxes(), QStringList({"Error: Item refused !\n"}));
        EXPECT_EQ(log, QStringList({"status:Storing item...", "status:"}));
    }
    // The last box is the outcome box, and it offers only a Yes button in either case.
    const MessageRecord box = MessageBox::shown().last();
    EXPECT_EQ(box.type, c.succeed ? MessageType::Information : MessageType::Error);
    EXPECT_EQ(box.buttons, MessageBox::ButtonYes);
    EXPECT_EQ(ownItems(), c.own);
    EXPECT_EQ(committedItems(), c.committed);
}

// Item 1 is left pending before each call, so each row shows whether the variant's rollback or
// commit reaches earlier work. For example, RollbackOnError on error leaves even the own session
// empty, while CommitOnSuccess on error keeps "pending" readable but uncommitted.
INSTANTIATE_TEST_SUITE_P(Variants, CommitVariants,
    ::testing::Values(
        VariantCase {"BothOnSuccess", CommitVariant::RollbackOrCommit, true, {"pending", "new"}, {"pending", "new"}},
        VariantCase {"BothOnError", CommitVariant::RollbackOrCommit, false, {}, {}},
        VariantCase {"NeitherOnSuccess", CommitVariant::Neither, true, {"pending", "new"}, {}},
        VariantCase {"NeitherOnError", CommitVariant::Neither, false, {"pending"}, {}},
        VariantCase {"RollbackOnErrorOnSuccess", CommitVariant::RollbackOnError, true, {"pending", "new"}, {}},
        VariantCase {"RollbackOnErrorOnError", CommitVariant::RollbackOnError, false, {}, {}},
        VariantCase {
            "CommitOnSuccessOnSuccess", CommitVariant::CommitOnSuccess, true, {"pending", "new"}, {"pending", "new"}},
        VariantCase {"CommitOnSuccessOnError", CommitVariant::CommitOnSuccess, false, {"pending"}, {}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

TEST_F(RunServerProcedure, SendsTheSixLinesAndTheServerReceivesEachArgumentForm)
{
    // text doubles the single quote, quotedFlag sends the flag as '1', and null sends NULL, as the
    // expected fourth line shows.
    const ServerCall call {"P_ARGS", {ServerArg::text("O'Brien"), ServerArg::quotedFlag(true), ServerArg::null()}};
    ASSERT_TRUE(run_server_procedure(call));
    // The call sits in the fourth of the six lines that p_exec keeps, inside a block named RUN1.
    EXPECT_EQ(DM->p_exec->lines(),
        QStringList({"EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", "P_ARGS('O''Brien', '1', NULL);", "END;", "/"}));

    ASSERT_TRUE(run_server_procedure(
        {"P_ARGS", {ServerArg::flag(true), ServerArg::number(42), ServerArg::expression("1 + 1")}}));

    // args holds one row per P_ARGS call and is read through the other session, so both calls must
    // have been committed under the default options. Row 0 shows the quoted forms arriving as
    // text; row 1 shows the flag, the number and the evaluated 1 + 1 arriving as non-text values.
    zx::db::DataSet args(&m_other);
    args.setSql({"select a, b, c from args"});
    args.open();
    ASSERT_EQ(args.recordCount(), 2);
    EXPECT_EQ(args.value(0, "A").toString(), "QString:O'Brien");
    EXPECT_EQ(args.value(0, "B").toString(), "QString:1");
    EXPECT_EQ(args.value(0, "C").toString(), "<null>");
    EXPECT_TRUE(args.value(1, "A").toString().endsWith(":1"));
    EXPECT_TRUE(args.value(1, "B").toString().endsWith(":42"));
    EXPECT_TRUE(args.value(1, "C").toString().endsWith(":2"));
}

TEST_F(RunServerProcedure, SeveralCallsStopAtTheFirstErrorAndCommitAfterTheLast)
{
    MessageBox::enqueueAnswer(MessageBox::Yes);
    // With Neither, the first insert stays pending after the failure and the third call is never
    // made.
    EXPECT_FALSE(run_server_procedures(
        {insertItem(1, "one"), failingItem(2), insertItem(3, "three")}, {.commit = CommitVariant::Neither}));
    EXPECT_EQ(boxes(), QStringList({"Error: Item refused !\n"}));
    EXPECT_EQ(ownItems(), QStringList({"one"}));
    // The rollback clears "one" so that the second part can reuse id 1.
    DM->Zantorix->rollback();

    MessageBox::enqueueAnswer(MessageBox::Yes);
    // CommitOnSuccess commits once after both calls, so the other session reads both rows.
    EXPECT_TRUE(run_server_procedures({insertItem(1, "one"), insertItem(2, "two")},
        {.commit = CommitVariant::CommitOnSuccess, .successText = "Items stored !"}));
    EXPECT_EQ(committedItems(), QStringList({"one", "two"}));
}

// A commit that fails is reported and rolled back, whichever way it is asked for: nothing stays
// pending for a later, unrelated commit to save, and no success is reported.
TEST_F(RunServerProcedure, AFailingCommitIsShownAndLeavesNothingPending)
{
    ASSERT_TRUE(run_server_procedure(orphanItem(1), {.commit = CommitVariant::Neither}));
    MessageBox::enqueueAnswer(MessageBox::Yes);
    // The failing commit returns false, shows one error box and rolls back, so even the calling
    // session reads no rows.
    EXPECT_FALSE(commit_work());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).startsWith("Error: ")) << boxes().at(0).toStdString();
    EXPECT_EQ(ownItems(), QStringList {});

    MessageBox::reset();
    MessageBox::enqueueAnswer(MessageBox::Yes);
    // With default options the failing commit is reported as an error instead of the success text.
    EXPECT_FALSE(run_server_procedure(orphanItem(2), {.successText = "Item stored !"}));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).startsWith("Error: ")) << boxes().at(0).toStdString();
    EXPECT_EQ(ownItems(), QStringList {});

    // The quiet form is expected to return a value even though its commit fails, and still to
    // leave no row behind.
    EXPECT_TRUE(run_server_procedure_quietly(orphanItem(3), CommitVariant::RollbackOrCommit).has_value());
    EXPECT_EQ(ownItems(), QStringList {});

    // The session goes on: the next commit saves only what came after.
    ASSERT_TRUE(run_server_procedure(insertItem(4, "four"), {.commit = CommitVariant::Neither}));
    EXPECT_TRUE(commit_work());
    EXPECT_EQ(committedItems(), QStringList {"four"});
}

TEST_F(RunServerProcedure, DisconnectedCallShowsAnErrorAndCommitsNothing)
{
    // With the session logged off, every variant must return false with the same not-connected
    // error. The box state is reset for each variant so that each check sees one box.
    DM->Zantorix->logOff();
    for (CommitVariant variant : {CommitVariant::RollbackOrCommit, CommitVariant::Neither,
             CommitVariant::RollbackOnError, CommitVariant::CommitOnSuccess}) {
        MessageBox::reset();
        MessageBox::enqueueAnswer(MessageBox::Yes);
        EXPECT_FALSE(run_server_procedure(insertItem(1, "lost"), {.commit = variant, .successText = "Item stored !"}));
        EXPECT_EQ(boxes(), QStringList({"Error: ORA-03114: not connected to ORACLE"}));
    }
    // The other session stays logged on and confirms that nothing reached the database.
    EXPECT_TRUE(committedItems().isEmpty());
}

TEST_F(RunServerProcedure, DebugShowsTheBlockFirstAndTheServerTextWhole)
{
    // In debug mode the block is shown in a plain box answered Ok before the call runs, and the
    // error box answered Yes follows it.
    set_debug_mode(true);
    EXPECT_TRUE(DM->p_exec->debug());
    zx::ui::DebugTextDisplay::install();
    QList<qsizetype> boxesAtStatus;
    MessageBox::enqueueAnswer(MessageBox::Ok);
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_FALSE(run_server_procedure(failingItem(5), {.statusText = "Storing item...", .status = [&](const QString&) {
                                                           boxesAtStatus.append(MessageBox::shown().size());
                                                       }}));

    const QList<zx::ui::MessageRecord> shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].type, MessageType::Plain);
    // The debug text is the six-line block without its first and last lines.
    EXPECT_EQ(shown[0].text, "BEGIN\n-- Name = RUN1\nP_ITEM_FAIL(5);\nEND;");
    EXPECT_EQ(shown[1].caption, "Error");
    EXPECT_TRUE(shown[1].text.startsWith("ORA-20010: Item refused !\nORA-06512: at ")) << shown[1].text.toStdString();
    // The status ran once before any box (0) and once after both (2), so the status text is set
    // before the debug box and cleared after the error box.
    EXPECT_EQ(boxesAtStatus, QList<qsizetype>({0, 2}));
}

namespace {

/// DM logged on to a copy of the product database.
class ProductServerCall : public zx::test::DmFixture
{
protected:
    // m_database is a member, so it is built before SetUp runs and can already supply its
    // descriptor.
    void SetUp() override
    {
        DmFixture::SetUp();
        logOn(m_database.descriptor());
    }

    zx::test::EmbeddedDatabase m_database;
};

} // namespace

TEST_F(ProductServerCall, UnknownProcedureFailsWithTheServersWholeText)
{
    MessageBox::enqueueAnswer(MessageBox::Yes);
    // The server refuses the unknown name, and the whole server text, starting with its error
    // code, is shown.
    EXPECT_FALSE(run_server_procedure({"P_NO_SUCH_PROCEDURE", {ServerArg::text("x")}}));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().first().text.startsWith("ORA-06550"))
        << MessageBox::shown().first().text.toStdString();
}

TEST_F(ProductServerCall, OwnerPrefixedCallWithoutArgumentsSucceeds)
{
    // Setting the call's third field makes the sent line carry a schema prefix, and an empty
    // argument list leaves out the parentheses.
    EXPECT_TRUE(run_server_procedure({"P_SYS_SET_CURRENT_SCHEMA", {}, true}));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(DM->p_exec->lines().at(3), "ZANTORIX.P_SYS_SET_CURRENT_SCHEMA;");
}
