#include "DebugTextDisplay.h"

#include "MessageBox.h"
#include "platform/db/Script.h"

namespace zx::ui {

void DebugTextDisplay::install()
{
    zx::db::Script::setDebugDisplay([](const QString& commandText) { MessageBox::plain(commandText); });
}

} // namespace zx::ui
