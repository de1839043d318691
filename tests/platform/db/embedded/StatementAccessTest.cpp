// The names an SQLite text writes where a table may stand, however it quotes them.
#include "platform/db/embedded/StatementAccess.h"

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

} // namespace
