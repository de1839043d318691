#include "UsersFixture.h"
#include "administration/PrivilegeGrantDialog.h"
#include "administration/PrivilegeListWindow.h"
#include "administration/Tfr_acm_priv_object.h"
#include "administration/Tfr_acm_priv_object_grant.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridFilter.h"
#include "platform/ui/GridView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

class ObjectPrivileges : public zx::test::UsersFixture
{
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        addTables();
        fr_acm_priv_object->show();
    }

    /// Three tables of ZX_ADMIN in the object catalog the console reads.
    void addTables() const
    {
        for (int i = 1; i <= 3; ++i) {
            execOnFile(QString("INSERT INTO sys_object(object_id, owner, object_name, object_type, created, "
                               "last_ddl_time, timestamp) VALUES (%1, 'ZX_ADMIN', 'ZX_T%2', 'TABLE', '2026-01-01 "
                               "00:00:00.000000', '2026-01-01 00:00:00.000000', '2026-01-01:00:00:00')")
                           .arg(990000 + i)
                           .arg(i));
        }
    }

    /// Searches the objects of the owner and type in the grant dialog (shown by work's caller).
    static void searchObjects(const QString& owner, const QString& type)
    {
        Tfr_acm_priv_object_grant* dialog = fr_acm_priv_object_grant;
        dialog->DBLookupComboBox_Owner->setKeyValue(owner);
        if (type.isEmpty())
            dialog->DBLookupComboBox_Type->clearValue();
        else
            dialog->DBLookupComboBox_Type->setKeyValue(type);
        dialog->Button_Search->click();
    }

    static QString privilegesOf(const QString& grantee, const QString& object)
    {
        return column(QString("select privilege from v_acm_priv_obj where grantee = '%1' and table_name = '%2' order "
                              "by privilege")
                          .arg(grantee, object))
            .join(",");
    }
};

TEST_F(ObjectPrivileges, GrantTicksOnOneObjectThenTheGrantAppearsInTheList)
{
    recordCalls();
    inModal(
        fr_acm_priv_object_grant, [] { fr_acm_priv_object->Button_Grant->click(); },
        [&] {
            Tfr_acm_priv_object_grant* dialog = fr_acm_priv_object_grant;
            searchObjects("ZX_ADMIN", "TABLE");
            EXPECT_EQ(dialog->v_sys_objects->sqlText(),
                "select  t.* from v_sys_objects t  where owner = 'ZX_ADMIN' and "
                "OBJECT_TYPE = 'TABLE' order by t.owner, t.object_type, t.object_name ");
            EXPECT_TRUE(dialog->CheckBox_Grant_All->isEnabled());
            ASSERT_TRUE(dialog->v_sys_objects->locate("OBJECT_NAME", "ZX_T2"));
            EXPECT_TRUE(dialog->offeredPrivileges().contains("SELECT"));
            EXPECT_FALSE(dialog->offeredPrivileges().contains("EXECUTE"));
            dialog->tickPrivileges({"SELECT", "UPDATE"});
            dialog->DBLookupComboBox3->setKeyValue("HR");
            dialog->Button_Grant->click();
        });
    EXPECT_EQ(takeCalls(),
        (QStringList {"P_ACM_PRIV_OBJ_GRANT('HR', 'ZX_ADMIN', 'ZX_T2', 'SELECT', 0);",
            "P_ACM_PRIV_OBJ_GRANT('HR', 'ZX_ADMIN', 'ZX_T2', 'UPDATE', 0);"}));
    EXPECT_EQ(privilegesOf("HR", "ZX_T2"), "SELECT,UPDATE");

    Tfr_acm_priv_object* list = fr_acm_priv_object;
    list->DBLookupComboBox_Grantee->setKeyValue("HR");
    list->Edit1->setText("T2");
    list->Button_Search->click();
    EXPECT_EQ(list->v_acm_priv_obj->sqlText(),
        "select  t.* from v_acm_priv_obj t  where grantee = 'HR' and table_name "
        "like '%T2%' order by t.grantee, t.owner, t.table_name, t.privilege  ");
    EXPECT_EQ(list->v_acm_priv_obj->recordCount(), 2);
    // ZANTORIX grants on ZX_ADMIN's table through GRANT ANY OBJECT PRIVILEGE: the owner is the grantor.
    EXPECT_EQ(list->v_acm_priv_obj->fieldText("GRANTOR"), "ZX_ADMIN");
    EXPECT_EQ(list->v_acm_priv_obj->fieldText("GRANTEE_TYPE"), "User");
}

