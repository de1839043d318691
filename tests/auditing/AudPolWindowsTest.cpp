// The standard audit policies through their windows: list, add, copy, the editor with its type's
// audits, status and "All" deletions, the cache and the import of the default audits.
#include "auditing/AudPolAuditTab.h"
#include "auditing/AudPolObjDialog.h"
#include "auditing/AudPolStmtDialog.h"
#include "auditing/AuditingWindows.h"
#include "auditing/Tfr_aud_pol.h"
#include "auditing/Tfr_aud_pol_obj_add_mlt.h"
#include "auditing/Tfr_aud_pol_stmt_add_mlt.h"
#include "auditing/Tfr_aud_pol_upd.h"
#include "platform/db/DataSet.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridFilter.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/GridView.h"
#include "shell/UnitDM.h"
#include "tests/support/ConsoleWindowsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace zx::auditing;
using zx::ui::MessageBox;

namespace {

class AudPolWindows : public zx::test::ConsoleWindowsFixture
{
protected:
    AudPolWindows()
        : ConsoleWindowsFixture(&zx::auditing::create_auditing_windows)
    { }

    /// Searches every policy and makes the named one current.
    static void locate(const QString& name)
    {
        fr_aud_pol->Edit1->clear();
        fr_aud_pol->Button_SearchClick();
        ASSERT_TRUE(fr_aud_pol->v_aud_pol->locate("POLICY_NAME", name)) << name.toStdString();
    }

    static QStringList texts(const zx::db::DataSet& rows, const char* field)
    {
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values.append(rows.value(row, QString::fromLatin1(field)).toString());
        return values;
    }
};

} // namespace

TEST_F(AudPolWindows, ListSearchesThePoliciesOfPolicyTypeTwo)
{
    EXPECT_EQ(fr_aud_pol->windowTitle(), "Standard Audit Policies");
    EXPECT_EQ(fr_aud_pol->v_aud_pol->sqlText(),
        "select t.rowid, t.* \nfrom v_aud_pol t\nwhere policy_name <> 'UNDEFINED'\norder by t.policy_id");
    fr_aud_pol->Edit1->setText("audit_hr");
    fr_aud_pol->Button_SearchClick();
    EXPECT_EQ(fr_aud_pol->v_aud_pol->sqlText(),
        "select t.rowid, t.* from v_aud_pol t  where lower(policy_name) like lower('%audit_hr%') order by "
        "t.policy_id ");
    EXPECT_EQ(texts(*fr_aud_pol->v_aud_pol, "TYPE_CODE"), QStringList({"Object"}));
    fr_aud_pol->Edit1->clear();
    fr_aud_pol->Button_SearchClick();
    EXPECT_EQ(texts(*fr_aud_pol->v_aud_pol, "POLICY_NAME").first(), "UNDEFINED");
}

TEST_F(AudPolWindows, AddChecksNameAndTypeAndSendsUseCacheOnDebugOff)
{
    recordCalls();
    answer({MessageBox::Yes});
    fr_aud_pol_add->Button_Add->click();
    fr_aud_pol_add->Edit1->setText("Watch O'Brien");
    answer({MessageBox::Yes});
    fr_aud_pol_add->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Enter Policy Name !", "Error: Enter Type !"}));
    EXPECT_TRUE(takeCalls().isEmpty());

    fr_aud_pol_add->show();
    fr_aud_pol_add->DBLookupComboBox_Type->setKeyValue(2);
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_aud_pol_add->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Info: Standard Audit Policy added !", "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_INS('Watch O''Brien', '', 2, 1, 0);"}));
    EXPECT_EQ(scalar("select type_code || ' ' || use_cache || debug_log from v_aud_pol where policy_name = 'Watch "
                     "O''Brien'")
                  .toString(),
        "Statement [Priv.] 10");
    EXPECT_TRUE(fr_aud_pol_add->Edit1->text().isEmpty());
    EXPECT_FALSE(fr_aud_pol_add->DBLookupComboBox_Type->hasValue());
}

TEST_F(AudPolWindows, CopyKeepsTheAudits)
{
    locate("AUDIT_HR");
    recordCalls();
    fr_aud_pol_copy->Edit1->setText("AUDIT_HR 2");
    answer({MessageBox::Yes, MessageBox::No});
    fr_aud_pol_copy->Button_Copy->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Info: Standard Audit Policy copied !", "Confirmation: Clear entry data ?"}));
    EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_COPY(1, 'AUDIT_HR 2', '');"}));
    EXPECT_EQ(scalar("select count(*) from v_aud_pol_obj where policy_name = 'AUDIT_HR 2'").toInt(), 3);
}

