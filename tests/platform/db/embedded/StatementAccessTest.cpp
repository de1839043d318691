// The names an SQLite text writes where a table may stand, however it quotes them; what SQLite's
// authorizer reports of a statement, and what no session statement may use.
#include "platform/db/embedded/StatementAccess.h"

#include "platform/db/ServerError.h"

#include <gtest/gtest.h>

namespace {

struct NamesCase
{
    const char* sql;
    const char* names; ///< sorted, joined by ","
};

void PrintTo(const NamesCase& c, std::ostream* out)
{
    *out << c.sql;
}

class TableNames : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(TableNames, AreFoundInEveryQuotingAndOnlyOutsideLiteralsAndComments)
{
    QStringList names = zx::embedded::StatementAccess::tableNames(QString::fromUtf8(GetParam().sql)).values();
    names.sort();
    EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(GetParam().names));
}

const NamesCase cases[] = {
    {"select a from t", "a,from,select,t"},
    {"select x.a from \"Sys_User\" x", "from,select,sys_user,x"},
    {"select 1 from [sys_user]", "from,select,sys_user"},
    {"select 1 from `sys``user`", "from,select,sys`user"},
    {"select 1 from main.sys_user", "from,main,select,sys_user"},
    {"select 1 from \"main\".\"sys_user\"", "from,main,select,sys_user"},
    {"select t.sys_user from t", "from,select,t"},
    {"select 'sys_user' from dual -- sys_role\n", "dual,from,select"},
    {"select /* sys_role */ 1", "select"},
    {"select 1 from \"HR.EMP\"", "from,hr.emp,select"},
    {"select 'it''s' || x from y", "from,select,x,y"},
};
INSTANTIATE_TEST_SUITE_P(Texts, TableNames, ::testing::ValuesIn(cases));

TEST(WithNames, AreTheCommonTableExpressionsOfTheText)
{
    QStringList names = zx::embedded::StatementAccess::withNames(
        QStringLiteral("with a as (select 1), \"B\"(x) as materialized (select 2), c as not materialized (select 3)"
                       " select * from a, b, c as d where 1 = cast(2 as integer)"))
                            .values();
    names.sort();
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("a,b,c"));
}

struct UseCase
{
    const char* sql;
    const char* answer; ///< the reads, sorted and joined by ",", or the refusal's "ORA-nnnnn"
};

void PrintTo(const UseCase& c, std::ostream* out)
{
    *out << c.sql;
}

class Uses : public ::testing::TestWithParam<UseCase>
{
};

TEST_P(Uses, ComeFromWhatSqliteReadsForTheTextItself)
{
    zx::embedded::SqliteDatabase db(QStringLiteral(":memory:"));
    db.exec(QStringLiteral("CREATE TABLE secret(a, b); CREATE TABLE mine(x, y);"
                           " CREATE TABLE counter(id INTEGER PRIMARY KEY AUTOINCREMENT, v);"
                           " CREATE VIEW shown AS SELECT a FROM secret;"
                           " CREATE VIEW tally AS SELECT count(*) AS n FROM secret;"));
    zx::embedded::StatementAccess access;
    access.hear(db, QString::fromUtf8(GetParam().sql));
    QString answer;
    try {
        QStringList reads;
        for (const auto& use :
            access.uses(QString::fromUtf8(GetParam().sql), zx::embedded::StatementAccess::fileObjects(db))) {
            if (use.kind == zx::embedded::ObjectUse::Read)
                reads.append(use.object);
        }
        answer = reads.join(QLatin1Char(','));
    } catch (const zx::db::ServerError& error) {
        answer = error.message().left(9);
    }
    EXPECT_EQ(answer, QString::fromUtf8(GetParam().answer));
}

const UseCase useCases[] = {
    {"select count(*) from shown", "shown"},
    {"select a from shown", "shown"},
    {"select count(*) from tally", "tally"},
    {"select count(*) from shown, secret", "secret,shown"},
    {"select 1 from secret s join secret t using (a)", "secret"},
    // A WITH query's name hides the view of that name in its clause, as in Oracle.
    {"with shown as (select a from secret) select * from shown", "secret"},
    {"select count(*) from shown, (with shown as (select 1 n) select n from shown)", "shown"},
    {"update mine set x = x where x > 0", "mine"},
    {"update mine set x = 1", ""},
    {"insert into counter(v) values (1)", ""},
    {"update mine set x = s.a from 'secret' s", "ORA-00903"},
    {"select count(*) from ('secret')", "ORA-00903"},
    {"select count(*) from dbstat", "ORA-00942"},
    {"select * from json_each('[1]')", "ORA-00942"},
    {"select name from sqlite_master", "ORA-00942"},
    {"select count(*) from sqlite_sequence", "ORA-00942"},
    {"select sqlite_version()", "ORA-00904"},
    {"select load_extension('x')", "ORA-00904"},
    {"select zx_anything(x), count(*) from mine where x like 'a%'", "mine"},
};
INSTANTIATE_TEST_SUITE_P(Statements, Uses, ::testing::ValuesIn(useCases));

} // namespace