TEST_F(ObjectPrivileges, GrantOptionOnlyForUsersAndAFailureEndsOnlyItsObject)
{
    recordCalls();
    inModal(
        fr_acm_priv_object_grant, [] { fr_acm_priv_object->Button_Grant->click(); },
        [&] {
            Tfr_acm_priv_object_grant* dialog = fr_acm_priv_object_grant;
            searchObjects("ZX_ADMIN", "TABLE");
            ASSERT_EQ(dialog->v_sys_objects->recordCount(), 3);
            dialog->CheckBox_Grant_All->setChecked(true);
            dialog->tickPrivileges({"INSERT", "SELECT", "UPDATE"});
            dialog->DBLookupComboBox3->setKeyValue("DBA");
            dialog->CheckBox1->setChecked(true);
            answer({MessageBox::Yes});
            dialog->Button_Grant->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Error: Only Grantee of Type User can have Grant Option !"});
            EXPECT_EQ(takeCalls(), QStringList {});

            // SELECT is no longer a privilege of tables: on each object INSERT goes, SELECT fails and
            // UPDATE is not tried; the run goes on with the next object and says what it granted.
            execOnFile("DELETE FROM sys_obj_type_priv WHERE object_type = 'TABLE' AND priv_name = 'SELECT'");
            dialog->CheckBox1->setChecked(false);
            dialog->CheckBox2->setChecked(false);
            answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes, MessageBox::Yes,
                MessageBox::Yes, MessageBox::Yes});
            dialog->Button_Grant->click();
            const QStringList shown = takeBoxes();
            ASSERT_EQ(shown.size(), 7);
            for (int object = 0; object < 3; ++object) {
                EXPECT_EQ(shown.at(2 * object), "Info: Object Privilege Granted. Refresh data to view the result !");
                EXPECT_TRUE(shown.at(2 * object + 1).startsWith("Error: ORA-"))
                    << shown.at(2 * object + 1).toStdString();
            }
            EXPECT_EQ(shown.at(6), "Info: 3 of 9 Object Privileges granted !");
            EXPECT_EQ(takeCalls().size(), 6);
            EXPECT_FALSE(dialog->CheckBox_Grant_All->isChecked());
        });
    for (const char* object : {"ZX_T1", "ZX_T2", "ZX_T3"})
        EXPECT_EQ(privilegesOf("DBA", object), "INSERT") << object;
}

TEST_F(ObjectPrivileges, RevokeAllVisitsOnlyTheFilteredRows)
{
    for (const char* object : {"ZX_T1", "ZX_T2", "ZX_T3"}) {
        for (const char* privilege : {"SELECT", "INSERT"}) {
            runCall(QString("P_ACM_PRIV_OBJ_GRANT('HR', 'ZX_ADMIN', '%1', '%2', 0);").arg(object, privilege));
        }
    }
    Tfr_acm_priv_object* list = fr_acm_priv_object;
    list->DBLookupComboBox_Grantee->setKeyValue("HR");
    list->Button_Search->click();
    ASSERT_EQ(list->v_acm_priv_obj->recordCount(), 6);
    zx::ui::GridFilter selects;
    selects.setValues({"SELECT"});
    list->cxGrid1DBTableView1->setFilter(5, selects);
    list->CheckBox_Rev_All->setChecked(true);
    recordCalls();
    answer({MessageBox::Yes});
    list->Button_Revoke->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Delete all Object Privileges ?"});
    EXPECT_EQ(takeCalls().size(), 3);
    for (const char* object : {"ZX_T1", "ZX_T2", "ZX_T3"})
        EXPECT_EQ(privilegesOf("HR", object), "INSERT") << object;
}

