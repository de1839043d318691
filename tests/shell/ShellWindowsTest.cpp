/*
 * Drives the shell's windows through a console fixture: own-password change, version history,
 * accounts, roles, the about box, the ribbon actions and feature-window parenting. Replies to
 * message boxes are queued with answer() and the box texts are collected in order with
 * takeBoxes(). The tests share the DM->Zantorix session, and some log it off or on to make a
 * server call fail or to prove a new password.
 */
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/TAboutBox.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_pass_own.h"
#include "shell/Tfr_sys_version.h"
#include "shell/Tfr_zantorix_user.h"
#include "shell/UnitDM.h"
#include "tests/support/ConsoleWindowsFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zx::shell;
using zx::ui::MessageBox;

namespace {

// Handed to the fixture's constructor. Its body is empty, so it adds nothing.
void noAreaWindows() { }

class ShellWindows : public zx::test::ConsoleWindowsFixture
{
protected:
    ShellWindows()
        : ConsoleWindowsFixture(&noAreaWindows)
    { }

    /// Logs off and on again as ZANTORIX with the password given.
    static void logOnAgainWith(const QString& password)
    {
        // The session is logged off first so that the next logOn uses the password set here.
        DM->Zantorix->logOff();
        DM->Zantorix->setLogonPassword(password);
        DM->Zantorix->logOn();
    }
};

// One case per change mode. name becomes the test name suffix, and mode points at the window's
// radio button to check, so one test body covers both modes.
struct PassCase
{
    const char* name;
    QRadioButton* const Tfr_sec_pass_own::*mode;
};

class PassChange : public ShellWindows, public ::testing::WithParamInterface<PassCase>
{
};

} // namespace

// The checks come first in their order; a change in either mode is kept by the server, and the
// next logon takes the new password.
TEST_P(PassChange, ChecksThenChangesThePasswordForTheNextLogon)
{
    // Three clicks: the first with both edits empty, the second with a confirmation that differs,
    // and the third with a matching one. Each raises one box, in that order.
    Tfr_sec_pass_own* window = fr_sec_pass_own;
    (window->*GetParam().mode)->setChecked(true);
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    window->Button_ChangeClick();
    // The apostrophe makes the new password carry a quote all the way to the server.
    window->Edit_Pass->setText("new'Pass1");
    window->Edit_Pass_Confirm->setText("other");
    window->Button_ChangeClick();
    window->Edit_Pass_Confirm->setText("new'Pass1");
    window->Button_ChangeClick();
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Enter Password !", "Error: Password wrong confirmed !", "Info: Password changed !"}));
    EXPECT_EQ(DM->Zantorix->logonPassword(), "new'Pass1");
    EXPECT_TRUE(window->Edit_Pass->text().isEmpty());
    EXPECT_TRUE(window->Edit_Pass_Confirm->text().isEmpty());
    EXPECT_TRUE((window->*GetParam().mode)->isChecked()) << "the mode stays for the next opening";
    logOnAgainWith("new'Pass1");
    EXPECT_TRUE(DM->Zantorix->isConnected());
    // After the change, the old password "zantorix" no longer logs on, so logOn throws.
    DM->Zantorix->logOff();
    DM->Zantorix->setLogonPassword("zantorix");
    EXPECT_ANY_THROW(DM->Zantorix->logOn());
}

