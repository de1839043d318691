#include "UsersFixture.h"
#include "administration/RoleDialog.h"
#include "administration/Tfr_acm_profile.h"
#include "administration/Tfr_acm_role.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridView.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

class Roles : public zx::test::UsersFixture
{
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        fr_acm_role->show();
    }

    void searchRoles(const QString& text)
    {
        fr_acm_role->Edit1->setText(text);
        fr_acm_role->Button_Search->click();
    }

    static QString passwordRequired(const QString& role)
    {
        return scalar(QString("select password_required from v_acm_role where role = '%1'").arg(role)).toString();
    }
};

/// One authentication: the radio the add dialog checks, what the server then holds, and the radio
/// the editor checks for it.
struct Authentication
{
    const char* title;
    int mode;
    const char* password;
    const char* required;
};

class RoleAuthentication : public Roles, public ::testing::WithParamInterface<Authentication>
{
};

TEST_P(RoleAuthentication, SurvivesAddOpenAndAnUnchangedSave)
{
    const Authentication& c = GetParam();
    recordCalls();
    searchRoles("ZX_NEW_ROLE");
    inModal(
        fr_acm_role_add, [] { fr_acm_role->Button_Add->click(); },
        [&] {
            RoleDialog* add = fr_acm_role_add;
            QTest::keyClicks(add->Edit1, "zx_new_role");
            QList<QRadioButton*> {
                add->RadioButton_Not_Identified, add->RadioButton_Password, add->RadioButton_Externally}
                .at(c.mode)
                ->click();
            EXPECT_EQ(add->Edit2->isEnabled(), c.mode == 1);
            add->Edit2->setText(c.password);
            answer({MessageBox::Yes});
            add->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Role created !"});
        });
    EXPECT_EQ(
        takeCalls(), QStringList {QString("P_ACM_ROLE_CREATE('ZX_NEW_ROLE', %1, '%2');").arg(c.mode).arg(c.password)});
    EXPECT_EQ(passwordRequired("ZX_NEW_ROLE"), c.required);
    // The list was searched: the add refreshed it; the add dialog was reset.
    EXPECT_EQ(fr_acm_role->v_acm_role->recordCount(), 1);
    EXPECT_TRUE(fr_acm_role_add->RadioButton_Not_Identified->isChecked());
    EXPECT_EQ(fr_acm_role_add->Edit1->text(), "");

    ASSERT_TRUE(fr_acm_role->v_acm_role->locate("ROLE", "ZX_NEW_ROLE"));
    inModal(
        fr_acm_role_upd, [] { fr_acm_role->Button_Open->click(); },
        [&] {
            Tfr_acm_role_upd* editor = fr_acm_role_upd;
            EXPECT_EQ(editor->Edit1->text(), "ZX_NEW_ROLE");
            EXPECT_EQ(editor->mode(), c.mode);
            editor->Edit2->setText(c.password);
            answer({MessageBox::Yes});
            editor->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Info: Role saved !"});
        });
    EXPECT_EQ(
        takeCalls(), QStringList {QString("P_ACM_ROLE_ALTER('ZX_NEW_ROLE', %1, '%2');").arg(c.mode).arg(c.password)});
    EXPECT_EQ(passwordRequired("ZX_NEW_ROLE"), c.required);
    EXPECT_EQ(fr_acm_role_upd->Edit2->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Role, RoleAuthentication,
    ::testing::Values(Authentication {"NotIdentified", 0, "", "NO"}, Authentication {"ByPassword", 1, "SECRET", "YES"},
        Authentication {"Externally", 2, "", "EXTERNAL"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Roles, AnUnknownAuthenticationChecksNoRadioAndSaveRefusesUntilOneIsChosen)
{
    recordCalls();
    searchRoles("ZX_");
    // A role identified by password first, so that stale radios would show.
    ASSERT_TRUE(fr_acm_role->v_acm_role->locate("ROLE", "ZX_EXTERNAL_ROLE"));
    inModal(
        fr_acm_role_upd, [] { fr_acm_role->Button_Open->click(); },
        [] { EXPECT_TRUE(fr_acm_role_upd->RadioButton_Externally->isChecked()); });
    ASSERT_TRUE(fr_acm_role->v_acm_role->locate("ROLE", "ZX_GLOBAL_ROLE"));
    inModal(
        fr_acm_role_upd, [] { fr_acm_role->Button_Open->click(); },
        [&] {
            Tfr_acm_role_upd* editor = fr_acm_role_upd;
            EXPECT_EQ(editor->mode(), -1);
            answer({MessageBox::Yes});
            editor->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Error: Choose the Authentication of the role !"});
            EXPECT_TRUE(editor->isVisible());
        });
    EXPECT_EQ(takeCalls(), QStringList {});
    EXPECT_EQ(passwordRequired("ZX_GLOBAL_ROLE"), "GLOBAL");
}

TEST_F(Roles, PasswordModeNeedsAPasswordInBothDialogs)
{
    inModal(
        fr_acm_role_add, [] { fr_acm_role->Button_Add->click(); },
        [&] {
            fr_acm_role_add->RadioButton_Password->click();
            answer({MessageBox::Yes});
            fr_acm_role_add->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Password for Password Authentication !"});
            fr_acm_role_add->RadioButton_Not_Identified->click();
        });
    searchRoles("DBA");
    inModal(
        fr_acm_role_upd, [] { fr_acm_role->Button_Open->click(); },
        [&] {
            fr_acm_role_upd->RadioButton_Password->click();
            answer({MessageBox::Yes});
            fr_acm_role_upd->Button_Save->click();
            EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Password for Password Identification !"});
        });
}

TEST_F(Roles, DropAsksFirstAndNoSendsNothing)
{
    recordCalls();
    searchRoles("ZX_GLOBAL_ROLE");
    answer({MessageBox::No});
    fr_acm_role->Button_Drop->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Drop selected Role ?"});
    EXPECT_EQ(takeCalls(), QStringList {});
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_acm_role->Button_Drop->click();
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Drop selected Role ?", "Info: Role dropped !"}));
    EXPECT_EQ(takeCalls(), QStringList {"P_ACM_ROLE_DROP('ZX_GLOBAL_ROLE');"});
    EXPECT_EQ(fr_acm_role->v_acm_role->recordCount(), 0);
    EXPECT_EQ(fr_acm_role->v_acm_role->sqlText(),
        "select  t.* from v_acm_role t  where role like '%ZX_GLOBAL_ROLE%' order by t.role ");
    // Oracle's own roles stay.
    searchRoles("RESOURCE");
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_acm_role->Button_Drop->click();
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Confirm: Drop selected Role ?", "Error: ORA-28014: cannot drop administrative user or role"}));
    EXPECT_EQ(fr_acm_role->v_acm_role->recordCount(), 1);
}

TEST_F(Roles, ProfilesFillWhenShownAndLimitsSearchByTheirCriteria)
{
    fr_acm_profile->show();
    EXPECT_GE(fr_acm_profile->v_acm_sys_profname->recordCount(), 3);
    fr_acm_profile_limit->show();
    Tfr_acm_profile_limit* limits = fr_acm_profile_limit;
    EXPECT_FALSE(limits->v_acm_sys_dba_profiles->isActive());
    limits->Edit2->setText("PASS");
    QTest::keyClick(limits->Edit2, Qt::Key_Return);
    EXPECT_EQ(limits->v_acm_sys_dba_profiles->sqlText(),
        "select  t.* from v_acm_sys_dba_profiles t  where resource_type like '%PASS%' order by t.profile");
    EXPECT_EQ(limits->v_acm_sys_dba_profiles->recordCount(), 3 * 8);
    limits->DBLookupComboBox1->setKeyValue("DEFAULT");
    limits->Edit1->setText("LIFE");
    limits->Button_Search->click();
    EXPECT_EQ(limits->v_acm_sys_dba_profiles->sqlText(),
        "select  t.* from v_acm_sys_dba_profiles t  where profile = 'DEFAULT' and resource_name like '%LIFE%' and "
        "resource_type like '%PASS%' order by t.profile");
    ASSERT_EQ(limits->v_acm_sys_dba_profiles->recordCount(), 1);
    EXPECT_EQ(limits->v_acm_sys_dba_profiles->fieldText("LIMIT"), "180");
    QTest::keyClick(limits->DBLookupComboBox1, Qt::Key_Delete);
    limits->Button_Search->click();
    EXPECT_EQ(limits->v_acm_sys_dba_profiles->recordCount(), 3);
}

} // namespace

// The Roles export menu offers Excel, Text, Html and XML; its "CFG" with Save and Load is there,
// never shown, and does nothing.
TEST_F(Roles, TheExportMenuHoldsAHiddenConfigurationItemWithoutActions)
{
    zx::ui::FileDialog::clear();
    QStringList shown;
    QAction* configuration = nullptr;
    for (QAction* action : fr_acm_role->PopupMenu_Export->actions()) {
        if (action->isVisible())
            shown.append(action->text());
        else
            configuration = action;
    }
    EXPECT_EQ(shown, QStringList({"Excel", "Text", "Html", "XML"}));
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->text(), "CFG");
    ASSERT_NE(configuration->menu(), nullptr);
    QStringList items;
    for (QAction* item : configuration->menu()->actions()) {
        items.append(item->text());
        item->trigger();
    }
    EXPECT_EQ(items, QStringList({"Save", "Load"}));
    EXPECT_TRUE(zx::ui::FileDialog::requests().isEmpty());
}
