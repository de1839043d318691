#include "UsersFixture.h"
#include "administration/Tfr_acm_user_add.h"
#include "administration/Tfr_acm_user_upd.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using zx::administration::fr_acm_user_add;
using zx::ui::MessageBox;

namespace {

using UsersWindow = zx::test::UsersFixture;

/// The user names of the demo database that contain the text, in name order.
QStringList demoUsersContaining(const QString& text)
{
    zx::db::DataSet all(zx::shell::DM->Zantorix);
    all.setSql({"select username from v_acm_user order by username"});
    all.open();
    QStringList names;
    for (int row = 0; row < all.recordCount(); ++row) {
        const QString name = all.value(row, "USERNAME").toString();
        if (name.contains(text))
            names.append(name);
    }
    return names;
}

QStringList listedUsers(const zx::db::DataSet* list)
{
    QStringList names;
    for (int row = 0; row < list->recordCount(); ++row)
        names.append(list->value(row, "USERNAME").toString());
    return names;
}

struct SearchCase
{
    const char* title;
    const char* typed;
    const char* sql;
};

class UsersSearch : public UsersWindow, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(UsersSearch, JoinsTheCriterionIntoTheSqlAndListsTheMatches)
{
    const SearchCase& c = GetParam();
    users->Edit1->clear();
    QTest::keyClicks(users->Edit1, c.typed);
    QTest::keyClick(users->Edit1, Qt::Key_Return);
    EXPECT_EQ(users->v_acm_user->sqlText(), c.sql);
    EXPECT_EQ(listedUsers(users->v_acm_user), demoUsersContaining(users->Edit1->text()));
    EXPECT_EQ(users->StatusBar1->text(), "");
    EXPECT_EQ(users->cxGrid1DBTableView1->footerText(0), QString("Rec No = %1").arg(users->v_acm_user->recordCount()));
}

INSTANTIATE_TEST_SUITE_P(Users, UsersSearch,
    ::testing::Values(SearchCase {"Empty", "", "select  t.* from v_acm_user t  order by t.username "},
        SearchCase {
            "TypedLowerCase", "sys", "select  t.* from v_acm_user t  where username like '%SYS%' order by t.username "},
        SearchCase {
            "Quote", "o'b", "select  t.* from v_acm_user t  where username like '%O''B%' order by t.username "}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(UsersWindow, DebugModeShowsTheSqlFirst)
{
    zx::shell::set_debug_mode(true);
    answer({MessageBox::Ok});
    search("ZX_");
    const QList<zx::ui::MessageRecord> shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].type, zx::ui::MessageType::Plain);
    EXPECT_EQ(shown[0].text, "select  t.* from v_acm_user t  where username like '%ZX_%' order by t.username ");
}

struct GuardCase
{
    const char* title;
    const char* searched; ///< nullptr: never searched
    const char* message;
};

class UsersGuards : public UsersWindow, public ::testing::WithParamInterface<GuardCase>
{
};

TEST_P(UsersGuards, RowActionsRefuseWithoutARow)
{
    const GuardCase& c = GetParam();
    if (c.searched)
        search(c.searched);
    for (QPushButton* button : {users->Button_Open, users->Button_Drop}) {
        answer({MessageBox::Yes});
        button->click();
        EXPECT_EQ(takeBoxes(), QStringList {QString("Error: ") + c.message}) << button->objectName().toStdString();
    }
    answer({MessageBox::Yes});
    users->PopupMenu_Export->actions().at(0)->trigger();
    EXPECT_EQ(takeBoxes(), QStringList {QString("Error: ") + c.message}) << "Excel export";
    EXPECT_FALSE(zx::administration::fr_acm_user_upd->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Users, UsersGuards,
    ::testing::Values(GuardCase {"NeverSearched", nullptr, "Data not opened !"},
        GuardCase {"NoRows", "NOBODY_AT_ALL", "No record[s] found !"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(UsersWindow, RefreshNeedsASearchFirst)
{
    answer({MessageBox::Yes});
    users->Button_Refresh->click();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"});
    search("SCOTT");
    users->Button_Refresh->click();
    EXPECT_EQ(listedUsers(users->v_acm_user), QStringList {"SCOTT"});
    EXPECT_TRUE(users->Button_Privileges->isEnabled());
    EXPECT_TRUE(users->Button_Quotas->isEnabled());
}

/// Fills the add dialog for a password user.
void fillNewUser(const QString& typedName, const QString& password, const QString& confirm)
{
    auto* dialog = fr_acm_user_add.data();
    QTest::keyClicks(dialog->Edit1, typedName);
    dialog->DBLookupComboBox1->setKeyValue("DEFAULT");
    dialog->DBLookupComboBox4->setKeyValue("BY");
    dialog->DBLookupComboBox4CloseUp();
    QTest::keyClicks(dialog->Edit2, password);
    QTest::keyClicks(dialog->Edit4, confirm);
    dialog->DBLookupComboBox2->setKeyValue("USERS");
    dialog->DBLookupComboBox3->setKeyValue("TEMP");
}

TEST_F(UsersWindow, AddCreatesAUserThatLogsOnWithItsPassword)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = fr_acm_user_add->isVisible();
        fillNewUser("newbie", "secret", "secret");
        answer({MessageBox::Yes, MessageBox::Yes});
        fr_acm_user_add->Button_Add->click();
    });
    users->Button_Add->click(); // modal: returns when the dialog closes
    EXPECT_TRUE(shown);
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: User created. Refresh data to view the result !", "Confirmation: Clear entry data ?"}));
    EXPECT_FALSE(fr_acm_user_add->isVisible());
    EXPECT_EQ(fr_acm_user_add->Edit1->text(), "") << "Yes cleared the entries";
    EXPECT_FALSE(fr_acm_user_add->DBLookupComboBox1->hasValue());
    EXPECT_FALSE(users->v_acm_user->isActive()) << "the list is not re-read";

    EXPECT_EQ(column("NEWBIE", "ACCOUNT_STATUS"), "OPEN");
    EXPECT_EQ(column("NEWBIE", "PROFILE"), "DEFAULT");
    // The console's transaction ends with its next commit; the logout commits too.
    zx::shell::DM->Zantorix->logOff();
    EXPECT_EQ(logOnCode("NEWBIE", "SECRET"), 1045) << "typed in upper case; a new user lacks CREATE SESSION";
    EXPECT_EQ(logOnCode("NEWBIE", "secret"), 1017);
    zx::embedded::SqliteDatabase(m_db->filePath())
        .exec("INSERT INTO sys_role_grant(grantee, granted_role) VALUES ('NEWBIE', 'CONNECT')");
    EXPECT_EQ(logOnCode("NEWBIE", "SECRET"), 0) << "granted CONNECT";
}

TEST_F(UsersWindow, AddKeepsTheEntriesOnNoAndOnAServerError)
{
    fr_acm_user_add->show();
    fillNewUser("scott", "pw", "pw");
    answer({MessageBox::Yes});
    fr_acm_user_add->Button_Add->click();
    // A server application error shows as its message and the line break before the error stack.
    EXPECT_EQ(takeBoxes(), QStringList {"Error: User SCOTT already exists !\n"});
    EXPECT_TRUE(fr_acm_user_add->isVisible());
    EXPECT_EQ(fr_acm_user_add->Edit1->text(), "SCOTT");
    EXPECT_EQ(fr_acm_user_add->StatusBar1->text(), "");

    fr_acm_user_add->Edit1->setText("OTHER");
    answer({MessageBox::Yes, MessageBox::No});
    fr_acm_user_add->Button_Add->click();
    EXPECT_EQ(takeBoxes(),
        (QStringList {"Info: User created. Refresh data to view the result !", "Confirmation: Clear entry data ?"}));
    EXPECT_TRUE(fr_acm_user_add->isVisible());
    EXPECT_EQ(fr_acm_user_add->Edit1->text(), "OTHER");
    EXPECT_EQ(column("OTHER", "USERNAME"), "OTHER");
}

struct AddCheck
{
    const char* title;
    const char* user;
    const char* profile;
    const char* mode;
    const char* password;
    const char* confirm;
    const char* defaultTablespace;
    const char* temporaryTablespace;
    const char* message;
    const char* focus;
};

class UsersAddChecks : public UsersWindow, public ::testing::WithParamInterface<AddCheck>
{
};

TEST_P(UsersAddChecks, StopAtTheFirstMissingEntry)
{
    const AddCheck& c = GetParam();
    auto* dialog = fr_acm_user_add.data();
    dialog->show();
    dialog->Button_Add->setFocus();
    dialog->Edit1->setText(c.user);
    dialog->DBLookupComboBox1->setKeyValue(*c.profile ? QVariant(c.profile) : QVariant());
    dialog->DBLookupComboBox4->setKeyValue(*c.mode ? QVariant(c.mode) : QVariant());
    dialog->Edit2->setText(c.password);
    dialog->Edit4->setText(c.confirm);
    dialog->DBLookupComboBox2->setKeyValue(*c.defaultTablespace ? QVariant(c.defaultTablespace) : QVariant());
    dialog->DBLookupComboBox3->setKeyValue(*c.temporaryTablespace ? QVariant(c.temporaryTablespace) : QVariant());
    answer({MessageBox::Yes});
    dialog->Button_Add->click();
    EXPECT_EQ(takeBoxes(), QStringList {QString("Error: ") + c.message});
    EXPECT_EQ(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(), c.focus);
    EXPECT_EQ(dialog->Edit4->text(), QString(c.message) == "Password wrong confirmed !" ? "" : c.confirm);
    EXPECT_EQ(column(dialog->Edit1->text(), "USERNAME"), "") << "nothing was created";
}

INSTANTIATE_TEST_SUITE_P(Users, UsersAddChecks,
    ::testing::Values(AddCheck {"NoName", "", "DEFAULT", "BY", "A", "A", "USERS", "TEMP", "Enter Username !", "Edit1"},
        AddCheck {"NoProfile", "U1", "", "BY", "A", "A", "USERS", "TEMP", "Enter User Profile !", "DBLookupComboBox1"},
        AddCheck {
            "NoMode", "U1", "DEFAULT", "", "A", "A", "USERS", "TEMP", "Enter Password Mode !", "DBLookupComboBox4"},
        AddCheck {"NoPassword", "U1", "DEFAULT", "BY", "", "", "USERS", "TEMP", "Enter Password for Password Mode BY !",
            "Edit2"},
        AddCheck {
            "WrongConfirm", "U1", "DEFAULT", "BY", "A", "B", "USERS", "TEMP", "Password wrong confirmed !", "Edit4"},
        AddCheck {"NoDefaultTbs", "U1", "DEFAULT", "BY", "A", "A", "", "TEMP", "Enter Default Tablespace !",
            "DBLookupComboBox2"},
        AddCheck {"NoTemporaryTbs", "U1", "DEFAULT", "EXTERNALLY", "", "", "USERS", "", "Enter Temporary Tablespace !",
            "DBLookupComboBox3"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(UsersWindow, PasswordModeSwitchesThePasswordOrTheDnInputs)
{
    auto* dialog = fr_acm_user_add.data();
    dialog->show();
    dialog->Edit2->setText("TYPED");
    dialog->CheckBox_Pass_Exp->setChecked(true);

    dialog->DBLookupComboBox4->setKeyValue("EXTERNALLY");
    dialog->DBLookupComboBox4CloseUp();
    EXPECT_FALSE(dialog->Edit2->isEnabled());
    EXPECT_FALSE(dialog->Edit4->isEnabled());
    EXPECT_FALSE(dialog->CheckBox_Pass_Exp->isEnabled());
    EXPECT_FALSE(dialog->CheckBox_Pass_Exp->isChecked());
    EXPECT_TRUE(dialog->Edit3->isEnabled());
    EXPECT_EQ(dialog->Edit2->text(), "TYPED") << "disabled fields keep their texts";

    dialog->DBLookupComboBox4->setKeyValue("BY");
    dialog->DBLookupComboBox4CloseUp();
    EXPECT_TRUE(dialog->Edit2->isEnabled());
    EXPECT_TRUE(dialog->CheckBox_Pass_Exp->isEnabled());
    EXPECT_FALSE(dialog->Edit3->isEnabled());

    // The release of the Tab that brings the focus into the field changes nothing and says nothing.
    QKeyEvent tabRelease(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dialog->DBLookupComboBox4, &tabRelease);
    EXPECT_EQ(takeBoxes(), QStringList {});
    // A key that empties the mode field: no known mode.
    answer({MessageBox::Yes});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog->DBLookupComboBox4, &press);
    dialog->DBLookupComboBox4->clearValue();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog->DBLookupComboBox4, &release);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Unknown Identified value !"});
    EXPECT_TRUE(dialog->Edit2->isEnabled()) << "nothing changes";
}

struct DropCase
{
    const char* title;
    const char* user;
    bool ownsObjects;
    bool cascade;
    int answer; ///< to "Drop User ?"
    QStringList shown;
    bool dropped;
    bool cascadeAfter;
};

class UsersDrop : public UsersWindow, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(UsersDrop, DropsAfterTheQuestionWithOrWithoutItsObjects)
{
    const DropCase& c = GetParam();
    if (c.ownsObjects) {
        auto& connection = dynamic_cast<zx::embedded::EmbeddedConnection&>(zx::shell::DM->Zantorix->connection());
        connection.database().exec(QString("CREATE TABLE \"%1.EMP\"(id INTEGER)").arg(c.user));
    }
    search("");
    ASSERT_TRUE(select(c.user));
    const int rowsBefore = users->v_acm_user->recordCount();
    users->CheckBox1->setChecked(c.cascade);
    answer({c.answer});
    if (c.answer == MessageBox::Yes)
        answer({MessageBox::Yes});
    users->Button_Drop->click();

    EXPECT_EQ(takeBoxes(), c.shown);
    EXPECT_EQ(users->CheckBox1->isChecked(), c.cascadeAfter);
    EXPECT_EQ(users->StatusBar1->text(), "");
    EXPECT_EQ(users->v_acm_user->recordCount(), c.dropped ? rowsBefore - 1 : rowsBefore) << "refreshed after a drop";
    const QString password = c.user == QString("ZANTORIX") ? "zantorix" : "tiger";
    EXPECT_EQ(logOnCode(c.user, password), c.dropped ? 1017 : 0);
}

INSTANTIATE_TEST_SUITE_P(Users, UsersDrop,
    ::testing::Values(
        DropCase {"AnsweredNo", "SCOTT", false, true, MessageBox::No, {"Confirm: Drop User ?"}, false, true},
        DropCase {"NoObjects", "SCOTT", false, false, MessageBox::Yes, {"Confirm: Drop User ?", "Info: User dropped !"},
            true, false},
        DropCase {"ObjectsWithoutCascade", "SCOTT", true, false, MessageBox::Yes,
            {"Confirm: Drop User ?", "Error: ORA-01922: CASCADE must be specified to drop 'SCOTT'"}, false, false},
        DropCase {"ObjectsWithCascade", "SCOTT", true, true, MessageBox::Yes,
            {"Confirm: Drop User ?", "Info: User dropped !"}, true, false},
        DropCase {"SchemaOwnerKeepsCascade", "ZANTORIX", false, true, MessageBox::Yes,
            {"Confirm: Drop User ?", "Error: User ZANTORIX is maintained by the database and cannot be dropped !\n"},
            false, true}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
