// The database's audit settings and audit catalogs: the searches' SQL and rows, the id criteria
// refused when not integers, NoAudit with and without Force as the database holds it afterwards,
// and the demo trail kept recent for the monitor.
#include "auditing/AuditSettings.h"

#include "auditing/AuditCatalogs.h"
#include "auditing/AuditingWindows.h"
#include "platform/db/DataSet.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "server/seed/TrailGenerator.h"
#include "tests/support/ConsoleWindowsFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zx::auditing;
using zx::ui::MessageBox;

namespace {

class AuditSettings : public zx::test::ConsoleWindowsFixture
{
protected:
    AuditSettings()
        : ConsoleWindowsFixture(&zx::auditing::create_auditing_windows)
    { }

    // Clearing first makes the typed text replace what an earlier case left in the edit instead of
    // adding to it. keyClicks sends real key events, so the edit reacts as it would to a user.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Reads one field from every row as text, in dataset order, so a test can check containment or
    // exact order. A dataset with no records gives an empty list.
    static QStringList texts(const zx::db::DataSet& rows, const char* field)
    {
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values.append(rows.value(row, QString::fromLatin1(field)).toString());
        return values;
    }
};

// One row of the table-driven search test. first and second are typed into the window's first and
// second edits, and sqlTail is compared against the end of the catalog's SQL. firstField and
// firstRow check the single record the search must find.
struct CatalogCase
{
    const char* name;
    // Called only inside the loop, which then shows the window the lambda returns.
    std::function<AuditCatalogWindow*()> window;
    const char* first;
    const char* second;
    const char* sqlTail; ///< what the criteria add before the order clause
    const char* firstField;
    const char* firstRow; ///< the field's value in the one row found
};

} // namespace

// Showing the window opens the catalog. locate moves the current record, so the later fieldValue
// calls read the row it found. The 150 and 100 counts are only lower bounds on the seeded
// catalogs.
TEST_F(AuditSettings, CatalogsOpenOnActivationWithTheirDetails)
{
    fr_aud_sys_action->show();
    ASSERT_TRUE(fr_aud_sys_action->catalog->isActive());
    EXPECT_GT(fr_aud_sys_action->catalog->recordCount(), 150);
    ASSERT_TRUE(fr_aud_sys_action->catalog->locate("ACTION_NAME", "SELECT"));
    EXPECT_EQ(fr_aud_sys_action->catalog->fieldValue("ACTION_ID").toInt(), 3);
    EXPECT_GT(fr_aud_sys_action->catalog->fieldValue("ACTIVE_OBJ").toInt(), 0);
    EXPECT_GT(fr_aud_sys_action->catalog->fieldValue("ACTIVE_STMT").toInt(), 0);
    // The details follow the current action.
    EXPECT_TRUE(texts(*fr_aud_sys_action->details.at(0), "OBJ_TYPE").contains("TABLE"));
    // The second detail dataset belongs to the Statement tab and the first to the Object tab, as
    // the tab texts below confirm.
    EXPECT_TRUE(texts(*fr_aud_sys_action->details.at(1), "OPTION_NAME").contains("SELECT TABLE"));
    EXPECT_EQ(fr_aud_sys_action->detailTabs->tabText(0), "Object");
    EXPECT_EQ(fr_aud_sys_action->detailTabs->tabText(1), "Statement");
    // An action no option audits counts nothing.
    ASSERT_TRUE(fr_aud_sys_action->catalog->locate("ACTION_NAME", "EXPLAIN"));
    // The count comes back null rather than zero when no option audits the action.
    EXPECT_TRUE(fr_aud_sys_action->catalog->fieldValue("ACTIVE_STMT").isNull());

    fr_sys_system_privilege->show();
    EXPECT_GT(fr_sys_system_privilege->catalog->recordCount(), 100);
}

