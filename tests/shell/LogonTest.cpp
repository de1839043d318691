/*
 * Drives the console's logon window through the shell's global windows and checks what each
 * outcome leaves behind: the message boxes shown, the visible ribbon tabs, the connection, the
 * window title and the Logon and Logout actions. One parameterised test runs a table of accounts
 * through logOn and answers the expired-password window from a zero-delay timer that fires inside
 * its modal loop. Separate tests cover the status-bar message, a role grant written straight into
 * the database file, a second user after logout, Enter in the database combo, and a server whose
 * current-schema procedure fails.
 */
#include "ConsoleFixture.h"
#include "platform/db/Driver.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "server/ZantorixServer.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/Tfr_sec_ON_LOGIN_pass_expr.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zx::shell;
using zx::test::ConsoleFixture;

namespace {

// Compared in order with visibleTabs(); loggedOff also marks a case whose logon is expected to
// fail, since the test treats any other tab list as logged on.
const QStringList loggedOff {"Zantorix", "About..."};
const QStringList allTabs {"Zantorix", "Audit Trails", "Audit Policies", "Security", "Issue Tracking", "Reports",
    "Administration", "Tools", "About..."};
const QStringList acctTabs {"Zantorix", "Security", "Reports", "Tools", "About..."};
const QStringList auditTabs {
    "Zantorix", "Audit Trails", "Audit Policies", "Issue Tracking", "Reports", "Tools", "About..."};

// None expects no expired-password window; Change types and confirms a new password; Abandon
// leaves that window with Exit.
enum class Expired { None, Change, Abandon };

struct LogonCase
{
    const char* name;
    const char* user; ///< as typed
    const char* password;
    Expired expired;
    // Each shown box must start with the entry at the same position, and the number of entries is
    // passed to logOn as its third argument.
    QStringList boxes; ///< "Caption: " and the start of each text
    QStringList tabs; ///< loggedOff when the logon fails
};

// gtest calls this to print a failing parameter, so the report shows the case name rather than raw
// bytes.
void PrintTo(const LogonCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogonPath : public ConsoleFixture, public ::testing::WithParamInterface<LogonCase>
{
};

} // namespace

TEST_P(LogonPath, EndsLoggedOnWithTheRoleTabsOrFullyLoggedOff)
{
    const LogonCase& c = GetParam();
    // Captured by reference and set from the timer callback, which runs while logOn is still on
    // the stack.
    bool logonHiddenMeanwhile = false;
    if (c.expired != Expired::None) {
        // The expired-password window runs modally inside the logon; answer it once it shows.
        QTimer::singleShot(0, [&] {
            // True only if, at the moment the expired-password window is answered, it shows and
            // the logon window does not.
            logonHiddenMeanwhile = fr_sec_ON_LOGIN_pass_expr->isVisible() && !fr_sec_ON_LOGIN->isVisible();
            if (c.expired == Expired::Abandon) {
                QTest::mouseClick(fr_sec_ON_LOGIN_pass_expr->Button_Exit, Qt::LeftButton);
                return;
            }
            // Both fields get the same text and Return in the confirm field submits it; the Change
            // case later expects the session password to equal this text.
            fr_sec_ON_LOGIN_pass_expr->Edit_Pass->setText(QStringLiteral("Renewed_2024"));
            fr_sec_ON_LOGIN_pass_expr->Edit_Pass_Confirm->setText(QStringLiteral("Renewed_2024"));
            QTest::keyClick(fr_sec_ON_LOGIN_pass_expr->Edit_Pass_Confirm, Qt::Key_Return);
        });
    }
    logOn(QString::fromUtf8(c.user), QString::fromUtf8(c.password), static_cast<int>(c.boxes.size()));

    const QStringList shown = boxes();
    // An assert rather than an expect, so the loop below never indexes past the shorter list; on
    // failure the shown boxes are printed joined by '|'.
    ASSERT_EQ(shown.size(), c.boxes.size()) << shown.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown.at(i).startsWith(c.boxes.at(i))) << shown.at(i).toStdString();
    }
    EXPECT_EQ(visibleTabs(), c.tabs);

    // A case counts as logged on exactly when its expected tabs differ from loggedOff.
    const bool loggedOn = c.tabs != loggedOff;
    EXPECT_EQ(DM->Zantorix->isConnected(), loggedOn);
    EXPECT_EQ(fr_sec_ON_LOGIN->isVisible(), !loggedOn);
    EXPECT_EQ(fr_MAIN->action(QStringLiteral("dxBarLogon"))->isEnabled(), !loggedOn);
    EXPECT_EQ(fr_MAIN->action(QStringLiteral("dxBarLogout"))->isEnabled(), loggedOn);
    // The expected name is the typed one upper-cased, so "zx_audit" in LowerCaseName expects the
    // title "Zantorix - ZX_AUDIT" and logonUsername "ZX_AUDIT".
    const QString user = QString::fromUtf8(c.user).toUpper();
    EXPECT_EQ(fr_MAIN->windowTitle(), loggedOn ? QStringLiteral("Zantorix - ") + user : QStringLiteral("Zantorix"));
    if (loggedOn) {
        EXPECT_EQ(DM->Zantorix->logonUsername(), user);
        EXPECT_TRUE(fr_sec_ON_LOGIN->Edit_User->text().isEmpty());
        EXPECT_TRUE(fr_sec_ON_LOGIN->Edit_Pass->text().isEmpty());
        // Nothing of the logon's wait is left for its next showing.
        EXPECT_TRUE(fr_sec_ON_LOGIN->StatusBar1->text().isEmpty());
    }
    if (c.expired != Expired::None) {
        EXPECT_TRUE(logonHiddenMeanwhile) << "the logon window must be hidden behind the expired-password window";
    }
    if (c.expired == Expired::Change) {
        EXPECT_EQ(DM->Zantorix->logonPassword(), QStringLiteral("Renewed_2024"));
    }
}

