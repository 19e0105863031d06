/*
 * Drives four small UI widgets in a scene stepped by hand and checks the colours, sprites, sizes
 * and active flags they leave behind. A test adds a widget to a node, sets it up, starts it with a
 * call, lets a chosen stretch of game time pass and reads the node's image, label or rectangle.
 * The last blinking test also reads the scene's next wake time, which shows whether the widget
 * still asks for frames.
 */
#include "effects/BlinkingColorsAnimation.h"
#include "effects/StepWidgets.h"
#include "effects/ToolTipFader.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <limits>

using namespace effects;

namespace {

struct WidgetsTest : ::testing::Test {
    // A power of two, so sums of frames are exact in binary and a tick of 0.125 s falls exactly on
    // the eighth frame.
    static constexpr float FRAME = 1.0f / 64;
    engine::Scene scene{{1080, 1920}};
    // The frame count is cut down to a whole number: 3.1 s gives 198 frames, or 3.09375 s.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 64); ++i)
            scene.Step(FRAME);
    }

    // A halo blending from red to blue and back, a second a round, in ticks that fall on frames.
    static constexpr engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    // Built from the scene, so it must stay declared after it.
    engine::Node* halo = scene.Root().AddChild("Halo");
    engine::Image* haloImage = halo->AddComponent<engine::Image>();
    // Returns the widget set up but not yet turned on. Two colours at 0.5 s each make the round of
    // 1 s.
    BlinkingColorsAnimation* Blinking() {
        auto* blink = halo->AddComponent<BlinkingColorsAnimation>();
        blink->Colors = {red, blue};
        blink->StepSec = 0.5f;
        blink->TickSec = 0.125f;
        return blink;
    }
};