TEST_F(AuditSettings, CatalogSearchesAddTheirCriteriaBeforeTheOrder)
{
    // Text typed in lower case appears upper-cased inside lower(...) like '%...%'. For example,
    // "select" becomes lower('%SELECT%'). For id catalogs the second edit becomes an equality
    // test, as with "3" turning into t.action_id = 3. For object operations it becomes a second
    // like, as with "sel" turning into '%SEL%'. Only the tail is compared, because the start of
    // each query is its own view and join.
    const CatalogCase cases[] = {
        {"actions", [] { return fr_aud_sys_action.data(); }, "select", "3",
            "(+)  and lower(t.action_name) like lower('%SELECT%') and t.action_id = 3 order by t.action_name",
            "ACTION_NAME", "SELECT"},
        {"statement options", [] { return fr_aud_sys_stmt_opt.data(); }, "create session", "5",
            "(+)  and lower(t.option_name) like lower('%CREATE SESSION%') and t.option_id = 5 order by t.option_name",
            "OPTION_NAME", "CREATE SESSION"},
        {"object operations", [] { return fr_aud_sys_obj_opt.data(); }, "sequence", "sel",
            "(+)  and lower(t.obj_type) like lower('%SEQUENCE%') and lower(t.audit_option) like lower('%SEL%') "
            "order by  t.obj_type, t.audit_option",
            "OBJ_TYPE", "SEQUENCE"},
        {"privileges", [] { return fr_sys_system_privilege.data(); }, "any table", "-47",
            "v_sys_system_privilege_map t where lower(t.name) like lower('%ANY TABLE%') and t.privilege = -47 "
            "order by t.name",
            "NAME", "SELECT ANY TABLE"},
    };
    for (const CatalogCase& c : cases) {
        AuditCatalogWindow* window = c.window();
        window->show();
        type(window->edits.at(0), c.first);
        type(window->edits.at(1), c.second);
        // Return in the second edit runs the search. No button click is needed.
        QTest::keyClick(window->edits.at(1), Qt::Key_Return);
        // On failure the streamed message prints the actual SQL next to the case name.
        EXPECT_TRUE(window->catalog->sqlText().endsWith(c.sqlTail))
            << c.name << ": " << window->catalog->sqlText().toStdString();
        // ASSERT stops the test here, so value(0, ...) below is never read from an empty result.
        ASSERT_EQ(window->catalog->recordCount(), 1) << c.name;
        EXPECT_EQ(window->catalog->value(0, c.firstField).toString(), c.firstRow) << c.name;
        // Every detail dataset must follow the one record found and hold rows for it.
        for (zx::db::DataSet* detail : window->details)
            EXPECT_GT(detail->recordCount(), 0) << c.name;
    }
}

// Each typed value is not an integer, so the search is refused. The one Yes reply dismisses the
// error box. The catalog SQL must stay exactly as it was before the click.
TEST_F(AuditSettings, IdCriteriaTakeOnlyIntegers)
{
    const struct
    {
        std::function<AuditCatalogWindow*()> window;
        const char* typed;
        const char* message;
    } cases[] = {
        {[] { return fr_aud_sys_action.data(); }, "3 or 1=1", "Error: Enter an Integer as Action Id !"},
        {[] { return fr_aud_sys_stmt_opt.data(); }, "5)", "Error: Enter an Integer as Option Id !"},
        {[] { return fr_sys_system_privilege.data(); }, "x", "Error: Enter an Integer as Privilege Id !"},
    };
    for (const auto& c : cases) {
        AuditCatalogWindow* window = c.window();
        window->show();
        // The SQL is captured before typing so the check below can prove the search left it
        // unchanged.
        const QString before = window->catalog->sqlText();
        type(window->edits.at(1), c.typed);
        answer({MessageBox::Yes});
        window->Button_Search->click();
        EXPECT_EQ(takeBoxes(), QStringList({c.message}));
        EXPECT_EQ(window->catalog->sqlText(), before);
        // Focus returns to the id edit. This can only be checked while the window is active, so an
        // inactive window passes.
        EXPECT_TRUE(window->edits.at(1)->hasFocus() || !window->isActiveWindow());
    }
}