TEST_F(AudPolWindows, EditorShowsOnlyTheAuditsOfThePolicyType)
{
    const struct
    {
        const char* policy;
        bool objects;
        bool import;
        int audits;
    } cases[]
        = {{"AUDIT_HR", true, false, 3}, {"Privileged Statements", false, false, 4}, {"UNDEFINED", false, true, 0}};
    for (const auto& c : cases) {
        locate(c.policy);
        whileModal([] { fr_aud_pol->Button_Open->click(); },
            [&](QDialog*) {
                QTabWidget* tabs = fr_aud_pol_upd->cxPageControl_Audits;
                EXPECT_EQ(tabs->isTabVisible(tabs->indexOf(fr_aud_pol_upd->TabSheet_Obj)), c.objects) << c.policy;
                EXPECT_EQ(tabs->isTabVisible(tabs->indexOf(fr_aud_pol_upd->TabSheet_Stmt)), !c.objects) << c.policy;
                AudPolAuditTab* shown = c.objects ? fr_aud_pol_upd->TabSheet_Obj : fr_aud_pol_upd->TabSheet_Stmt;
                EXPECT_EQ(tabs->currentWidget(), shown) << c.policy;
                EXPECT_EQ(shown->audits->recordCount(), c.audits) << c.policy;
                EXPECT_EQ(fr_aud_pol_upd->Panel_Ora_Def_Aud->isVisible(), c.import) << c.policy;
                EXPECT_EQ(fr_aud_pol_upd->Edit1->text(), c.policy);
            });
    }
}

TEST_F(AudPolWindows, SaveKeepsTheTypeAndImportFillsTheUndefinedPolicy)
{
    locate("UNDEFINED");
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            answer({MessageBox::Yes, MessageBox::Yes});
            fr_aud_pol_upd->Button_Import->click();
            EXPECT_EQ(fr_aud_pol_upd->TabSheet_Stmt->audits->recordCount(),
                scalar("select count(*) from aud_stmt_setting where base_success is not null").toInt());
            fr_aud_pol_upd->CheckBox_Debug_Log->setChecked(true);
            answer({MessageBox::Yes});
            fr_aud_pol_upd->Button_Save->click();
            answer({MessageBox::Yes, MessageBox::Yes});
            fr_aud_pol_upd->Button_Del_Cache->click();
        });
    EXPECT_EQ(takeBoxes(),
        QStringList(
            {"Confirm: Import Oracle Default Audits from Oracle Database ?", "Info: Oracle Default Audits imported !",
                "Info: Standard Audit Policy saved !", "Confirm: Delete all Cache Records for this Policy ?",
                "Info: All Cache Records deleted for this Policy !"}));
    EXPECT_EQ(takeCalls(),
        QStringList({"P_AUD_POL_ORA_DF_SYNC;",
            "P_AUD_POL_UPD(0, 'UNDEFINED', 'The database''s default audits and "
            "audits of no other policy', 1, 1);",
            "P_AUD_POL_CACHE_POL_DEL(0);"}));
    EXPECT_EQ(fr_aud_pol->v_aud_pol->fieldValue("DEBUG_LOG").toInt(), 1);
    EXPECT_EQ(fr_aud_pol->v_aud_pol->fieldValue("TYPE_ID").toInt(), 2);
}

TEST_F(AudPolWindows, AllDeletesOnlyTheRowsTheGridShowsAndUnticksAll)
{
    locate("Privileged Statements");
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolAuditTab* tab = fr_aud_pol_upd->TabSheet_Stmt;
            zx::ui::GridFilter filter;
            filter.setValues({"<*>"});
            tab->grid->setFilter(tab->grid->model()->columnOfField("AUDIT_BY_USER"), filter);
            tab->CheckBox_Del_All->setChecked(true);
            answer({MessageBox::Yes});
            tab->Button_Del->click();
            EXPECT_EQ(takeBoxes(), QStringList({"Confirm: Delete all Statement Audits ?"}));
            EXPECT_FALSE(tab->CheckBox_Del_All->isChecked());
            tab->grid->clearFilters();
            EXPECT_EQ(texts(*tab->audits, "AUDIT_BY_USER"), QStringList({"SCOTT"}));

            answer({MessageBox::Yes, MessageBox::Yes});
            tab->Button_Status->click();
            EXPECT_EQ(takeBoxes(),
                QStringList({"Confirm: Change selected Statement Audit Active Status ?",
                    "Info: Statement Audit Active Status changed !"}));
            EXPECT_EQ(tab->audits->fieldText("STATUS_CODE"), "INACTIVE");
        });
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = 2").toInt(), 1);
}