INSTANTIATE_TEST_SUITE_P(Modes, PassChange,
    ::testing::Values(PassCase {"OCI", &Tfr_sec_pass_own::RadioButton_OCI},
        PassCase {"AlterUser", &Tfr_sec_pass_own::RadioButton_Alter_User}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// With the session logged off the change cannot run. The window then shows one error box, keeps
// its input and writes nothing to the status bar.
TEST_F(ShellWindows, APasswordChangeTheServerRefusesKeepsTheWindowAndItsInputs)
{
    Tfr_sec_pass_own* window = fr_sec_pass_own;
    window->RadioButton_Alter_User->setChecked(true);
    window->Edit_Pass->setText("x");
    window->Edit_Pass_Confirm->setText("x");
    DM->Zantorix->logOff(); // the call cannot run
    answer({MessageBox::Yes});
    window->Button_ChangeClick();
    const QStringList shown = takeBoxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Error: ")) << shown.first().toStdString();
    EXPECT_EQ(window->Edit_Pass->text(), "x");
    EXPECT_TRUE(window->StatusBar1->currentMessage().isEmpty());
}

TEST_F(ShellWindows, TheVersionWindowShowsTheCurrentVersionAboveTheHistory)
{
    Tfr_sys_version* window = fr_sys_version;
    window->show();
    ASSERT_TRUE(window->v_sys_version->isActive());
    // Every row of v_sys_version is listed, and the footer counts them. The full version shown is
    // the one with the highest version_id.
    const int scripts = scalar("select count(*) from v_sys_version").toInt();
    EXPECT_GT(scripts, 3);
    EXPECT_EQ(window->v_sys_version->recordCount(), scripts);
    EXPECT_EQ(window->cxGrid1->footerText(0), "Rec No = " + QString::number(scripts));
    EXPECT_EQ(window->DBEdit_Full_Version->text(),
        scalar("select full_version from v_sys_version order by version_id desc").toString());
    EXPECT_EQ(window->DBEdit_Script_Name->text(), window->v_sys_version_crrnt->fieldText("SCRIPT_NAME"));
    // Matches a date such as "01-02-2024 13:45:00".
    EXPECT_TRUE(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(window->DBEdit_Date_Applied->text())
                    .hasMatch())
        << window->DBEdit_Date_Applied->text().toStdString();
    EXPECT_TRUE(window->DBEdit_User_Applied->isReadOnly());
}

TEST_F(ShellWindows, AccountsRefreshBeforeOpeningSaysSoAndTheRolesFollowTheAccount)
{
    // Refresh before the window is shown has no data to reload and says so. Once shown, the roles
    // list holds only the rows of the located account.
    Tfr_zantorix_user* window = fr_zantorix_user;
    answer({MessageBox::Yes});
    window->Button_RefreshClick();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"});
    window->show();
    ASSERT_TRUE(window->v_zantorix_user->locate("GRANTEE", "ZANTORIX"));
    QStringList roles;
    for (int row = 0; row < window->v_zantorix_user_role->recordCount(); ++row)
        roles.append(window->v_zantorix_user_role->value(row, "GRANTED_ROLE").toString());
    EXPECT_EQ(roles, column("select granted_role from v_zantorix_user_role where grantee = 'ZANTORIX'"));
    // Refresh stays on the account the user is on, also when it is not the first one.
    ASSERT_TRUE(window->v_zantorix_user->locate("GRANTEE", "ZX_ADMIN"));
    window->Button_RefreshClick();
    EXPECT_EQ(window->v_zantorix_user->fieldText("GRANTEE"), "ZX_ADMIN") << "Refresh stays on the account";
    EXPECT_EQ(window->v_zantorix_user_role->fieldText("GRANTEE"), "ZX_ADMIN") << "the roles follow it";
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ShellWindows, RolesWindowListsTheFourProductRoles)
{
    // The roles window gives the same "Data not opened" error before it is shown. After showing it
    // holds exactly four rows, and a refresh raises no box.
    Tfr_zantorix_role* window = fr_zantorix_role;
    answer({MessageBox::Yes});
    window->Button_RefreshClick();
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"});
    window->show();
    EXPECT_EQ(window->v_zantorix_role->recordCount(), 4);
    EXPECT_EQ(window->cxGrid1->footerText(0), "Rec No = 4");
    window->Button_RefreshClick();
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// Every showing fades in from transparent: 25 ticks of 10 up to 250, then the timer stops.
TEST_F(ShellWindows, TheAboutBoxFadesInEveryTimeItIsShown)
{
    // The timer ticks every 100 ms and adds 10 per tick: 25 ticks reach 250, and the 26th stops
    // the timer without changing the alpha. Closing with OK resets the alpha to 0, so the second
    // showing starts again from transparent.
    TAboutBox* box = AboutBox;
    EXPECT_FALSE(box->Timer1->isActive());
    EXPECT_EQ(box->Timer1->interval(), 100);
    for (int showing = 0; showing < 2; ++showing) {
        box->show();
        EXPECT_EQ(box->alphaBlendValue(), 0);
        EXPECT_TRUE(box->Timer1->isActive());
        for (int tick = 0; tick < 25; ++tick)
            box->Timer1Timer();
        EXPECT_EQ(box->alphaBlendValue(), 250);
        box->Timer1Timer();
        EXPECT_FALSE(box->Timer1->isActive());
        EXPECT_EQ(box->alphaBlendValue(), 250);
        box->Button_OK->click();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->alphaBlendValue(), 0);
    }
}

TEST_F(ShellWindows, TheAboutBoxsWebAddressOpensTheMakersPage)
{
    TAboutBox* box = AboutBox;
    QUrl opened;
    // openPage is a static callable swapped for a lambda that only records the URL. The old one is
    // put back at the end so that later tests get it.
    const auto before = TAboutBox::openPage;
    TAboutBox::openPage = [&](const QUrl& url) { opened = url; };
    box->show();
    // The link starts at #E10000, turns #000080 while the mouse is over it, and goes back to
    // #FF0000 (not #E10000) when the mouse leaves.
    EXPECT_TRUE(box->Label_Web->styleSheet().contains("#E10000"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box->Label_Web, &enter);
    EXPECT_TRUE(box->Label_Web->styleSheet().contains("#000080"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box->Label_Web, &leave);
    EXPECT_TRUE(box->Label_Web->styleSheet().contains("#FF0000"));
    QTest::mouseClick(box->Label_Web, Qt::LeftButton);
    EXPECT_EQ(opened, TAboutBox::webPage);
    EXPECT_FALSE(box->Label_Web->toolTip().isEmpty());
    box->hide();
    TAboutBox::openPage = before;
}

TEST_F(ShellWindows, TheRibbonOpensTheShellsWindows)
{
    // The five shell actions are enabled. Triggering the version action shows that window as a
    // child of the main window.
    for (const char* name : {"dxBar_fr_sec_pass_own", "dxBar_fr_sys_version", "dxBar_AboutBox",
             "dxBar_fr_zantorix_user", "dxBar_fr_zantorix_role"})
        EXPECT_TRUE(fr_MAIN->action(name)->isEnabled()) << name;
    fr_MAIN->action("dxBar_fr_sys_version")->trigger();
    EXPECT_TRUE(fr_sys_version->isVisible());
    EXPECT_EQ(fr_sys_version->parentWidget(), fr_MAIN) << "it stays above the main window";
    fr_sys_version->hide();
}

// A feature window made with the main window as its parent is kept above it too.
TEST_F(ShellWindows, FeatureWindowsOfTheMainWindowAreDialogsOfIt)
{
    // The window starts as a Qt::Window. show_feature_window turns it into a Qt::Dialog, keeps the
    // main window as its parent and adds a minimize button. It is deleted here because the main
    // window would otherwise keep it.
    auto* window = new QWidget(fr_MAIN, Qt::Window);
    zx::ui::show_feature_window(window, fr_MAIN);
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->parentWidget(), fr_MAIN);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    delete window;
}