// A single-row revoke or grant whose grid the user's filter leaves empty asks its question, if any,
// and then does nothing and says nothing; with no row at all the guard says so.
TEST_F(ObjectPrivileges, ASingleRowActionOnAGridFilteredToNothingDoesNothing)
{
    runCall("P_ACM_PRIV_OBJ_GRANT('HR', 'ZX_ADMIN', 'ZX_T1', 'SELECT', 0);");
    fr_acm_priv_system->show();
    fr_acm_priv_role->show();
    struct Revoke
    {
        QWidget* window;
        QPushButton* search;
        zx::ui::GridView* grid;
        QPushButton* revoke;
        QString question;
    };
    const Revoke revokes[] = {
        {fr_acm_priv_object, fr_acm_priv_object->Button_Search, fr_acm_priv_object->cxGrid1DBTableView1,
            fr_acm_priv_object->Button_Revoke, "Delete selected Object Privilege ?"},
        {fr_acm_priv_system, fr_acm_priv_system->Button_Search, fr_acm_priv_system->cxGrid1DBTableView1,
            fr_acm_priv_system->Button_Revoke, "Delete selected System Privilege ?"},
        {fr_acm_priv_role, fr_acm_priv_role->Button_Search, fr_acm_priv_role->cxGrid1DBTableView1,
            fr_acm_priv_role->Button_Revoke, "Delete selected Role Privilege ?"},
    };
    zx::ui::GridFilter nobody;
    nobody.setValues({"NOBODY"});
    recordCalls();
    for (const Revoke& each : revokes) {
        const QString window = each.window->objectName();
        QTest::mouseClick(each.search, Qt::LeftButton);
        const int rows = each.grid->dataSet()->recordCount();
        ASSERT_GT(rows, 0) << window.toStdString();
        each.grid->setFilter(0, nobody);
        ASSERT_TRUE(each.grid->visibleRows().empty());
        answer({MessageBox::Yes});
        QTest::mouseClick(each.revoke, Qt::LeftButton);
        EXPECT_EQ(takeBoxes(), QStringList {"Confirm: " + each.question}) << window.toStdString();
        EXPECT_EQ(takeCalls(), QStringList {}) << window.toStdString();
        EXPECT_EQ(each.grid->dataSet()->recordCount(), rows) << window.toStdString();
        each.grid->clearFilters();
    }
    EXPECT_EQ(privilegesOf("HR", "ZX_T1"), "SELECT");

    inModal(
        fr_acm_priv_object_grant, [] { fr_acm_priv_object->Button_Grant->click(); },
        [&] {
            Tfr_acm_priv_object_grant* dialog = fr_acm_priv_object_grant;
            searchObjects("ZX_ADMIN", "TABLE");
            dialog->tickPrivileges({"UPDATE"});
            dialog->DBLookupComboBox3->setKeyValue("HR");
            dialog->cxGrid1DBTableView1->setFilter(0, nobody);
            QTest::mouseClick(dialog->Button_Grant, Qt::LeftButton);
            EXPECT_EQ(takeBoxes(), QStringList {});
            EXPECT_EQ(takeCalls(), QStringList {});
            dialog->cxGrid1DBTableView1->clearFilters();
        });
    EXPECT_EQ(privilegesOf("HR", "ZX_T1"), "SELECT");

    // No row at all: the guard's own message.
    fr_acm_priv_object->Edit1->setText("NO_SUCH_OBJECT");
    QTest::mouseClick(fr_acm_priv_object->Button_Search, Qt::LeftButton);
    ASSERT_EQ(fr_acm_priv_object->v_acm_priv_obj->recordCount(), 0);
    answer({MessageBox::Yes});
    QTest::mouseClick(fr_acm_priv_object->Button_Revoke, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: No record[s] found !"});
}

TEST_F(ObjectPrivileges, SystemPrivilegeGrantedThenRevoked)
{
    fr_acm_priv_system->show();
    recordCalls();
    inModal(
        fr_acm_priv_system_grant, [] { fr_acm_priv_system->Button_Grant->click(); },
        [&] {
            PrivilegeGrantDialog* dialog = fr_acm_priv_system_grant;
            dialog->DBLookupComboBox_Grantee->setKeyValue("SCOTT");
            dialog->DBLookupComboBox_Item->setKeyValue("CREATE VIEW");
            answer({MessageBox::Yes, MessageBox::Yes});
            dialog->Button_Grant->click();
            EXPECT_EQ(takeBoxes(),
                (QStringList {"Info: System Privilege Granted ! Refresh data to view the result !",
                    "Confirmation: Clear entry data ?"}));
        });
    EXPECT_EQ(takeCalls(), QStringList {"P_ACM_PRIV_SYS_GRANT('SCOTT', 'CREATE VIEW', 0);"});
    EXPECT_FALSE(fr_acm_priv_system_grant->DBLookupComboBox_Grantee->hasValue());
    PrivilegeListWindow* list = fr_acm_priv_system;
    list->DBLookupComboBox_Grantee->setKeyValue("SCOTT");
    list->DBLookupComboBox_Admin->setKeyValue("NO");
    list->Button_Search->click();
    EXPECT_EQ(list->grants->sqlText(),
        "select  t.* from v_acm_priv_sys t  where grantee = 'SCOTT' and admin_option = "
        "'NO' order by t.grantee,  t.privilege ");
    ASSERT_TRUE(list->grants->locate("PRIVILEGE", "CREATE VIEW"));
    EXPECT_EQ(list->grants->fieldText("GRANTEE_TYPE"), "User");
    answer({MessageBox::Yes});
    list->Button_Revoke->click();
    EXPECT_EQ(takeCalls(), QStringList {"P_ACM_PRIV_SYS_REVOKE('SCOTT', 'CREATE VIEW');"});
    EXPECT_FALSE(list->grants->locate("PRIVILEGE", "CREATE VIEW"));
    takeBoxes();
}

} // namespace