// A filter that leaves no row: Delete asks, then deletes nothing and says nothing, one row or "All".
TEST_F(AudPolWindows, DeleteWithAFilterLeavingNoRowDeletesNothingAndSaysNothing)
{
    locate("Privileged Statements");
    const int before = scalar("select count(*) from aud_pol_stmt where policy_id = 2").toInt();
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolAuditTab* tab = fr_aud_pol_upd->TabSheet_Stmt;
            zx::ui::GridFilter nobody;
            nobody.setValues({"NOBODY"});
            tab->grid->setFilter(tab->grid->model()->columnOfField("AUDIT_BY_USER"), nobody);
            ASSERT_TRUE(tab->grid->visibleRows().empty());
            for (const bool all : {false, true}) {
                tab->CheckBox_Del_All->setChecked(all);
                answer({MessageBox::Yes});
                tab->Button_Del->click();
                EXPECT_EQ(takeBoxes(),
                    QStringList({all ? "Confirm: Delete all Statement Audits ?"
                                     : "Confirm: Delete selected Statement Audit ?"}))
                    << all;
            }
            tab->grid->clearFilters();
        });
    EXPECT_EQ(takeCalls(), QStringList());
    EXPECT_EQ(scalar("select count(*) from aud_pol_stmt where policy_id = 2").toInt(), before);
}

TEST_F(AudPolWindows, ListStatusAlsoRefreshesTheEditorsAudits)
{
    locate("Privileged Statements");
    whileModal([] { fr_aud_pol->Button_Open->click(); }, [](QDialog*) {});
    zx::db::DataSet* audits = fr_aud_pol_upd->TabSheet_Stmt->audits;
    ASSERT_TRUE(audits->isActive());
    // An audit another session added shows once the list's status change refreshes the editor.
    zx::embedded::SqliteDatabase(m_db->filePath())
        .exec("insert into aud_pol_stmt(policy_id, audit_option, audit_by_user, success_failure, date_created, "
              "user_created) values (2, 'DROP USER', '<*>', 1, '2026-01-01 00:00:00.000000', 'HR')");
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_aud_pol->Button_Status->click();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Confirm: Change selected Policy Active Status ?", "Info: Policy Active Status changed !"}));
    EXPECT_EQ(fr_aud_pol->v_aud_pol->fieldText("STATUS_CODE"), "INACTIVE");
    EXPECT_EQ(audits->recordCount(), 5);
}

TEST_F(AudPolWindows, StatementAddChecksInOrderAndRefusesNotExistsForSuccess)
{
    locate("Privileged Statements");
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolStmtDialog* add = fr_aud_pol_stmt_add;
            add->show();
            const auto press = [&] {
                answer({MessageBox::Yes});
                add->Button_Main->click();
            };
            press();
            add->DBLookupComboBox_Aud_Option->setKeyValue("NOT EXISTS");
            press();
            add->DBLookupComboBox_By_User->setKeyValue("HR");
            press();
            add->DBLookupComboBox_Success->setKeyValue(2);
            press();
            EXPECT_EQ(takeBoxes(),
                QStringList({"Error: Enter Statement Audit !", "Error: Enter Audit User !",
                    "Error: Enter Success/Failure !", "Error: NOT EXISTS cannot be audited for Success !"}));
            EXPECT_TRUE(takeCalls().isEmpty());

            // ALL STATEMENTS is sent although the option list does not hold it.
            add->CheckBox_ALL_Stm->click();
            EXPECT_FALSE(add->DBLookupComboBox_Aud_Option->hasValue());
            add->CheckBox_Status->setChecked(true);
            answer({MessageBox::Yes, MessageBox::Yes});
            add->Button_Main->click();
            EXPECT_EQ(takeBoxes(),
                QStringList({"Info: Standard Statement Audit added !", "Confirmation: Clear entry data ?"}));
            EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_STMT_INS(2, 'ALL STATEMENTS', 'HR', 2, 1);"}));
            EXPECT_EQ(fr_aud_pol_upd->TabSheet_Stmt->audits->recordCount(), 5);
            EXPECT_FALSE(add->DBLookupComboBox_By_User->hasValue());
            EXPECT_TRUE(add->CheckBox_ALL_Stm->isChecked());
        });
}

