#include "ConsoleStart.h"
#include "platform/ui/Application.h"
#include "shell/TSplashScreen.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

#include <memory>

int main(int argc, char* argv[])
{
    zx::ui::Application application(argc, argv);
    // The name, not a display name: Qt would add a display name to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Zantorix"));
    zx::app::addConsoleDrivers();

    // Qt needs its application object before any widget, so the splash comes right after it.
    auto splash = std::make_unique<zx::shell::TSplashScreen>();
    splash->showCentred();
    splash->hold(1000);

    zx::app::createConsoleWindows();
    QObject::connect(
        zx::shell::fr_MAIN, &zx::shell::Tfr_MAIN::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    splash.reset();
    zx::shell::fr_MAIN->showMaximized();

    const int result = QApplication::exec();
    zx::shell::WindowRegistry::destroyAll();
    return result;
}
