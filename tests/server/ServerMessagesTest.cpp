// What a refused statement says through a logged-on session: Oracle's code and Oracle's words, never
// the engine's own, and the same for an object that does not exist as for one the user may not read.
#include "UserSessions.h"

#include <gtest/gtest.h>

namespace {

class ServerMessages : public UserSessions
{
protected:
    /// The message a statement ends with, or "" when it succeeds.
    QString messageOf(const QString& user, const QString& sql)
    {
        try {
            if (!sql.startsWith(QLatin1String("select"))) {
                as(user).connection().execute(sql, {});
                as(user).connection().rollback();
                return {};
            }
            auto cursor = as(user).connection().query(sql, {});
            zx::db::RowStore store(int(cursor->columnNames().size()));
            cursor->fetch(store, 1000);
        } catch (const zx::db::ServerError& error) {
            return error.message();
        }
        return {};
    }
};

/// Words of the engine under the server that no message may carry.
const char* const engineWords[] = {"no such", "sqlite", "SQLite", "syntax error", "misuse", "SQL logic error",
    "incomplete input", "unrecognized token", "constraint failed", "values were supplied",
    "do not have the same number", "zx_", "ZX_DEC", "near \"", "malformed", "out of range"};

struct MessageCase
{
    const char* name;
    const char* sql;
    const char* message; ///< the whole message
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ServerMessagesOfStatements : public ServerMessages, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(ServerMessagesOfStatements, AreOraclesOwn)
{
    const QString message = messageOf(QStringLiteral("ZANTORIX"), QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(message, QString::fromUtf8(GetParam().message));
    for (const char* words : engineWords)
        EXPECT_FALSE(message.contains(QLatin1String(words))) << message.toStdString();
}

const MessageCase messageCases[] = {
    {"UnknownTable", "select * from no_such_table", "ORA-00942: table or view does not exist"},
    {"UnknownOwnersTable", "select * from nobody.emp", "ORA-00942: table or view does not exist"},
    {"UnknownTableInASubquery", "select 1 from dual where exists (select 1 from no_such_table)",
        "ORA-00942: table or view does not exist"},
    {"UnknownTableWritten", "delete from no_such_table", "ORA-00942: table or view does not exist"},
    {"UnknownColumn", "select no_such_column from v_acc_pol", "ORA-00904: \"NO_SUCH_COLUMN\": invalid identifier"},
    {"UnknownQualifiedColumn", "select p.nope from v_acc_pol p", "ORA-00904: \"P\".\"NOPE\": invalid identifier"},
    {"UnknownColumnInWhere", "select 1 from v_acc_pol where nope = 1", "ORA-00904: \"NOPE\": invalid identifier"},
    {"UnknownColumnSet", "update its_issue set nope = 1", "ORA-00904: \"NOPE\": invalid identifier"},
    {"UnknownColumnInserted", "insert into its_issue (nope) values (1)", "ORA-00904: \"NOPE\": invalid identifier"},
    {"UnknownFunction", "select soundex('x') from dual", "ORA-00904: \"SOUNDEX\": invalid identifier"},
    {"EngineFunction", "select sqlite_version() from dual", "ORA-00904: \"SQLITE_VERSION\": invalid identifier"},
    {"NoSelectList", "select from dual", "ORA-00936: missing expression"},
    {"EmptySelectItem", "select 1, from dual", "ORA-00936: missing expression"},
    {"EmptyWhere", "select 1 from dual where", "ORA-00936: missing expression"},
    {"DoubledOperator", "select 1 from dual where 1 = = 1", "ORA-00936: missing expression"},
    {"EmptyInList", "select 1 from dual where 1 in ()", "ORA-00936: missing expression"},
    {"WordsAfterTheEnd", "select 1 from dual dual2 dual3", "ORA-00933: SQL command not properly ended"},
    {"OrderByBeyondTheList", "select 1 from dual order by 5",
        "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
    {"MembersOfOtherWidths", "select 1, 2 from dual union select policy_id from v_acc_pol",
        "ORA-01789: query block has incorrect number of result columns"},
    {"ExplainPlan", "explain plan for select 1 from dual", "ORA-00900: invalid SQL statement"},
    {"SetMembersOfANumberAndATextColumn", "select policy_id from v_acc_pol union select policy_name from v_acc_pol",
        "ORA-01790: expression must have same datatype as corresponding expression"},
    {"NvlOfANumberColumnAndText", "select nvl(policy_id, 'none') from v_acc_pol", "ORA-01722: invalid number"},
    {"KeyTaken",
        "insert into its_issue (issue_name, group_id, date_created, user_created) select issue_name, group_id, "
        "date_created, user_created from its_issue where rownum = 1",
        "ORA-00001: unique constraint (ZANTORIX.ITS_ISSUE_ISSUE_NAME_UK) violated"},
    {"NullIntoAMandatoryColumn", "insert into its_issue (issue_desc) values ('x')",
        "ORA-01400: cannot insert NULL into (\"ZANTORIX\".\"ITS_ISSUE\".\"ISSUE_NAME\")"},
    {"CheckFails", "update its_issue set perpetual = 7", "ORA-02290: check constraint (ZANTORIX.SYS_C00) violated"},
    {"ParentMissing", "update its_issue set group_id = 424242",
        "ORA-02291: integrity constraint (ZANTORIX.SYS_C00) violated - parent key not found"},
    {"ChildrenLeft", "delete from its_group",
        "ORA-02292: integrity constraint (ZANTORIX.SYS_C00) violated - child record found"},
};
INSTANTIATE_TEST_SUITE_P(Statements, ServerMessagesOfStatements, ::testing::ValuesIn(messageCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerMessages, ATriggersRefusalKeepsItsOwnWords)
{
    asOwner(QStringLiteral("CREATE TRIGGER frozen_issues BEFORE DELETE ON its_issue BEGIN SELECT RAISE(ABORT, 'issues "
                           "are frozen'); END;"));
    EXPECT_EQ(messageOf(QStringLiteral("ZANTORIX"), QStringLiteral("delete from its_issue")),
        QStringLiteral("ORA-20000: issues are frozen"));
}

TEST_F(ServerMessages, AnObjectThatDoesNotExistAnswersAsOneTheUserMayNotRead)
{
    // HR holds no grant on the schema's tables and views.
    const struct
    {
        const char* missing;
        const char* unreadable;
    } pairs[] = {
        {"select * from no_such_table", "select * from sys_user"},
        {"select * from v_no_such_view", "select * from v_acm_user"},
        {"select nope from no_such_table", "select nope from sys_user"},
        {"select username from no_such_table", "select username from sys_user"},
        {"select count(*) from zantorix.no_such_table", "select count(*) from zantorix.sys_user"},
        {"delete from no_such_table", "delete from its_issue"},
        {"update no_such_table set a = 1", "update sys_user set status_id = 8"},
        {"insert into no_such_table (a) values (1)", "insert into its_issue (issue_id) values (1)"},
    };
    for (const auto& pair : pairs) {
        const QString missing = messageOf(QStringLiteral("HR"), QString::fromUtf8(pair.missing));
        EXPECT_EQ(missing, QStringLiteral("ORA-00942: table or view does not exist")) << pair.missing;
        EXPECT_EQ(messageOf(QStringLiteral("HR"), QString::fromUtf8(pair.unreadable)), missing) << pair.unreadable;
    }
}

} // namespace
