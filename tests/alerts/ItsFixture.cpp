#include "ItsFixture.h"

#include "alerts/AlertsWindows.h"

namespace zx::test {

ItsFixture::ItsFixture()
    : ConsoleWindowsFixture(&zx::alerts::create_alerts_windows)
{ }

} // namespace zx::test
