// Whether a kept window place still lies on a screen: enough of the window on one display to be
// seen and taken by its title bar, whatever numbers a file held.

#include "engine/device/WindowPlace.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::device::IsOnAScreen;
using engine::device::ScreenArea;
using engine::device::WindowPlace;

namespace {

// Two displays side by side: 1920 x 1080 with a 1280 x 1024 one to its right, a little lower.
const std::vector<ScreenArea> DESKTOP{{0, 0, 1920, 1080}, {1920, 56, 1280, 1024}};

TEST(WindowPlace, AWindowIsOnAScreenWhileEnoughOfItLiesOnOneDisplay) {
    struct Case {
        WindowPlace place;
        bool onAScreen;
        const char* what;
    };
    const Case cases[] = {
        {{100, 100, 540, 960}, true, "inside the first display"},
        {{2500, 300, 540, 960}, true, "inside the second display"},
        {{1700, 100, 540, 960}, true, "across both"},
        {{1920 - 64, 100, 540, 960}, true, "64 units on the first display"},
        {{1920 - 63 + 1280, 300, 540, 960}, false, "63 units on the second display"},
        {{100, 1080 - 63, 540, 960}, false, "only 63 units below the first display's bottom"},
        {{2500, 0, 540, 960}, true, "above the second display but low enough into it"},
        {{2500, 56 - 960 + 63, 540, 960}, false, "all but 63 units above the second display"},
        {{5000, 100, 540, 960}, false, "right of every display"},
        {{-600, 100, 540, 960}, false, "left of every display"},
        {{1870, 1030, 40, 40}, true, "a small window wholly on a display"},
        {{1919, 1079, 40, 40}, false, "a small window with 1 unit on a display"},
        {{100, 100, 0, 960}, false, "no width"},
        {{100, 100, 540, -5}, false, "a negative height"},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, false, "far numbers written by hand"},
        {{-1000, -1000, 8000, 8000}, true, "a window larger than the desktop covers it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOnAScreen(c.place, DESKTOP), c.onAScreen) << c.what;
    EXPECT_FALSE(IsOnAScreen({100, 100, 540, 960}, {})) << "no display at all";
}

} // namespace
