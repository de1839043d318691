#include "UsersFixture.h"
#include "administration/Tfr_acm_user_upd.h"
#include "administration/Tfr_sec_pass_user.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using zx::administration::fr_acm_user_upd;
using zx::administration::fr_sec_pass_user;
using zx::ui::MessageBox;

namespace {

/// The Users list searched for every user, with the editor opened on one of them.
class UserEditor : public zx::test::UsersFixture
{
protected:
    void openEditor(const QString& user)
    {
        search("");
        ASSERT_TRUE(select(user));
        users->Button_Open->click();
        ASSERT_TRUE(fr_acm_user_upd->isVisible());
    }
};

TEST_F(UserEditor, OpenTakesTheRowsSettingsAndTheLockFromTheLockDate)
{
    for (const auto& [user, locked] : {std::pair {"ZX_LOCKED", true}, std::pair {"SCOTT", false}}) {
        openEditor(user);
        EXPECT_EQ(fr_acm_user_upd->DBEdit_Username->text(), user);
        EXPECT_EQ(fr_acm_user_upd->CheckBox_Locked->isChecked(), locked) << user;
        EXPECT_EQ(fr_acm_user_upd->DBLookupComboBox1->displayText(), column(user, "PROFILE"));
        EXPECT_EQ(fr_acm_user_upd->DBLookupComboBox2->displayText(), "USERS");
        EXPECT_EQ(fr_acm_user_upd->DBLookupComboBox3->displayText(), "TEMP");
        EXPECT_EQ(fr_acm_user_upd->DBEdit_Account_Status->text(), column(user, "ACCOUNT_STATUS"));
        EXPECT_EQ(fr_acm_user_upd->DBEdit_Pass_Mode->text(), "PASSWORD");
    }
}

// The user's date-times show in full, a time of midnight included.
TEST_F(UserEditor, ShowsTheDateTimesInFull)
{
    auto& connection = dynamic_cast<zx::embedded::EmbeddedConnection&>(zx::shell::DM->Zantorix->connection());
    connection.database().exec("UPDATE sys_user SET created = '2025-01-31 00:00:00.000000',"
                               " expiry_date = '2027-06-10 08:09:10.000000' WHERE username = 'SCOTT'");
    openEditor("SCOTT");
    EXPECT_EQ(fr_acm_user_upd->DBEdit_Created->text(), "31-01-2025 00:00:00");
    EXPECT_EQ(fr_acm_user_upd->DBEdit_Expiry_Date->text(), "10-06-2027 08:09:10");
    EXPECT_EQ(fr_acm_user_upd->DBEdit_Lock_Date->text(), "");
}

TEST_F(UserEditor, SaveLocksMovesAndUnlocksTheUser)
{
    openEditor("SCOTT");
    fr_acm_user_upd->DBLookupComboBox1->setKeyValue("ZANTORIX_ACCOUNTS");
    fr_acm_user_upd->DBLookupComboBox2->setKeyValue("ZANTORIX_DATA");
    fr_acm_user_upd->CheckBox_Locked->setChecked(true);
    answer({MessageBox::Yes});
    fr_acm_user_upd->Button_Save->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: User saved !"});
    EXPECT_FALSE(fr_acm_user_upd->isVisible());
    EXPECT_EQ(users->v_acm_user->fieldText("USERNAME"), "SCOTT") << "the list re-read the user's row";
    EXPECT_EQ(users->v_acm_user->fieldText("ACCOUNT_STATUS"), "LOCKED");
    EXPECT_EQ(users->v_acm_user->fieldText("PROFILE"), "ZANTORIX_ACCOUNTS");
    EXPECT_EQ(column("SCOTT", "DEFAULT_TABLESPACE"), "ZANTORIX_DATA");

    users->Button_Open->click();
    EXPECT_TRUE(fr_acm_user_upd->CheckBox_Locked->isChecked());
    fr_acm_user_upd->CheckBox_Locked->setChecked(false);
    answer({MessageBox::Yes});
    fr_acm_user_upd->Button_Save->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: User saved !"});
    EXPECT_EQ(users->v_acm_user->fieldText("ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(users->v_acm_user->fieldText("LOCK_DATE"), "");
}

// The editor stays open while the list moves on: it still acts on the user it was opened for.
TEST_F(UserEditor, ActsOnTheOpenedUserAfterTheListMoved)
{
    openEditor("SCOTT");
    const QString hrProfile = column("HR", "PROFILE");
    ASSERT_TRUE(select("HR"));
    EXPECT_EQ(fr_acm_user_upd->DBEdit_Username->text(), "SCOTT");
    EXPECT_EQ(fr_acm_user_upd->DBEdit_Account_Status->text(), "OPEN");

    fr_acm_user_upd->DBLookupComboBox1->setKeyValue("ZANTORIX_ACCOUNTS");
    fr_acm_user_upd->CheckBox_Locked->setChecked(true);
    answer({MessageBox::Yes});
    fr_acm_user_upd->Button_Save->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Info: User saved !"});
    EXPECT_EQ(column("SCOTT", "PROFILE"), "ZANTORIX_ACCOUNTS");
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "LOCKED");
    EXPECT_EQ(column("HR", "PROFILE"), hrProfile);
    EXPECT_EQ(column("HR", "ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(users->v_acm_user->fieldText("USERNAME"), "SCOTT");

    users->Button_Open->click();
    ASSERT_TRUE(select("HR"));
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_acm_user_upd->Button_Expire->click();
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Expire User Password ?", "Info: User password expired !"}));
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "EXPIRED & LOCKED");
    EXPECT_EQ(column("HR", "ACCOUNT_STATUS"), "OPEN");
}

TEST_F(UserEditor, ExpireAsksFirst)
{
    openEditor("SCOTT");
    answer({MessageBox::No});
    fr_acm_user_upd->Button_Expire->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Confirm: Expire User Password ?"});
    EXPECT_TRUE(fr_acm_user_upd->isVisible());
    EXPECT_EQ(column("SCOTT", "ACCOUNT_STATUS"), "OPEN");

    answer({MessageBox::Yes, MessageBox::Yes});
    fr_acm_user_upd->Button_Expire->click();
    EXPECT_EQ(takeBoxes(), (QStringList {"Confirm: Expire User Password ?", "Info: User password expired !"}));
    EXPECT_FALSE(fr_acm_user_upd->isVisible());
    EXPECT_EQ(users->v_acm_user->fieldText("ACCOUNT_STATUS"), "EXPIRED");
    zx::shell::DM->Zantorix->commit();
    EXPECT_EQ(logOnCode("SCOTT", "tiger"), 28001);
}

TEST_F(UserEditor, SavedUserOutsideTheLastSearchIsNotFound)
{
    openEditor("SCOTT");
    search("HR");
    answer({MessageBox::Yes, MessageBox::Yes});
    fr_acm_user_upd->Button_Save->click();
    EXPECT_EQ(takeBoxes(), (QStringList {"Info: User saved !", "Error: User not found !"}));
}

TEST_F(UserEditor, PasswordDialogSetsTheOpenedUsersPassword)
{
    openEditor("SCOTT");
    ASSERT_TRUE(select("HR"));
    QStringList shownUser;
    QTimer::singleShot(0, [&] {
        shownUser.append(fr_sec_pass_user->Edit_User->text());
        fr_sec_pass_user->Edit_Pass->setText("New-Pw");
        fr_sec_pass_user->Edit_Pass_Confirm->setText("new-pw");
        answer({MessageBox::Yes});
        fr_sec_pass_user->Button_Change->click();
        shownUser.append(fr_sec_pass_user->Edit_Pass_Confirm->text());
        fr_sec_pass_user->Edit_Pass_Confirm->setText("New-Pw");
        answer({MessageBox::Yes});
        fr_sec_pass_user->Button_Change->click();
    });
    fr_acm_user_upd->Button_Password->click(); // modal: returns when the dialog closes
    EXPECT_EQ(shownUser, (QStringList {"SCOTT", "new-pw"})) << "the wrong confirmation stays";
    EXPECT_EQ(takeBoxes(), (QStringList {"Error: Password wrong confirmed !", "Info: User's password changed !"}));
    EXPECT_FALSE(fr_sec_pass_user->isVisible());
    EXPECT_EQ(fr_sec_pass_user->Edit_Pass->text(), "");
    EXPECT_EQ(users->v_acm_user->fieldText("USERNAME"), "SCOTT");
    zx::shell::DM->Zantorix->commit();
    EXPECT_EQ(logOnCode("SCOTT", "New-Pw"), 0) << "the case is kept";
    EXPECT_EQ(logOnCode("HR", "hr"), 0) << "the list's row was not touched";
}

TEST_F(UserEditor, PasswordDialogNeedsAPassword)
{
    fr_sec_pass_user->Edit_User->setText("SCOTT");
    fr_sec_pass_user->show();
    answer({MessageBox::Yes});
    fr_sec_pass_user->Button_Change->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Password !"});
    fr_sec_pass_user->Edit_Pass->setText("typed");
    fr_sec_pass_user->Button_Exit->click();
    EXPECT_FALSE(fr_sec_pass_user->isVisible());
    EXPECT_EQ(fr_sec_pass_user->Edit_Pass->text(), "typed") << "Exit keeps what was typed";
}

} // namespace
