#include "ConsoleFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/RibbonTab.h"
#include "platform/ui/StatusBar.h"
#include "shell/TSplashScreen.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/Tfr_sec_ON_LOGIN_pass_expr.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zx::shell;
using zx::test::ConsoleFixture;

namespace {

class Logout : public ConsoleFixture, public ::testing::WithParamInterface<bool>
{
};

} // namespace

// With the INI file writable or not, the logout hides the tabs, closes the data sets and
// disconnects; a failed write of Last_DB is reported after that.
TEST_P(Logout, ReturnsToTheLoggedOffState)
{
    const bool iniWritable = GetParam();
    writeIni(standardIni().replace(QLatin1String("[DEMO]"), QLatin1String("[OTHER]\nHOST=h\n\n[DEMO]")));
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
    ASSERT_TRUE(DM->Zantorix->isConnected());
    zx::db::DataSet detail(DM->Zantorix);
    detail.setSqlText(QStringLiteral("select * from dual"));
    detail.open();
    WindowRegistry::addDetailDataSet(&detail);
    fr_MAIN->ribbon()->setActiveTab(fr_MAIN->ribbon()->tab(QStringLiteral("dxRbTab_Tools")));
    fr_sec_ON_LOGIN->ComboBox_DB->setCurrentText(QStringLiteral("OTHER"));
    if (!iniWritable) {
        // A folder in the file's place cannot be written, not even by root.
        QFile::remove(iniPath());
        QDir(m_dir.path()).mkdir(QStringLiteral("Zantorix.ini"));
        zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    }

    fr_MAIN->action(QStringLiteral("dxBarLogout"))->trigger();

    EXPECT_EQ(visibleTabs(), (QStringList {"Zantorix", "About..."}));
    EXPECT_EQ(fr_MAIN->ribbon()->activeTab()->objectName(), QStringLiteral("dxRbTab_ZANTORIX"));
    EXPECT_EQ(fr_MAIN->windowTitle(), QStringLiteral("Zantorix"));
    EXPECT_TRUE(fr_MAIN->statusBar1()->text().isEmpty());
    EXPECT_FALSE(detail.isActive());
    EXPECT_FALSE(DM->ZANTORIX_USER_ROLE->isActive());
    EXPECT_FALSE(DM->Zantorix->isConnected());
    EXPECT_TRUE(fr_MAIN->action(QStringLiteral("dxBarLogon"))->isEnabled());
    EXPECT_FALSE(fr_MAIN->action(QStringLiteral("dxBarLogout"))->isEnabled());
    if (iniWritable) {
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_TRUE(readIni().contains(QLatin1String("[Last_Entry]\nLast_DB=OTHER\n")));
    } else {
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().constFirst().startsWith(QLatin1String("Error: Cannot write")))
            << boxes().constFirst().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(IniFile, Logout, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "Writable" : "WriteFails"; });

TEST_F(ConsoleFixture, ClosingWithoutLogonStillWritesTheDatabaseChoice)
{
    writeIni(standardIni().replace(QLatin1String("[DEMO]"), QLatin1String("[OTHER]\nHOST=h\n\n[DEMO]")));
    fr_sec_ON_LOGIN->show();
    fr_sec_ON_LOGIN->ComboBox_DB->setCurrentText(QStringLiteral("OTHER"));
    fr_sec_ON_LOGIN->hide();
    fr_MAIN->close();
    EXPECT_TRUE(readIni().contains(QLatin1String("Last_DB=OTHER\n")));
    EXPECT_TRUE(readIni().startsWith(QLatin1String("[Oracle_Client]\nOCIDLL_Path=\n\n[Last_Entry]")));
}

TEST_F(ConsoleFixture, DebugSwitchesOnAndOff)
{
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    QAction* debug = fr_MAIN->action(QStringLiteral("dxBarDebug"));
    debug->trigger();
    EXPECT_TRUE(debug_mode);
    EXPECT_TRUE(DM->p_exec->debug());
    debug->trigger();
    EXPECT_FALSE(debug_mode);
    EXPECT_FALSE(DM->p_exec->debug());
    EXPECT_EQ(boxes(), (QStringList {"Warning: Debug set ! ", "Information: Debug unset ! "}));
}

