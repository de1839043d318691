// What the translator writes passes the session's read check, while functions it does not offer are
// refused; columns are headed as Oracle heads them. Through a logged-on Session and DataSets, as a
// report runs, on a copy of the seeded database (the benchmark's EMP and DEPT).
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ThroughSession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<zx::test::EmbeddedDatabase>();
        s_session
            = zx::test::newSession(s_database->descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        s_session->logOn();
    }
    static void TearDownTestSuite()
    {
        s_session.reset();
        s_database.reset();
    }

    /// The data set of sql opened as the Reporting Center opens a report's SQL.
    static std::unique_ptr<zx::db::DataSet> report(const QString& sql)
    {
        auto dataSet = std::make_unique<zx::db::DataSet>(s_session.get());
        dataSet->setSql({QStringLiteral("select * from ("), sql, QStringLiteral(")")});
        dataSet->open();
        return dataSet;
    }

    /// Every row's values joined by "|", rows by "; "; "ORA-nnnnn" when it fails.
    static QString rows(const QString& sql)
    {
        try {
            const auto dataSet = report(sql);
            QStringList lines;
            for (int row = 0; row < dataSet->recordCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < dataSet->fieldCount(); ++column) {
                    const QVariant value = dataSet->value(row, column);
                    cells.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
                }
                lines.append(cells.join(QLatin1Char('|')));
            }
            return lines.join(QLatin1String("; "));
        } catch (const zx::db::ServerError& error) {
            return error.message();
        }
    }

    static std::unique_ptr<zx::test::EmbeddedDatabase> s_database;
    static std::unique_ptr<zx::db::Session> s_session;
};

std::unique_ptr<zx::test::EmbeddedDatabase> ThroughSession::s_database;
std::unique_ptr<zx::db::Session> ThroughSession::s_session;

