#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridFilter.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "policies/PolicyCacheWindow.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

struct CacheCase
{
    const PolicyCacheMember* member;
    QString table;
    QString nameColumn; ///< what the name field filters on
    QString name; ///< a name of the demo rows
    int rows; ///< the demo rows of that name
};

class CacheWindows : public PolicyFixture, public ::testing::WithParamInterface<CacheCase>
{
protected:
    static PolicyCacheWindow* window()
    {
        return qobject_cast<PolicyCacheWindow*>(zx::shell::WindowRegistry::window(GetParam().member->instance));
    }
};

} // namespace

TEST_P(CacheWindows, SearchByNameAndDayAndDeleteOneRowByItsKey)
{
    const CacheCase& c = GetParam();
    PolicyCacheWindow* cache = window();
    EXPECT_EQ(cache->windowTitle(), c.member->caption);
    // The day range starts on the console's day, switched on except for standard audit.
    EXPECT_EQ(cache->CheckBox1->isChecked(), c.member->dateRangeOn);
    EXPECT_EQ(cache->JvDatePickerEdit1->date(), QDate::currentDate());
    cache->Edit1->setText(c.name.toLower());
    cache->CheckBox1->setChecked(false);
    cache->Button_SearchClick();
    EXPECT_EQ(cache->dataSet()->sqlText(),
        "select t.rowid, ROWIDTOCHAR(ROWID) as ROW_ID, t.*  from " + c.member->view + " t  where lower(" + c.nameColumn
            + ") like lower('%" + c.name.toLower() + "%') order by t.date_created ");
    ASSERT_EQ(cache->dataSet()->recordCount(), c.rows);

    const QString rowId = cache->dataSet()->fieldText("ROW_ID");
    recordCalls();
    answer({MessageBox::Yes, MessageBox::Yes});
    cache->Button_Del->click();
    EXPECT_EQ(takeCalls(), QStringList {c.member->procedure + "('" + rowId + "');"});
    EXPECT_EQ(takeBoxes(),
        QStringList({"Confirm: Delete selected " + c.member->record + " Record ?",
            "Info: " + c.member->record + " Record deleted !"}));
    EXPECT_EQ(cache->dataSet()->recordCount(), c.rows - 1);
    EXPECT_EQ(scalar("select count(*) from " + c.table + " where cache_id = " + rowId), 0);

    // The day range on: the demo rows are of another day.
    cache->CheckBox1->setChecked(true);
    cache->Button_SearchClick();
    EXPECT_EQ(cache->dataSet()->recordCount(), 0);
}

// Deleting when the user's grid filter leaves no row: the question, then nothing, whether one row or
// "Del. All"; with no row at all the guard says so.
TEST_P(CacheWindows, AFilterLeavingNoRowDeletesNothingAndSaysNothing)
{
    const CacheCase& c = GetParam();
    PolicyCacheWindow* cache = window();
    cache->show();
    cache->Edit1->setText(c.name.toLower());
    cache->CheckBox1->setChecked(false);
    cache->Button_SearchClick();
    ASSERT_EQ(cache->dataSet()->recordCount(), c.rows);
    zx::ui::GridFilter nobody;
    nobody.setValues({"NOBODY"});
    cache->cxGrid1->setFilter(1, nobody);
    ASSERT_TRUE(cache->cxGrid1->visibleRows().empty());
    const int before = scalar("select count(*) from " + c.table).toInt();
    recordCalls();
    for (const bool all : {false, true}) {
        cache->CheckBox_Del_All->setChecked(all);
        answer({MessageBox::Yes});
        QTest::mouseClick(cache->Button_Del, Qt::LeftButton);
        EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Delete selected " + c.member->record + " Record ?"}) << all;
    }
    EXPECT_EQ(takeCalls(), QStringList {});
    EXPECT_EQ(scalar("select count(*) from " + c.table).toInt(), before);
    EXPECT_EQ(cache->dataSet()->recordCount(), c.rows);

    cache->cxGrid1->clearFilters();
    cache->CheckBox_Del_All->setChecked(false);
    cache->Edit1->setText("no such policy");
    cache->Button_SearchClick();
    answer({MessageBox::Yes});
    QTest::mouseClick(cache->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: No record[s] found !"});
    cache->hide();
}

INSTANTIATE_TEST_SUITE_P(Members, CacheWindows,
    ::testing::Values(CacheCase {&PolicyCacheMember::acc(), "acc_pol_cache", "policy_name", "HR_OFFICE", 3},
        CacheCase {&PolicyCacheMember::rtpDdl(), "rtp_ddl_pol_cache", "policy_name", "PROTECT_HR", 2},
        CacheCase {&PolicyCacheMember::rtpDml(), "rtp_dml_pol_cache", "rule_name", "Employees", 2},
        CacheCase {&PolicyCacheMember::aud(), "aud_pol_cache", "policy_name", "AUDIT_HR", 2}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return info.param.member->instance.toStdString(); });

TEST_F(PolicyFixture, DelAllCommitsEachRowAndCountsOnlyTheRowsThatStayDeleted)
{
    auto* cache = qobject_cast<PolicyCacheWindow*>(zx::shell::WindowRegistry::window("fr_acc_pol_cache"));
    const QString middle
        = scalar("select cache_id from acc_pol_cache where policy_factor_str like '%192.168%'").toString();
    execOnFile("CREATE TRIGGER keep_one BEFORE DELETE ON acc_pol_cache WHEN old.cache_id = " + middle
        + " BEGIN SELECT RAISE(ABORT, 'row is held'); END;");
    cache->Edit1->setText("hr_office");
    cache->CheckBox1->setChecked(false);
    cache->Button_SearchClick();
    ASSERT_EQ(cache->dataSet()->recordCount(), 3);
    cache->CheckBox_Del_All->setChecked(true);
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    cache->Button_Del->click();
    const QStringList shown = takeBoxes();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0), "Confirm: Delete selected Access Control Policy Cache Record ?");
    EXPECT_TRUE(shown.at(1).startsWith("Error: ")) << shown.at(1).toStdString();
    EXPECT_EQ(shown.at(2), "Info: 2 of 3 Access Control Policy Cache Records deleted !");
    // What the database holds: the failing row only, the others deleted for good.
    zx::shell::DM->Zantorix->rollback();
    EXPECT_EQ(column("select cache_id from acc_pol_cache where policy_id = 2"), QStringList {middle});
    EXPECT_EQ(cache->dataSet()->recordCount(), 1);
    EXPECT_TRUE(cache->CheckBox_Del_All->isChecked());

    // A key the cache does not hold is the server's error.
    answer({MessageBox::Yes});
    EXPECT_FALSE(cache->deleteRow("999"));
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Cache Record 999 not found !"});
}
