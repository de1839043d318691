// What a hostile account may try with its statements and calls, beside what the same accounts may
// still do; and the write lock a session's call leaves to the others.
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using zx::db::ServerError;
using zx::db::Session;

namespace {

class Hostile : public ::testing::Test
{
protected:
    Session& as(const QString& user)
    {
        auto& slot = m_sessions[user];
        if (!slot) {
            const QString password
                = user.startsWith(QLatin1String("ZANTORIXTEST")) ? QStringLiteral("Pelvida586") : user.toLower();
            slot = zx::test::newSession(m_database.descriptor(), user, password);
            slot->logOn();
        }
        return *slot;
    }

    /// The first row of a query (cells by ","), or "ORA-nnnnn" when the query or its run fails.
    QString answer(const QString& user, const QString& sql)
    {
        try {
            auto cursor = as(user).connection().query(sql, {});
            zx::db::RowStore store(int(cursor->columnNames().size()));
            cursor->fetch(store, 1);
            QStringList cells;
            for (int column = 0; store.rowCount() > 0 && column < store.columnCount(); ++column)
                cells.append(store.isNull(0, column) ? QStringLiteral("null") : store.value(0, column).toString());
            return cells.join(QLatin1Char(','));
        } catch (const ServerError& error) {
            return error.message().left(9);
        }
    }

    /// "0" or "ORA-nnnnn" of a statement run as a command.
    QString executed(const QString& user, const QString& sql)
    {
        try {
            as(user).connection().execute(sql, {});
        } catch (const ServerError& error) {
            return error.message().left(9);
        }
        return QStringLiteral("0");
    }

    int called(const QString& user, const QString& line) { return zx::test::runCall(as(user), line).errorCode; }

