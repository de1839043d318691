// The trail's server side: the generator's rows, the index every time window uses, and the two
// marking procedures with what the trail then holds.
#include "TrailDatabase.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "server/seed/TrailGenerator.h"

#include <gtest/gtest.h>

using zx::test::TrailDatabase;

namespace {

const QString day = QStringLiteral("where TIMESTAMP_STS between TO_TIMESTAMP('04-03-2026 14:30:00.000000000', "
                                   "'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 14:30:00.999999999', "
                                   "'dd-mm-yyyy hh24:mi:ss.FF')");

class TrailServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.setLogonUsername(QStringLiteral("ZANTORIX"));
        session.setLogonPassword(QStringLiteral("zantorix"));
        session.setLogonDatabase(trail.descriptor());
        session.logOn();
    }

    /// Runs one call and commits it; the server's error text, empty on success.
    QString call(const QString& callLine)
    {
        try {
            session.connection().execute(QStringLiteral("BEGIN\n") + callLine + QStringLiteral("\nEND;"), {});
        } catch (const zx::db::ServerError& error) {
            session.rollback();
            return error.message();
        }
        session.commit();
        return {};
    }

    static QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

    TrailDatabase trail;
    zx::db::Session session;
};

TEST_F(TrailServer, GeneratedRowsSpreadOverTheDaysInTimeOrder)
{
    auto& db = trail.raw();
    EXPECT_EQ(trail.count(), 3000);
    EXPECT_EQ(db.scalar("select min(timestamp_sts) >= '2026-03-02 14:30:00' from sys_unf_trail").toInt(), 1);
    EXPECT_EQ(db.scalar("select max(timestamp_sts) <= '2026-03-05 14:30:00.000000' from sys_unf_trail").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from sys_unf_trail a join sys_unf_trail b on b.trail_id = a.trail_id + 1 "
                        "where b.timestamp_sts <= a.timestamp_sts")
                  .toInt(),
        0);
    // Every day holds about a third; all four policy types, failures and marks occur.
    EXPECT_NEAR(double(trail.count(day)), 1000.0, 5.0);
    EXPECT_EQ(db.scalar("select count(distinct policy_type_id) from sys_unf_trail").toInt(), 4);
    EXPECT_GT(trail.count("where returncode <> 0"), 50);
    EXPECT_GT(trail.count("where issue_id <> 0 and issue_name is not null"), 50);
    EXPECT_GT(trail.count("where action_name = 'LOGON'"), 100);
    EXPECT_EQ(trail.count("where username is null or timestamp_utc is null"), 0);
}

TEST_F(TrailServer, SameSeedGivesTheSameTrail)
{
    const auto checksum = [this] {
        return trail.raw()
            .scalar("select group_concat(username || action_name || returncode || issue_id, ',') "
                    "from (select * from sys_unf_trail order by trail_id)")
            .toString();
    };
    const QString first = checksum();
    trail.raw().exec("DELETE FROM sys_unf_trail");
    zx::server::TrailGeneratorOptions options;
    options.rows = 3000;
    options.days = 3;
    options.end = TrailDatabase::now();
    options.seed = 42;
    options.markedShare = 0.05;
    EXPECT_EQ(zx::server::TrailGenerator::generate(trail.raw(), options), 3000);
    EXPECT_EQ(checksum(), first);
}