TEST_F(AudPolWindows, OpeningAnActiveStatementAuditComparesItWithTheDatabaseSetting)
{
    zx::embedded::SqliteDatabase(m_db->filePath())
        .exec("update aud_stmt_setting set failure = 'BY SESSION' where audit_option = 'ALTER USER'; "
              "delete from aud_stmt_setting where audit_option = 'SELECT ANY TABLE'");
    const struct
    {
        const char* option;
        QStringList boxes;
    } cases[] = {
        {"CREATE ANY TABLE", {}}, {"SELECT ANY TABLE", {"Error: Oracle Audit setting not found for Statement Audit !"}},
        {"ALTER USER", {"Error: Oracle Audit setting not set for Failure !"}},
        {"NOT EXISTS", {}}, // inactive: not checked
    };
    locate("Privileged Statements");
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolAuditTab* tab = fr_aud_pol_upd->TabSheet_Stmt;
            for (const auto& c : cases) {
                ASSERT_TRUE(tab->audits->locate("AUDIT_OPTION", c.option));
                for (int i = 0; i < c.boxes.size(); ++i)
                    answer({MessageBox::Yes});
                QDialog* shown = whileModal([&] { tab->Button_Open->click(); },
                    [&](QDialog*) {
                        EXPECT_EQ(fr_aud_pol_stmt_upd->DBLookupComboBox_Aud_Option->keyValue().toString(), c.option);
                    });
                EXPECT_EQ(shown, fr_aud_pol_stmt_upd.data()) << c.option;
                EXPECT_EQ(takeBoxes(), c.boxes) << c.option;
            }
        });
}

TEST_F(AudPolWindows, StatementSaveSendsTheAuditsValuesAndRereadsTheRow)
{
    locate("Privileged Statements");
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolAuditTab* tab = fr_aud_pol_upd->TabSheet_Stmt;
            ASSERT_TRUE(tab->audits->locate("AUDIT_OPTION", "NOT EXISTS"));
            const QString id = tab->audits->fieldText("AUD_STMT_ID");
            whileModal([&] { tab->Button_Open->click(); },
                [&](QDialog*) {
                    fr_aud_pol_stmt_upd->DBLookupComboBox_Success->setKeyValue(1);
                    answer({MessageBox::Yes});
                    fr_aud_pol_stmt_upd->Button_Main->click();
                    EXPECT_FALSE(fr_aud_pol_stmt_upd->isVisible());
                });
            EXPECT_EQ(takeBoxes(), QStringList({"Info: Standard Statement Audit saved !"}));
            EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_STMT_UPD(" + id + ", 'NOT EXISTS', '<*>', 1);"}));
            EXPECT_EQ(tab->audits->fieldText("SUCCESS_FAILURE_CODE"), "Success/Failure");
        });
}

namespace {

/// Ticks the rows of the named options in the bulk adder's table (and unticks the others).
void tickOptions(const QStringList& options)
{
    QStandardItemModel* table = fr_aud_pol_stmt_add_mlt->dxMem_aud_option;
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool tick = options.contains(table->item(row, Tfr_aud_pol_stmt_add_mlt::AuditOption)->text());
        table->item(row, Tfr_aud_pol_stmt_add_mlt::Selected)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    }
}

void setSuccess(const QString& option, int success)
{
    QStandardItemModel* table = fr_aud_pol_stmt_add_mlt->dxMem_aud_option;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, Tfr_aud_pol_stmt_add_mlt::AuditOption)->text() == option)
            table->item(row, Tfr_aud_pol_stmt_add_mlt::SuccessId)->setData(success, Qt::UserRole);
    }
}

