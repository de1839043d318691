#include "KitScratchItems.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/RefreshKeepingRecord.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using zx::db::DataSet;
using zx::ui::DBCheckBox;
using zx::ui::DBEdit;
using zx::ui::DBLookupComboBox;
using zx::ui::DBMemo;

namespace {

class KitEditors : public zx::test::KitScratchItems
{
protected:
    void SetUp() override
    {
        KitScratchItems::SetUp();
        items.setSession(&session);
        items.setSql({"select t.rowid, t.* from v_items t order by t.id"});
        name.setDataBinding(&items, "NAME");
        created.setDataBinding(&items, "created");
        memo.setDataBinding(&items, "NAME");
        second.setValueChecked("2");
        second.setDataBinding(&items, "ID");
    }

    DataSet items;
    DBEdit name;
    DBEdit created;
    DBMemo memo;
    DBCheckBox second;
};

struct RowShown
{
    int row;
    QString name;
    QString created;
    bool second;
};

} // namespace

TEST_F(KitEditors, FollowTheCurrentRow)
{
    const RowShown rows[] = {
        {0, "alpha", "02-01-2026 03:04:05", false},
        {1, "beta", "05-06-2026 00:00:00", true}, // a date-time at midnight keeps its time
        {2, "O'Neil", "", false},
    };
    EXPECT_EQ(name.text(), "");
    items.open();
    EXPECT_EQ(name.text(), "alpha") << "opening shows the first row";
    for (const RowShown& row : rows) {
        items.setCurrentRow(row.row);
        EXPECT_EQ(name.text(), row.name) << row.row;
        EXPECT_EQ(memo.text(), row.name) << row.row;
        EXPECT_EQ(created.text(), row.created) << row.row;
        EXPECT_EQ(second.isChecked(), row.second) << row.row;
        EXPECT_EQ(second.value(), row.second ? "2" : "0") << row.row;
    }
    items.close();
    EXPECT_EQ(name.text(), "");
    EXPECT_EQ(memo.text(), "");
    EXPECT_FALSE(second.isChecked());
}

// A date-time shows whole, midnight included; a field declared a date alone shows the day only.
TEST_F(KitEditors, DateTimesShowWholeAndDateFieldsTheirDay)
{
    DBEdit day;
    day.setDateTimeFormat(QStringLiteral("dd-MM-yyyy"));
    day.setDataBinding(&items, "CREATED");
    items.open();
    const struct
    {
        int row;
        const char* whole;
        const char* day;
    } rows[] = {{0, "02-01-2026 03:04:05", "02-01-2026"}, {1, "05-06-2026 00:00:00", "05-06-2026"}, {2, "", ""}};
    for (const auto& row : rows) {
        items.setCurrentRow(row.row);
        EXPECT_EQ(created.text(), QLatin1String(row.whole)) << row.row;
        EXPECT_EQ(day.text(), QLatin1String(row.day)) << row.row;
    }
    EXPECT_EQ(zx::ui::FieldLink::displayText(QDate(2016, 1, 1)), "01-01-2016");
    EXPECT_EQ(zx::ui::FieldLink::displayText(QDateTime(QDate(2016, 1, 1), QTime(0, 0))), "01-01-2016 00:00:00");
}

TEST_F(KitEditors, ShowTheRowReReadFromTheServer)
{
    items.open();
    items.setCurrentRow(1);
    name.setText("typed over");
    session.connection().execute("update items set name = 'beta 2' where id = 2", {});
    items.refreshRecord();
    EXPECT_EQ(name.text(), "beta 2");
    EXPECT_EQ(memo.text(), "beta 2");

    session.connection().execute("update items set name = 'gamma' where id = 1", {});
    items.refresh();
    EXPECT_EQ(items.currentRow(), 1) << "refresh keeps the row";
    items.first();
    EXPECT_EQ(name.text(), "gamma");
}

TEST_F(KitEditors, CheckBoxComparesValuesAsText)
{
    DataSet flags(&session);
    flags.setSql({"select 'Y' as a, 1 as b, null as c from dual"});
    flags.open();
    struct Case
    {
        const char* field;
        QString checkedValue;
        bool checked;
    };
    const Case cases[] = {{"A", "Y", true}, {"A", "N", false}, {"B", "1", true}, {"B", "Y", false}, {"C", "1", false}};
    for (const Case& c : cases) {
        DBCheckBox box;
        box.setValueChecked(c.checkedValue);
        box.setDataBinding(&flags, c.field);
        EXPECT_EQ(box.isChecked(), c.checked) << c.field << " " << c.checkedValue.toStdString();
    }
}

namespace {

class KitLookup : public zx::test::KitScratchItems
{
protected:
    void SetUp() override
    {
        KitScratchItems::SetUp();
        items.setSession(&session);
        items.setSql({"select id, name, created from items order by id"});
        combo.setListSource(&items, "ID", {"NAME", "CREATED"});
    }

    DataSet items;
    DBLookupComboBox combo;
};

} // namespace

