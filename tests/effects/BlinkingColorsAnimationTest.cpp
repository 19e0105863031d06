// The blinking highlight: its graphic glides from colour to colour and round again, and begins
// with the first colour each time it is shown.

#include "effects/BlinkingColorsAnimation.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(BlinkingColorsAnimation, GlidesRoundItsColoursAndStartsAgainWhenShown) {
    constexpr engine::Color DIM{0, 0, 0, 0.2f}, LIT{1, 1, 1, 1};
    engine::Scene scene{{100, 100}};
    engine::Node* node = scene.Root().AddChild("Glow");
    auto* image = node->AddComponent<engine::Image>();
    auto* blink = node->AddComponent<effects::BlinkingColorsAnimation>();
    blink->Colors = {DIM, LIT};
    blink->StepSec = 0.5f;
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(image->GetColor(), DIM);

    const struct {
        int frames; // of 1/64 s since shown
        engine::Color expected;
    } cases[] = {{16, {0.5f, 0.5f, 0.5f, 0.6f}}, {32, LIT}, {64, DIM}};
    int stepped = 0;
    for (const auto& c : cases) {
        for (; stepped < c.frames; ++stepped)
            scene.Step(1.0f / 64);
        EXPECT_EQ(image->GetColor(), c.expected) << c.frames;
    }
    scene.Step(1.0f / 64);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(image->GetColor(), DIM) << "shown again, it begins again";
}

} // namespace
