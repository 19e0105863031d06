// Collected coins and removed floor tiles: their throws, the coin's spin, the tile's wait, clack and
// tumble, and their end below the screen.

#include "effects/Falling.h"
#include "effects/FallingCoin.h"
#include "effects/FallingFloor.h"

#include "EffectsScene.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using effects::FallingCoin;
using effects::FallingFloor;
using engine::Vec2;

namespace {

// The device outlives the scene's audio sources, so it is built first and goes last.
struct SoundDevice {
    engine::NullAudioDevice device;
};

struct FallingCoinAndFloorTest : ::testing::Test, SoundDevice, testing_support::EffectsScene {
    // Clacks() finds this clip by its name, so the two names must stay the same.
    engine::AudioClip clack{"TileFall1", std::vector<float>(100, 0.25f), 1000};

    // The manager plays through a source on the null device, so each sound it plays can be read
    // back from the device's events.
    FallingCoinAndFloorTest() {
        engine::Node* sounds = scene.Root().AddChild("Sounds");
        auto* source = sounds->AddChild("Template")->AddComponent<engine::AudioSource>(device);
        sounds->AddComponent<audio::SoundManager>(source);
    }

    // An image node in the falling folder, 80 x 80 at a screen position, turned as a spinning coin.
    engine::Node* Thing(const char* name, Vec2 screen) {
        engine::Node* node = fallingFolder->AddChild(name);
        node->SetSizeDelta({80, 80});
        node->SetPosition(screen);
        // The tilt is there so that a test can see Init straighten the coin.
        node->SetLocalRotation({0, 0, 33});
        node->AddComponent<engine::Image>();
        return node;
    }
    // Each comparison adds 0 or 1. Events pile up until ClearEvents, so the count covers the time
    // since the last clear.
    int Clacks() const {
        int count = 0;
        for (const auto& e : device.Events())
            count += e.kind == engine::NullAudioDevice::EventKind::OneShot && e.clip == "TileFall1";
        return count;
    }
};

TEST_F(FallingCoinAndFloorTest, ACoinIsThrownUpAndTowardsTheScreensMiddle) {
    // The canvas is 1080 wide with its middle at 540; 539 and 541 test the change of side from one
    // pixel away.
    for (const float x : {100.0f, 539.0f, 541.0f, 1000.0f}) {
        SCOPED_TRACE(x);
        // The throw is random, so each place is tried many times to test the limits of the ranges.
        for (int i = 0; i < 50; ++i) {
            engine::Node* coin = Thing("Coin", {x, 900});
            auto* falling = coin->AddComponent<FallingCoin>();
            falling->Init();
            // The sign is flipped on the right half, so a positive value means towards the middle
            // on both sides.
            const float sideways = x < 540 ? falling->Speed.x : -falling->Speed.x;
            EXPECT_GE(sideways, 20);
            EXPECT_LT(sideways, 300);
            EXPECT_GE(falling->Speed.y, 100);
            EXPECT_LT(falling->Speed.y, 200);
            EXPECT_EQ(coin->LocalRotation(), (engine::Vec3{}));
            coin->Destroy();
        }
    }
}

TEST_F(FallingCoinAndFloorTest, ACoinSpinsByGameTimeWhileItFallsAndGoesBelowTheScreen) {
    // The Ref turns false once the node is destroyed, which the loop below uses to notice the end.
    engine::Ref<engine::Node> coin = Thing("Coin", {300, 900});
    auto* falling = coin->AddComponent<FallingCoin>();
    falling->Init();
    const Vec2 start = coin->Position(), thrown = falling->Speed;

    // Height per width: 0.2 + a ping-pong of game time x 4.5 over 0.8.
    const struct {
        // At 16 frames, 0.25 s x 4.5 = 1.125, which is past 0.8 and comes back to 1.6 - 1.125 =
        // 0.475; with 0.2 added that is 0.675. At 64 frames, 4.5 is 1.3 into its third round of
        // 1.6, giving 0.3 and so 0.5.
        int frames; // since the start of the scene
        float height;
    } spin[] = {{16, 0.675f}, {32, 0.85f}, {64, 0.5f}};
    int frame = 0;
    for (const auto& s : spin) {
        Frames(s.frames - frame);
        frame = s.frames;
        SCOPED_TRACE(frame);
        EXPECT_EQ(coin->Size().x, 80);
        EXPECT_NEAR(coin->Size().y, 80 * s.height, 1e-3);
    }
    EXPECT_NEAR(coin->Position().x, start.x + thrown.x, 1e-3);
    // Speed changes before position in each frame, so the drop is 500 x (1 + 2 + ... + 64) / 64² =
    // 500 x 2080 / 4096 = 253.90625, a little over the 250 of smooth motion.
    EXPECT_NEAR(coin->Position().y, start.y + thrown.y - 253.90625f, 1e-3);

    float lowest = coin->Position().y;
    while (coin && frame < 1000) {
        // Read before each step, because the node can no longer be asked once it is gone. The
        // frame limit ends the loop if the coin stays.
        lowest = coin->Position().y;
        Frames(1);
        ++frame;
    }
    EXPECT_FALSE(coin);
    EXPECT_GE(lowest, effects::BELOW_SCREEN_Y); // it went only once below the line
}

TEST_F(FallingCoinAndFloorTest, ATileWaitsClacksOnceThenFallsTumblingAndGoesBelowTheScreen) {
    for (int seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed for each round gives different waits that are the same on every run.
        common::CommonMath::Seed(static_cast<uint64_t>(seed));
        device.ClearEvents();
        engine::Ref<engine::Node> tile = Thing("Floor", {500, 300});
        // Takes off the tilt that Thing gives, so the rotation measured later is the tumble alone.
        tile->SetLocalRotation({});
        auto* falling = tile->AddComponent<FallingFloor>();
        falling->Init(0.8f, &clack);
        const float delay = falling->DelaySec();
        EXPECT_GE(delay, 0);
        EXPECT_LT(delay, 0.8f);

        int frames = 0;
        // DelaySec counts down, so its first value is kept above for the comparison after the
        // loop.
        while (falling->DelaySec() > 0) {
            EXPECT_EQ(Clacks(), 0);
            Frames(1);
            ++frames;
            EXPECT_EQ(tile->Position(), (Vec2{500, 300})) << "still during the wait";
        }
        // A wait of 0.5 s takes 32 frames of 1/64 s. One frame either way is allowed for rounding
        // in the countdown.
        EXPECT_NEAR(static_cast<float>(frames), std::ceil(delay / FRAME), 1.01f);
        EXPECT_EQ(Clacks(), 1);

        // The tile has not moved on the frame that ended the wait, so these 64 frames are its
        // whole first second: no upward throw, at most 50 pixels sideways and at most 20 degrees
        // about each axis.
        Frames(64);
        EXPECT_LE(std::abs(tile->Position().x - 500), 50);
        EXPECT_NEAR(tile->Position().y, 300 - 253.90625f, 1e-3);
        const engine::Vec3 turned = tile->LocalRotation();
        for (const float degrees : {turned.x, turned.y, turned.z})
            EXPECT_LE(std::abs(degrees), 20);
        EXPECT_NE(turned, (engine::Vec3{}));

        while (tile && frames < 2000) {
            Frames(1);
            ++frames;
        }
        EXPECT_FALSE(tile);
        EXPECT_EQ(Clacks(), 1);
    }
}

TEST_F(FallingCoinAndFloorTest, ATileWithoutAWaitFallsAtOnceInSilence) {
    // A longest wait of zero and a negative one both come out as no wait.
    for (const float maxDelaySec : {0.0f, -1.0f}) {
        SCOPED_TRACE(maxDelaySec);
        engine::Ref<engine::Node> tile = Thing("Floor", {500, 300});
        auto* falling = tile->AddComponent<FallingFloor>();
        falling->Init(maxDelaySec, &clack);
        EXPECT_EQ(falling->DelaySec(), 0);
        Frames(1);
        EXPECT_LT(tile->Position().y, 300);
        // With the frame above that makes 101, a drop of about 629 pixels from 300, to about -329.
        Frames(100); // gone below the screen by now
        EXPECT_FALSE(tile);
        // The clip was given, yet nothing plays: the clack belongs to the end of a wait.
        EXPECT_EQ(Clacks(), 0);
    }
}

TEST_F(FallingCoinAndFloorTest, ATileWithoutAClipOrSoundManagerWaitsAndFallsAllTheSame) {
    // With the manager's node gone, the second round has a clip and nothing to play it, while the
    // first has neither.
    audio::SoundManager::The->GetNode().Destroy();
    const engine::AudioClip* clips[] = {nullptr, &clack};
    for (const engine::AudioClip* clip : clips) {
        engine::Ref<engine::Node> tile = Thing("Floor", {500, 300});
        tile->AddComponent<FallingFloor>()->Init(0.5f, clip);
        // Four seconds cover the longest wait of 0.5 s and the whole fall.
        Frames(64 * 4);
        EXPECT_FALSE(tile);
    }
    EXPECT_EQ(Clacks(), 0);
}

} // namespace
