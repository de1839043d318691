#pragma once

#include "tests/support/CaseName.h"
#include "tests/support/ConsoleWindowsFixture.h"

namespace zx::test {

/// The console started as at start-up with the issue windows registered, DM logged on as
/// ZANTORIX to a private copy of the demo database.
class ItsFixture : public ConsoleWindowsFixture
{
protected:
    ItsFixture();
};

} // namespace zx::test