void tickUsers(const QStringList& users)
{
    QListWidget* list = fr_aud_pol_stmt_add_mlt->CheckListBox_Aud_User;
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(users.contains(list->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TEST_F(AudPolWindows, BulkStatementAdderChecksBeforeAnyCall)
{
    Tfr_aud_pol_stmt_add_mlt* adder = fr_aud_pol_stmt_add_mlt;
    locate("Privileged Statements");
    recordCalls();
    const auto add = [&] {
        answer({MessageBox::Yes});
        adder->Button_Add->click();
    };
    add();
    adder->show();
    adder->Edit_Aud_Option->setText("CREATE SESSION");
    adder->Button_Search_AO->click();
    add();
    tickOptions({"CREATE SESSION"});
    add();
    adder->Button_Search_AU->click();
    // With no user ticked, counting selects every user in turn, then the first again.
    QListWidget* users = adder->CheckListBox_Aud_User;
    ASSERT_GT(users->count(), 2);
    users->setCurrentRow(users->count() - 1);
    QList<int> selected;
    const QMetaObject::Connection visit
        = QObject::connect(users, &QListWidget::currentRowChanged, [&](int row) { selected.append(row); });
    add();
    QObject::disconnect(visit);
    QList<int> inTurn;
    for (int row = 0; row < users->count(); ++row)
        inTurn.append(row);
    inTurn.append(0);
    EXPECT_EQ(selected, inTurn);
    EXPECT_EQ(users->currentRow(), 0);
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Data not opened !", "Error: Choose at least one Statement Audit !",
            "Error: No Audit Users found !", "Error: Choose at least one Audited User !"}));
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(adder->Label_Rec_No->text(), "Rec No = 1");
    adder->hide();
}

TEST_F(AudPolWindows, BulkStatementAdderRowsByKeyboardAndEscape)
{
    Tfr_aud_pol_stmt_add_mlt* adder = fr_aud_pol_stmt_add_mlt;
    locate("Privileged Statements");
    recordCalls();
    adder->show();
    adder->Edit_Aud_Option->setText("ANY TABLE");
    adder->Button_Search_AO->click();
    QTableView* grid = adder->grid;
    const int found = adder->table->rowCount();
    ASSERT_GT(found, 2);
    EXPECT_FALSE(grid->horizontalHeader()->isHidden());
    EXPECT_EQ(adder->table->headerData(1, Qt::Horizontal).toString(), "Audit Option");

    // The navigator moves between rows only.
    adder->Navigator->button(zx::ui::GridNavigator::Button::Last)->click();
    EXPECT_EQ(grid->currentIndex().row(), found - 1);
    adder->Navigator->button(zx::ui::GridNavigator::Button::First)->click();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_FALSE(adder->Navigator->button(zx::ui::GridNavigator::Button::Refresh)->isVisibleTo(adder));

    // Insert adds a blank row, which is not posted: Add refuses it; Escape takes it back.
    tickOptions({adder->table->item(0, Tfr_aud_pol_stmt_add_mlt::AuditOption)->text()});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(adder->table->rowCount(), found + 1);
    EXPECT_EQ(adder->Label_Rec_No->text(), QStringLiteral("Rec No = %1").arg(found + 1));
    EXPECT_TRUE(adder->hasUnpostedChange());
    answer({MessageBox::Yes});
    adder->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Unsaved record in Statements for Audit [Audit Options] !"}));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(adder->table->rowCount(), found);
    EXPECT_TRUE(adder->isVisible());

    // An open cell editor is unposted too.
    grid->setCurrentIndex(adder->table->index(0, adder->successColumn()));
    grid->edit(grid->currentIndex());
    EXPECT_TRUE(adder->hasUnpostedChange());
    answer({MessageBox::Yes});
    adder->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList({"Error: Unsaved record in Statements for Audit [Audit Options] !"}));
    grid->setCurrentIndex(adder->table->index(1, 1));
    QApplication::processEvents();
    EXPECT_FALSE(adder->hasUnpostedChange());

    // Ctrl+Delete removes the current row.
    const QString second = adder->table->item(1, Tfr_aud_pol_stmt_add_mlt::AuditOption)->text();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(adder->table->rowCount(), found - 1);
    EXPECT_NE(adder->table->item(1, Tfr_aud_pol_stmt_add_mlt::AuditOption)->text(), second);
    EXPECT_TRUE(takeCalls().isEmpty());

    // Escape closes the window.
    QTest::keyClick(adder, Qt::Key_Escape);
    EXPECT_FALSE(adder->isVisible());
}