TEST_F(ConsoleFixture, ButtonsOfWindowsNotBuiltYetStayDisabled)
{
    EXPECT_FALSE(fr_MAIN->action(QStringLiteral("dxBar_fr_acm_user"))->isEnabled());
    EXPECT_FALSE(fr_MAIN->action(QStringLiteral("dxBarAlertTrail"))->isEnabled());
    EXPECT_TRUE(fr_MAIN->action(QStringLiteral("dxBarLogon"))->isEnabled());
    EXPECT_TRUE(fr_MAIN->action(QStringLiteral("dxBarDebug"))->isEnabled());
}

// Showing the main window asks for the logon; Exit leaves the console usable: the activation
// that its closing causes does not bring the logon window back, while the Logon button and a
// later return to the console do.
TEST_F(ConsoleFixture, ExitOnTheLogonWindowDoesNotTrapTheUser)
{
    int shown = 0;
    // Each time the logon window runs its loop, leave it with Exit; the window manager then
    // activates the main window again.
    QTimer exitTimer;
    exitTimer.setInterval(10);
    QObject::connect(&exitTimer, &QTimer::timeout, [&] {
        if (!fr_sec_ON_LOGIN->isVisible())
            return;
        ++shown;
        QTest::mouseClick(fr_sec_ON_LOGIN->Button_Exit, Qt::LeftButton);
        fr_MAIN->activateWindow();
    });
    exitTimer.start();

    fr_MAIN->show();
    fr_MAIN->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fr_MAIN->isActiveWindow(); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(shown, 1);

    fr_MAIN->action(QStringLiteral("dxBarLogon"))->trigger();
    EXPECT_EQ(shown, 2);
    QTest::qWait(200);
    EXPECT_EQ(shown, 2);

    // The user goes to another window and comes back: the logon is asked for again.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere.isActiveWindow(); }, 3000));
    fr_MAIN->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 3; }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(fr_MAIN->close());
}

// The Logon button runs the logon window until a logon succeeds or the user leaves it. The
// expired-password window hides the logon window; abandoning it brings the logon window back,
// still modal, and a second logon then ends it.
TEST_F(ConsoleFixture, LogonWindowComesBackAfterTheExpiredPasswordWindowIsLeft)
{
    int step = 0;
    bool hiddenMeanwhile = false;
    QObject steps; // ends the polling with the test
    std::function<void()> poll = [&] {
        if (step == 3)
            return;
        QTimer::singleShot(10, &steps, poll); // before acting: the actions below run nested loops
        if (step == 0 && fr_sec_ON_LOGIN->isVisible()) {
            step = 1;
            zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes); // ORA-28001
            zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes); // Not connected to Database !
            QTest::keyClicks(fr_sec_ON_LOGIN->Edit_User, QStringLiteral("ZX_EXPIRED"));
            fr_sec_ON_LOGIN->Edit_Pass->setText(QStringLiteral("zx_expired"));
            QTest::mouseClick(fr_sec_ON_LOGIN->Button_Logon, Qt::LeftButton);
        } else if (step == 1 && fr_sec_ON_LOGIN_pass_expr->isVisible()) {
            step = 2;
            hiddenMeanwhile = !fr_sec_ON_LOGIN->isVisible();
            QTest::mouseClick(fr_sec_ON_LOGIN_pass_expr->Button_Exit, Qt::LeftButton);
        } else if (step == 2 && fr_sec_ON_LOGIN->isVisible() && !fr_sec_ON_LOGIN_pass_expr->isVisible()) {
            step = 3;
            fr_sec_ON_LOGIN->Edit_User->clear();
            QTest::keyClicks(fr_sec_ON_LOGIN->Edit_User, QStringLiteral("ZX_AUDIT"));
            fr_sec_ON_LOGIN->Edit_Pass->setText(QStringLiteral("zx_audit"));
            QTest::mouseClick(fr_sec_ON_LOGIN->Button_Logon, Qt::LeftButton);
        }
    };
    QTimer::singleShot(0, &steps, poll);
    // Should the steps go wrong, leave both windows rather than wait for ever.
    QTimer::singleShot(10000, fr_MAIN, [] {
        fr_sec_ON_LOGIN_pass_expr->reject();
        fr_sec_ON_LOGIN->reject();
    });

    fr_MAIN->action(QStringLiteral("dxBarLogon"))->trigger();

    EXPECT_EQ(step, 3);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(
        boxes(), (QStringList {"Error: ORA-28001: the password has expired", "Error: Not connected to Database !"}));
    EXPECT_TRUE(DM->Zantorix->isConnected());
    EXPECT_EQ(fr_MAIN->windowTitle(), QStringLiteral("Zantorix - ZX_AUDIT"));
    EXPECT_FALSE(fr_sec_ON_LOGIN->isVisible());
}

