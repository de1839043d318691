#pragma once

#include "shell/UnitDM.h"
#include "tests/support/BoxFixture.h"

namespace zx::test {

/// A fresh data module per test; message boxes are answered from the queue, and a box nobody
/// expected fails the test instead of blocking it.
class DmFixture : public BoxFixture
{
protected:
    void SetUp() override
    {
        BoxFixture::SetUp();
        zx::shell::TDM::create();
    }

    void TearDown() override
    {
        BoxFixture::TearDown();
        zx::shell::set_debug_mode(false);
        zx::shell::TDM::destroy();
    }
};

} // namespace zx::test
