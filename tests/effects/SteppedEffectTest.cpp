#include "effects/SpinEffect.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <limits>

using namespace effects;

namespace {

struct SteppedEffectTest : ::testing::Test {
    static constexpr float FRAME = 1.0f / 60; // no tick falls on a frame's time exactly
    engine::Scene scene{{1080, 1920}};

    SpinEffect* Coin(float degreesPerSecond) {
        auto* spin = scene.Root().AddChild("Coin")->AddComponent<SpinEffect>();
        spin->DegreesPerSecond = degreesPerSecond;
        return spin;
    }
    static float Angle(const SpinEffect* spin) { return spin->GetNode().LocalRotation().z; }
};

// Coins of different speeds turn on the same frames, the first at or after each quarter second,
// by their speed times the time since their last turn; in between they ask for the next tick.
TEST_F(SteppedEffectTest, CoinsTurnTogetherInTicksAndKeepTheirSpeed) {
    SpinEffect* slow = Coin(-30);
    SpinEffect* fast = Coin(-60);
    int turns = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        const float slowBefore = Angle(slow), fastBefore = Angle(fast);
        scene.Step(FRAME);
        const bool slowTurned = Angle(slow) != slowBefore;
        EXPECT_EQ(Angle(fast) != fastBefore, slowTurned) << "frame " << frame;
        // Frame 1 starts the first tick; frames 15, 30, 45 and 60 are the first past 0.25, 0.5, ...
        EXPECT_EQ(slowTurned, frame == 1 || frame % 15 == 0) << "frame " << frame;
        turns += slowTurned;
        const double nextTick = (static_cast<int>(scene.GetTime().time / 0.25) + 1) * 0.25;
        EXPECT_NEAR(scene.NextWakeTime(), nextTick, 1e-9) << "frame " << frame;
    }
    EXPECT_EQ(turns, 5);
    EXPECT_NEAR(Angle(slow), -30, 1e-3) << "a whole second at 30 degrees a second";
    EXPECT_NEAR(Angle(fast), -60, 1e-3);
}

TEST_F(SteppedEffectTest, APausedCoinStandsStillAsksForNothingAndDoesNotCountThePause) {
    SpinEffect* coin = Coin(-40);
    for (int i = 0; i < 30; ++i)
        scene.Step(FRAME);
    const float before = Angle(coin);
    coin->SetIsPlaying(false);
    for (int i = 0; i < 60; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(Angle(coin), before);
    EXPECT_EQ(scene.NextWakeTime(), std::numeric_limits<double>::infinity());

    coin->SetIsPlaying(true);
    for (int i = 0; i < 30; ++i)
        scene.Step(FRAME);
    EXPECT_NEAR(Angle(coin), -40, 1e-3) << "one playing second in all";
}

} // namespace
