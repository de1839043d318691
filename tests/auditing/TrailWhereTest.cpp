// The WHERE fragments of the trail filters: each kind of value with each operator, quoting, the
// Null tests, keys, and the number filters that take nothing but an integer.
#include "auditing/TrailWhere.h"

#include <gtest/gtest.h>

using namespace zx::auditing;

namespace {

const TrailFilterSpec& filterOf(const char* panel)
{
    for (const TrailFilterSpec& spec : trail_filters()) {
        if (qstrcmp(spec.panel, panel) == 0)
            return spec;
    }
    throw std::invalid_argument(panel);
}

struct FragmentCase
{
    const char* name;
    const char* panel;
    TrailOperator op;
    const char* value; ///< nullptr: a lookup without value
    const char* sql;
    const char* refusal;
};

void PrintTo(const FragmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class TrailFragments : public ::testing::TestWithParam<FragmentCase>
{
};

TEST_P(TrailFragments, GiveTheirSqlOrTheirMessage)
{
    const FragmentCase& c = GetParam();
    const TrailFragment fragment
        = trail_fragment(filterOf(c.panel), c.op, c.value ? QString::fromUtf8(c.value) : QString());
    EXPECT_EQ(fragment.sql, QString::fromUtf8(c.sql));
    EXPECT_EQ(fragment.refusal, QString::fromUtf8(c.refusal));
}

using enum TrailOperator;

const FragmentCase fragmentCases[] = {
    {"Off", "Panel_01_Username", None, "ALICE", "", ""},
    {"TextEqual", "Panel_01_Username", Eq, "ALICE", " and username = 'ALICE'", ""},
    {"TextNotEqual", "Panel_04_Object_Owner", Neq, "HR", " and object_owner <> 'HR'", ""},
    {"TextLikeKeepsWildcards", "Panel_01_Username", Lk, "A%_", " and username like 'A%_'", ""},
    {"TextNotLike", "Panel_03_Action_Name", NLk, "LOG%", " and action_name not like 'LOG%'", ""},
    {"TextQuotesDoubled", "Panel_11_Return_Message", Eq, "it's", " and return_message = 'it''s'", ""},
    {"TextCaseKept", "Panel_06_Userhost", Eq, "Ws-Acc", " and userhost = 'Ws-Acc'", ""},
    {"TextNull", "Panel_07_OS_User", Null, "", " and os_user is null", ""},
    {"TextNotNullIgnoresValue", "Panel_08_Client_ID", NotNull, "ignored", " and client_id is not null", ""},
    {"TextMissing", "Panel_01_Username", Eq, "", "", "Complete Username !"},
    {"GranteeByItsFilterName", "Panel_205_Grantee", Eq, "BOB", " and grantee_name = 'BOB'", ""},
    {"LargeTextLike", "Panel_13_SQL_Text", Lk, "%SALARIES%", " and sql_text like '%SALARIES%'", ""},
    {"LargeTextNotLike", "Panel_12_SQL_Bind", NLk, "#1%", " and sql_bind not like '#1%'", ""},
    {"LargeTextNull", "Panel_14_DDL_Body", Null, "", " and ddl_body is null", ""},
    {"LargeTextEqualRefused", "Panel_13_SQL_Text", Eq, "x", "", "Unknown Operand = for SQL Text !"},
    {"LargeTextMissing", "Panel_14_DDL_Body", Lk, "", "", "Complete DDL Body !"},
    {"NumberEqual", "Panel_09_Session_ID", Eq, "4000123", " and sessionid = 4000123", ""},
    {"NumberGreater", "Panel_10_Return_Code", Gr, "0", " and returncode > 0", ""},
    {"NumberLessOrEqualTrimmed", "Panel_107_Bg_Job_Id", LsEq, " 120 ", " and bg_job_id <= 120", ""},
    {"NumberNegative", "Panel_108_Fg_Job_Id", GrEq, "-1", " and fg_job_id >= -1", ""},
    {"NumberBeyond32Bits", "Panel_09_Session_ID", Eq, "3460912345", " and sessionid = 3460912345", ""},
    {"NumberRefusesOverflow", "Panel_09_Session_ID", Eq, "99999999999999999999", "",
        "Enter an Integer as Session ID !"},
    {"NumberNull", "Panel_10_Return_Code", Null, "", " and returncode is null", ""},
    {"NumberRefusesSql", "Panel_09_Session_ID", Eq, "1 or 1=1", "", "Enter an Integer as Session ID !"},
    {"NumberRefusesText", "Panel_10_Return_Code", Neq, "ABC", "", "Enter an Integer as Return Code !"},
    {"NumberRefusesQuote", "Panel_107_Bg_Job_Id", Eq, "1'", "", "Enter an Integer as Background Job Id !"},
    {"NumberRefusesDecimal", "Panel_108_Fg_Job_Id", Ls, "1.5", "", "Enter an Integer as Foreground Job Id !"},
    {"SessionIdWantsValueEvenForNull", "Panel_09_Session_ID", Null, "", "", "Complete Session ID !"},
    {"KeyEqual", "Panel_02_Policy_Type", Eq, "1", " and policy_type_id = 1", ""},
    {"KeyNotEqualBare", "Panel_02_Policy_Type", Neq, "3", " and policy_type_id <> 3", ""},
    {"KeyMissing", "Panel_02_Policy_Type", Eq, nullptr, "", "Complete Policy Type !"},
    {"IssueMarked", "Panel_16_Issue_Mark", Eq, "6", " and issue_id = 6", ""},
    {"IssueUnmarked", "Panel_16_Issue_Mark", Eq, "0", " and issue_id = 0", ""},
    {"IssueAnyMark", "Panel_16_Issue_Mark", Neq, "0", " and issue_id <> 0", ""},
    {"IssueMissing", "Panel_16_Issue_Mark", Eq, nullptr, "", "Complete Issue Name !"},
    {"QuotedKey", "Panel_104_Isdba", Eq, "TRUE", " and isdba = 'TRUE'", ""},
    {"QuotedKeyNotEqual", "Panel_104_Isdba", Neq, "FALSE", " and isdba <> 'FALSE'", ""},
    {"QuotedKeyNull", "Panel_104_Isdba", Null, nullptr, " and isdba is null", ""},
    {"QuotedKeyMissing", "Panel_104_Isdba", Eq, nullptr, "", "Complete IsDba !"},
};
INSTANTIATE_TEST_SUITE_P(Filters, TrailFragments, ::testing::ValuesIn(fragmentCases),
    [](const auto& info) { return std::string(info.param.name); });

// Every filter, at every operator its menu offers, adds its own column with a valid value.
TEST(TrailFragmentsAll, EveryOfferedOperatorNamesTheColumn)
{
    int fragments = 0;
    for (const TrailFilterSpec& spec : trail_filters()) {
        for (int op = int(Eq); op <= int(NotNull); ++op) {
            if (!(spec.offers & bit(TrailOperator(op))))
                continue;
            const QString value = spec.kind == TrailValueKind::Number || spec.kind == TrailValueKind::Key
                ? QStringLiteral("7")
                : QStringLiteral("TRUE");
            const TrailFragment fragment = trail_fragment(spec, TrailOperator(op), value);
            EXPECT_TRUE(fragment.refusal.isEmpty()) << spec.panel << " " << op;
            EXPECT_TRUE(fragment.sql.startsWith(QStringLiteral(" and ") + QLatin1String(spec.column) + " "))
                << fragment.sql.toStdString();
            ++fragments;
        }
    }
    EXPECT_EQ(fragments, 176);
    EXPECT_EQ(
        std::count_if(trail_filters().begin(), trail_filters().end(), [](const auto& s) { return s.advanced; }), 15);
}

TEST(TrailWhereHead, TimeWindowComesFirst)
{
    EXPECT_EQ(trail_where_head("A", "B"), "where TIMESTAMP_STS between A and B");
}

} // namespace
