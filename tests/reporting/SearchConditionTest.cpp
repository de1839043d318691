#include "reporting/SearchCondition.h"

#include <gtest/gtest.h>

using namespace zx::reporting;

namespace {

struct Case
{
    ReportType type;
    const char* op;
    SearchOperands operands;
    const char* condition; ///< empty when the panel stops Run
    const char* error;
    SearchCondition::Focus focus;
};

using Focus = SearchCondition::Focus;
const QString dateFormat = QStringLiteral("'dd-mm-yyyy hh24:mi:ss')");

const Case cases[] = {
    {ReportType::String, "IS NULL", {}, "COL IS NULL", "", Focus::None},
    {ReportType::DateTime, "IS NOT NULL", {}, "COL IS NOT NULL", "", Focus::None},
    {ReportType::Integer, "IN", {"10#20##30"}, "COL IN (10, 20, 30)", "", Focus::None},
    {ReportType::Float, "NOT IN", {"-1.5#+2"}, "COL NOT IN (-1.5, +2)", "", Focus::None},
    {ReportType::String, "IN", {"O'Neil#Smith"}, "COL IN ('O''Neil', 'Smith')", "", Focus::None},
    {ReportType::OraClob, "NOT IN", {"a##b"}, "COL NOT IN ('a', 'b')", "", Focus::None},
    {ReportType::Integer, "IN", {"###"}, "COL IN ()", "", Focus::None},
    {ReportType::Integer, "BETWEEN", {"1", "5"}, "COL BETWEEN 1 AND 5", "", Focus::None},
    {ReportType::Float, ">", {"2.5"}, "COL > 2.5", "", Focus::None},
    {ReportType::String, "BETWEEN", {"a", "z'"}, "COL BETWEEN 'a' AND 'z'''", "", Focus::None},
    {ReportType::String, "LIKE", {"x%"}, "COL LIKE 'x%'", "", Focus::None},
    {ReportType::DateTime, "BETWEEN", {{}, {}, "01-01-2016", "00:00:00", "31-01-2016", "23:59:59"},
        "COL BETWEEN TO_DATE('01-01-2016 00:00:00', 'dd-mm-yyyy hh24:mi:ss') AND TO_DATE('31-01-2016 23:59:59', "
        "'dd-mm-yyyy hh24:mi:ss')",
        "", Focus::None},
    {ReportType::DateTime, "=", {{}, {}, "01-02-2016", "13:45:00"},
        "COL = TO_DATE('01-02-2016 13:45:00', 'dd-mm-yyyy hh24:mi:ss')", "", Focus::None},
    {ReportType::DateTime, "IN", {{}, {}, "01-02-2016", "00:00:00"},
        "COL IN (TO_DATE('01-02-2016 00:00:00', 'dd-mm-yyyy hh24:mi:ss'))", "", Focus::None},
    // Messages that end Run, with the editor that takes the focus.
    {ReportType::String, "", {"x"}, "", "Search operator not completed !", Focus::Operator},
    {ReportType::String, "=", {}, "", "First Search operand not completed !", Focus::First},
    {ReportType::Integer, "BETWEEN", {"1"}, "", "Second Search operand not completed !", Focus::Second},
    {ReportType::DateTime, "BETWEEN", {{}, {}, "01-01-2016", "00:00:00", "", "23:59:59"}, "",
        "Second Search operand not completed !", Focus::Second},
    {ReportType::DateTime, ">", {{}, {}, "", "10:00:00"}, "", "First Search operand not completed !", Focus::First},
    // Number operands are numeric literals only: nothing typed rewrites the query.
    {ReportType::Integer, "=", {"0 or 1=1"}, "", "First Search operand 0 or 1=1 is not a number !", Focus::First},
    {ReportType::Float, "BETWEEN", {"1", "5) union select 1"}, "",
        "Second Search operand 5) union select 1 is not a number !", Focus::Second},
    {ReportType::Integer, "IN", {"1#2) or (1=1"}, "", "First Search operand 2) or (1=1 is not a number !",
        Focus::First},
    // Dates are dates of the calendar.
    {ReportType::DateTime, "=", {{}, {}, "31-02-2016", "00:00:00"}, "",
        "First Search operand 31-02-2016 is not a valid date !", Focus::First},
    {ReportType::DateTime, "BETWEEN", {{}, {}, "01-01-2016", "00:00:00", "1-2-2016", "23:59:59"}, "",
        "Second Search operand 1-2-2016 is not a valid date !", Focus::Second},
};

TEST(SearchCondition, buildsTheConditionOrStopsWithItsMessage)
{
    for (const Case& each : cases) {
        const SearchCondition result
            = build_condition(QStringLiteral("COL"), each.type, QString::fromLatin1(each.op), each.operands);
        SCOPED_TRACE(std::string(each.op) + " / " + report_type_name(each.type).toStdString());
        EXPECT_EQ(result.condition, QString::fromLatin1(each.condition));
        EXPECT_EQ(result.error, QString::fromLatin1(each.error));
        EXPECT_EQ(result.focus, each.focus);
    }
}

TEST(SearchCondition, inListReportsEveryPieceForTheTrace)
{
    QStringList pieces;
    EXPECT_EQ(BUILD_IN_LIST(ReportType::String, QStringLiteral("a##b"), &pieces), QStringLiteral("'a', 'b'"));
    EXPECT_EQ(pieces, (QStringList {"'a'", "", "'b'"}));
    EXPECT_EQ(BUILD_IN_LIST(ReportType::Integer, QStringLiteral(" 1 #2")), QStringLiteral(" 1 , 2"));
}

TEST(ReportTypes, componentNamesAndTypeNames)
{
    EXPECT_EQ(component_name(QStringLiteral("AMOUNT$EUR#1")), QStringLiteral("AMOUNT_EUR_1"));
    EXPECT_FALSE(report_type(QStringLiteral("ftBlob")));
    EXPECT_EQ(*report_type(QStringLiteral("ftOraClob")), ReportType::OraClob);
    EXPECT_TRUE(is_param_display_type(QStringLiteral("ftDateTime")));
    EXPECT_FALSE(is_param_data_type(QStringLiteral("ftDateTime")));
}

} // namespace
