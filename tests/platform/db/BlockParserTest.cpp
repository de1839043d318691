/*
 * Tests BlockParser on anonymous blocks. A parameterised suite parses each case's block and
 * expects exactly one call with the given name and argument texts. Other tests expect malformed
 * blocks to be refused with ORA-06550, several calls to keep their 1-based line numbers, and
 * isBlock to tell blocks from plain statements.
 */
#include "platform/db/embedded/BlockParser.h"

#include "platform/db/ServerError.h"

#include <gtest/gtest.h>

using zx::embedded::BlockParser;

namespace {

struct BlockCase
{
    const char* label;
    const char* block;
    const char* name;
    // Expected verbatim as written in the block: literals keep their quotes and doubled quotes,
    // and nested calls keep their own parentheses.
    QStringList arguments;
};

// gtest uses this to print a case, so failure output shows the label instead of raw struct bytes.
void PrintTo(const BlockCase& c, std::ostream* out)
{
    *out << c.label;
}

class BlockParserCases : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(BlockParserCases, ReadsNameAndArguments)
{
    const BlockCase& c = GetParam();
    const auto calls = BlockParser::parse(QString::fromUtf8(c.block));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, QString::fromUtf8(c.name));
    EXPECT_EQ(calls[0].arguments, c.arguments);
}

// The name generator turns each label into the test name, so labels must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockParserCases,
    ::testing::Values(
        BlockCase {"NoArguments", "BEGIN\n-- Name = RUN1\nP_SYS_TRAIL_TRANS;\nEND;", "P_SYS_TRAIL_TRANS", {}},
        BlockCase {"OwnerPrefix", "BEGIN\n-- Name = RUN1\nZANTORIX.P_SYS_SET_CURRENT_SCHEMA;\nEND;",
            "ZANTORIX.P_SYS_SET_CURRENT_SCHEMA", {}},
        BlockCase {"TrailingBlankAfterCall", "BEGIN\n-- Name = RUN1\nP_ACM_USER_DROP('SCOTT', 1); \nEND;",
            "P_ACM_USER_DROP", {"'SCOTT'", "1"}},
        BlockCase {"LiteralWithSeparators", "BEGIN\nP_X('a;b)c, d', NULL, 'it''s');\nEND;", "P_X",
            {"'a;b)c, d'", "NULL", "'it''s'"}},
        BlockCase {"LiteralSpanningLinesWithEnd", "BEGIN\nP_X('line one\nEND;\n-- not a comment\nline four', 2);\nEND;",
            "P_X", {"'line one\nEND;\n-- not a comment\nline four'", "2"}},
        BlockCase {"NestedParentheses",
            "BEGIN\nP_X(TO_TIMESTAMP('01-02-2026 10:11:12.000000000', 'dd-mm-yyyy hh24:mi:ss.FF'), (1+2)*3);\nEND;",
            "P_X", {"TO_TIMESTAMP('01-02-2026 10:11:12.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')", "(1+2)*3"}},
        BlockCase {"CommentsAroundArguments", "begin\n  p_x( 'a', -- first\n  /* second */ 'b');\nend;", "p_x",
            {"'a'", "'b'"}},
        BlockCase {"EmptyText", "BEGIN\nP_X('', 0);\nEND;", "P_X", {"''", "0"}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.label; });

TEST(BlockParser, RefusesWhatItCannotRead)
{
    // In order, each lacks a closing quote, the call's semicolon, an argument after a comma, END,
    // or BEGIN.
    const char* broken[] = {
        "BEGIN\nP_X('unterminated);\nEND;",
        "BEGIN\nP_X(1)\nEND;",
        "BEGIN\nP_X(1,);\nEND;",
        "BEGIN\nP_X(1);",
        "P_X(1);",
    };
    for (const char* block : broken) {
        try {
            BlockParser::parse(QString::fromUtf8(block));
            // Reached only when parse returns instead of throwing.
            ADD_FAILURE() << "accepted: " << block;
        } catch (const zx::db::ServerError& error) {
            EXPECT_EQ(error.code(), 6550) << block;
            EXPECT_TRUE(error.message().startsWith("ORA-06550")) << block;
        }
    }
}

TEST(BlockParser, SeveralCallsAndLines)
{
    const auto calls = BlockParser::parse("BEGIN\n  P_A(1);\n  NULL;\n  P_B('x');\nEND;");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "P_A");
    EXPECT_EQ(calls[0].line, 2);
    EXPECT_EQ(calls[1].name, "P_B");
    EXPECT_EQ(calls[1].line, 4);
}

TEST(BlockParser, KnowsBlocksFromStatements)
{
    EXPECT_TRUE(BlockParser::isBlock("BEGIN\nP_X;\nEND;"));
    EXPECT_TRUE(BlockParser::isBlock("  -- Name = RUN1\n declare x number; begin null; end;"));
    // BEGIN inside a literal after another keyword does not make a block, and neither does an
    // identifier that merely starts with it.
    EXPECT_FALSE(BlockParser::isBlock("insert into t values ('BEGIN')"));
    EXPECT_FALSE(BlockParser::isBlock("beginning_table"));
}

} // namespace
