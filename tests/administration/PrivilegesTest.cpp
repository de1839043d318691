#include "UsersFixture.h"
#include "administration/PrivilegeGrantDialog.h"
#include "administration/PrivilegeListWindow.h"
#include "administration/Tfr_acm_grantee_priv_all.h"
#include "administration/Tfr_acm_role.h"
#include "administration/Tfr_sys_manage.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBar.h"
#include "shell/ConsoleIni.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

class Privileges : public zx::test::UsersFixture
{
protected:
    /// Grants the role through the Role Privileges window's dialog, keeping the entries.
    void grantRole(const QString& grantee, const QString& role, bool admin)
    {
        fr_acm_priv_role->show();
        inModal(
            fr_acm_priv_role_grant, [] { fr_acm_priv_role->Button_Grant->click(); },
            [&] {
                PrivilegeGrantDialog* dialog = fr_acm_priv_role_grant;
                dialog->DBLookupComboBox_Grantee->setKeyValue(grantee);
                dialog->DBLookupComboBox_Item->setKeyValue(role);
                dialog->CheckBox_Admin->setChecked(admin);
                answer({MessageBox::Yes, MessageBox::No});
                dialog->Button_Grant->click();
                EXPECT_EQ(takeBoxes(),
                    (QStringList {
                        "Info: Role Granted ! Refresh data to view the result !", "Confirmation: Clear entry data ?"}));
            });
    }

    /// The roles the grantee window lists for the user or role it shows.
    static QStringList rolesShown()
    {
        QStringList roles;
        zx::db::DataSet* granted = fr_acm_grantee_priv_all->v_acm_sys_dba_role_privs;
        for (int row = 0; row < granted->recordCount(); ++row)
            roles.append(granted->value(row, "GRANTED_ROLE").toString());
        return roles;
    }
};

TEST_F(Privileges, AGrantShowsInTheGranteesWindowAndARevokeTakesItAway)
{
    recordCalls();
    grantRole("SCOTT", "DBA", true);
    EXPECT_EQ(takeCalls(), QStringList {"P_ACM_PRIV_ROLE_GRANT('SCOTT', 'DBA', 1);"});

    search("SCOTT");
    users->Button_Privileges->click();
    Tfr_acm_grantee_priv_all* grantee = fr_acm_grantee_priv_all;
    EXPECT_TRUE(grantee->isVisible());
    EXPECT_EQ(grantee->Edit1->text(), "SCOTT");
    EXPECT_EQ(grantee->Edit2->text(), "User");
    EXPECT_EQ(rolesShown(), (QStringList {"CONNECT", "DBA", "RESOURCE"}));

    PrivilegeListWindow* list = fr_acm_priv_role;
    list->DBLookupComboBox_Grantee->setKeyValue("SCOTT");
    list->DBLookupComboBox_Item->setKeyValue("DBA");
    list->Button_Search->click();
    EXPECT_EQ(list->grants->sqlText(),
        "select  t.* from v_acm_sys_dba_role_privs t  where grantee = 'SCOTT' and "
        "granted_role = 'DBA' order by t.grantee,  t.granted_role ");
    ASSERT_EQ(list->grants->recordCount(), 1);
    EXPECT_EQ(list->grants->fieldText("ADMIN_OPTION"), "YES");
    answer({MessageBox::Yes});
    list->Button_Revoke->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Delete selected Role Privilege ?"});
    EXPECT_EQ(takeCalls(), QStringList {"P_ACM_PRIV_ROLE_REVOKE('SCOTT', 'DBA');"});
    EXPECT_EQ(list->grants->recordCount(), 0);

    grantee->readAll();
    EXPECT_EQ(rolesShown(), (QStringList {"CONNECT", "RESOURCE"}));
    // The Roles list opens the same window for a role.
    fr_acm_role->show();
    fr_acm_role->Edit1->setText("ZANTORIX_ADMIN");
    fr_acm_role->Button_Search->click();
    fr_acm_role->Button_Privileges->click();
    EXPECT_EQ(grantee->Edit1->text(), "ZANTORIX_ADMIN");
    EXPECT_EQ(grantee->Edit2->text(), "Role");
    EXPECT_EQ(rolesShown(), QStringList {});
}

TEST_F(Privileges, TheGranteesWindowReadsItsTabsAgainAtEveryActivation)
{
    search("HR");
    users->Button_Privileges->click();
    EXPECT_EQ(rolesShown(), (QStringList {"CONNECT", "RESOURCE"}));
    EXPECT_TRUE(fr_acm_grantee_priv_all->v_acm_priv_sys->isActive());
    EXPECT_TRUE(fr_acm_grantee_priv_all->v_acm_priv_obj->isActive());
    runCall("P_ACM_PRIV_ROLE_GRANT('HR', 'DBA', 0);");
    runCall("P_ACM_PRIV_SYS_GRANT('HR', 'CREATE VIEW', 1);");
    // What every activation of the window runs.
    fr_acm_grantee_priv_all->FormActivate();
    EXPECT_EQ(rolesShown(), (QStringList {"CONNECT", "DBA", "RESOURCE"}));
    zx::db::DataSet* system = fr_acm_grantee_priv_all->v_acm_priv_sys;
    ASSERT_EQ(system->recordCount(), 1);
    EXPECT_EQ(system->fieldText("PRIVILEGE"), "CREATE VIEW");
    EXPECT_EQ(system->fieldText("ADMIN_OPTION"), "YES");
    EXPECT_EQ(fr_acm_grantee_priv_all->StatusBar1->text(), "");
}

