// The binding's behaviour over both drivers: the same queries, blocks, errors and warnings give
// the same results through the embedded driver and through the OCI driver (over the test client
// library, which the embedded server answers).

#include "platform/db/ClientLibrary.h"
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/oci/OciDriver.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using zx::db::DataSet;
using zx::db::ServerError;
using zx::db::Session;

enum class Through { Embedded, Oci };

std::string driverName(const testing::TestParamInfo<Through>& info)
{
    return info.param == Through::Embedded ? "embedded" : "oci";
}

class BothDrivers : public testing::TestWithParam<Through>
{
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered) {
            registered = true;
            zx::test::EmbeddedDatabase::registerDriver();
            zx::db::Drivers::add(std::make_shared<zx::oci::OciDriver>());
            zx::db::ClientLibrary::setPath(QStringLiteral(ZX_FAKE_CLIENT_DIR));
        }
    }

    QString descriptor() const
    {
        QString text = m_database.descriptor();
        if (GetParam() == Through::Oci)
            text.replace(QStringLiteral("(HOST=embedded)"), QStringLiteral("(HOST=oracle-test)"));
        return text;
    }

    void logOn(Session& session, const QString& user, const QString& password)
    {
        session.setLogonUsername(user);
        session.setLogonPassword(password);
        session.setLogonDatabase(descriptor());
        session.logOn();
    }

    /// Opens the query as ZANTORIX and returns its rows.
    void query(DataSet& dataSet, const QString& sql)
    {
        if (!m_session.isConnected())
            logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        dataSet.setSession(&m_session);
        dataSet.setSqlText(sql);
        dataSet.open();
    }

    zx::test::EmbeddedDatabase m_database;
    Session m_session;
};

TEST_P(BothDrivers, ValuesOfEveryKindAndNullsComeBackTyped)
{
    DataSet rows;
    rows.declareVariable(QStringLiteral("Text"));
    rows.setVariable(QStringLiteral("Text"), QStringLiteral("it's"));
    query(rows,
        QStringLiteral("select :TEXT as t, 42 as i, 2.5 as f, -7 as neg, "
                       "to_date('01-01-1900 10:20:30','dd-mm-yyyy hh24:mi:ss') as old_day, "
                       "to_date('31-12-2099','dd-mm-yyyy') as far_day, "
                       "to_timestamp('01-02-2020 01:02:03.456','dd-mm-yyyy hh24:mi:ss.FF') as moment, "
                       "null as nothing from dual union all "
                       "select null, null, null, null, null, null, null, null from dual"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.fieldNames(), QStringList({"T", "I", "F", "NEG", "OLD_DAY", "FAR_DAY", "MOMENT", "NOTHING"}));
    EXPECT_EQ(rows.value(0, 0), QVariant(QStringLiteral("it's")));
    EXPECT_EQ(rows.value(0, 1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows.value(0, 1).toLongLong(), 42);
    EXPECT_DOUBLE_EQ(rows.value(0, 2).toDouble(), 2.5);
    EXPECT_EQ(rows.value(0, 3).toLongLong(), -7);
    EXPECT_EQ(rows.value(0, 4).toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(10, 20, 30)));
    EXPECT_EQ(rows.value(0, 5).toDateTime(), QDateTime(QDate(2099, 12, 31), QTime(0, 0)));
    EXPECT_EQ(rows.value(0, 6).toDateTime(), QDateTime(QDate(2020, 2, 1), QTime(1, 2, 3, 456)));
    EXPECT_TRUE(rows.value(0, 7).isNull());
    for (int column = 0; column < 8; ++column)
        EXPECT_TRUE(rows.value(1, column).isNull()) << column;
}

// Each column comes described with the type the server gives it, whatever its rows hold (none here),
// also through the wrapper that limits the rows.
TEST_P(BothDrivers, ColumnsComeDescribedWithTheirServerTypes)
{
    using zx::db::ColumnType;
    const struct
    {
        const char* expression;
        ColumnType type;
    } cases[] = {
        {"u.username", {ColumnType::Varchar2}},
        {"u.user_id", ColumnType::number(38, 0)},
        {"u.lock_date", {ColumnType::Date}},
        {"nvl(u.lock_date, sysdate)", {ColumnType::Date}},
        {"u.user_id / 3", ColumnType::number()},
        {"count(*) over ()", ColumnType::number()},
        {"to_char(u.created, 'dd')", {ColumnType::Varchar2}},
        {"trunc(u.created, 'mm')", {ColumnType::Date}},
        {"to_timestamp('01-02-2020', 'dd-mm-yyyy')", {ColumnType::Timestamp}},
        {"'x'", {ColumnType::Char}},
        {"cast(null as number(10, 2))", ColumnType::number(10, 2)},
        {"cast(null as clob)", {ColumnType::Clob}},
        {"case when u.user_id > 0 then sysdate end", {ColumnType::Date}},
        {"u.username || '!'", {ColumnType::Varchar2}},
    };
    QStringList list;
    for (const auto& row : cases)
        list.append(QString::fromLatin1(row.expression) + QStringLiteral(" as c") + QString::number(list.size()));
    const QString sql = QStringLiteral("select ") + list.join(QStringLiteral(", "))
        + QStringLiteral(" from v_acm_user u where u.username = 'NOBODY'");
    for (const QString& text :
        {sql, QStringLiteral(" select * from ( ") + sql + QStringLiteral("\n ) where rownum <= 100")}) {
        DataSet rows;
        query(rows, text);
        EXPECT_EQ(rows.recordCount(), 0);
        ASSERT_EQ(rows.columnTypes().size(), std::size(cases)) << text.toStdString();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const ColumnType& got = rows.columnTypes()[i];
            EXPECT_EQ(got, cases[i].type)
                << cases[i].expression << ": " << got.code << " (" << got.precision << ", " << got.scale << ")";
        }
    }
}

