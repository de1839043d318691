#include "Application.h"

#include "DebugTextDisplay.h"
#include "FileListing.h"
#include "InputStyle.h"
#include "LongCallBox.h"
#include "MessageBox.h"
#include "WindowRules.h"
#include "platform/db/ServerError.h"

#include <QPalette>

namespace zx::ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    DebugTextDisplay::install();
    LongCallBox::install();
    WindowRules::install();
    PrintDialogFileGuard::install();
    setStyle(new InputStyle);
    // The programs' windows and panels are silver; inputs colour themselves (cream or silver).
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled text drawn in the usual light grey would vanish on silver: use a darker grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        silver.setColor(QPalette::Disabled, role, QColor(0x6E, 0x6E, 0x6E));
    setPalette(silver);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const zx::db::ServerError& error) {
        showException(error.message());
    } catch (const std::exception& error) {
        showException(QString::fromUtf8(error.what()));
    }
    return false;
}

void Application::showException(const QString& text)
{
    MessageBox::show(MessageType::Error, applicationDisplayName(), text, MessageBox::ButtonOk);
}

} // namespace zx::ui
