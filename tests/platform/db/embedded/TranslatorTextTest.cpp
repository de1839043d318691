// The shape of the translation where it is the point: the structural rewrites, the names and the
// errors raised for text the translator cannot take.
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"

#include <gtest/gtest.h>

using zx::embedded::OracleTranslator;

namespace {

struct TextCase
{
    const char* name;
    const char* oracle;
    const char* sqlite;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TranslatorText, Translates)
{
    EXPECT_EQ(OracleTranslator::translateUncached(QString::fromUtf8(GetParam().oracle)),
        QString::fromUtf8(GetParam().sqlite));
}

const TextCase textCases[] = {
    {"BindNamesUpperCase", "select t.rowid, t.* from v_acc_pol t where t.policy_id = :policy_id",
        "select t.rowid, t.* from v_acc_pol t where t.policy_id = :POLICY_ID"},
    {"CommentsDropped", "select t.*\nfrom v_acc_pol_user t\nwhere user_apply = 1 -- 1=Apply\norder by t.user_id",
        "select t.* from v_acc_pol_user t where user_apply = CAST(1 AS NUMERIC) order by t.user_id NULLS LAST"},
    {"RownumBecomesLimit", "select * from (select x from y order by x desc) where rownum <= 10",
        "select * from (select x from y order by x desc NULLS FIRST) LIMIT 10"},
    {"RownumWithOtherCriteria", "select x from y where a = 1 and rownum <= :n and b = 2",
        "select x from y where a = CAST(1 AS NUMERIC) AND b = CAST(2 AS NUMERIC) LIMIT :N"},
    {"OuterJoinWithAppendedCriteria",
        "select t.a, b.c from t1 t, t2 b where t.id = b.id(+) and b.kind(+) = 'Q' and t.a > 1 order by t.a",
        "select t.a, b.c from t1 t LEFT JOIN t2 b ON t.id = b.id AND b.kind = 'Q' where t.a > CAST(1 AS NUMERIC) order "
        "by t.a"},
    {"NullsPlacedUnlessWhereExcludesThem", "select a, b from t where a > 1 and u.b = 2 or c = 3 order by a, b desc",
        "select a, b from t where a > CAST(1 AS NUMERIC) and u.b = CAST(2 AS NUMERIC) or c = CAST(3 AS NUMERIC) order "
        "by a NULLS LAST, b desc NULLS FIRST"},
    {"NullsNotPlacedOnColumnsWhereKeepsNonNull",
        "select a, b from t u where a is not null and u.b between 1 and 2 order by a, u.b desc, b",
        "select a, b from t u where a is not NULL AND u.b between 1 and 2 order by a, u.b desc, b NULLS LAST"},
    {"MinusBecomesExcept", "select a from x minus select a from y", "select a from x EXCEPT select a from y"},
    {"OtherOwnerIsOneName", "select * from SCOTT.EMP where deptno = 10",
        "select * from \"SCOTT.EMP\" \"EMP\" where deptno = CAST(10 AS NUMERIC)"},
    {"OwnSchemaDropped", "select t.* from ZANTORIX.v_acc_pol t", "select t.* from v_acc_pol t"},
    {"SpecialAndReservedNames", "select t.profile#, t.limit, t.action, t.comment, t.level from v_x t",
        "select t.\"PROFILE#\", t.\"LIMIT\", t.\"ACTION\", t.comment, t.level from v_x t"},
    {"QuotedAliasKept", "select t.x \"My Col\" from v_x t", "select t.x \"My Col\" from v_x t"},
    {"EmptyLiteralIsNull", "select nvl(x, '') from dual", "select ifnull(x, NULL) AS \"NVL(X,'')\" from dual"},
    // A column's text or null passes without a call; an expression is read once, by the call.
    {"NvlOfAColumnAndTextCallsForNumbersAndNullsOnly",
        "select nvl(a.x, '<*>'), nvl(decode(a.y, 1, a.x), 'none') from t a",
        "select CASE WHEN a.x < '' THEN zx_nvl(a.x, '<*>') ELSE ifnull(a.x, '<*>') END AS \"NVL(A.X,'<*>')\", "
        "zx_nvl(zx_decode(a.y, 1, a.x), 'none') AS \"NVL(DECODE(A.Y,1,A.X),'NONE')\" from t a"},
    {"ConcatenationSkipsNull", "select a || 'x' || b from dual",
        "select zx_concat(a, 'x', b) AS \"A||'X'||B\" from dual"},
    {"SysdateArithmetic", "select sysdate - 7 from dual", "select zx_sub(zx_sysdate(), 7) AS \"SYSDATE-7\" from dual"},
    {"NumbersStayNative", "select 1 + 2 * 3 AS \"1+2*3\" from dual", "select 1 + 2 * 3 AS \"1+2*3\" from dual"},
    {"DivisionIsExact", "select 5*1/(24*60) from dual", "select zx_div(5 * 1, (24 * 60)) AS \"5*1/(24*60)\" from dual"},
    {"LiteralDatesFolded", "select 1 from dual where d > to_date('01-03-2026 00:00:00','dd-mm-yyyy hh24:mi:ss')",
        "select 1 AS \"1\" from dual where d > '2026-03-01 00:00:00.000000'"},
    {"IdentityFunctionsVanish", "select ROWIDTOCHAR(ROWID) as ROW_ID from v_x t where t.rowid = CHARTOROWID(:ROW_ID)",
        "select ROWID as ROW_ID from v_x t where t.rowid = :ROW_ID"},
    {"TrailingSemicolonDropped", "delete from ZANTORIXTESTAPP01.emp where emp_id = 100;",
        "delete from \"ZANTORIXTESTAPP01.EMP\" AS \"EMP\" where emp_id = CAST(100 AS NUMERIC)"},
    {"InsertIntoOtherOwner", "insert into scott.emp (empno, hired) values (1, sysdate)",
        "insert into \"SCOTT.EMP\" (empno, hired) values (1, zx_sysdate())"},
};
INSTANTIATE_TEST_SUITE_P(Shapes, TranslatorText, ::testing::ValuesIn(textCases),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char* name;
    const char* oracle;
    int code;
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(TranslatorErrors, RaisesOracleError)
{
    try {
        const QString sqlite = OracleTranslator::translate(QString::fromUtf8(GetParam().oracle));
        ADD_FAILURE() << "translated into " << sqlite.toStdString();
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), GetParam().code) << error.message().toStdString();
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("ORA-%1:").arg(GetParam().code, 5, 10, QLatin1Char('0'))));
    }
}