TEST_P(BothDrivers, NullsInEveryColumnOfARow)
{
    DataSet rows;
    query(rows,
        QStringLiteral("select user_id, username, lock_date, expiry_date from v_acm_user t "
                       "where t.username = 'ZX_ADMIN'"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_TRUE(rows.value(0, 2).isNull());
}

TEST_P(BothDrivers, AFetchCrossingTheArraySizeReadsEveryRowOnce)
{
    DataSet rows;
    query(rows, QStringLiteral("select t.timestamp_sts, t.username from v_sys_unf_trail t where rownum <= 700"));
    EXPECT_EQ(rows.recordCount(), 700);
    EXPECT_EQ(rows.value(699, 1).typeId(), QMetaType::QString);
}

TEST_P(BothDrivers, ATextBeyondSixtyFourKilobytesComesBackWhole)
{
    DataSet rows;
    rows.declareVariable(QStringLiteral("BIG"));
    rows.setVariable(QStringLiteral("BIG"), QString(69999, QLatin1Char('x')) + QLatin1Char('y'));
    query(rows, QStringLiteral("select :big as big from dual"));
    const QString big = rows.value(0, 0).toString();
    EXPECT_EQ(big.size(), 70000);
    EXPECT_TRUE(big.endsWith(QLatin1Char('y')));
}

TEST_P(BothDrivers, BindNamesMatchInAnyCaseAndUnusedOnesAreIgnored)
{
    DataSet rows;
    rows.declareVariable(QStringLiteral("usr"));
    rows.declareVariable(QStringLiteral("unused"));
    rows.setVariable(QStringLiteral("usr"), QStringLiteral("ZX_AUDIT"));
    rows.setVariable(QStringLiteral("unused"), 1);
    query(rows,
        QStringLiteral("select t.granted_role from v_zantorix_user_role t where t.grantee = :USR "
                       "and ':usr' is not null -- :unused in a comment\n"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, 0).toString(), QStringLiteral("ZANTORIX_AUDIT"));
}

TEST_P(BothDrivers, AServerErrorKeepsOracleCodeAndWholeText)
{
    DataSet rows;
    try {
        query(rows, QStringLiteral("select * from no_such_view"));
        FAIL() << "the query ran";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 942);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("ORA-00942"))) << error.message().toStdString();
    }
}

TEST_P(BothDrivers, AScriptRecordsTheErrorOfItsFailingBlock)
{
    logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    zx::db::Script script(&m_session);
    for (const char* line : {"BEGIN", "-- Name = RUN1", "P_SYS_SET_CURRENT_SCHEMA;", "END;", "/", "BEGIN",
             "-- Name = RUN2", "P_ACM_USER_DROP('NO_SUCH_USER', 0);", "END;", "/"})
        script.addLine(QString::fromLatin1(line));
    script.execute();
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands().at(0).errorCode, 0);
    EXPECT_NE(script.commands().at(1).errorCode, 0);
    EXPECT_TRUE(script.commands().at(1).errorMessage.startsWith(QStringLiteral("ORA-")));
}

