// Each product account opens every window of its tabs without an error box.
#include "EveryWindowFixture.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/MainRibbonButtons.h"
#include "shell/Tfr_MAIN.h"
#include "shell/UnitDM.h"
#include "tests/support/UnansweredBoxes.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

using zx::test::EveryWindow;

TEST_F(EveryWindow, EachProductAccountOpensTheWindowsOfItsTabsWithoutAnErrorBox)
{
    // Each account pairs logon credentials with the role whose ribbon tabs decide which windows
    // are opened. The first two accounts share the admin role.
    struct Account
    {
        const char* user;
        const char* password;
        const char* role;
    };
    const Account accounts[] = {{"ZANTORIX", "zantorix", "ZANTORIX_ADMIN"}, {"ZX_ADMIN", "zx_admin", "ZANTORIX_ADMIN"},
        {"ZX_SECANALYST", "zx_secanalyst", "ZANTORIX_SECANALYST"}, {"ZX_ACCTMGR", "zx_acctmgr", "ZANTORIX_ACCTMGR"},
        {"ZX_AUDIT", "zx_audit", "ZANTORIX_AUDIT"}};
    for (const Account& account : accounts) {
        QStringList boxes;
        // Every box that nobody answered while this account runs is collected as "caption: text",
        // so the expectation below can print them.
        zx::ui::MessageBox::setUnansweredHandler([&boxes](const zx::ui::MessageRecord& record) {
            boxes << record.caption + QStringLiteral(": ") + record.text;
        });
        // Logging off before each logon keeps one account's session from carrying over into the
        // next.
        zx::shell::DM->Zantorix->logOff();
        logOn(m_db->descriptor(), account.user, account.password);
        const QStringList tabs = zx::shell::MainRibbonButtons::tabsOfRole(account.role);
        for (const zx::shell::MainRibbonButton& button : zx::shell::MainRibbonButtons::buttons()) {
            QWidget* window = zx::shell::WindowRegistry::window(button.window);
            // Only non-modal, non-dialog windows found in the registry and lying on one of the
            // role's tabs are opened.
            if (!window || !tabs.contains(button.tab) || button.modal || qobject_cast<QDialog*>(window))
                continue;
            // Clearing the list for each window ties every collected box to the window that raised
            // it.
            boxes.clear();
            zx::ui::show_feature_window(window, zx::shell::fr_MAIN);
            // Processing events lets work queued by showing the window run before the check.
            QCoreApplication::processEvents();
            EXPECT_TRUE(boxes.isEmpty()) << account.user << " " << button.window.toStdString() << ": "
                                         << boxes.join(QStringLiteral(" | ")).toStdString();
            window->hide();
        }
    }
    zx::test::failOnUnansweredBoxes();
    // The shared message box state is reset so that later tests start without this handler.
    zx::ui::MessageBox::reset();
}
