#include "administration/AdministrationWindows.h"
#include "administration/Tfr_acm_user.h"
#include "administration/Tfr_acm_user_add.h"
#include "administration/Tfr_acm_user_upd.h"
#include "administration/Tfr_sec_pass_user.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using zx::shell::WindowRegistry;

// The console creates the users windows at start-up, after the logon windows; the ribbon's Users
// button is enabled because its window is registered, and the registry frees them at exit.
TEST(AdministrationStartUp, WindowsAreCreatedOnceRegisteredAndFreed)
{
    WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
    WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
    WindowRegistry::createAll();
    const QList<std::pair<const char*, QWidget*>> windows {
        {"fr_acm_user", zx::administration::fr_acm_user},
        {"fr_acm_user_add", zx::administration::fr_acm_user_add},
        {"fr_acm_user_upd", zx::administration::fr_acm_user_upd},
        {"fr_sec_pass_user", zx::administration::fr_sec_pass_user},
    };
    for (const auto& [name, window] : windows) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(WindowRegistry::window(name), window) << name;
    }
    EXPECT_EQ(zx::shell::fr_MAIN->findChildren<zx::administration::Tfr_acm_user*>().size(), 1) << "created once";
    auto* users = zx::shell::fr_MAIN->findChild<QAction*>("dxBar_fr_acm_user");
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(users->isEnabled());

    WindowRegistry::destroyAll();
    EXPECT_TRUE(zx::administration::fr_acm_user.isNull());
    EXPECT_TRUE(zx::administration::fr_sec_pass_user.isNull());
}

} // namespace