// A revoke run never stops on an error: each failing row shows its own, the run goes on, and the end
// says how much was done.
TEST_F(Privileges, RevokingAllGoesOnAfterAFailureAndSaysHowManyWereRevoked)
{
    PrivilegeListWindow* list = fr_acm_priv_role;
    list->show();
    list->DBLookupComboBox_Grantee->setKeyValue("SCOTT");
    list->Button_Search->click();
    ASSERT_EQ(list->grants->recordCount(), 2);
    // Another session revokes the first row's grant meanwhile: that row fails, the next is revoked.
    execOnFile("DELETE FROM sys_role_grant WHERE grantee = 'SCOTT' AND granted_role = 'CONNECT'");
    list->CheckBox_Rev_All->setChecked(true);
    recordCalls();
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    list->Button_Revoke->click();
    const QStringList shown = takeBoxes();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0), "Confirm: Delete all Role Privileges ?");
    EXPECT_TRUE(shown.at(1).startsWith("Error: ORA-01951: ROLE 'CONNECT' not granted to 'SCOTT'"))
        << shown.at(1).toStdString();
    EXPECT_EQ(shown.at(2), "Info: 1 of 2 Role Privileges revoked !");
    EXPECT_EQ(takeCalls(),
        (QStringList {"P_ACM_PRIV_ROLE_REVOKE('SCOTT', 'CONNECT');", "P_ACM_PRIV_ROLE_REVOKE('SCOTT', 'RESOURCE');"}));
    EXPECT_FALSE(list->CheckBox_Rev_All->isChecked());
    EXPECT_EQ(list->grants->recordCount(), 0);
}

TEST_F(Privileges, DefaultRoleCommitsAndCircularGrantsAreRefused)
{
    PrivilegeListWindow* list = fr_acm_priv_role;
    list->show();
    list->DBLookupComboBox_Grantee->setKeyValue("SCOTT");
    list->DBLookupComboBox_Item->setKeyValue("RESOURCE");
    list->Button_Search->click();
    answer({MessageBox::Yes, MessageBox::Yes});
    list->Button_Non_Default->click();
    EXPECT_EQ(
        takeBoxes(), (QStringList {"Confirm: Make Role non-Default for grantee ?", "Info: Role made non-Default !"}));
    EXPECT_EQ(list->grants->fieldText("DEFAULT_ROLE"), "NO");
    zx::shell::DM->Zantorix->rollback();
    EXPECT_EQ(scalar("select default_role from v_acm_sys_dba_role_privs where grantee = 'SCOTT' and granted_role = "
                     "'RESOURCE'")
                  .toString(),
        "NO");

    inModal(
        fr_acm_priv_role_grant, [] { fr_acm_priv_role->Button_Grant->click(); },
        [&] {
            PrivilegeGrantDialog* dialog = fr_acm_priv_role_grant;
            answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
            dialog->Button_Grant->click();
            dialog->DBLookupComboBox_Grantee->setKeyValue("DBA");
            dialog->Button_Grant->click();
            dialog->DBLookupComboBox_Item->setKeyValue("DBA");
            dialog->Button_Grant->click();
            const QStringList shown = takeBoxes();
            ASSERT_EQ(shown.size(), 3);
            EXPECT_EQ(shown.at(0), "Error: Enter Grantee !");
            EXPECT_EQ(shown.at(1), "Error: Enter Role !");
            EXPECT_TRUE(shown.at(2).startsWith("Error: ORA-01934: circular role grant detected"))
                << shown.at(2).toStdString();
            EXPECT_TRUE(dialog->isVisible());
        });
}

TEST_F(Privileges, GrantingTheAdministratorRoleShowsItsTabsAtTheUsersNextLogon)
{
    grantRole("HR", "ZANTORIX_ADMIN", false);
    // The logon window offers the databases of the INI file: this one.
    QTemporaryDir dir;
    QFile ini(dir.filePath("Zantorix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QString("[Oracle_Client]\nOCIDLL_Path=\n\n[Last_Entry]\nLast_DB=DEMO\n\n[DEMO]\nHOST=embedded\nPORT=0\n"
                      "SID=%1\nSERVICE_NAME=\n")
                  .arg(m_db->filePath())
                  .toUtf8());
    ini.close();
    zx::shell::ConsoleIni::setPath(ini.fileName());
    const auto resetIni = qScopeGuard([] { zx::shell::ConsoleIni::setPath(QString()); });
    zx::shell::fr_MAIN->action(QStringLiteral("dxBarLogout"))->trigger();
    EXPECT_FALSE(zx::shell::fr_MAIN->ribbon()->visibleTabCaptions().contains("Administration"));
    zx::shell::fr_sec_ON_LOGIN->show();
    zx::shell::fr_sec_ON_LOGIN->Edit_User->setText("HR");
    zx::shell::fr_sec_ON_LOGIN->Edit_Pass->setText("hr");
    QTest::mouseClick(zx::shell::fr_sec_ON_LOGIN->Button_Logon, Qt::LeftButton);
    ASSERT_TRUE(zx::shell::DM->Zantorix->isConnected());
    EXPECT_TRUE(zx::shell::fr_MAIN->ribbon()->visibleTabCaptions().contains("Administration"));
    EXPECT_TRUE(zx::shell::fr_MAIN->ribbon()->visibleTabCaptions().contains("Security"));
    // The administration views and procedures are granted to the role: its windows work for HR.
    fr_acm_role->show();
    fr_acm_role->Edit1->setText("ZANTORIX");
    fr_acm_role->Button_Search->click();
    EXPECT_EQ(fr_acm_role->v_acm_role->recordCount(), 4);
    fr_sys_manage->show();
    EXPECT_EQ(fr_sys_manage->v_sys_component->recordCount(), 5);
    recordCalls();
    answer({MessageBox::Yes});
    fr_sys_manage->Button_DDL_Start->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: Real-Time Protection - DDL successfully activated !"});
}

} // namespace