TEST_F(AuditSettings, SettingSearchesJoinTheirLookupsAndName)
{
    // With no lookup key chosen, the search adds no where clause; note the double spaces the
    // builder leaves. Button_SearchClick is called directly instead of through a click. The full
    // seeded list is 35 rows.
    fr_aud_std_sys_stm->show();
    auto* user = qobject_cast<zx::ui::DBLookupComboBox*>(fr_aud_std_sys_stm->fields.at(0));
    auto* option = qobject_cast<zx::ui::DBLookupComboBox*>(fr_aud_std_sys_stm->fields.at(1));
    fr_aud_std_sys_stm->Button_SearchClick();
    EXPECT_EQ(fr_aud_std_sys_stm->settings->sqlText(),
        "select  t.* from v_aud_sys_dba_stmt_audit_opts t  order by t.audit_option, t.user_name ");
    EXPECT_EQ(fr_aud_std_sys_stm->settings->recordCount(), 35);
    // Each chosen lookup key adds an equality test on its column, joined by and, ahead of the
    // order clause.
    user->setKeyValue("HR");
    option->setKeyValue("SELECT TABLE");
    fr_aud_std_sys_stm->Button_SearchClick();
    EXPECT_EQ(fr_aud_std_sys_stm->settings->sqlText(),
        "select  t.* from v_aud_sys_dba_stmt_audit_opts t  where user_name = 'HR' and audit_option = 'SELECT TABLE' "
        "order by t.audit_option, t.user_name ");
    EXPECT_EQ(fr_aud_std_sys_stm->settings->recordCount(), 1);

    // Both object windows lay out their fields the same way: an owner lookup, an object type
    // lookup, then a name edit. Return in the name edit runs the search, and "job" becomes like
    // '%JOB%'.
    for (AuditSettingWindow* window : {static_cast<AuditSettingWindow*>(fr_aud_std_object_tab.data()),
             static_cast<AuditSettingWindow*>(fr_aud_std_object.data())}) {
        window->show();
        qobject_cast<zx::ui::DBLookupComboBox*>(window->fields.at(0))->setKeyValue("HR");
        qobject_cast<zx::ui::DBLookupComboBox*>(window->fields.at(1))->setKeyValue("TABLE");
        type(qobject_cast<QLineEdit*>(window->fields.at(2)), "job");
        QTest::keyClick(window->fields.at(2), Qt::Key_Return);
        EXPECT_TRUE(window->settings->sqlText().contains(
            " t  where owner = 'HR' and object_type = 'TABLE' and object_name like '%JOB%' order by t.owner,  "
            "t.object_name, t.object_type  "))
            << window->settings->sqlText().toStdString();
    }
    // The per-option window gives one row per audit option, in alphabetical order. The per-object
    // window folds them into one row, with a text value for each operation.
    EXPECT_EQ(texts(*fr_aud_std_object_tab->settings, "AUDIT_OPTION"), QStringList({"INSERT", "SELECT", "UPDATE"}));
    ASSERT_EQ(fr_aud_std_object->settings->recordCount(), 1);
    EXPECT_EQ(fr_aud_std_object->settings->fieldText("SEL"), "A/A");
    EXPECT_EQ(fr_aud_std_object->settings->fieldText("INS"), "-/A");
    EXPECT_EQ(fr_aud_std_object->settings->fieldText("DEL"), "-/-");
    // isVisibleTo checks the button against the window itself, so the result does not depend on
    // whether the window is on screen.
    EXPECT_FALSE(fr_aud_std_object->Button_NoAudit->isVisibleTo(fr_aud_std_object));
}

// The two Yes replies answer the confirmation and then dismiss the info box. The database count
// confirms the removal itself, and the grid is reloaded with 35 - 1 = 34 rows.
TEST_F(AuditSettings, NoAuditRemovesTheSettingForAllUsersWithAnEmptyName)
{
    fr_aud_std_sys_stm->show();
    fr_aud_std_sys_stm->Button_SearchClick();
    ASSERT_TRUE(fr_aud_std_sys_stm->settings->locate("AUDIT_OPTION", "NOT EXISTS"));
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_aud_std_sys_stm->Button_NoAuditClick();
    EXPECT_EQ(
        takeBoxes(), QStringList({"Confirm: NoAudit selected Statement Audit ?", "Info: Statement Audit NoAudited !"}));
    EXPECT_EQ(
        scalar("select count(*) from v_aud_sys_dba_stmt_audit_opts where audit_option = 'NOT EXISTS'").toInt(), 0);
    EXPECT_EQ(fr_aud_std_sys_stm->settings->recordCount(), 34);
}