// ExpiredAbandoned expects two boxes, the ORA-28001 error and then the not-connected error, and
// ends logged off. The last argument names each instance after its case, so case names must stay
// unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Accounts, LogonPath,
    ::testing::Values(LogonCase {"WrongPassword", "ZX_ADMIN", "nope", Expired::None, {"Error: ORA-01017"}, loggedOff},
        LogonCase {"Locked", "ZX_LOCKED", "zx_locked", Expired::None, {"Error: ORA-28000"}, loggedOff},
        LogonCase {"ExpiredChanged", "ZX_EXPIRED", "zx_expired", Expired::Change, {"Error: ORA-28001"}, allTabs},
        LogonCase {"ExpiredAbandoned", "ZX_EXPIRED", "zx_expired", Expired::Abandon,
            {"Error: ORA-28001", "Error: Not connected to Database !"}, loggedOff},
        LogonCase {"GraceWarning", "ZX_GRACE", "zx_grace", Expired::None, {"Warning: ORA-28002"}, auditTabs},
        LogonCase {"NoticeWarning", "ZX_NOTICE", "zx_notice", Expired::None, {"Warning: ORA-28011"}, auditTabs},
        LogonCase {"NoProductRole", "SCOTT", "tiger", Expired::None, {"Error: No Zantorix User !"}, loggedOff},
        LogonCase {"Admin", "ZX_ADMIN", "zx_admin", Expired::None, {}, allTabs},
        LogonCase {"SecAnalyst", "ZX_SECANALYST", "zx_secanalyst", Expired::None, {}, allTabs},
        LogonCase {"AcctMgr", "ZX_ACCTMGR", "zx_acctmgr", Expired::None, {}, acctTabs},
        LogonCase {"Audit", "ZX_AUDIT", "zx_audit", Expired::None, {}, auditTabs},
        LogonCase {"AllFourRoles", "ZANTORIX", "zantorix", Expired::None, {}, allTabs},
        LogonCase {"LowerCaseName", "zx_audit", "zx_audit", Expired::None, {}, auditTabs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleFixture, WrongPasswordStaysInTheStatusBarAndADoubleClickShowsItWhole)
{
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("nope"), 1);
    const QString message = fr_sec_ON_LOGIN->StatusBar1->text();
    EXPECT_TRUE(message.startsWith(QLatin1String("ORA-01017")));
    EXPECT_EQ(fr_sec_ON_LOGIN->StatusBar1->toolTip(), message) << "resting the mouse on it shows it whole";
    QApplication::processEvents();
    // The bar draws its message 6 px from the left and 12 px short of the right.
    EXPECT_GE(fr_sec_ON_LOGIN->StatusBar1->width(),
        fr_sec_ON_LOGIN->StatusBar1->fontMetrics().horizontalAdvance(message) + 18)
        << "the window widens to show it whole";
    // Queued before the double click so that the Info box it opens finds an answer waiting.
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    QTest::mouseDClick(fr_sec_ON_LOGIN->StatusBar1, Qt::LeftButton);
    EXPECT_EQ(boxes().constLast(), QStringLiteral("Info: ") + message);
}