// A data set whose SQL is a block runs it on open, and its integer variable comes back with what
// the block's OUT parameter left: the id of the report this session inserted last.
TEST_P(BothDrivers, ABlockGivesBackItsOutVariable)
{
    logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    DataSet currval(&m_session);
    currval.setSql({QStringLiteral("BEGIN"), QStringLiteral("P_RPT_REP_CURRVAL("), QStringLiteral(":p_report_id"),
        QStringLiteral(");"), QStringLiteral("END;")});
    currval.declareVariable(QStringLiteral("P_REPORT_ID"), zx::db::FieldType::Integer);
    try {
        currval.open(); // no report inserted in this session yet
        ADD_FAILURE() << "CURRVAL before any insert";
    } catch (const ServerError& error) {
        EXPECT_EQ(error.code(), 8002) << error.message().toStdString();
    }
    m_session.connection().execute(
        QStringLiteral("BEGIN P_RPT_REP_INS(5, 'Out bind', NULL, 'select 1 from dual', NULL, NULL); END;"), {});
    currval.close();
    currval.open();
    const QVariant id = currval.variable(QStringLiteral("P_REPORT_ID"));
    EXPECT_EQ(id.typeId(), QMetaType::LongLong);
    DataSet inserted;
    query(inserted, QStringLiteral("select max(report_id) as id from v_rpt_rep"));
    EXPECT_EQ(id.toLongLong(), inserted.value(0, 0).toLongLong());
    m_session.rollback();

    // An OUT parameter needs a variable to set.
    try {
        m_session.connection().execute(QStringLiteral("BEGIN P_RPT_REP_CURRVAL(5); END;"), {});
        ADD_FAILURE() << "a literal as OUT argument";
    } catch (const ServerError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("PLS-00363"))) << error.message().toStdString();
    }
}

// A stored unit goes to the server whole, its last ";" included; without it the server compiles it
// with errors, which the script records as the command's error (ORA-24344), not as success.
TEST_P(BothDrivers, AUnitWithoutItsLastSemicolonCompilesWithErrors)
{
    logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    const QString unit = QStringLiteral("create or replace procedure ZANTORIX.P_ZX_SCRIPT_UNIT is\nbegin\n  "
                                        "null;\nend");
    for (const auto& [text, code] : {std::pair {unit + QLatin1Char(';'), 0}, std::pair {unit, 24344}}) {
        zx::db::Script script(&m_session);
        script.setLines({QStringLiteral("EXEC SQL EXECUTE "), QStringLiteral("-- Name = RUN1"), text});
        script.execute();
        const zx::db::ScriptCommand* run = script.command(QStringLiteral("RUN1"));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->text, text);
        EXPECT_EQ(run->errorCode, code) << run->errorMessage.toStdString();
        DataSet status;
        query(status, QStringLiteral("select status from sys_object where object_name = 'P_ZX_SCRIPT_UNIT'"));
        ASSERT_EQ(status.recordCount(), 1);
        EXPECT_EQ(status.value(0, 0).toString(), code ? QStringLiteral("INVALID") : QStringLiteral("VALID"));
    }
}

// A cursor is a query: a change given as one is refused before it runs (ORA-24333) and changes nothing.
TEST_P(BothDrivers, AChangeIsNeverRunAsACursor)
{
    DataSet before;
    query(before, QStringLiteral("select count(*) from v_rpt_rep"));
    const struct
    {
        const char* change;
        int code;
    } cases[] = {{"delete from rpt_rep", 24333}, {"with x as (select 1 from dual) delete from rpt_rep", 928}};
    for (const auto& c : cases) {
        DataSet rows;
        try {
            query(rows, QString::fromLatin1(c.change));
            ADD_FAILURE() << c.change;
        } catch (const ServerError& error) {
            EXPECT_EQ(error.code(), c.code) << c.change << ": " << error.message().toStdString();
        }
    }
    m_session.rollback();
    DataSet after;
    query(after, QStringLiteral("select count(*) from v_rpt_rep"));
    EXPECT_EQ(after.value(0, 0), before.value(0, 0));
}

