// The time between frames that the game's pacing settings ask for.

#include "engine/device/FramePacing.h"

#include <gtest/gtest.h>

using engine::device::FramePacing;

TEST(FramePacingTest, SynchronisationWinsOverTheTargetRate) {
    struct Case {
        float refresh;
        int vSync, target;
        double seconds;
    };
    const Case cases[] = {
        {60, 0, FramePacing::DEFAULT_FRAME_RATE, 1 / 60.0}, // nothing asked: every refresh
        {60, 3, 20, 3 / 60.0},
        {60, 2, 60, 2 / 60.0},
        {30, 1, 60, 1 / 30.0},
        {144, 0, 20, 1 / 20.0},
        {0, 0, 0, 1 / 60.0},  // a display that does not say counts as 60 Hz
        {60, 9, 0, 4 / 60.0}, // at most four refreshes a frame
        {60, -2, 25, 1 / 25.0},
    };
    for (const Case& c : cases) {
        FramePacing pacing;
        pacing.SetDisplayRefreshRate(c.refresh);
        pacing.SetVSyncCount(c.vSync);
        pacing.SetTargetFrameRate(c.target);
        EXPECT_DOUBLE_EQ(pacing.FrameSeconds(), c.seconds)
            << c.refresh << " Hz, " << c.vSync << ", " << c.target;
    }
}
