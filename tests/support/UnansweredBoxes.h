#pragma once

#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace zx::test {

/// Makes a message box that no test answered fail the running test instead of waiting for a
/// click that never comes. Installed for every test program; tests of real boxes lift it.
inline void failOnUnansweredBoxes()
{
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord& record) {
        ADD_FAILURE() << "unexpected box " << record.caption.toStdString() << ": " << record.text.toStdString();
    });
}

} // namespace zx::test