TEST_F(KitLookup, OffersTheRowsOnceTheLookupOpens)
{
    EXPECT_EQ(combo.count(), 0);
    combo.setKeyValue(2);
    EXPECT_EQ(combo.displayText(), "") << "a key not among the rows shows nothing";
    EXPECT_EQ(combo.keyValue().toInt(), 2) << "it waits for the rows";
    items.open();
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "O'Neil");
    EXPECT_EQ(combo.displayText(), "beta") << "the key is kept until the rows arrive";
    EXPECT_EQ(combo.keyValue().toInt(), 2);
    combo.setKeyValue(9);
    EXPECT_EQ(combo.displayText(), "");
    EXPECT_TRUE(combo.keyValue().isNull()) << "a key the open list lacks is no value either";
    combo.setKeyValue(2);
    EXPECT_NE(qobject_cast<QTreeView*>(combo.view()), nullptr) << "two list fields show as columns";
    EXPECT_EQ(combo.model()->index(0, 1).data().toString(), "02-01-2026 03:04:05");
}

TEST_F(KitLookup, KeyValueIsNullUntilPickedAndDeleteClearsIt)
{
    items.open();
    EXPECT_TRUE(combo.keyValue().isNull());
    EXPECT_FALSE(combo.hasValue());
    QSignalSpy changed(&combo, &DBLookupComboBox::keyValueChanged);

    combo.setKeyValue(qint64(3));
    EXPECT_EQ(combo.displayText(), "O'Neil");
    EXPECT_EQ(combo.keyValue().toInt(), 3);
    EXPECT_EQ(items.currentRow(), 2) << "the lookup's current row follows the key";

    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_TRUE(combo.keyValue().isNull());
    EXPECT_EQ(combo.displayText(), "");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(KitLookup, PickingARowMovesTheLookupAndItsDetails)
{
    DataSet detail(&session);
    detail.setSql({"select name from items where id = :id"});
    detail.setMaster(&items, {"ID"});
    items.open();
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.keyValue().toInt(), 1);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.keyValue().toInt(), 2);
    EXPECT_EQ(items.currentRow(), 1);
    EXPECT_EQ(detail.fieldText("NAME"), "beta");
}

TEST_F(KitLookup, ReadOnlyIgnoresKeys)
{
    items.open();
    combo.setKeyValue(1);
    combo.setReadOnly(true);
    QTest::keyClick(&combo, Qt::Key_Delete);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.keyValue().toInt(), 1);
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST_F(KitLookup, KeepsItsChoiceWhenTheLookupIsReRead)
{
    items.open();
    combo.setKeyValue(2);
    session.connection().execute("insert into items(id, name) values (0, 'first')", {});
    items.refresh();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.displayText(), "beta");
    EXPECT_EQ(combo.currentIndex(), 2);
}

// After a row that sorts first arrives, Refresh stays on the record the user was on, not on the
// row position (which would now be another record).
TEST_F(KitEditors, RefreshKeepsTheCurrentRecordByItsKey)
{
    DataSet byName(&session);
    byName.setSql({"select t.rowid, t.* from v_items t order by t.name"});
    byName.open();
    ASSERT_TRUE(byName.locate("NAME", "beta"));
    session.connection().execute("insert into items(id, name) values (0, 'AAUICHECK')", {});
    zx::ui::refresh_keeping_record(&byName);
    EXPECT_EQ(byName.fieldText("NAME"), "beta");
    // A record that is gone leaves the data set's own choice.
    session.connection().execute("delete from items where id = 2", {});
    zx::ui::refresh_keeping_record(&byName);
    EXPECT_GE(byName.currentRow(), 0);
}

// A narrow box's list shows its items whole.
TEST_F(KitLookup, TheListShowsItemsWholeInANarrowBox)
{
    items.open();
    combo.setFixedWidth(40);
    combo.show();
    combo.showPopup();
    const int needed = combo.view()->fontMetrics().horizontalAdvance("O'Neil");
    EXPECT_GT(combo.view()->width(), needed);
    combo.hidePopup();
}

// The list a box drops down is made when it first drops (most boxes never do), as it would have
// been at once: columns for the list fields under the captions set before, the rows picked by keys.
TEST_F(KitLookup, TheListMadeAtItsFirstDropShowsWhatWasSetBefore)
{
    combo.setListCaptions({"Name", "Created"});
    items.open();
    combo.setKeyValue(2);
    EXPECT_TRUE(combo.findChildren<QAbstractItemView*>().isEmpty()) << "no list before it drops";
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_F4);
    auto* list = qobject_cast<QTreeView*>(combo.view());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Created");
    EXPECT_EQ(list->currentIndex().row(), 1) << "the picked row is the list's current one";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(combo.keyValue().toInt(), 3);
    EXPECT_EQ(combo.displayText(), "O'Neil");
}

// The box asks for the room of its longest text; squeezed below it, the text shows in its tooltip.
// Captions over the list's columns show as the list's header.
TEST_F(KitLookup, TheBoxFitsItsLongestTextOrTellsItInItsTooltip)
{
    items.open();
    const int longest = combo.fontMetrics().horizontalAdvance("O'Neil");
    EXPECT_GT(combo.minimumSizeHint().width(), longest);
    combo.setKeyValue(3);
    combo.resize(combo.minimumSizeHint());
    combo.show();
    EXPECT_EQ(combo.toolTip(), "");
    combo.setFixedWidth(40);
    EXPECT_EQ(combo.toolTip(), "O'Neil");
    combo.setToolTip("Own hint");
    combo.setKeyValue(1);
    EXPECT_EQ(combo.toolTip(), "Own hint") << "a tooltip the window gave stays";

    combo.setListCaptions({"Name", "Created"});
    auto* list = qobject_cast<QTreeView*>(combo.view());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(combo.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    items.close();
    items.open();
    EXPECT_EQ(combo.model()->headerData(1, Qt::Horizontal).toString(), "Created")
        << "kept when the rows are read again";
}