const ErrorCase errorCases[] = {
    {"Empty", "  -- nothing\n", 900},
    {"UnknownStatement", "explain plan for select 1 from dual", 900},
    {"UnterminatedLiteral", "select 'abc from dual", 1756},
    {"UnterminatedName", "select \"abc from dual", 1740},
    {"MissingRightParenthesis", "select (1 from dual", 907},
    {"StrayRightParenthesis", "select 1 from dual)", 933},
    {"CaseWithoutEnd", "select case when 1 = 1 then 2 from dual", 905},
    {"InvalidCharacter", "select 1 from dual where a = @b", 911},
    {"SemicolonInside", "select 1 from dual; select 2 from dual", 911},
    {"OuterJoinUnderOr", "select * from a t, b u where t.x = u.x(+) or t.y = 1", 1719},
    {"OuterJoinOnTwoTables", "select * from a t, b u, c v where t.x(+) = u.x(+)", 1468},
    {"OuterJoinOnUnknownTable", "select * from a t where t.x = z.x(+)", 904},
    {"RownumInBetween", "select * from v_acc_pol where rownum between 1 and 5", 900},
    {"BadLiteralDate", "select to_date('31-02-2026','dd-mm-yyyy') from dual", 1847},
    {"LiteralNotMatchingMask", "select to_date('2026/03/01x','yyyy/mm/dd') from dual", 1830},
    {"UnknownMask", "select to_date('01-03-2026','dd-mm-yyyy zz') from dual", 1821},
    {"NvlWithOneArgument", "select nvl(x) from dual", 909},
    {"DanglingOperator", "select 1 + from dual", 936},
    {"MissingSelect", "select * from (update x set a = 1)", 928},
};
INSTANTIATE_TEST_SUITE_P(Errors, TranslatorErrors, ::testing::ValuesIn(errorCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
