#include "platform/db/DataSet.h"

#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/ScratchServer.h"

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

using zx::db::DataSet;
using zx::db::FieldType;
using zx::db::Session;

namespace {

class DataSetOnScratch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.setLogonUsername("SCRATCH");
        session.setLogonPassword("pw");
        session.setLogonDatabase(zx::test::ScratchServer::newDatabase(m_dir));
        session.logOn();
        auto& connection = session.connection();
        connection.execute(
            "insert into items(id, name, created) values (1, 'alpha', '2026-01-02 03:04:05.000000')", {});
        connection.execute("insert into items(id, name) values (2, 'beta')", {});
        connection.execute("insert into items(id, name) values (3, 'Beta')", {});
        connection.execute("insert into parts(item_id, part) values (1, 'a1'), (1, 'a2'), (2, 'b1')", {});
        session.commit();
    }

    QTemporaryDir m_dir;
    Session session;
};

TEST_F(DataSetOnScratch, BindNamesMatchWhateverTheirCase)
{
    DataSet items(&session);
    items.setSql({"select t.rowid, t.* ", "from v_items t -- all of them", "where t.name = :Wanted"});
    items.declareVariable("WANTED");
    items.setVariable("wanted", "beta");
    items.open();
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.fieldNames(), QStringList({"ROWID", "ID", "NAME", "CREATED"}));
    EXPECT_EQ(items.fieldValue("id").toInt(), 2);
    EXPECT_EQ(items.variableCount(), 1);
    EXPECT_EQ(items.variableName(0), "WANTED");
}

TEST_F(DataSetOnScratch, FieldNamesComeBackUpperCaseUnlessQuoted)
{
    DataSet items(&session);
    items.setSql({"select t.id, t.name as Title, t.name \"Shown Name\", count(*) over () \"n\" from items t"});
    items.open();
    EXPECT_EQ(items.fieldNames(), QStringList({"ID", "TITLE", "Shown Name", "n"}));
}

