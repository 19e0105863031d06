// The lives string, the time bar and the score counter.

#include "table/ScoreDisplay.h"
#include "table/TimeLeftDisplay.h"

#include "audio/SoundManager.h"
#include "content/scenes/PieceArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "pieces/PipeSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace table;

namespace {

TEST(Lives, HeartsUpToFiveThenANumber) {
    const char* expected[] = {"\u2661\u2661\u2661",
                              "\u2665\u2661\u2661",
                              "\u2665\u2665\u2661",
                              "\u2665\u2665\u2665",
                              "\u2665\u2665\u2665\u2665",
                              "\u2665\u2665\u2665\u2665\u2665",
                              "\u2665\u00D76",
                              "\u2665\u00D77"};
    for (int lives = 0; lives <= 7; ++lives)
        EXPECT_EQ(GetLivesString(lives), expected[lives]) << lives;
}

struct DisplaysTest : ::testing::Test {
    static constexpr float FRAME = 1.0f / 64;
    engine::NullAudioDevice device;
    engine::AudioClip spin{"ScoreCounterLoop", std::vector<float>(1000, 0.2f), 1000};
    engine::Scene scene;
    audio::SoundManager* sounds = nullptr;

    void SetUp() override {
        engine::Node* node = scene.Root().AddChild("Sounds");
        sounds = node->AddComponent<audio::SoundManager>(
            node->AddChild("Template")->AddComponent<engine::AudioSource>(device));
        content::CreatePipeSettings(scene.Root());
    }
    // A counter on a label, standing at 100.
    ScoreDisplay* MakeCounterAt100() {
        engine::Node* node = scene.Root().AddChild("Score");
        auto* label = node->AddComponent<engine::Label>();
        auto* score = node->AddComponentWith<ScoreDisplay>([&](ScoreDisplay& d) {
            d.Text = label;
            d.ScoreAudio = &spin;
        });
        score->SetTargetScore(100);
        score->StopAnimation();
        return score;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 64); ++i)
            scene.Step(FRAME);
    }
};

TEST_F(DisplaysTest, TheBarShowsItsShareOfAFullBarInTheColourOfThatShare) {
    engine::Node* node = scene.Root().AddChild("TimeLeft");
    auto* image = node->AddComponent<engine::Image>();
    auto* bar = node->AddComponent<TimeLeftDisplay>();
    EXPECT_EQ(image->GetFillMethod(), engine::FillMethod::Radial360);
    bar->Show(30, 30, false, false);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.9f, 0.9f, 0.9f, 1})); // full
    Seconds(0.25f);                                                     // the next slow tick
    bar->Show(3, 30, false, true);                                      // 10% left: red-ish on the way to red
    EXPECT_NEAR(image->FillAmount(), 0.1f, 0.01f);                      // to a pixel of the rim
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 1}));
}

// Draining, the ring moves on the first frame of a slow tick (a quarter of a second) by the pixels
// gone; a refill, a charge and the empty ring show at once.
TEST_F(DisplaysTest, TheBarMovesByWholePixelsOfItsRimOnTheSlowTickAndAsksForAFrameThen) {
    engine::Node* node = scene.Root().AddChild("TimeLeft");
    node->SetSizeDelta({100, 100}); // a rim of 315 pixels
    auto* image = node->AddComponent<engine::Image>();
    auto* bar = node->AddComponent<TimeLeftDisplay>();
    constexpr float FULL = 31.5f; // a tenth of a second a pixel
    struct Case {
        double time; // game seconds
        float value, drain;
        bool charging;
        float fill;
        double wakeAt;
    };
    for (const Case c :
         {Case{0, 31.5f, 0.06f, false, 1, 0.25},              // the next pixel waits for the tick
          Case{0.125, 31.44f, 0.14f, false, 1, 0.25},         // two gone within the tick: held
          Case{0.25, 31.3f, 0.05f, false, 313.0f / 315, 0.5}, // on the tick: both at once
          Case{0.375, 31.5f, 0, false, 1, 0.5},               // a refill
          Case{0.375, 3.02f, 0, true, 31.0f / 315, 0.38262},  // charging: 10.5 s of bar a second
          Case{0.4375, 0.1f, 0.05f, false, 31.0f / 315, 0.5}, // drained within the tick: held
          Case{0.5, 0.1f, 0.05f, false, 1.0f / 315, 0.75}}) { // the last pixel
        scene.Step(0);                                        // a fresh frame, without requests
        while (scene.GetTime().time < c.time)
            scene.Step(static_cast<float>(std::min(0.0625, c.time - scene.GetTime().time)));
        bar->Show(c.value - c.drain, FULL, c.charging, c.drain > 0 && !c.charging);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.fill) << c.time << " " << c.value;
        EXPECT_EQ(image->GetColor(), TimeLeftDisplay::ColorForFill(c.fill)) << c.value;
        EXPECT_NEAR(scene.NextWakeTime(), c.wakeAt, 1e-4) << c.time << " " << c.value;
    }
    scene.Step(0);
    bar->Show(0, FULL, false, true);
    EXPECT_EQ(image->FillAmount(), 0) << "empty, at once";
    EXPECT_EQ(scene.NextWakeTime(), std::numeric_limits<double>::infinity()) << "nothing is due";
}

TEST_F(DisplaysTest, TheCounterSpinsWithARisingPitchAndColoursItsDirection) {
    ScoreDisplay* score = MakeCounterAt100();
    engine::Label* label = score->Text.Get();
    device.ClearEvents();

    score->SetTargetScore(116);
    ASSERT_FALSE(device.Events().empty());
    EXPECT_FLOAT_EQ(device.Events().back().settings.pitch, 0.3f);
    Seconds(1.5f);
    EXPECT_EQ(label->Text(), "108");
    Seconds(1.6f);
    EXPECT_EQ(label->Text(), "116");
    EXPECT_EQ(device.Events().back().kind, engine::NullAudioDevice::EventKind::Stop);
    EXPECT_FLOAT_EQ(ScoreDisplay::PitchForChange(400), 2);
    EXPECT_FLOAT_EQ(ScoreDisplay::PitchForChange(4000), 2);

    score->SetTargetScore(16); // going down: the negative colour until it arrives
    Seconds(1);
    EXPECT_EQ(label->GetColor(), pieces::PipeSettings::The->ScoreNegativeColor);
    Seconds(2.1f);
    EXPECT_EQ(label->Text(), "16");
    EXPECT_EQ(label->GetColor(), pieces::PipeSettings::The->ScorePositiveColor);
}

TEST(ScorePitch, RisesThroughItsPointsWithTheSizeOfTheChange) {
    const std::pair<int, float> cases[] = {{5, 0.3f}, {22, 0.5f}, {33, 0.75f}, {44, 1}, {222, 1.5f}};
    for (const auto& [delta, pitch] : cases)
        EXPECT_FLOAT_EQ(ScoreDisplay::PitchForChange(delta), pitch) << delta;
}

TEST_F(DisplaysTest, AChangeUndoneBeforeTheCounterMovedLeavesTheValueOnShow) {
    ScoreDisplay* score = MakeCounterAt100();
    engine::Label* label = score->Text.Get();
    score->SetTargetScore(150); // points won and spent in the same moment
    score->SetTargetScore(100);
    EXPECT_EQ(score->TargetScore(), 100);
    EXPECT_EQ(device.Events().back().kind, engine::NullAudioDevice::EventKind::Stop);
    Seconds(3.5f);
    EXPECT_EQ(label->Text(), "100");
}

} // namespace
