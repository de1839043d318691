#include "platform/db/Script.h"

#include <gtest/gtest.h>

using zx::db::Script;

TEST(ScriptParse, ProcedureCallBlockIsOneNamedCommand)
{
    const auto commands
        = Script::parse({"EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", "P_ACM_USER_DROP('SCOTT', 1);", "END;", "/"});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "RUN1");
    EXPECT_EQ(commands[0].text, "BEGIN\n-- Name = RUN1\nP_ACM_USER_DROP('SCOTT', 1);\nEND;");
}

TEST(ScriptParse, StatementsEndAtSemicolonOrSlash)
{
    const auto commands
        = Script::parse({"-- Name = A", "insert into t values (1);", "-- Name = B", "update t", "set x = 2", "/"});
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].name, "A");
    EXPECT_EQ(commands[0].text, "insert into t values (1)");
    EXPECT_EQ(commands[1].name, "B");
    EXPECT_EQ(commands[1].text, "update t\nset x = 2");
}

// A stored unit is PL/SQL: its ";" belong to it, the last one included, and it runs to its "/".
TEST(ScriptParse, StoredUnitsAreSentWhole)
{
    for (const char* head : {"create or replace procedure p is", "CREATE FUNCTION f return number is",
             "create or replace editionable package body k is", "create trigger t before insert on x"}) {
        const auto commands = Script::parse(
            {"-- Name = U", head, "begin", "  null;", "end;", "/", "-- Name = S", "grant execute on p to scott;"});
        ASSERT_EQ(commands.size(), 2u) << head;
        EXPECT_EQ(commands[0].text, QString::fromLatin1(head) + "\nbegin\n  null;\nend;") << head;
        EXPECT_EQ(commands[1].text, "grant execute on p to scott");
    }
}

TEST(ScriptExecute, FailureIsRecordedNotThrown)
{
    Script script;
    script.setLines({"BEGIN", "-- Name = RUN1", "P_X;", "END;", "/"});
    EXPECT_NO_THROW(script.execute());
    const auto* command = script.command("run1");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->errorCode, 3114);
    EXPECT_TRUE(command->errorMessage.startsWith("ORA-03114"));
}