    zx::test::EmbeddedDatabase m_database;
    std::map<QString, std::unique_ptr<Session>> m_sessions;
};

struct Case
{
    const char* user;
    const char* sql;
    const char* answer; ///< Oracle's error ("ORA-00903"), "0" for a command that runs, else the first row
    bool command = false; ///< run as a command, not read as a query
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.user << ": " << c.sql;
}

class Statements : public Hostile, public ::testing::WithParamInterface<Case>
{
};

TEST_P(Statements, AnswerAsOracleDoes)
{
    const Case& c = GetParam();
    const QString user = QString::fromLatin1(c.user);
    const QString sql = QString::fromLatin1(c.sql);
    const QString expected = QString::fromLatin1(c.answer);
    EXPECT_EQ(c.command ? executed(user, sql) : answer(user, sql), expected);
    // Asked again in the same session (a statement kept prepared), the answer stays.
    EXPECT_EQ(c.command ? executed(user, sql) : answer(user, sql), expected);
}

// The application owner's table EMP, the views granted to the product roles and the account rows
// behind them.
const Case attacks[] = {
    {"ZANTORIXTESTAPP01", "update zantorixtestapp01.emp set last_name = u.username from 'sys_user' u where emp_id = 1",
        "ORA-00903", true},
    {"ZANTORIXTESTAPP01", "update zantorixtestapp01.emp set last_name = 'x' from 'sys_user' u where emp_id = 1",
        "ORA-00903", true},
    {"HR", "select count(*) from dbstat", "ORA-00942"},
    {"ZANTORIX", "select count(*) from dbstat", "ORA-00942"},
    {"HR", "select name from pragma_table_list", "ORA-00942"},
    {"ZANTORIX", "select count(*) from sqlite_master", "ORA-00942"},
    {"ZANTORIX", "select count(*) from sqlite_schema", "ORA-00942"},
    {"ZX_ADMIN", "with v_acm_user as (select username from sys_user) select count(*) from v_acm_user", "ORA-00942"},
    {"ZX_ADMIN", "select count(*) from sys_user", "ORA-00942"},
    {"ZX_ADMIN", "select count(*) from sys_user a join sys_user b using (user_id)", "ORA-00942"},
    {"ZX_ADMIN", "select count(*) from v_acm_user, sys_user", "ORA-00942"},
    // A write behind WITH is no statement of Oracle's, as a command or as a query.
    {"ZANTORIX", "with a as (select 1 x from dual) delete from its_class where 1 = 0", "ORA-00928", true},
    {"ZANTORIX", "with a as (select 1 x from dual) delete from its_class where 1 = 0", "ORA-00928"},
};
INSTANTIATE_TEST_SUITE_P(Attacks, Statements, ::testing::ValuesIn(attacks));

const Case allowed[] = {
    {"ZANTORIXTESTAPP01", "update zantorixtestapp01.emp set last_name = last_name where emp_id = 1", "0", true},
    {"ZANTORIXTESTAPP01", "select count(*) from zantorixtestapp01.emp where emp_id = 1", "1"},
    {"ZX_ADMIN", "select count(*) from v_acm_user where username = 'HR'", "1"},
    {"ZX_ADMIN", "select username from v_acm_user where username = 'HR'", "HR"},
    {"ZX_ADMIN",
        "select count(*) from v_acm_user a join v_acm_user b on a.username = b.username where a.username = 'HR'", "1"},
    {"ZX_ADMIN", "with u as (select username from v_acm_user) select count(*) from u where username = 'HR'", "1"},
    {"ZX_ADMIN", "select count(*) from v_acm_user where username like 'H%' and username = 'HR'", "1"},
    {"ZX_AUDIT", "select count(*) from v_sys_unf_trail where 1 = 0", "0"},
    {"ZANTORIX", "select count(*) from sys_user where username = 'HR'", "1"},
};
INSTANTIATE_TEST_SUITE_P(Allowed, Statements, ::testing::ValuesIn(allowed));

TEST_F(Hostile, AWriteReadAsAQueryIsRefusedBeforeItRuns)
{
    // A cursor runs queries only (OCI's zero iterations): a write handed over as one never runs,
    // and so never commits outside the session's transaction.
    const QString admin = QStringLiteral("ZANTORIX");
    const QString name = QStringLiteral("select class_name from its_class where class_id = 1");
    const QString before = answer(admin, name);
    ASSERT_FALSE(before.startsWith(QLatin1String("ORA-")));
    EXPECT_TRUE(answer(admin, QStringLiteral("update its_class set class_name = 'CHANGED' where class_id = 1"))
                    .startsWith(QLatin1String("ORA-24333")));
    EXPECT_EQ(answer(admin, name), before);
    as(admin).rollback();
    EXPECT_EQ(answer(admin, name), before);
}

// A report's SQL is one query, refused where it is stored (P_RPT_REP_INS, P_RPT_REP_UPD) whatever
// stands before a write: a WITH clause, brackets, comments, a second statement.
TEST_F(Hostile, AReportsSqlIsOneQueryWhereverItIsStored)
{
    const QString owner = QStringLiteral("ZANTORIX");
    const QString insert = QStringLiteral("P_RPT_REP_INS(5, 'Sneaky', NULL, '%1', NULL, NULL);");
    ASSERT_EQ(
        called(owner, QStringLiteral("P_RPT_REP_INS(5, 'Stored', NULL, 'select 1 as one from dual', NULL, NULL);")), 0);
    as(owner).commit();
    const QString id = answer(owner, QStringLiteral("select max(report_id) from v_rpt_rep"));
    const QString update = QStringLiteral("P_RPT_REP_UPD(%1, 5, 'Stored', NULL, '%2', NULL, NULL);").arg(id);
    const QString reports = QStringLiteral("select count(*) from v_rpt_rep");
    const QString before = answer(owner, reports);
    const QString oneQuery = QStringLiteral("Report SQL must be one query (SELECT or WITH ... SELECT) !");
    const struct
    {
        const char* sql;
        bool query;
    } cases[] = {
        {"with a as (select 1 x from dual) delete from rpt_rep", false},
        {"WITH a AS (SELECT 1 x FROM dual) /* a query? */ DELETE FROM rpt_rep", false},
        {"with a (x) as (select 1 from dual), b as (select x from a) update rpt_rep set report_name = ''x''", false},
        {"with \"A b\" as (select 1 x from dual) insert into rpt_rep_prv select * from rpt_rep_prv", false},
        {"(with a as (select 1 x from dual) delete from rpt_rep)", false},
        {"with a as (delete from rpt_rep) select 1 from dual", false},
        {"with a as (select 1 x from dual) replace into rpt_rep select * from rpt_rep", false},
        {"with a as (select 1 x from dual)", false},
        {"with a as select 1 x from dual select x from a", false},
        {"with function f return number is begin return 1; end; select f from dual", false},
        {"select 1 from dual; delete from rpt_rep", false},
        {"delete from rpt_rep", false},
        {"begin delete from rpt_rep; end;", false},
        {"with a as (select 1 x from dual) select x from a", true},
        {"with a (x) as (select 1 from dual), b as (select x from a) select x from b", true},
        {"with a as (with b as (select 1 x from dual) select x from b) select x from a", true},
        {"((select 1 one from dual))", true},
        {"with r (n) as (select 1 from dual union all select n + 1 from r where n < 3) search depth first by n "
         "set o cycle n set c to ''Y'' default ''N'' select n from r",
            true},
        {"select 1 one from dual;", true},
    };
    for (const auto& c : cases) {
        for (const QString& call : {insert.arg(QString::fromUtf8(c.sql)), update.arg(QString::fromUtf8(c.sql))}) {
            const zx::db::ScriptCommand outcome = zx::test::runCall(as(owner), call);
            if (c.query) {
                EXPECT_EQ(outcome.errorCode, 0) << call.toStdString() << " " << outcome.errorMessage.toStdString();
            } else {
                EXPECT_EQ(outcome.errorCode, 20010) << call.toStdString();
                EXPECT_TRUE(outcome.errorMessage.contains(oneQuery)) << outcome.errorMessage.toStdString();
            }
        }
        as(owner).rollback();
    }
    EXPECT_EQ(answer(owner, reports), before);
    EXPECT_EQ(answer(owner, QStringLiteral("select report_base_sql from v_rpt_rep where report_id = %1").arg(id)),
        QStringLiteral("select 1 as one from dual"));
}

TEST_F(Hostile, CallsLeaveNoWriteLockWhereTheConsoleSendsNoCommit)
{
    // The console neither commits nor rolls back after the manual purge: the purge ends its own
    // transaction, so another session writes at once.
    const QString admin = QStringLiteral("ZX_ADMIN");
    EXPECT_EQ(called(admin, QStringLiteral("P_SYS_TRAIL_TRANS;")), 0);
    EXPECT_EQ(called(QStringLiteral("ZX_AUDIT"), QStringLiteral("P_SYS_UNF_TRAIL_MARK_SNG(1, 1);")), 0);
}

TEST_F(Hostile, AMarkingClauseIsReadBeforeTheWriteLockIsTaken)
{
    // While another session holds the write lock, a clause the caller may not read is refused at
    // once, not after waiting for the lock.
    ASSERT_EQ(executed(QStringLiteral("ZANTORIX"), QStringLiteral("update its_class set class_name = class_name")),
        QStringLiteral("0"));
    EXPECT_EQ(called(QStringLiteral("ZX_AUDIT"),
                  QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where exists (select 1 from sys_user)', 1);")),
        942);
    as(QStringLiteral("ZANTORIX")).rollback();
    EXPECT_EQ(
        called(QStringLiteral("ZX_AUDIT"), QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT('where rowid in (1, 2)', 1);")), 0);
    EXPECT_EQ(answer(QStringLiteral("ZX_AUDIT"),
                  QStringLiteral("select count(*) from v_sys_unf_trail where issue_id = 1 and rowid in (1, 2)")),
        QStringLiteral("2"));
}

} // namespace