TEST_F(AuditSettings, AKeptSettingGoesOnlyWithForce)
{
    fr_aud_std_object_tab->show();
    fr_aud_std_object_tab->Button_SearchClick();
    ASSERT_TRUE(fr_aud_std_object_tab->settings->locate("OBJECT_NAME", "JOBS"));
    // The option is read from the located row, so the count query targets exactly the setting that
    // NoAudit will remove.
    const QString option = fr_aud_std_object_tab->settings->fieldText("AUDIT_OPTION");
    const QString count = "select count(*) from v_aud_dba_obj_audit_opts_tab where object_name = 'JOBS' and "
                          "audit_option = '"
        + option + "'";
    // Answering No at the confirmation stops there: no further box appears and the row stays.
    answer({MessageBox::No});
    fr_aud_std_object_tab->Button_NoAuditClick();
    EXPECT_EQ(takeBoxes(), QStringList({"Confirm: NoAudit selected Object Audit ?"}));
    EXPECT_EQ(scalar(count).toInt(), 1);

    // Without Force, the setting held by AUDIT_HR is refused with an error that names it, and the
    // row stays in the database.
    fr_aud_std_object_tab->CheckBox_Force_Del->setChecked(false);
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_aud_std_object_tab->Button_NoAuditClick();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Confirm: NoAudit selected Object Audit ?",
            "Error: Object Audit " + option
                + " on TABLE HR.JOBS is kept by AUDIT_HR: "
                  "tick Force to NoAudit it !"}));
    EXPECT_EQ(scalar(count).toInt(), 1);

    fr_aud_std_object_tab->CheckBox_Force_Del->setChecked(true);
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_aud_std_object_tab->Button_NoAuditClick();
    EXPECT_EQ(takeBoxes(), QStringList({"Confirm: NoAudit selected Object Audit ?", "Info: Object Audit NoAudited !"}));
    EXPECT_EQ(scalar(count).toInt(), 0);
    // After a forced removal succeeds, the Force box is cleared again.
    EXPECT_FALSE(fr_aud_std_object_tab->CheckBox_Force_Del->isChecked());
}

// No search has run, so the settings dataset is not open, and NoAudit shows only an error. The
// single Yes reply dismisses it.
TEST_F(AuditSettings, NoAuditNeedsARow)
{
    fr_aud_std_sys_stm->show();
    answer({MessageBox::Yes});
    fr_aud_std_sys_stm->Button_NoAuditClick();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Data not opened !"}));
}

// On a fresh demo database, topUpRecent adds nothing. Moving the clock two days ahead makes the
// trail stale. The next call must add more than recentRows rows, grow the table by exactly that
// amount, and leave at least ten rows within the last 300 seconds.
TEST(DemoTrail, StaleTrailGetsRecentRowsAndARecentOneNone)
{
    zx::test::EmbeddedDatabase demo;
    zx::embedded::SqliteDatabase db(demo.filePath());
    const qint64 before = db.scalar("select count(*) from sys_unf_trail").toLongLong();
    EXPECT_EQ(zx::server::TrailGenerator::topUpRecent(db), 0);

    // The clock is fixed ahead so topUpRecent and the cut-off below see the same current time.
    const QDateTime later = zx::embedded::Clock::now().addDays(2);
    zx::embedded::Clock::setFixed(later);
    const int added = zx::server::TrailGenerator::topUpRecent(db);
    // The cut-off is formatted with DateText, so it is compared against timestamp_sts as text in
    // that form.
    const QString since = zx::embedded::DateText::fromDateTime(later.addSecs(-300));
    const qint64 lastFive
        = db.scalar("select count(*) from sys_unf_trail where timestamp_sts > ?", QVariantList {since}).toLongLong();
    // The fixed time is cleared with an empty QDateTime before the checks run.
    zx::embedded::Clock::setFixed({});
    EXPECT_GT(added, zx::server::TrailGenerator::recentRows);
    EXPECT_EQ(db.scalar("select count(*) from sys_unf_trail").toLongLong(), before + added);
    EXPECT_GE(lastFive, 10);
}
