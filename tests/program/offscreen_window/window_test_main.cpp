// The window tests' entry: the Qt application they share, on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/application.h"
#include "qt_test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Children of death tests start afresh, each with its own window system.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gui::Application.Initialize();
    FailOnUnexpectedMessageBoxes();
    const int result = RUN_ALL_TESTS();
    gui::Application.Finalize();
    return result;
}