TEST_F(AudPolWindows, BulkStatementAdderLogsEachPairAsTheDatabaseHoldsIt)
{
    Tfr_aud_pol_stmt_add_mlt* adder = fr_aud_pol_stmt_add_mlt;
    locate("Privileged Statements");
    adder->show();
    // "Success" as the default: NOT EXISTS gets Success/Failure, with the warning.
    adder->DBLookupComboBox_SF->setKeyValue(2);
    answer({MessageBox::Yes});
    adder->Button_Search_AO->click();
    EXPECT_EQ(
        takeBoxes(), QStringList({"Warning: NOT EXISTS cannot be audited for Success. Success/Failure set instead !"}));
    EXPECT_TRUE(adder->v_aud_sys_stmt_opt->sqlText().startsWith(
        "select t.rowid, t.* from v_aud_sys_stmt_opt t  where exists ( select a.option_id from v_aud_sys_stmt_opt_act "
        "a where a.option_id = t.option_id and act_enabled = 1 )  and t.option_name <> 'ALL STATEMENTS' order by"));
    tickOptions({"CREATE ANY TABLE", "NOT EXISTS", "SELECT ANY TABLE"});
    // Changed in the grid to Success after the search: refused at Add, never sent.
    setSuccess("NOT EXISTS", 2);
    adder->Button_Search_AU->click();
    tickUsers({"HR", "SCOTT"});
    adder->CheckBox_Status->setChecked(true);
    recordCalls();
    answer({MessageBox::No});
    adder->Button_Add->click();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: NOT EXISTS cannot be audited for Success ! Continue prompting error "
                     "messages ?"}));
    EXPECT_EQ(takeCalls(),
        QStringList({"P_AUD_POL_STMT_INS(2, 'CREATE ANY TABLE', 'HR', 2, 1);",
            "P_AUD_POL_STMT_INS(2, 'CREATE ANY TABLE', 'SCOTT', 2, 1);",
            "P_AUD_POL_STMT_INS(2, 'SELECT ANY TABLE', 'HR', 2, 1);",
            "P_AUD_POL_STMT_INS(2, 'SELECT ANY TABLE', 'SCOTT', 2, 1);"}));
    QStringList log = adder->Memo_Log->toPlainText().split('\n');
    // The refused pair's line holds the server's whole text, its error stack included.
    ASSERT_EQ(log.size(), 8);
    EXPECT_TRUE(log.last().startsWith("ORA-06512: ")) << log.last().toStdString();
    EXPECT_TRUE(log.takeFirst().startsWith("-- Statement Audits started: "));
    EXPECT_EQ(log.mid(0, 5),
        QStringList({"Auditing CREATE ANY TABLE for user 'HR' Status Active: OK",
            "Auditing CREATE ANY TABLE for user 'SCOTT' Status Active: OK",
            "Auditing NOT EXISTS for user 'HR' Status Active: NOT EXISTS cannot be audited for Success !",
            "Auditing NOT EXISTS for user 'SCOTT' Status Active: NOT EXISTS cannot be audited for Success !",
            "Auditing SELECT ANY TABLE for user 'HR' Status Active: OK"}));
    EXPECT_TRUE(log.at(5).startsWith("Auditing SELECT ANY TABLE for user 'SCOTT' Status Active: ORA-20010: Statement "
                                     "Audit SELECT ANY TABLE for SCOTT already exists in this Policy !"))
        << log.at(5).toStdString();
    // What the log calls OK is what the database holds.
    EXPECT_EQ(
        zx::embedded::SqliteDatabase(m_db->filePath())
            .scalar("select group_concat(audit_option || ':' || audit_by_user, ' ') from (select * from aud_pol_stmt "
                    "where policy_id = 2 and status_id = 1 and success_failure = 2 order by aud_stmt_id)")
            .toString(),
        "CREATE ANY TABLE:HR CREATE ANY TABLE:SCOTT SELECT ANY TABLE:HR");
    EXPECT_EQ(
        scalar("select count(*) from aud_pol_stmt where audit_option = 'NOT EXISTS' and success_failure = 2").toInt(),
        0);
    adder->hide();
}

