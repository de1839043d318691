// A statement's memory is bounded: beyond the bound it fails with ORA-04030 (or ORA-01489 where
// Oracle refuses a text that long), and the session goes on, its transaction told as it stands.
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/MemoryBound.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using zx::db::ServerError;
namespace MemoryBound = zx::embedded::MemoryBound;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

TEST(MemoryBoundFigure, IsAnEighthOfTheMachineBetween256MiBAnd1GiB)
{
    EXPECT_EQ(MemoryBound::forMachine(24 * 1024 * mebibyte), 1024 * mebibyte);
    EXPECT_EQ(MemoryBound::forMachine(4 * 1024 * mebibyte), 512 * mebibyte);
    EXPECT_EQ(MemoryBound::forMachine(1024 * mebibyte), 256 * mebibyte);
    EXPECT_EQ(MemoryBound::forMachine(0), 256 * mebibyte); // a system that does not tell
    EXPECT_EQ(MemoryBound::current(), MemoryBound::forMachine(MemoryBound::physicalMemory()));
    EXPECT_EQ(MemoryBound::longestValue(), MemoryBound::current() / 8);
}

class StatementMemory : public ::testing::Test
{
protected:
    /// The database is opened under `bound`, which holds until the test ends.
    explicit StatementMemory(qint64 bound = MemoryBound::current())
        : m_before(MemoryBound::set(bound))
    { }
    ~StatementMemory() override { MemoryBound::set(m_before); }

