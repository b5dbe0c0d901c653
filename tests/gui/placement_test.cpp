// Where the window lands on screens of every size and place.
#include <gtest/gtest.h>

#include "gui/placement.h"

namespace {

using types::TRect;

// The window as designed on screen: client area 762 x 744 at 432,119, with a title bar and borders.
constexpr TRect Designed{428, 96, 770, 771};

// left and top are the only expected values. The size has no column because the test expects the
// window's own width and height back in every case.
struct Case {
    const char* screen;
    TRect available;
    TRect window;
    int left;
    int top;
};

TEST(PlaceOnScreen, KeepsTheDesignedPlaceOrMovesByTheLeastThatFits) {
    // The numbers follow from the far edges. On the 1024 x 900 screen the window would end at 428
    // + 770 = 1198, so its left becomes 1024 - 770 = 254, while its bottom at 96 + 771 = 867 fits
    // and the top stays 96.
    const Case cases[] = {
        {"large enough: stays", {0, 0, 1920, 1080}, Designed, 428, 96},
        {"exactly fits: stays", {428, 96, 770, 771}, Designed, 428, 96},
        {"right edge off: moves left only", {0, 0, 1024, 900}, Designed, 1024 - 770, 96},
        {"bottom off: moves up only", {0, 0, 1280, 800}, Designed, 428, 800 - 771},
        {"both off by a little: moves up and left", {0, 0, 1100, 820}, Designed, 1100 - 770, 820 - 771},
        {"a panel at the top: starts below it", {0, 32, 1920, 1048}, {100, 0, 770, 771}, 100, 32},
        {"a panel at the left: starts right of it", {64, 0, 1856, 1080}, {0, 100, 770, 771}, 64, 100},
        {"left of a screen: moves right", {0, 0, 1920, 1080}, {-300, 50, 770, 771}, 0, 50},
        {"second screen right of the first", {1920, 0, 1280, 1024}, {2500, 119, 770, 771}, 1920 + 1280 - 770, 119},
        {"too short: top at the area's top", {0, 0, 1366, 768}, Designed, 428, 0},
        {"too short under a panel: top below the panel", {0, 27, 1366, 741}, Designed, 428, 27},
        {"too short and too far right: up to the top, left to fit", {0, 0, 1024, 600}, Designed, 1024 - 770, 0},
        {"too narrow only: left at the area's, top kept", {0, 0, 640, 1024}, Designed, 0, 96},
        {"too small both ways: top-left at the area's", {0, 0, 640, 480}, Designed, 0, 0},
        {"no area reported: stays", {0, 0, 0, 0}, Designed, 428, 96},
        {"an area with no width: stays", {0, 0, 0, 1080}, Designed, 428, 96},
        {"an area with no height: stays", {0, 0, 1920, 0}, Designed, 428, 96},
        {"an area one pixel wide: left at it", {5, 0, 1, 1080}, Designed, 5, 96},
        {"an area one pixel high: top at it", {0, 7, 1920, 1}, Designed, 428, 7},
    };
    for (const Case& c : cases) {
        const TRect placed = gui::PlaceOnScreen(c.window, c.available);
        // The whole rectangle is compared, so a window larger than the area must keep its size and
        // is only moved, never shrunk.
        EXPECT_EQ(placed, (TRect{c.left, c.top, c.window.Width, c.window.Height})) << c.screen;
    }
}

// Whatever the screen, the title bar's start stays on it, where the user can grab the window.
TEST(PlaceOnScreen, NeverLeavesTheTopLeftCornerOffTheArea) {
    // The third area lies at negative coordinates, as a screen left of the main one does; the
    // fourth is smaller than the designed window and does not start at 0,0.
    const TRect areas[] = {{0, 0, 1024, 600}, {0, 0, 320, 240}, {-1280, 0, 1280, 1024}, {100, 50, 700, 700}};
    // Besides the designed place, these lie far off to either side, and the last is larger than
    // every area above.
    const TRect windows[] = {Designed, {-5000, -5000, 770, 771}, {5000, 5000, 770, 771}, {0, 0, 4000, 3000}};
    for (const TRect& area : areas)
        for (const TRect& window : windows) {
            const TRect placed = gui::PlaceOnScreen(window, area);
            EXPECT_GE(placed.Left, area.Left);
            EXPECT_GE(placed.Top, area.Top);
            EXPECT_LT(placed.Left, area.Right());
            // Top + Height is the first row below the area, hence the strict bound: in the 320 x
            // 240 area the top may be 239 at most.
            EXPECT_LT(placed.Top, area.Top + area.Height);
        }
}

}  // namespace