TEST_F(AudPolWindows, ObjectAddOffersTheOwnersObjectsAndOperations)
{
    locate("AUDIT_HR");
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolObjDialog* add = fr_aud_pol_obj_add;
            add->show();
            const auto press = [&] {
                answer({MessageBox::Yes});
                add->Button_Main->click();
            };
            press();
            add->DBLookupComboBox_Object_Owner->setKeyValue("HR");
            EXPECT_EQ(texts(*add->v_aud_sys_object_type, "OBJECT_TYPE"), QStringList({"FUNCTION", "TABLE", "VIEW"}));
            press();
            add->DBLookupComboBox_Object_Type->setKeyValue("TABLE");
            EXPECT_EQ(texts(*add->v_sys_objects, "OBJECT_NAME"), QStringList({"DEPARTMENTS", "EMPLOYEES", "JOBS"}));
            EXPECT_TRUE(texts(*add->v_aud_sys_obj_opt, "AUDIT_OPTION").contains("FLASHBACK"));
            press();
            add->DBLookupComboBox_Object_Name->setKeyValue("JOBS");
            press();
            add->DBLookupComboBox_Audit_Opr->setKeyValue("DELETE");
            press();
            EXPECT_EQ(takeBoxes(),
                QStringList({"Error: Enter Object Owner !", "Error: Enter Object Type !", "Error: Enter Object Name !",
                    "Error: Enter Audit Operation !", "Error: Enter Success/Failure !"}));
            add->DBLookupComboBox_Success->setKeyValue(3);
            answer({MessageBox::Yes, MessageBox::No});
            add->Button_Main->click();
            EXPECT_EQ(
                takeBoxes(), QStringList({"Info: Standard Object Audit added !", "Confirmation: Clear entry data ?"}));
            EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_OBJ_INS(1, 'DELETE', 'HR', 'TABLE', 'JOBS', 3, 0);"}));
            EXPECT_EQ(fr_aud_pol_upd->TabSheet_Obj->audits->recordCount(), 4);
            add->hide();
        });
}

TEST_F(AudPolWindows, ObjectOpenChecksTheSettingAndSaveSendsTheNewValues)
{
    zx::embedded::SqliteDatabase db(m_db->filePath());
    db.exec("update aud_obj_setting set success = 'BY SESSION' where object_name = 'JOBS' and audit_option = 'SELECT'");
    locate("AUDIT_HR");
    recordCalls();
    whileModal([] { fr_aud_pol->Button_Open->click(); },
        [&](QDialog*) {
            AudPolAuditTab* tab = fr_aud_pol_upd->TabSheet_Obj;
            ASSERT_TRUE(tab->audits->locate("SQL_OPERATION", "SELECT"));
            const QString id = tab->audits->fieldText("AUD_OBJ_ID");
            answer({MessageBox::Yes});
            whileModal([&] { tab->Button_Open->click(); },
                [&](QDialog*) {
                    AudPolObjDialog* open = fr_aud_pol_obj_upd;
                    EXPECT_EQ(open->DBLookupComboBox_Object_Name->displayText(), "JOBS");
                    EXPECT_EQ(open->DBLookupComboBox_Audit_Opr->displayText(), "SELECT");
                    open->DBLookupComboBox_Audit_Opr->setKeyValue("DELETE");
                    answer({MessageBox::Yes});
                    open->Button_Main->click();
                });
            EXPECT_EQ(takeBoxes(),
                QStringList(
                    {"Error: Oracle Audit setting not set for Success !", "Info: Standard Object Audit saved !"}));
            EXPECT_EQ(takeCalls(), QStringList({"P_AUD_POL_OBJ_UPD(" + id + ", 'DELETE', 'HR', 'TABLE', 'JOBS', 1);"}));
            EXPECT_EQ(tab->audits->fieldText("SQL_OPERATION"), "DELETE");
        });
}