    void SetUp() override
    {
        m_session
            = zx::test::newSession(m_database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        m_session->logOn();
    }

    /// The first row's cells joined by "|", or the error's message.
    QString read(const QString& sql)
    {
        try {
            auto cursor = m_session->connection().query(sql, {});
            zx::db::RowStore rows(int(cursor->columnNames().size()));
            cursor->fetch(rows, 1);
            QStringList cells;
            for (int column = 0; rows.rowCount() > 0 && column < rows.columnCount(); ++column)
                cells.append(rows.value(0, column).toString());
            return cells.join(QLatin1Char('|'));
        } catch (const ServerError& error) {
            return error.message();
        }
    }

    /// "done" or the error's message of a command.
    QString run(const QString& command)
    {
        try {
            m_session->connection().execute(command, {});
        } catch (const ServerError& error) {
            return error.message();
        }
        return QStringLiteral("done");
    }

    qint64 m_before;
    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::db::Session> m_session;
};

/// A select list of `items` distinct texts of a million characters: SQLite holds them all at once.
QString wideRow(int items)
{
    QStringList list;
    for (int i = 0; i < items; ++i)
        list.append(QStringLiteral("rpad('a', 1000000, 'b%1') c%1").arg(i));
    return QStringLiteral("select %1 from dual").arg(list.join(QStringLiteral(", ")));
}

const QString className = QStringLiteral("select class_name from its_class where class_id = 1");

TEST_F(StatementMemory, ATextDoubledWithoutEndIsRefusedLongBeforeTheBound)
{
    // The statement took 6.5 GB in 29 s, nearly all of it outside SQLite's heap (in the
    // concatenation's copies) before SQLite's length limit refused it.
    sqlite3_memory_highwater(1);
    const QString doubling = QStringLiteral("with r (s, n) as (select 'x', 1 from dual union all select s || s, n + 1 "
                                            "from r where n < 64) select max(length(s)) from r");
    EXPECT_EQ(read(doubling), QStringLiteral("ORA-01489: result of string concatenation is too long"));
    EXPECT_LT(sqlite3_memory_highwater(0), 64 * mebibyte);
    EXPECT_EQ(read(QStringLiteral("select 1 from dual")), QStringLiteral("1"));
}

class StatementMemoryBelowABound : public StatementMemory
{
protected:
    static constexpr qint64 bound = 64 * mebibyte;
    StatementMemoryBelowABound()
        : StatementMemory(bound)
    { }
};

TEST_F(StatementMemoryBelowABound, AQueryBeyondItAnswersOra04030AndTheSessionGoesOn)
{
    const QString before = read(className);
    ASSERT_EQ(
        run(QStringLiteral("update its_class set class_name = 'CHANGED' where class_id = 1")), QStringLiteral("done"));
    sqlite3_memory_highwater(1);
    const QString answer = read(wideRow(100));
    EXPECT_LE(sqlite3_memory_highwater(0), bound);
    EXPECT_TRUE(answer.contains(QLatin1String("ORA-04030: out of process memory when trying to allocate")))
        << answer.toStdString();
    // The transaction's state as the answer tells it: the change is gone only when it says so.
    const bool rolledBack = answer.startsWith(QLatin1String("ORA-02091"));
    EXPECT_EQ(read(className), rolledBack ? before : QStringLiteral("CHANGED"));
    m_session->rollback();
    EXPECT_EQ(read(className), before);
    // The session goes on: a query, a change and its commit.
    EXPECT_EQ(read(QStringLiteral("select 1 from dual")), QStringLiteral("1"));
    EXPECT_EQ(
        run(QStringLiteral("update its_class set class_name = 'AFTER' where class_id = 1")), QStringLiteral("done"));
    m_session->commit();
    EXPECT_EQ(read(className), QStringLiteral("AFTER"));
}

TEST_F(StatementMemoryBelowABound, ACommandBeyondItAnswersOra04030AndTellsWhatItUndid)
{
    const QString before = read(className);
    ASSERT_EQ(
        run(QStringLiteral("update its_class set class_name = 'CHANGED' where class_id = 1")), QStringLiteral("done"));
    const QString answer = run(wideRow(100));
    EXPECT_TRUE(answer.contains(QLatin1String("ORA-04030"))) << answer.toStdString();
    const bool rolledBack = answer.startsWith(QLatin1String("ORA-02091"));
    EXPECT_EQ(read(className), rolledBack ? before : QStringLiteral("CHANGED"));
    EXPECT_EQ(
        run(QStringLiteral("update its_class set class_name = 'AFTER' where class_id = 1")), QStringLiteral("done"));
    m_session->commit();
    EXPECT_EQ(read(className), QStringLiteral("AFTER"));
}

TEST_F(StatementMemoryBelowABound, AValueLongerThanAConnectionKeepsIsRefusedNotStoredAsNull)
{
    ASSERT_EQ(MemoryBound::longestValue(), bound / 8);
    const QString layout = QStringLiteral("select nvl(length(report_component), 0) from rpt_rep where report_id = 1");
    const auto store = [&](qint64 length) {
        try {
            m_session->connection().execute(
                QStringLiteral("update rpt_rep set report_component = :layout where report_id = 1"),
                {{QStringLiteral("layout"), QString(qsizetype(length), QLatin1Char('x'))}});
        } catch (const ServerError& error) {
            return error.message();
        }
        return QStringLiteral("done");
    };
    ASSERT_EQ(store(100), QStringLiteral("done"));
    EXPECT_EQ(store(bound / 8 + 1), QStringLiteral("ORA-01489: result of string concatenation is too long"));
    EXPECT_EQ(read(layout), QStringLiteral("100"));
    EXPECT_EQ(store(bound / 16), QStringLiteral("done")); // with the row's other values
    EXPECT_EQ(read(layout), QString::number(bound / 16));
    m_session->rollback();
}

struct Refusal
{
    const char* name;
    const char* sql;
    const char* answer;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class FunctionsOfOurs : public StatementMemory, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(FunctionsOfOurs, RefuseATextBeyondTheirBoundBeforeTheyBuildIt)
{
    sqlite3_memory_highwater(1);
    EXPECT_EQ(read(QString::fromUtf8(GetParam().sql)).left(9), QString::fromUtf8(GetParam().answer));
    EXPECT_LT(sqlite3_memory_highwater(0), 64 * mebibyte);
}

// Each would build gigabytes outside SQLite's heap from a few short texts.
const Refusal refusals[] = {
    {"Concatenation", "select length(rpad('x', 600000, 'x') || rpad('y', 600000, 'y')) from dual", "ORA-01489"},
    {"ConcatenationOfMany", "select length(concat(rpad('x', 999999, 'x'), 'yy')) from dual", "ORA-01489"},
    {"RegexpReplaceOfEveryCharacter",
        "select length(regexp_replace(rpad('x', 100000, 'x'), 'x', rpad('y', 1000, 'y'))) from dual", "ORA-01489"},
    {"RegexpReplaceOfEveryEmptyMatch",
        "select length(regexp_replace(rpad('x', 100000, 'x'), 'y*', rpad('y', 1000, 'y'))) from dual", "ORA-01489"},
    {"RegexpReplaceByGroups", "select length(regexp_replace(rpad('x', 500000, 'x'), '(x+)', '\\1\\1\\1')) from dual",
        "ORA-01489"},
    {"ReplaceOfEveryCharacter", "select length(replace(rpad('x', 100000, 'x'), 'x', rpad('y', 1000, 'y'))) from dual",
        "ORA-01489"},
    {"Rpad", "select length(rpad('x', 2000000000, 'y')) from dual", "ORA-01489"},
    {"ListaggOfManyRows",
        "select length(listagg(rpad('x', 1000, 'x'), ',') within group (order by level)) from dual "
        "connect by level <= 100000",
        "ORA-01489"},
};
INSTANTIATE_TEST_SUITE_P(Memory, FunctionsOfOurs, ::testing::ValuesIn(refusals),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementMemory, WhatStaysWithinTheBoundsStillRuns)
{
    EXPECT_EQ(read(QStringLiteral("select length(rpad('x', 1000000, 'y')), length(regexp_replace(rpad('x', 1000000, "
                                  "'x'), 'x', 'y')), length(replace(rpad('ab', 1000000, 'ab'), 'a')) from dual")),
        QStringLiteral("1000000|1000000|500000"));
    EXPECT_EQ(read(QStringLiteral("select length(listagg(rpad('x', 100, 'x'), ',') within group (order by level)) "
                                  "from dual connect by level <= 39")),
        QStringLiteral("3938"));
}

} // namespace