struct QueryCase
{
    const char* name;
    const char* sql;
    const char* expected;
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorWrites : public ThroughSession, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(TranslatorWrites, PassesTheReadCheck)
{
    EXPECT_EQ(rows(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().expected));
}

// The functions of SQLite's own that the translation of these calls: lag, lead, ntile, first_value,
// last_value; instr, substr, length and coalesce (the hierarchy's keys); rtrim (blank-padded
// comparison); GROUPING in the ORDER BY of grouping sets.
const QueryCase writtenCases[] = {
    {"Lag", "select last_name, lag(last_name) over (order by emp_id) from zantorixtestapp01.emp where emp_id <= 2",
        "Hoxha|<null>; Gashi|Hoxha"},
    {"Lead", "select lead(emp_id, 1, 0) over (order by emp_id) from zantorixtestapp01.emp where emp_id >= 4", "5; 0"},
    {"NtileFirstAndLastValue",
        "select ntile(2) over (order by emp_id), first_value(salary) over (order by emp_id), "
        "last_value(salary) over (order by emp_id rows between unbounded preceding and unbounded following) "
        "from zantorixtestapp01.emp where emp_id <= 2",
        "1|1800|2200; 2|1800|2200"},
    {"ConnectBy",
        "select emp_id, level from zantorixtestapp01.emp start with emp_id = 3 connect by prior emp_id = dept_id",
        "3|1; 4|2; 5|2"},
    {"ConnectByPathAndLeaf",
        "select emp_id, sys_connect_by_path(emp_id, '/'), connect_by_isleaf from zantorixtestapp01.emp "
        "start with emp_id = 2 connect by nocycle prior emp_id = dept_id",
        "2|/2|0; 3|/2/3|0; 4|/2/3/4|1; 5|/2/3/5|1"},
    {"GroupingInOrderBy",
        "select dept_id, sum(salary) from zantorixtestapp01.emp group by cube(dept_id) order by grouping(dept_id), "
        "dept_id",
        "1|1800; 2|4300; 3|3300; <null>|9400"},
    {"GroupingSelectedAndOrderedByAlias",
        "select dept_id, sum(salary) total, grouping(dept_id) g from zantorixtestapp01.emp group by rollup(dept_id) "
        "order by g desc, total",
        "<null>|9400|1; 1|1800|0; 3|3300|0; 2|4300|0"},
    {"BlankPaddedComparison", "select case when cast('a' as char(5)) = 'a' then 'equal' else 'different' end from dual",
        "equal"},
    {"NestedAggregate", "select avg(max(salary)) from zantorixtestapp01.emp group by dept_id", "1900"},
    // Oracle's pagination: rows 4 to 6 of an ordered query, numbered by an alias of ROWNUM.
    {"PaginationByRownumAlias",
        "select emp_id, rn from (select a.*, rownum rn from (select emp_id from zantorixtestapp01.emp "
        "order by emp_id desc) a where rownum <= 6) where rn > 3",
        "2|4; 1|5"},
    {"LevelAlias", "select level l from dual connect by level < 3", "1; 2"},
};
INSTANTIATE_TEST_SUITE_P(Session, TranslatorWrites, ::testing::ValuesIn(writtenCases),
    [](const auto& info) { return std::string(info.param.name); });

class FunctionsNotOffered : public ThroughSession, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(FunctionsNotOffered, AreRefusedAsInvalidIdentifiers)
{
    EXPECT_EQ(rows(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().expected));
}

// Oracle's functions the translator does not offer, and SQLite's own written by the user, also those
// the translator writes for other functions of Oracle's.
const QueryCase refusedCases[] = {
    {"Soundex", "select soundex('x') from dual", "ORA-00904: \"SOUNDEX\": invalid identifier"},
    {"SqliteTypeof", "select typeof(1) from dual", "ORA-00904: \"TYPEOF\": invalid identifier"},
    {"SqliteGroupConcat", "select group_concat(last_name) from zantorixtestapp01.emp",
        "ORA-00904: \"GROUP_CONCAT\": invalid identifier"},
    {"SqliteIfnull", "select ifnull(salary, 0) from zantorixtestapp01.emp",
        "ORA-00904: \"IFNULL\": invalid identifier"},
};
INSTANTIATE_TEST_SUITE_P(Session, FunctionsNotOffered, ::testing::ValuesIn(refusedCases),
    [](const auto& info) { return std::string(info.param.name); });

class Headings : public ThroughSession, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(Headings, AreOraclesAndReportsFindTheirFields)
{
    const auto dataSet = report(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(dataSet->fieldNames().join(QLatin1Char('|')), QString::fromUtf8(GetParam().expected));
}

// An expression without alias is headed by its text as written, in capitals and without blanks (also
// those inside literals); a column by its name; an alias as given, quoted ones in their case.
const QueryCase headingCases[] = {
    {"Aggregates", "select sum(salary), count(*), avg( salary ) from zantorixtestapp01.emp",
        "SUM(SALARY)|COUNT(*)|AVG(SALARY)"},
    {"FunctionsAndLiterals", "select length('x'), sysdate - 1, 'a b' || 'c', 1 from dual",
        "LENGTH('X')|SYSDATE-1|'AB'||'C'|1"},
    {"ColumnsKeepTheirNames", "select emp_id, e.last_name, e.salary * 2 from zantorixtestapp01.emp e",
        "EMP_ID|LAST_NAME|E.SALARY*2"},
    {"AliasesAsGiven", "select sum(salary) total, count(*) as \"Count\" from zantorixtestapp01.emp", "TOTAL|Count"},
    {"CommentsLeftOut", "select nvl(salary /* pay */, 0) from zantorixtestapp01.emp", "NVL(SALARY,0)"},
    {"NullsAndCase", "select case when salary > 2000 then 'high' end, nvl2(salary, 1, 0) from zantorixtestapp01.emp",
        "CASEWHENSALARY>2000THEN'HIGH'END|NVL2(SALARY,1,0)"},
    {"Analytic", "select lag(last_name) over (order by emp_id) from zantorixtestapp01.emp",
        "LAG(LAST_NAME)OVER(ORDERBYEMP_ID)"},
    {"GroupingSets", "select dept_id, sum(salary) from zantorixtestapp01.emp group by rollup(dept_id)",
        "DEPT_ID|SUM(SALARY)"},
    {"Hierarchy",
        "select level, last_name, sys_connect_by_path(emp_id, '/') from zantorixtestapp01.emp start with emp_id = 3 "
        "connect by prior emp_id = dept_id",
        "LEVEL|LAST_NAME|SYS_CONNECT_BY_PATH(EMP_ID,'/')"},
    {"NestedAggregates", "select avg(max(salary)) from zantorixtestapp01.emp group by dept_id", "AVG(MAX(SALARY))"},
    {"CompoundTakesTheFirstMembers", "select 1 + 1 from dual union all select count(*) from dual", "1+1"},
    {"Pseudocolumns", "select rownum, user from dual", "ROWNUM|USER"},
    {"AliasesWithoutAsAfterPseudocolumns",
        "select rownum rn, sysdate d, user u, systimestamp t, 1 + rownum r2, current_date cd, null n, "
        "last_day(sysdate) - sysdate \"Days Left\", interval '5' day i from dual",
        "RN|D|U|T|R2|CD|N|Days Left|I"},
    {"AliasWithoutAsAfterLevel", "select level l, connect_by_isleaf leaf from dual connect by level < 3", "L|LEAF"},
    {"UnitWordsAsAliases",
        "select emp_id day, salary year, interval '5' day, interval '5' day d, interval '1-2' year to month from "
        "zantorixtestapp01.emp",
        "DAY|YEAR|INTERVAL'5'DAY|D|INTERVAL'1-2'YEARTOMONTH"},
    {"ConnectByRootIsNoAlias",
        "select connect_by_root emp_id, connect_by_root emp_id root from zantorixtestapp01.emp start with emp_id = 3 "
        "connect by prior emp_id = dept_id",
        "CONNECT_BY_ROOTEMP_ID|ROOT"},
};
INSTANTIATE_TEST_SUITE_P(Session, Headings, ::testing::ValuesIn(headingCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