TEST_F(AudPolWindows, BulkObjectAdderNeedsOwnerAndTypeAndLogsEveryObjectOperationPair)
{
    Tfr_aud_pol_obj_add_mlt* adder = fr_aud_pol_obj_add_mlt;
    locate("AUDIT_HR");
    adder->show();
    answer({MessageBox::Yes});
    adder->Button_Search->click();
    adder->DBLookupComboBox_Owner->setKeyValue("HR");
    answer({MessageBox::Yes});
    adder->Button_Search->click();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Object Owner is required for multiple object audits operations !",
            "Error: Object Type is required for multiple object audits operations !"}));
    adder->DBLookupComboBox_Obj_Type->setKeyValue("TABLE");
    adder->CheckBox_ALL_Table->setChecked(true);
    adder->Button_Search->click();
    EXPECT_EQ(adder->v_sys_objects->sqlText(),
        "select  t.* from v_sys_objects t  where owner = 'HR' and object_type = "
        "'TABLE' order by t.owner, t.object_type, t.object_name ");
    ASSERT_EQ(adder->dxMem_aud_object->rowCount(), 3);
    QListWidget* operations = adder->CheckListBox_Aud_Opr;
    ASSERT_GT(operations->count(), 5);
    for (int row = 0; row < operations->count(); ++row) {
        const QString operation = operations->item(row)->text();
        if (operation == "SELECT" || operation == "DELETE")
            operations->item(row)->setCheckState(Qt::Checked);
    }
    answer({MessageBox::Yes});
    adder->Button_Add->click();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Object Audit SELECT on TABLE HR.JOBS already exists in this Policy !\n Continue "
                     "prompting error messages ?"}));
    QStringList log = adder->Memo_Log->toPlainText().split('\n');
    EXPECT_TRUE(log.takeFirst().startsWith("-- Object Audits started: "));
    EXPECT_EQ(log.mid(0, 5),
        QStringList({"Auditing 'DELETE' on TABLE HR.DEPARTMENTS Status Inactive: OK",
            "Auditing 'SELECT' on TABLE HR.DEPARTMENTS Status Inactive: OK",
            "Auditing 'DELETE' on TABLE HR.EMPLOYEES Status Inactive: OK",
            "Auditing 'SELECT' on TABLE HR.EMPLOYEES Status Inactive: OK",
            "Auditing 'DELETE' on TABLE HR.JOBS Status Inactive: OK"}));
    EXPECT_TRUE(log.at(5).startsWith("Auditing 'SELECT' on TABLE HR.JOBS Status Inactive: ORA-20010: "));
    EXPECT_EQ(scalar("select count(*) from aud_pol_obj where policy_id = 1 and status_id = 0").toInt(), 5);
    adder->hide();
}

// Escape closes a bulk adder opened from the editor (with rows found, and with a blank row Insert
// added), then the editor, then the list: each goes cleanly, and the adder opens again.
TEST_F(AudPolWindows, EscapeClosesBulkAdderThenEditorThenList)
{
    const struct
    {
        const char* policy;
        bool objects;
    } cases[] = {{"Privileged Statements", false}, {"AUDIT_HR", true}};
    // As the keyboard does: to the focused widget.
    const auto escape = [](QWidget* otherwise) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : otherwise, Qt::Key_Escape);
        QApplication::processEvents();
    };
    fr_aud_pol->show();
    for (const auto& c : cases) {
        for (const bool blankRow : {false, true}) {
            SCOPED_TRACE(std::string(c.policy) + (blankRow ? " blank row" : ""));
            locate(c.policy);
            AudPolBulkAdder* adder = c.objects ? static_cast<AudPolBulkAdder*>(fr_aud_pol_obj_add_mlt)
                                               : static_cast<AudPolBulkAdder*>(fr_aud_pol_stmt_add_mlt);
            QDialog* editor = whileModal([] { fr_aud_pol->Button_Open->click(); },
                [&](QDialog* dialog) {
                    AudPolAuditTab* tab = c.objects ? fr_aud_pol_upd->TabSheet_Obj : fr_aud_pol_upd->TabSheet_Stmt;
                    tab->Button_Add_Mlt->click();
                    QApplication::processEvents();
                    ASSERT_TRUE(adder->isVisible());
                    if (!c.objects)
                        fr_aud_pol_stmt_add_mlt->Button_Search_AO->click();
                    if (blankRow && adder->table->rowCount() > 0) {
                        adder->grid->setFocus();
                        QTest::keyClick(adder->grid, Qt::Key_Insert);
                        QTest::keyClick(adder->grid, Qt::Key_Down);
                    }
                    // The first Escape takes a blank row back, the next closes the window.
                    escape(adder);
                    if (adder->isVisible())
                        escape(adder);
                    EXPECT_FALSE(adder->isVisible());
                    EXPECT_TRUE(dialog->isVisible());
                    escape(dialog);
                });
            ASSERT_NE(editor, nullptr);
            EXPECT_FALSE(editor->isVisible());
        }
    }
    fr_aud_pol->close();
    QApplication::processEvents();
    EXPECT_FALSE(fr_aud_pol->isVisible());
}
