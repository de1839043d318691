// Progressive fetch of large results: first rows at once, the rest between event-loop turns, a
// stop that keeps what came, memory given back, and calls, commits and rollbacks on the session
// while a fetch is under way.

#include "platform/db/DataSet.h"
#include "platform/db/RowStore.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "tests/support/ManyScratchItems.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <limits>

using zx::db::DataSet;
using zx::db::RowStore;
using zx::db::Session;

namespace {

/// 3000 items read 256 rows a slice.
class ProgressiveItems : public zx::test::ManyScratchItems
{
protected:
    ProgressiveItems()
        : ManyScratchItems(3000)
    { }

    /// True when the data set holds ids 1..rows in order.
    static bool holdsFirstIds(const DataSet& dataSet, int rows)
    {
        if (dataSet.recordCount() != rows)
            return false;
        for (int row = 0; row < rows; ++row) {
            if (dataSet.value(row, 0).toInt() != row + 1)
                return false;
        }
        return true;
    }
};

TEST_F(ProgressiveItems, FirstRowsComeAtOnceAndTheRestBetweenEventLoopTurns)
{
    QSignalSpy appended(&items, &DataSet::rowsAppended);
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    items.open();
    EXPECT_TRUE(items.isActive());
    EXPECT_TRUE(items.isFetching());
    EXPECT_EQ(items.recordCount(), 256);
    EXPECT_EQ(items.currentRow(), 0);
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_FALSE(items.isFetching());
    EXPECT_FALSE(items.fetchStopped());
    EXPECT_TRUE(holdsFirstIds(items, itemRows));
    EXPECT_EQ(finished.count(), 1);
    // Every row announced once, in order, each batch right after the one before.
    int next = 256;
    for (const QList<QVariant>& batch : appended) {
        EXPECT_EQ(batch.at(0).toInt(), next);
        next = batch.at(1).toInt() + 1;
    }
    EXPECT_EQ(next, itemRows);
    EXPECT_EQ(items.value(itemRows - 1, "NAME").toString(), QString("item %1").arg(itemRows, 6, 10, QChar('0')));
}

TEST_F(ProgressiveItems, WithoutProgressOrForASmallResultOpenReadsEveryRow)
{
    items.setProgressive(false);
    items.open();
    EXPECT_FALSE(items.isFetching());
    EXPECT_TRUE(holdsFirstIds(items, itemRows));

    // The shipped slices read a result of a few thousand rows whole at open.
    DataSet shipped(&session);
    shipped.setProgressive(true);
    shipped.setSql(items.sql());
    QSignalSpy finished(&shipped, &DataSet::fetchFinished);
    shipped.open();
    EXPECT_FALSE(shipped.isFetching());
    EXPECT_TRUE(holdsFirstIds(shipped, itemRows));
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(ProgressiveItems, StopKeepsTheRowsThatCame)
{
    items.open();
    QCoreApplication::processEvents();
    const int came = items.recordCount();
    ASSERT_TRUE(items.isFetching());
    QSignalSpy appended(&items, &DataSet::rowsAppended);
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    items.stopFetch();
    EXPECT_FALSE(items.isFetching());
    EXPECT_TRUE(items.fetchStopped());
    EXPECT_EQ(finished.count(), 1);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(appended.count(), 0);
    EXPECT_TRUE(items.isActive());
    EXPECT_TRUE(holdsFirstIds(items, came));
    // A refresh reads the whole result again.
    items.refresh();
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_FALSE(items.fetchStopped());
    EXPECT_TRUE(holdsFirstIds(items, itemRows));
}

TEST_F(ProgressiveItems, CloseDuringAFetchEndsItAndGivesTheMemoryBack)
{
    items.open();
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    EXPECT_GT(items.memoryUsed(), 0u);
    items.close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(items.isFetching());
    EXPECT_EQ(items.recordCount(), 0);
    EXPECT_EQ(items.memoryUsed(), 0u);
}

TEST_F(ProgressiveItems, ASearchRunAgainHoldsNoMoreThanTheFirst)
{
    items.setProgressive(false);
    items.open();
    const size_t first = items.memoryUsed();
    items.close();
    EXPECT_EQ(items.memoryUsed(), 0u);
    items.open();
    EXPECT_LE(items.memoryUsed(), first);
    items.refresh();
    EXPECT_LE(items.memoryUsed(), first);
    // Held beyond the rows: at most a block of cells and a block of text.
    const size_t cells = size_t(itemRows) * 3 * 16;
    const size_t text = size_t(itemRows) * 11;
    EXPECT_LE(
        items.memoryUsed(), cells + text + size_t(RowStore::blockRows) * 3 * 16 + size_t(RowStore::textBlockBytes));
}

// A call, commit or rollback of the session while a fetch is under way reads the rest of the fetch
// first: the rows stay those of the moment the query opened, and the change does not fail because
// another program wrote since (SQLite cannot begin a write on a read snapshot grown stale).
enum class Change { Call, Commit, Rollback };
class ChangeDuringFetch : public ProgressiveItems, public ::testing::WithParamInterface<Change>
{
};

TEST_P(ChangeDuringFetch, ReadsTheRestFirstAndSucceeds)
{
    zx::db::Script script(&session);
    const auto call = [&script](int id) {
        script.setLines({"BEGIN", "-- Name = RUN1", QString("P_ITEM_INS(%1, 'called');").arg(id), "END;", "/"});
        script.execute();
        return script.command("RUN1")->errorCode;
    };
    items.open();
    ASSERT_TRUE(items.isFetching());
    other().exec("INSERT INTO items(id, name) VALUES (0, 'written by another program')");
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    switch (GetParam()) {
    case Change::Call:
        EXPECT_EQ(call(itemRows + 2), 0) << script.command("RUN1")->errorMessage.toStdString();
        break;
    case Change::Commit:
        session.commit();
        break;
    case Change::Rollback:
        session.rollback();
        break;
    }
    EXPECT_FALSE(items.isFetching());
    EXPECT_FALSE(items.fetchStopped());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(holdsFirstIds(items, itemRows)) << items.recordCount();
    // Whatever the change, the session goes on working: a call after it and a commit.
    EXPECT_EQ(call(itemRows + 3), 0) << script.command("RUN1")->errorMessage.toStdString();
    session.commit();
    const int committed = other().scalar("SELECT count(*) FROM items").toInt();
    EXPECT_EQ(committed, itemRows + (GetParam() == Change::Call ? 3 : 2));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringFetch, ::testing::Values(Change::Call, Change::Commit, Change::Rollback),
    [](const ::testing::TestParamInfo<Change>& info) {
        return std::string(info.param == Change::Call ? "Call" : info.param == Change::Commit ? "Commit" : "Rollback");
    });

TEST(RowStore, RowsAcrossBlocksKeepTheirValues)
{
    RowStore store(3);
    const int rows = 3 * RowStore::blockRows + 7;
    const QByteArray longText(int(RowStore::textBlockBytes) + 10, 'x');
    for (int row = 0; row < rows; ++row) {
        store.appendInteger(row);
        const QByteArray text = row == 1500 ? longText : QByteArray::number(row * 7);
        store.appendText(text.constData(), int(text.size()));
        store.appendDateTime(2460000 + row, row);
    }
    ASSERT_EQ(store.rowCount(), rows);
    for (const int row : {0, RowStore::blockRows - 1, RowStore::blockRows, 1500, 1501, rows - 1}) {
        EXPECT_EQ(store.value(row, 0).toInt(), row);
        EXPECT_EQ(
            store.value(row, 1).toString().size(), row == 1500 ? longText.size() : QString::number(row * 7).size());
        if (row != 1500) {
            EXPECT_EQ(store.value(row, 1).toString(), QString::number(row * 7));
        }
        qint64 moment = 0;
        EXPECT_TRUE(store.wallClock(row, 2, moment));
        EXPECT_EQ(moment, (2460000 + row) * RowStore::msecsPerDay + row);
    }
    // A row removed before a block's end: the later rows move up across the boundary.
    store.removeRow(RowStore::blockRows - 1);
    EXPECT_EQ(store.rowCount(), rows - 1);
    EXPECT_EQ(store.value(RowStore::blockRows - 1, 0).toInt(), RowStore::blockRows);
    EXPECT_EQ(store.value(rows - 2, 0).toInt(), rows - 1);
    store.setValue(0, 1, QString("changed"));
    EXPECT_EQ(store.value(0, 1).toString(), "changed");
    store.release();
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_EQ(store.memoryUsed(), 0u);
}

TEST(RowStore, IntegerCellBecomesTheTextOfItsDigits)
{
    RowStore store(2);
    store.appendInteger(std::numeric_limits<qint64>::min());
    store.appendText("kept", 4);
    store.appendInteger(42);
    store.appendNull();
    store.integerToText(0, 0);
    store.integerToText(1, 0);
    store.integerToText(0, 1); // a text stays as it is
    store.integerToText(1, 1); // and so does a null
    EXPECT_EQ(store.kind(0, 0), RowStore::Kind::Text);
    EXPECT_EQ(store.value(0, 0), QVariant(QStringLiteral("-9223372036854775808")));
    EXPECT_EQ(store.value(1, 0), QVariant(QStringLiteral("42")));
    EXPECT_EQ(store.value(0, 1), QVariant(QStringLiteral("kept")));
    EXPECT_TRUE(store.isNull(1, 1));
}

} // namespace

namespace {

/// A query that runs until it is stopped: its one row never comes.
const QString endless = QStringLiteral(
    "select count(*) from (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)");

TEST_F(ProgressiveItems, FirstRowsSlowToComeJoinAfterOpenReturned)
{
    QSignalSpy appended(&items, &DataSet::rowsAppended);
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    items.setSlices({0, 0, 0, 0}); // open waits for no row
    items.open();
    EXPECT_TRUE(items.isActive());
    const int atOpen = items.recordCount();
    EXPECT_TRUE(items.isFetching() || atOpen == itemRows);
    // Another call of the session waits for the read, then runs.
    auto cursor = session.connection().query(QStringLiteral("select count(*) from items"), {});
    RowStore count(1);
    ASSERT_EQ(cursor->fetch(count, 1), 1);
    EXPECT_EQ(count.value(0, 0).toInt(), itemRows);
    ASSERT_TRUE(items.waitForFetched());
    EXPECT_FALSE(items.fetchStopped());
    EXPECT_TRUE(holdsFirstIds(items, itemRows));
    EXPECT_EQ(items.currentRow(), 0);
    EXPECT_EQ(finished.count(), 1);
    int next = atOpen;
    for (const QList<QVariant>& batch : appended) {
        EXPECT_EQ(batch.at(0).toInt(), next);
        next = batch.at(1).toInt() + 1;
    }
    EXPECT_EQ(next, itemRows);
    // However the read's announcement and its end meet, each read is taken in, without other calls.
    for (int run = 0; run < 20; ++run) {
        items.refresh();
        ASSERT_TRUE(items.waitForFetched(20000)) << run;
        EXPECT_EQ(items.recordCount(), itemRows);
    }
}

TEST_F(ProgressiveItems, StopCancelsAReadTheServerIsStillRunning)
{
    items.setSlices({0, 0, 0, 20});
    items.setSql({endless});
    QSignalSpy finished(&items, &DataSet::fetchFinished);
    items.open();
    ASSERT_TRUE(items.isFetching());
    EXPECT_EQ(items.recordCount(), 0);
    items.stopFetch();
    EXPECT_FALSE(items.isFetching());
    EXPECT_TRUE(items.fetchStopped());
    EXPECT_EQ(items.fetchError(), QStringLiteral("ORA-01013: user requested cancel of current operation"));
    EXPECT_EQ(items.recordCount(), 0);
    EXPECT_EQ(finished.count(), 1);

    // Closed, searched again or destroyed during such a read: the read is cancelled, nothing waits.
    items.refresh();
    ASSERT_TRUE(items.isFetching());
    items.close();
    EXPECT_FALSE(items.isFetching());
    {
        DataSet other(&session);
        other.setProgressive(true);
        other.setSlices({0, 0, 0, 20});
        other.setSql({endless});
        other.open();
        EXPECT_TRUE(other.isFetching());
    }

    // The session works on.
    items.setSql({"select t.id from items t where t.id = 7"});
    items.open();
    ASSERT_TRUE(items.waitForFetched());
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value(0, 0).toInt(), 7);
}

} // namespace
