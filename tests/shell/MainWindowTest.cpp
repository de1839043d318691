#include "ConsoleFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/RibbonTab.h"
#include "platform/ui/StatusBar.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    EXPECT_EQ(visibleTabs(), (QStringList{"Zantorix", "About..."}));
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
        EXPECT_TRUE(boxes().constFirst().startsWith(QLatin1String("Error: Cannot write"))) << boxes().constFirst().toStdString();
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
    EXPECT_EQ(boxes(), (QStringList{"Warning: Debug set ! ", "Information: Debug unset ! "}));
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
