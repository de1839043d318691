// Start-up to the logon window, against a plain Qt program that shows a splash picture and a main
// window. Each start is a process of its own (started by this program with --child=console or
// --child=peer, in turns), timed from its start until the child says its last window is shown:
//
// - console: what the console's main() does, without the splash's specified 1.0 s hold: the
//   drivers, the splash shown and painted, every window created, the main window shown maximized,
//   its activation showing the logon window, which lists the databases of the console's own INI
//   file (the one the program installs beside itself);
// - peer: QApplication, a splash window painting the same product picture (a JPEG decoded), then
//   a QMainWindow with a menu, a status bar and a central widget shown maximized.
//
//     bench_startup [--benchmark_filter=...]       (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "ConsoleStart.h"
#include "RawPeers.h"
#include "platform/ui/Application.h"
#include "shell/ConsoleIni.h"
#include "shell/TSplashScreen.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

/// Says the start is over once the window is shown and leaves at once, as the start is all that is
/// measured (polled from the event loop, so it also runs inside a modal window's loop).
void reportWhenShown(const std::function<bool()>& shown)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [shown] {
        if (!shown())
            return;
        std::puts("shown");
        std::fflush(stdout);
        std::_Exit(0);
    });
    poll->start(1);
}

int console(int argc, char* argv[])
{
    zx::ui::Application application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zantorix"));
    zx::shell::ConsoleIni::setPath(QStringLiteral(ZX_CONSOLE_INI));
    zx::app::addConsoleDrivers();
    auto splash = std::make_unique<zx::shell::TSplashScreen>();
    splash->showCentred();
    zx::app::createConsoleWindows();
    splash.reset();
    reportWhenShown([] { return zx::shell::fr_sec_ON_LOGIN && zx::shell::fr_sec_ON_LOGIN->isVisible(); });
    zx::shell::fr_MAIN->showMaximized();
    zx::shell::fr_MAIN->activateWindow();
    return QApplication::exec();
}

int peer(int argc, char* argv[])
{
    QApplication application(argc, argv);
    auto splash = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setPixmap(QPixmap(QStringLiteral(":/pictures/product.jpg")));
    splash->show();
    splash->repaint();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Logon"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setCentralWidget(new QLabel(QStringLiteral("Zantorix")));
    splash.reset();
    reportWhenShown([&] { return window.isVisible(); });
    window.showMaximized();
    return QApplication::exec();
}

/// One start of the child, in milliseconds until it said so (negative when it failed).
double start(const QString& child)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + child});
    if (!process.waitForReadyRead(30000))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(30000);
    return ms;
}

// Both in turns: console_per_peer is the goal's ratio.
void BM_StartupToLogonWindow(benchmark::State& state)
{
    bool failed = false;
    zx::bench::interleaved(state,
        {
            {"console", [&] { failed |= start(QStringLiteral("console")) < 0; }},
            {"peer", [&] { failed |= start(QStringLiteral("peer")) < 0; }},
        });
    if (failed)
        state.SkipWithError("a child did not start");
}
BENCHMARK(BM_StartupToLogonWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(11);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--child=console") == 0)
            return console(argc, argv);
        if (qstrcmp(argv[i], "--child=peer") == 0)
            return peer(argc, argv);
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
