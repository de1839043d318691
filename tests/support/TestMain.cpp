#include "platform/ui/Application.h"
#include "tests/support/UnansweredBoxes.h"

#include <gtest/gtest.h>

// Every test program runs inside the console's own application object (central exception
// display, debug display), offscreen. A message box that no test answered fails the test at
// once instead of waiting for a click that never comes.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zx::ui::Application application(argc, argv);
    zx::test::failOnUnansweredBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
