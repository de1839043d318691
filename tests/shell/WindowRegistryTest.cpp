#include "shell/WindowRegistry.h"

#include "administration/AdministrationWindows.h"
#include "alerts/AlertsWindows.h"
#include "auditing/AuditingWindows.h"
#include "policies/PolicyWindows.h"
#include "reporting/ReportingWindows.h"
#include "shell/TAboutBox.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/Tfr_sec_ON_LOGIN_pass_expr.h"
#include "shell/Tfr_sec_pass_own.h"
#include "shell/Tfr_sys_health.h"
#include "shell/Tfr_sys_object_q.h"
#include "shell/Tfr_sys_version.h"
#include "shell/Tfr_zantorix_user.h"
#include "shell/UnitDM.h"
#include "tests/support/BoxFixture.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zx::shell::WindowRegistry;

class WindowRegistryLife : public zx::test::BoxFixture
{
protected:
    void SetUp() override
    {
        BoxFixture::SetUp();
        WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
        WindowRegistry::addWindowMaker(&zx::alerts::create_alerts_windows);
        WindowRegistry::addWindowMaker(&zx::policies::createWindows);
        WindowRegistry::addWindowMaker(&zx::auditing::create_auditing_windows);
        WindowRegistry::addWindowMaker(&zx::reporting::create_reporting_windows);
    }
};

// The shell's own globals, each with its registered name.
QList<std::pair<const char*, QWidget*>> shellGlobals()
{
    using namespace zx::shell;
    return {
        {"fr_MAIN", fr_MAIN},
        {"fr_sec_ON_LOGIN", fr_sec_ON_LOGIN},
        {"fr_sec_ON_LOGIN_pass_expr", fr_sec_ON_LOGIN_pass_expr},
        {"fr_sys_health", fr_sys_health},
        {"fr_sys_object_q", fr_sys_object_q},
        {"fr_sec_pass_own", fr_sec_pass_own},
        {"fr_sys_version", fr_sys_version},
        {"fr_zantorix_user", fr_zantorix_user},
        {"fr_zantorix_role", fr_zantorix_role},
        {"AboutBox", AboutBox},
    };
}

// After destroyAll no window is left: every registered window is freed, no global still points at
// one, no window lives on unregistered, and a second start creates them all afresh.
TEST_F(WindowRegistryLife, DestroyAllLeavesNoWindowAndNoGlobalPointingAtOne)
{
    for (int start = 0; start < 2; ++start) {
        WindowRegistry::createAll();
        for (const auto& [name, window] : shellGlobals()) {
            ASSERT_NE(window, nullptr) << name;
            EXPECT_EQ(WindowRegistry::window(QString::fromLatin1(name)), window) << name;
        }
        QList<std::pair<QString, QPointer<QWidget>>> registered;
        for (const QString& name : WindowRegistry::names())
            registered.append({name, WindowRegistry::window(name)});
        ASSERT_GT(registered.size(), 100) << "every area's windows";

        WindowRegistry::destroyAll();
        EXPECT_TRUE(WindowRegistry::names().isEmpty());
        EXPECT_EQ(zx::shell::DM, nullptr);
        for (const auto& [name, window] : shellGlobals())
            EXPECT_EQ(window, nullptr) << name;
        for (const auto& [name, window] : registered)
            EXPECT_TRUE(window.isNull()) << name.toStdString() << " outlived destroyAll";
        QStringList left;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            left.append(widget->objectName() + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className()));
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