TEST_F(ConsoleFixture, AccountManagerAndAuditorTogetherSeeAllButAdministration)
{
    {
        // The enclosing block ends db's lifetime before the logon reads the added grant.
        zx::embedded::SqliteDatabase db(m_db->filePath());
        db.execute(QStringLiteral(
            "INSERT INTO sys_role_grant(grantee, granted_role) VALUES ('ZX_ACCTMGR', 'ZANTORIX_AUDIT')"));
    }
    logOn(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("zx_acctmgr"));
    // The union of the account-manager and audit tabs, in ribbon order, with Administration still
    // hidden.
    EXPECT_EQ(visibleTabs(),
        (QStringList {"Zantorix", "Audit Trails", "Audit Policies", "Security", "Issue Tracking", "Reports", "Tools",
            "About..."}));
}

TEST_F(ConsoleFixture, AnotherUserAfterLogoutSeesOnlyTheirOwnTabs)
{
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"));
    // Triggered directly, so the logout has run before the second logon starts.
    fr_MAIN->action(QStringLiteral("dxBarLogout"))->trigger();
    logOn(QStringLiteral("ZX_ACCTMGR"), QStringLiteral("zx_acctmgr"));
    EXPECT_EQ(visibleTabs(), acctTabs);
    EXPECT_EQ(fr_MAIN->windowTitle(), QStringLiteral("Zantorix - ZX_ACCTMGR"));
}

TEST_F(ConsoleFixture, EnterInAnyFieldLogsOn)
{
    fr_sec_ON_LOGIN->show();
    QTest::keyClicks(fr_sec_ON_LOGIN->Edit_User, QStringLiteral("zx_admin"));
    fr_sec_ON_LOGIN->Edit_Pass->setText(QStringLiteral("zx_admin"));
    // Return is sent to the database combo rather than to a text field.
    QTest::keyClick(fr_sec_ON_LOGIN->ComboBox_DB, Qt::Key_Return);
    EXPECT_TRUE(DM->Zantorix->isConnected());
    EXPECT_EQ(visibleTabs(), allTabs);
}

namespace {

/// The product's server with a current-schema call that fails.
class FailingSchemaServer : public zx::server::ZantorixServer
{
public:
    // Starts from a copy of the base server's registry, so every other procedure behaves as on the
    // normal server.
    FailingSchemaServer()
        : m_procedures(ZantorixServer::procedures())
    {
        m_procedures.add({QStringLiteral("P_SYS_SET_CURRENT_SCHEMA"), {},
            [](zx::embedded::CallContext& context, const QVariantList&) {
                // Every call of this procedure fails with this text, which the test later expects
                // in an error box followed by a newline.
                context.fail(QStringLiteral("Schema not installed !"));
            }});
    }
    // The override returns the modified copy instead of the base registry.
    const zx::embedded::ProcedureRegistry& procedures() const override { return m_procedures; }

private:
    zx::embedded::ProcedureRegistry m_procedures;
};

} // namespace

TEST_F(ConsoleFixture, FailingCurrentSchemaCallShowsTheErrorAndLogsOff)
{
    // A function-local static runs its initializer once per process, so the "noschema" driver is
    // registered only once even when the test is repeated.
    static const bool registered = [] {
        zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
            std::make_shared<FailingSchemaServer>(), QDir::tempPath(), QStringLiteral("noschema")));
        return true;
    }();
    ASSERT_TRUE(registered);
    // Only the host entry changes, which routes this logon to the failing driver while every other
    // setting stays standard.
    writeIni(QString(standardIni()).replace(QLatin1String("HOST=embedded"), QLatin1String("HOST=noschema")));
    logOn(QStringLiteral("ZX_ADMIN"), QStringLiteral("zx_admin"), 1);
    EXPECT_EQ(boxes(), (QStringList {"Error: Schema not installed !\n"}));
    // A failed schema call must leave the session disconnected, the tabs logged off and the logon
    // window still showing.
    EXPECT_FALSE(DM->Zantorix->isConnected());
    EXPECT_EQ(visibleTabs(), loggedOff);
    EXPECT_EQ(fr_MAIN->windowTitle(), QStringLiteral("Zantorix"));
    EXPECT_TRUE(fr_sec_ON_LOGIN->isVisible());
}