TEST_P(BothDrivers, ARunningCallIsCancelledFromAnotherThread)
{
    logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    zx::db::Connection& connection = m_session.connection();
    std::atomic<bool> done {false};
    // The console asks until the call has ended: a cancel that comes before the call starts is lost.
    std::thread console([&connection, &done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            connection.cancel();
        }
    });
    int code = 0;
    try {
        connection.execute(QStringLiteral("BEGIN P_SYS_UNF_TRAIL_MARK_MLT('where sessionid in (with r(n) as (select 1"
                                          " from dual union all select n + 1 from r) select n from r)', 3); END;"),
            {});
    } catch (const ServerError& error) {
        code = error.code();
        EXPECT_EQ(error.message(), QStringLiteral("ORA-01013: user requested cancel of current operation"));
    }
    done = true;
    console.join();
    EXPECT_EQ(code, 1013);
    // The session works on.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("BEGIN P_SYS_SET_CURRENT_SCHEMA; END;"), {}));
}

TEST_P(BothDrivers, RollbackUndoesAndCommitKeeps)
{
    logOn(m_session, QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    auto count = [&] {
        DataSet rows(&m_session);
        rows.setSqlText(QStringLiteral("select count(*) from v_its_class t where t.class_name like 'OCI%'"));
        rows.open();
        return rows.value(0, 0).toLongLong();
    };
    m_session.connection().execute(QStringLiteral("BEGIN P_ITS_CLASS_INS('OCI one', NULL); END;"), {});
    m_session.rollback();
    EXPECT_EQ(count(), 0);
    m_session.connection().execute(QStringLiteral("BEGIN P_ITS_CLASS_INS('OCI two', NULL); END;"), {});
    m_session.commit();
    EXPECT_EQ(count(), 1);
}

TEST_P(BothDrivers, ARowIsReadAgainByItsRowid)
{
    DataSet rows;
    query(rows, QStringLiteral("select t.rowid, t.* from v_acm_user t order by t.username"));
    ASSERT_TRUE(rows.locate(QStringLiteral("USERNAME"), QStringLiteral("ZX_AUDIT")));
    rows.refreshRecord();
    EXPECT_EQ(rows.fieldText(QStringLiteral("USERNAME")), QStringLiteral("ZX_AUDIT"));
}

TEST_P(BothDrivers, ADetailFollowsItsMaster)
{
    DataSet users;
    query(users, QStringLiteral("select t.username from v_acm_user t where t.username like 'ZX_A%' order by 1"));
    DataSet roles(&m_session);
    roles.setSqlText(QStringLiteral("select t.granted_role from v_zantorix_user_role t where t.grantee = :username"));
    roles.setMaster(&users, {QStringLiteral("USERNAME")});
    ASSERT_TRUE(users.locate(QStringLiteral("USERNAME"), QStringLiteral("ZX_AUDIT")));
    ASSERT_EQ(roles.recordCount(), 1);
    EXPECT_EQ(roles.value(0, 0).toString(), QStringLiteral("ZANTORIX_AUDIT"));
}

struct LogonCase
{
    const char* user;
    const char* password;
    int error; ///< 0: accepted
    const char* warning; ///< the code of the logon warning, empty when none
};

TEST_P(BothDrivers, LogonsAnswerAsTheServerDoes)
{
    const LogonCase cases[] = {
        {"ZX_ADMIN", "zx_admin", 0, ""},
        {"ZX_ADMIN", "wrong", 1017, ""},
        {"ZX_LOCKED", "zx_locked", 28000, ""},
        {"ZX_GRACE", "zx_grace", 0, "ORA-28002"},
        {"ZX_NOTICE", "zx_notice", 0, "ORA-28011"},
        {"ZX_EXPIRED", "zx_expired", 28001, ""},
    };
    for (const LogonCase& c : cases) {
        SCOPED_TRACE(c.user);
        Session session;
        try {
            logOn(session, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(session.logonWarning().left(9), QString::fromLatin1(c.warning));
            session.logOff();
        } catch (const ServerError& error) {
            EXPECT_EQ(error.code(), c.error) << error.message().toStdString();
        }
    }
}

TEST_P(BothDrivers, AnExpiredPasswordIsChangedWhileNotConnected)
{
    Session session;
    session.setLogonUsername(QStringLiteral("ZX_EXPIRED"));
    session.setLogonPassword(QStringLiteral("zx_expired"));
    session.setLogonDatabase(descriptor());
    EXPECT_THROW(session.logOn(), ServerError);
    session.changePassword(QStringLiteral("Renewed_1"));
    session.logOn();
    EXPECT_TRUE(session.isConnected());
    session.logOff();
}

INSTANTIATE_TEST_SUITE_P(Drivers, BothDrivers, testing::Values(Through::Embedded, Through::Oci), driverName);

} // namespace
