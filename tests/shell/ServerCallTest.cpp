/*
 * Checks that each ServerArg kind turns into the SQL text it puts in a server call, and that
 * ServerCall joins a procedure name and its arguments into a call line and a six-line execution
 * block. Text is single-quoted with every inner quote doubled. Numbers, flags and NULL go in bare,
 * quoted flags go in as '1' or '0', and expressions pass through unchanged.
 */
#include "shell/ServerCall.h"

#include <gtest/gtest.h>
#include <stdexcept>

using zx::shell::ServerArg;
using zx::shell::ServerCall;

TEST(ServerArg, FormsInTheCallLine)
{
    // The injection case stays one literal because its quote is doubled. 9007199254740993 is
    // 2^53+1, which a double cannot hold, so it proves a qint64 is written without rounding.
    // Doubles print without an exponent up to 1234567890123456 and with one at 1e20. Numeric text
    // such as "17" is accepted.
    const std::pair<ServerArg, QString> cases[] = {
        {ServerArg::text("SCOTT"), "'SCOTT'"},
        {ServerArg::text("O'Brien's"), "'O''Brien''s'"},
        {ServerArg::text(""), "''"},
        {ServerArg::text("x'); DROP TABLE t; --"), "'x''); DROP TABLE t; --'"},
        {ServerArg::number(42), "42"},
        {ServerArg::number(qint64(9007199254740993)), "9007199254740993"},
        {ServerArg::number(QVariant("17")), "17"},
        {ServerArg::number(2.5), "2.5"},
        {ServerArg::number(1234567890123456.0), "1234567890123456"},
        {ServerArg::number(0.1), "0.1"},
        {ServerArg::number(1e20), "1e+20"},
        {ServerArg::number(QVariant()), "NULL"},
        {ServerArg::flag(true), "1"},
        {ServerArg::flag(false), "0"},
        {ServerArg::quotedFlag(true), "'1'"},
        {ServerArg::quotedFlag(false), "'0'"},
        {ServerArg::null(), "NULL"},
        {ServerArg::expression("TO_TIMESTAMP('01-02-2024 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')"),
            "TO_TIMESTAMP('01-02-2024 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')"},
    };
    for (const auto& [arg, sql] : cases)
        EXPECT_EQ(arg.sql(), sql);
}

TEST(ServerArg, NumberRefusesText)
{
    // A bool QVariant is refused like non-numeric or empty text. The streamed value names the
    // failing case.
    for (const QVariant& value : {QVariant("1; DROP TABLE t"), QVariant(""), QVariant("abc"), QVariant(true)})
        EXPECT_THROW(ServerArg::number(value), std::invalid_argument) << value.toString().toStdString();
}

TEST(ServerCall, CallLines)
{
    // Arguments are joined by ", " inside parentheses, a call with no arguments gets no
    // parentheses, and the third member set to true puts the ZANTORIX schema in front.
    const std::pair<ServerCall, QString> cases[] = {
        {{"P_ACM_USER_DROP", {ServerArg::text("SCOTT"), ServerArg::flag(true)}}, "P_ACM_USER_DROP('SCOTT', 1);"},
        {{"P_SYS_TRAIL_TRANS", {}}, "P_SYS_TRAIL_TRANS;"},
        {{"P_SYS_SET_CURRENT_SCHEMA", {}, true}, "ZANTORIX.P_SYS_SET_CURRENT_SCHEMA;"},
        {{"P_X", {ServerArg::number(7), ServerArg::null(), ServerArg::quotedFlag(false)}}, "P_X(7, NULL, '0');"},
    };
    for (const auto& [call, line] : cases)
        EXPECT_EQ(call.callLine(), line);
}

TEST(ServerCall, BlockIsTheSixLines)
{
    const ServerCall call {"P_ACM_USER_DROP", {ServerArg::text("SCOTT"), ServerArg::flag(false)}};
    // The call line sits fourth, between BEGIN with its name comment and END; "/" closes the
    // block.
    EXPECT_EQ(call.blockLines(),
        QStringList({"EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", "P_ACM_USER_DROP('SCOTT', 0);", "END;", "/"}));
}