// The splash stands centred on the screen with the product picture painted, and stays for the
// time it is held.
TEST(SplashScreen, ShowsCentredWithThePictureForTheWholeWait)
{
    TSplashScreen splash;
    splash.showCentred();
    ASSERT_TRUE(splash.isVisible());
    const QPoint centre = splash.screen()->availableGeometry().center();
    EXPECT_LE((splash.frameGeometry().center() - centre).manhattanLength(), 2);

    const QImage painted = splash.grab().toImage();
    int red = 0; // the shield of the product picture
    for (int y = 0; y < painted.height(); y += 2) {
        for (int x = 0; x < painted.width(); x += 2) {
            const QColor pixel = painted.pixelColor(x, y);
            red += pixel.red() > 120 && pixel.green() < 60 && pixel.blue() < 60;
        }
    }
    EXPECT_GT(red, 100);

    QElapsedTimer held;
    held.start();
    splash.hold(300);
    EXPECT_GE(held.elapsed(), 300);
    EXPECT_TRUE(splash.isVisible());
}

// Logged on through the logon window that the main window's activation brings up, a user of all
// four roles sees every tab of them in a place of its own, though several roles show the same tabs.
TEST_F(ConsoleFixture, ShownMainWindowLaysOutTheTabsOfEveryRole)
{
    QObject steps; // ends the polling with the test
    std::function<void()> poll = [&] {
        if (!fr_sec_ON_LOGIN->isVisible()) {
            QTimer::singleShot(10, &steps, poll);
            return;
        }
        QTest::keyClicks(fr_sec_ON_LOGIN->Edit_User, QStringLiteral("ZANTORIX"));
        fr_sec_ON_LOGIN->Edit_Pass->setText(QStringLiteral("zantorix"));
        QTest::mouseClick(fr_sec_ON_LOGIN->Button_Logon, Qt::LeftButton);
    };
    QTimer::singleShot(0, &steps, poll);
    fr_MAIN->show();
    fr_MAIN->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return DM->Zantorix->isConnected() && !fr_sec_ON_LOGIN->isVisible(); }, 5000));

    auto* bar = fr_MAIN->ribbon()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    fr_MAIN->grab(); // paints, which lays the tabs out
    QStringList placed;
    int right = -1;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect place = bar->tabRect(i);
        EXPECT_GT(place.left(), right) << bar->tabText(i).toStdString() << " has no place of its own";
        EXPECT_TRUE(bar->rect().contains(place)) << bar->tabText(i).toStdString() << " lies outside the bar";
        right = place.right();
        placed.append(bar->tabText(i));
    }
    EXPECT_EQ(placed,
        (QStringList {"Zantorix", "Audit Trails", "Audit Policies", "Security", "Issue Tracking", "Reports",
            "Administration", "Tools", "About..."}));
    EXPECT_TRUE(fr_MAIN->close());
}