TEST_F(WidgetsTest, ATooltipFadesInStaysAndGoesByItself) {
    engine::Node* node = scene.Root().AddChild("Tooltip");
    auto* image = node->AddComponent<engine::Image>();
    auto* label = node->AddChild("Text")->AddComponent<engine::Label>();
    node->SetActive(false);
    auto* tip = node->AddComponent<ToolTipFader>();
    tip->SetSustainAutomatic(true);
    tip->Show(std::string(45, 'x'), true); // 45 characters: 5 s
    EXPECT_FLOAT_EQ(tip->SustainSec(), 5);
    Seconds(0.5f);
    // The two graphics have different full strengths: the image stands at 0.75 while the text is
    // at 1.
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(label->GetColor().a, 1);
    // Now 5.5 s after Show, past the 5 s of sustain, so the text has begun to fade.
    Seconds(5);
    EXPECT_LT(label->GetColor().a, 1);
    Seconds(3.1f);
    EXPECT_FALSE(node->ActiveSelf());

    tip->Show(std::string("short one"), true); // 9 characters: the 2 s least
    EXPECT_FLOAT_EQ(tip->SustainSec(), 2);
    // Called before any frame has passed, so fading out must work without waiting for the sustain
    // time.
    tip->FadeOut();
    Seconds(3.1f);
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(WidgetsTest, TheStepBarLightsTheCurrentStep) {
    engine::Node* bar = scene.Root().AddChild("Steps");
    for (int i = 0; i < 4; ++i)
        bar->AddChild("Step")->AddComponent<engine::Image>();
    auto* steps = bar->AddComponent<StepBar>();
    steps->OnSprite = "art/On.svg";
    steps->OffSprite = "art/Off.svg";
    steps->FirstStepIndex = 1;
    // Steps count from FirstStepIndex, so step 3 is child 3 - 1 = 2. No frame is run before the
    // check, so the sprites must change within this call.
    steps->SetIndex(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->Child(static_cast<size_t>(i))->GetComponent<engine::Image>()->Sprite(),
                  i == 2 ? "art/On.svg" : "art/Off.svg");
}

TEST_F(WidgetsTest, ATimedButtonFillsAndReportsItsFill) {
    engine::Node* node = scene.Root().AddChild("Next");
    node->SetSizeDelta({200, 60});
    engine::Node* fill = node->AddChild("Fill");
    auto* button = node->AddComponentWith<ButtonTimed>([&](ButtonTimed& b) { b.FillBar = fill; });
    // Outside the range 0 to 1, so a click that reports nothing can't pass for a fill.
    float clicked = -1;
    engine::Subscription s = button->OnClicked.Add([&](float f) { clicked = f; });
    // No time to wait means full at once, without a frame and without a division by zero showing
    // up in the result.
    button->SetTimer(0);
    EXPECT_FLOAT_EQ(button->CurrentPercent(), 1);
    button->SetTimer(5);
    // 2.5 s of 5 s is half, so the bar covers 100 of the button's 200 units.
    Seconds(2.5f);
    EXPECT_NEAR(button->CurrentPercent(), 0.5f, 0.01f);
    EXPECT_NEAR(fill->ScreenRect().width, 100, 1);
    button->OnPointerClick({});
    EXPECT_NEAR(clicked, 0.5f, 0.01f);
    // 5.5 s in all: the fill stops at 1 and doesn't run past it.
    Seconds(3);
    EXPECT_FLOAT_EQ(button->CurrentPercent(), 1);
}

// On: shown, from the first colour through the next and round again, in ticks; paused: still;
// off: hidden.
TEST_F(WidgetsTest, TheBlinkingDecorationBlinksOnlyWhileOn) {
    auto* blink = Blinking();

    blink->SetBlinking(false);
    EXPECT_FALSE(halo->ActiveSelf());
    EXPECT_FALSE(blink->IsBlinking());
    blink->SetBlinking(true);
    EXPECT_TRUE(blink->IsBlinking());
    EXPECT_EQ(haloImage->GetColor(), red);
    // Two ticks of 0.125 s out of a 0.5 s step: red has gone from 1 to 0.5.
    Seconds(0.25f);
    EXPECT_NEAR(haloImage->GetColor().r, 0.5f, 0.01f) << "half way to the next colour";
    scene.Step(FRAME);
    EXPECT_NEAR(haloImage->GetColor().r, 0.5f, 0.01f) << "held until the next tick";
    // 15 frames, which with the 17 before make 32, exactly the 0.5 s of one step.
    Seconds(0.25f - FRAME);
    EXPECT_EQ(haloImage->GetColor(), blue);
    Seconds(0.5f);
    EXPECT_EQ(haloImage->GetColor(), red) << "round to the first again";

    blink->SetIsPlaying(false);
    // Had it kept running, 0.25 s would have brought red down to 0.5 again.
    Seconds(0.25f);
    EXPECT_EQ(haloImage->GetColor(), red) << "paused with its window";
    blink->SetIsPlaying(true);

    blink->SetBlinking(false);
    EXPECT_FALSE(halo->ActiveSelf());
    EXPECT_FALSE(blink->IsEnabled());
    Seconds(0.25f);
    blink->SetBlinking(true);
    // Read before any frame runs, so turning it on must itself set the first colour.
    EXPECT_EQ(haloImage->GetColor(), red) << "on again: from the first colour";
}

// With its rounds counted it comes to rest lit in its first colour and asks for no more frames,
// until it is turned on again.
TEST_F(WidgetsTest, TheBlinkingDecorationRestsAfterItsRounds) {
    auto* blink = Blinking();
    blink->Rounds = 2; // 2 s
    blink->SetBlinking(true);
    // Three quarters through the second round: blue was reached at 1.5 s and red is half way back.
    Seconds(1.75f);
    EXPECT_NE(haloImage->GetColor(), red) << "on its way back to the first colour";
    EXPECT_LT(scene.NextWakeTime(), std::numeric_limits<double>::infinity());
    Seconds(0.25f);
    EXPECT_EQ(haloImage->GetColor(), red);
    // Infinity means that nothing in the scene wants another frame, so a resting halo costs none.
    EXPECT_EQ(scene.NextWakeTime(), std::numeric_limits<double>::infinity());
    Seconds(1);
    EXPECT_EQ(haloImage->GetColor(), red);
    EXPECT_TRUE(halo->ActiveSelf()) << "still shown";

    // The node is still shown here, so this call must start the rounds afresh and not merely
    // unhide it.
    blink->SetBlinking(true);
    Seconds(0.25f);
    EXPECT_NE(haloImage->GetColor(), red) << "blinking again";
}

} // namespace
