#pragma once

#include "administration/AdministrationWindows.h"
#include "alerts/AlertsWindows.h"
#include "auditing/AuditingWindows.h"
#include "platform/ui/WindowRules.h"
#include "policies/PolicyWindows.h"
#include "reporting/ReportingWindows.h"
#include "shell/WindowRegistry.h"
#include "tests/support/ConsoleWindowsFixture.h"

#include <QWidget>

namespace zx::test {

/// Every window of the console, as at start-up.
class EveryWindow : public ConsoleWindowsFixture
{
protected:
    EveryWindow()
        : ConsoleWindowsFixture(&zx::policies::createWindows)
    { }
    void SetUp() override
    {
        zx::shell::WindowRegistry::addWindowMaker(&zx::administration::create_administration_windows);
        zx::shell::WindowRegistry::addWindowMaker(&zx::alerts::create_alerts_windows);
        zx::shell::WindowRegistry::addWindowMaker(&zx::auditing::create_auditing_windows);
        zx::shell::WindowRegistry::addWindowMaker(&zx::reporting::create_reporting_windows);
        ConsoleWindowsFixture::SetUp();
    }

    /// The registered windows and dialogs a user works in (the logon windows, which read the INI
    /// file when shown, have tests of their own).
    static QList<QPair<QString, QWidget*>> workWindows()
    {
        QList<QPair<QString, QWidget*>> list;
        for (const QString& name : zx::shell::WindowRegistry::names()) {
            QWidget* window = zx::shell::WindowRegistry::window(name);
            if (window && zx::ui::is_arranged_window(window) && !name.startsWith(QLatin1String("fr_sec_ON_LOGIN")))
                list.append({name, window});
        }
        return list;
    }
};

} // namespace zx::test