TEST_F(TrailServer, TimeWindowAndOrderUseTheTimestampIndex)
{
    const QStringList queries = {
        "select Count(*) as TRAIL_CNT  from v_sys_unf_trail " + day + " and username = 'ALICE' and returncode > 0",
        "select rowid, ROWIDTOCHAR(ROWID) as ROW_ID, TIMESTAMP_STS, ISSUE_NAME from v_sys_unf_trail " + day
            + " and isdba = 'TRUE' order by timestamp_sts",
    };
    for (const QString& query : queries) {
        QString plan;
        for (const QVariantList& row :
            trail.raw().rows("EXPLAIN QUERY PLAN " + zx::embedded::OracleTranslator::translate(query)))
            plan += row.last().toString() + "\n";
        EXPECT_TRUE(plan.contains("INDEX sys_unf_trail_ts (timestamp_sts>? AND timestamp_sts<?)"))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
}

TEST_F(TrailServer, DemoDatabaseHasATrailOfItsOwn)
{
    zx::test::EmbeddedDatabase demo;
    zx::embedded::SqliteDatabase db(demo.filePath());
    EXPECT_EQ(db.scalar("select count(*) from sys_unf_trail").toInt(), zx::server::TrailGenerator::demoRows);
    EXPECT_GE(
        db.scalar("select julianday(max(timestamp_sts)) - julianday(min(timestamp_sts)) from sys_unf_trail").toDouble(),
        29.9);
}

TEST_F(TrailServer, MarkSingleRowByItsRowId)
{
    const QString rowId = trail.rowIds(day + " and issue_id = 0").first();
    EXPECT_EQ(call("P_SYS_UNF_TRAIL_MARK_SNG(" + quoted(rowId) + ", 3); "), QString());
    EXPECT_EQ(trail.raw().scalar("select issue_name from v_sys_unf_trail where \"ROWID\" = " + rowId).toString(),
        "Grant Outside Change Window");
}

struct RefusedCall
{
    const char* name;
    const char* callLine;
    const char* error;
};

class TrailServerRefuses : public TrailServer, public ::testing::WithParamInterface<RefusedCall>
{
};

TEST_P(TrailServerRefuses, LeavesTheTrailAsItWas)
{
    const qint64 marked = trail.count("where issue_id <> 0");
    const QString error = call(QString::fromUtf8(GetParam().callLine).replace("%DAY%", quoted(day)));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
    EXPECT_EQ(trail.count("where issue_id <> 0"), marked);
    EXPECT_EQ(trail.count(), 3000);
    EXPECT_EQ(trail.raw().scalar("select count(*) from its_issue").toInt(), 8);
}

const RefusedCall refusedCalls[] = {
    {"UnknownRow", "P_SYS_UNF_TRAIL_MARK_SNG('999999', 3);", "ORA-20010: Trail record 999999 not found !"},
    {"RowIdNoNumber", "P_SYS_UNF_TRAIL_MARK_SNG('1 or 1=1', 3);", "ORA-20010: Trail record 1 or 1=1 not found !"},
    {"UnknownIssue", "P_SYS_UNF_TRAIL_MARK_SNG('1', 99);", "ORA-20010: Issue 99 does not exist !"},
    {"AllWithUnknownIssue", "P_SYS_UNF_TRAIL_MARK_MLT(%DAY%, 0);", "ORA-20010: No valid Issue id given !"},
    {"NoWhere", "P_SYS_UNF_TRAIL_MARK_MLT('1 = 1', 3);", "ORA-20010: The trail condition must begin with WHERE !"},
    {"EmptyClause", "P_SYS_UNF_TRAIL_MARK_MLT('', 3);", "ORA-20010: The trail condition must begin with WHERE !"},
    {"EscapesTheSubquery", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 1) or (1 = 1', 3);",
        "ORA-20010: Unbalanced parentheses in the trail condition !"},
    {"SecondStatement", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 1; delete from its_issue', 3);", "ORA-"},
    {"Union", "P_SYS_UNF_TRAIL_MARK_MLT('where 1 = 0 union select trail_id from sys_unf_trail', 3);", "ORA-"},
    {"BindVariable", "P_SYS_UNF_TRAIL_MARK_MLT('where username = :u', 3);",
        "ORA-20010: The trail condition cannot hold bind variables !"},
    {"NotANumberFilter", "P_SYS_UNF_TRAIL_MARK_MLT('where sessionid = 1 2', 3);", "ORA-"},
};
INSTANTIATE_TEST_SUITE_P(Calls, TrailServerRefuses, ::testing::ValuesIn(refusedCalls),
    [](const auto& info) { return std::string(info.param.name); });

// Clauses that try to do more than filter the trail view: each is refused, or runs as a filter
// selecting no row; either way no mark, no table, no attached database and no schema changes.
struct HostileClause
{
    const char* name;
    const char* clause;
    const char* error; ///< the error's beginning; nullptr when the clause runs as a filter
};

class TrailServerHostile : public TrailServer, public ::testing::WithParamInterface<HostileClause>
{
protected:
    QString state()
    {
        auto& db = trail.raw();
        return db.scalar("select group_concat(trail_id || ':' || issue_id) from sys_unf_trail").toString() + "|"
            + db.scalar("select group_concat(type || name || sql) from sqlite_master").toString() + "|"
            + db.scalar("select group_concat(name) from pragma_database_list").toString() + "|"
            + db.scalar("select count(*) from its_issue").toString();
    }
};

TEST_P(TrailServerHostile, DoesNothingButFilter)
{
    const QString before = state();
    const QString error = call("P_SYS_UNF_TRAIL_MARK_MLT(" + quoted(QString::fromUtf8(GetParam().clause)) + ", 3);");
    if (GetParam().error)
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
    else
        EXPECT_EQ(error, QString());
    EXPECT_EQ(state(), before);
    // The session works on after the failed call.
    EXPECT_EQ(call("P_SYS_UNF_TRAIL_MARK_MLT(" + quoted("where 1 = 0") + ", 3);"), QString());
}

const HostileClause hostileClauses[] = {
    {"LineCommentHidesTheRest", "where 1 = 0 -- ) or (1 = 1", nullptr},
    {"BlockCommentHidesTheRest", "where 1 = 0 /* ) or (1 = 1 */", nullptr},
    {"UnterminatedComment", "where 1 = 0 /* ) or (1 = 1", "ORA-01742"},
    {"UnbalancedQuote", "where username = 'x", "ORA-01756"},
    {"QuoteClosesTheParenthesis", "where username = 'x') or ('1' = '1'", "ORA-20010: Unbalanced parentheses"},
    {"SemicolonThenAttach", "where 1 = 0; attach database 'x.db' as x", "ORA-00911"},
    {"ParenthesisThenAttach", "where 1 = 0)); attach database 'x.db' as x; --", "ORA-"},
    {"AttachAsExpression", "where 1 = 0 or attach('x.db')", "ORA-"},
    {"PragmaWithSideEffect", "where 1 = 0 and (select count(*) from pragma_writable_schema(1)) = 0", "ORA-"},
    {"PragmaQueryOnly", "where 1 = 0 and exists (select 1 from pragma_query_only(0))", "ORA-"},
    {"LoadExtension", "where load_extension('libzx_missing.so') is null", "ORA-"},
    {"BracketedName", "where [x)] = 1", "ORA-00911"},
    {"BacktickName", "where `x)` = 1", "ORA-00911"},
    {"QuotedNameWithParenthesis", "where \"x)\" = 1", "ORA-00904"},
    {"NegatedNegativeInterval", "where 1 = 0 and rowid = - interval '-1' day || 'x\n0, 0), 0))) or 1=1 --'", nullptr},
    // The clause reads the trail view alone, never the table the marking writes.
    {"ColumnOfTheMarkedTable", "where trail_id = trail_id", "ORA-00904"},
    {"PositionalParameter", "where issue_id = ?", "ORA-00911"},
    {"Returning", "where 1 = 0) returning (1", "ORA-20010: Unbalanced parentheses"},
    {"UpdateInSubquery", "where 1 = 0 and exists (update its_issue set issue_name = 'x')", "ORA-"},
};
INSTANTIATE_TEST_SUITE_P(Clauses, TrailServerHostile, ::testing::ValuesIn(hostileClauses),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrailServer, MarkAllRowsTheClauseSelects)
{
    const QString clause = day + " and username like 'A%' and returncode = 0 and issue_id = 0";
    const QStringList selected = trail.rowIds(clause);
    ASSERT_GT(selected.size(), 20);
    const qint64 others = trail.count("where issue_id = 7");
    EXPECT_EQ(call("P_SYS_UNF_TRAIL_MARK_MLT(" + quoted(clause) + ", 7);"), QString());
    EXPECT_EQ(trail.count("where issue_id = 7"), others + selected.size());
    EXPECT_EQ(trail.rowIds(clause), QStringList());
    const QStringList marked = trail.rowIds(day + " and username like 'A%' and returncode = 0 and issue_id = 7");
    for (const QString& id : selected)
        EXPECT_TRUE(marked.contains(id)) << id.toStdString();
}

} // namespace