TEST_F(DataSetOnScratch, DatesComeBackAsDateTimes)
{
    DataSet items(&session);
    items.setSql({"select created from items where id = 1"});
    items.open();
    EXPECT_EQ(items.fieldValue("CREATED").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
}

TEST_F(DataSetOnScratch, WallClockOrdersDatesWithoutBuildingThem)
{
    DataSet items(&session);
    items.setSql({"select created, name from items order by id"});
    items.open();
    qint64 moment = 0;
    ASSERT_TRUE(items.wallClock(0, 0, moment));
    const QDateTime created(QDate(2026, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(
        moment, created.date().toJulianDay() * zx::db::RowStore::msecsPerDay + created.time().msecsSinceStartOfDay());
    EXPECT_FALSE(items.wallClock(1, 0, moment)); // no date
    EXPECT_FALSE(items.wallClock(0, 1, moment)); // a text
}

TEST_F(DataSetOnScratch, DeclaredFieldsConvertOtherKindsAndKeepDatesAsStored)
{
    // 02:30 on 29 March 2026 is in the hour Central Europe skips for daylight saving: a date is a
    // wall-clock value and comes back as stored, whatever the machine's zone.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    session.connection().execute(
        "insert into items(id, name, created) values (4, 'delta', '2026-03-29 02:30:00.000000')", {});
    DataSet items(&session);
    items.setSql({"select id, name, created, '42' as n from items where created is not null order by id"});
    items.addField("ID", FieldType::Text);
    items.addField("NAME", FieldType::Text);
    items.addField("CREATED", FieldType::DateTime);
    items.addField("N", FieldType::Integer);
    items.open();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_EQ(items.recordCount(), 2);
    EXPECT_EQ(items.value(0, "ID"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(items.value(1, "NAME"), QVariant(QStringLiteral("delta")));
    EXPECT_EQ(items.value(1, "N"), QVariant(qint64(42)));
    const auto wallClock = [](QDate date, QTime time) {
        return date.toJulianDay() * zx::db::RowStore::msecsPerDay + time.msecsSinceStartOfDay();
    };
    qint64 moment = 0;
    ASSERT_TRUE(items.wallClock(0, 2, moment));
    EXPECT_EQ(moment, wallClock(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(items.wallClock(1, 2, moment));
    EXPECT_EQ(moment, wallClock(QDate(2026, 3, 29), QTime(2, 30)));
}

TEST_F(DataSetOnScratch, LocateAndLookupAreExactAndCaseSensitive)
{
    DataSet items(&session);
    items.setSql({"select id, name from items order by id"});
    items.open();
    EXPECT_FALSE(items.locate("NAME", "BETA"));
    EXPECT_EQ(items.currentRow(), 0);
    EXPECT_TRUE(items.locate("name", "Beta"));
    EXPECT_EQ(items.fieldValue("ID").toInt(), 3);
    EXPECT_EQ(items.lookup({"NAME"}, {"beta"}, {"ID"}), QVariantList({qint64(2)}));
    EXPECT_TRUE(items.lookup({"NAME"}, {"gamma"}, {"ID"}).isEmpty());
}

TEST_F(DataSetOnScratch, DetailFollowsMasterRow)
{
    DataSet items(&session);
    items.setSql({"select id, name from items order by id"});
    DataSet parts(&session);
    parts.setSql({"select part from parts where item_id = :id order by part"});
    parts.setMaster(&items, {"ID"});
    items.open();
    EXPECT_TRUE(parts.isActive());
    EXPECT_EQ(parts.recordCount(), 2);
    items.setCurrentRow(1);
    EXPECT_EQ(parts.recordCount(), 1);
    EXPECT_EQ(parts.fieldValue("PART").toString(), "b1");
    items.setCurrentRow(2);
    EXPECT_EQ(parts.recordCount(), 0);
    items.close();
    EXPECT_FALSE(parts.isActive());
}

TEST_F(DataSetOnScratch, RefreshRecordRereadsOrDropsTheCurrentRow)
{
    DataSet items(&session);
    items.setSql({"select t.rowid, t.* from v_items t order by t.id"});
    items.open();
    items.setCurrentRow(1);
    QSignalSpy changed(&items, &DataSet::rowChanged);
    session.connection().execute("update items set name = 'BETA!' where id = 2", {});
    items.refreshRecord();
    EXPECT_EQ(items.fieldValue("NAME").toString(), "BETA!");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(items.recordCount(), 3);

    session.connection().execute("delete from items where id = 2", {});
    items.refreshRecord();
    EXPECT_EQ(items.recordCount(), 2);
    EXPECT_EQ(items.fieldValue("ID").toInt(), 3);
}

TEST_F(DataSetOnScratch, ARereadRowThatLeftTheSearchStaysUntilTheNextSearch)
{
    DataSet items(&session);
    items.setSql({"select t.rowid, t.* from v_items t", "where t.name <> 'MOVED'", "order by t.id"});
    items.open();
    ASSERT_EQ(items.recordCount(), 3);
    items.setCurrentRow(1);
    session.connection().execute("update items set name = 'MOVED' where id = 2", {});
    items.refreshRecord();
    EXPECT_EQ(items.recordCount(), 3);
    EXPECT_EQ(items.fieldValue("ID").toInt(), 2);
    EXPECT_EQ(items.fieldValue("NAME").toString(), "MOVED");

    session.connection().execute("delete from items where id = 2", {});
    items.refreshRecord();
    EXPECT_EQ(items.recordCount(), 2);
}

TEST_F(DataSetOnScratch, RefreshKeepsThePosition)
{
    DataSet items(&session);
    items.setSql({"select id from items order by id"});
    items.open();
    items.setCurrentRow(2);
    items.refresh();
    EXPECT_EQ(items.currentRow(), 2);
    session.connection().execute("delete from items where id > 1", {});
    items.refresh();
    EXPECT_EQ(items.currentRow(), 0);
}

TEST_F(DataSetOnScratch, DeclaredFieldsConvert)
{
    DataSet items(&session);
    items.setSql({"select id, name from items order by id"});
    items.addField("ID", FieldType::Text, 10);
    items.open();
    EXPECT_EQ(items.fieldValue("ID").metaType().id(), QMetaType::QString);
    EXPECT_EQ(items.fieldValue("ID").toString(), QStringLiteral("1"));
    EXPECT_EQ(items.fields()[0].size, 10);
}

// A value that does not fit its declared field is an error, never a changed value; what fits is
// converted (a whole float into an integer, a number's text into a number, a date into the text the
// console shows).
TEST_F(DataSetOnScratch, DeclaredFieldsTakeOnlyValuesThatFit)
{
    const struct
    {
        const char* expression;
        FieldType type;
        QVariant value; ///< null: the open fails
    } cases[] = {
        {"2.5", FieldType::Integer, {}},
        {"'abc'", FieldType::Integer, {}},
        {"'abc'", FieldType::Float, {}},
        {"'abc'", FieldType::DateTime, {}},
        {"3.0", FieldType::Integer, qint64(3)},
        {"'12'", FieldType::Integer, qint64(12)},
        {"'2.5'", FieldType::Float, 2.5},
        {"to_date('01-02-2026 03:04:05', 'dd-mm-yyyy hh24:mi:ss')", FieldType::Text,
            QStringLiteral("01-02-2026 03:04:05")},
    };
    for (const auto& c : cases) {
        DataSet value(&session);
        value.setSqlText(QStringLiteral("select %1 as v from items where id = 1").arg(QLatin1String(c.expression)));
        value.addField("V", c.type);
        if (c.value.isNull()) {
            try {
                value.open();
                ADD_FAILURE() << c.expression << " opened as " << value.value(0, 0).toString().toStdString();
            } catch (const zx::db::ServerError& error) {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("Field V: value "))) << c.expression;
            }
            EXPECT_FALSE(value.isActive()) << c.expression;
            continue;
        }
        value.open();
        EXPECT_EQ(value.value(0, 0), c.value) << c.expression;
    }
}

TEST_F(DataSetOnScratch, DisabledControlsAnnounceOneChangeAtTheEnd)
{
    DataSet items(&session);
    items.setSql({"select id from items order by id"});
    items.open();
    QSignalSpy moved(&items, &DataSet::currentRowChanged);
    QSignalSpy reset(&items, &DataSet::rowsReset);
    items.disableControls();
    for (items.first(); !items.isEof(); items.next()) { }
    EXPECT_EQ(moved.count(), 0);
    items.enableControls();
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(DataSetOnScratch, ServerErrorLeavesDataSetClosed)
{
    DataSet missing(&session);
    missing.setSql({"select * from no_such_view"});
    try {
        missing.open();
        FAIL() << "opened";
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), 942);
    }
    EXPECT_FALSE(missing.isActive());
}

// The binding names a described type: a number that may hold fractions is never an integer.
TEST(DescribedTypeName, namesEachServerType)
{
    using zx::db::ColumnType;
    const std::pair<ColumnType, const char*> cases[] = {
        {{ColumnType::Varchar2}, "ftString"},
        {{ColumnType::Char}, "ftString"},
        {ColumnType::number(38, 0), "ftInteger"},
        {ColumnType::number(10, 2), "ftFloat"},
        {ColumnType::number(), "ftFloat"},
        {ColumnType::number(126, -127), "ftFloat"},
        {{ColumnType::BinaryDouble}, "ftFloat"},
        {{ColumnType::Date}, "ftDateTime"},
        {{ColumnType::Timestamp}, "ftDateTime"},
        {{ColumnType::TimestampTz}, "ftDateTime"},
        {{ColumnType::Clob}, "ftOraClob"},
        {{ColumnType::Blob}, "ftOraBlob"},
        {{ColumnType::Raw}, "ftVarBytes"},
        {{ColumnType::Long}, "ftMemo"},
        {{ColumnType::IntervalDayToSecond}, "ftUnknown"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(zx::db::describedTypeName(type), QLatin1String(name)) << name << " " << type.code;
}

} // namespace
