/*
 * Checks how a canvas is scaled from a reference size to the screen, first through the bare
 * formula, then on a live scene whose resizes must reach the scaler, its listeners and the layout
 * below it.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CanvasScaler, FactorBlendsWidthAndHeightOnALogScale) {
    struct Case {
        Vec2 screen;
        float match, factor;
    };
    // For 2160 x 1920 the ratios are 2 and 1; a match of 0.5 gives the square root of 2 * 1, not
    // the average 1.5.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 1920}, 0, 2},
        {{2160, 1920}, 1, 1},
        {{2160, 1920}, 0.5f, 1.41421356f},
        {{1, 1}, 0, 1.0f / 1080}, // a 1 x 1 window still gives a usable factor
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, {1080, 1920}, c.match), c.factor, 1e-5f);
}

TEST(CanvasScaler, FollowsTheScreenAndTellsWhenTheFactorChanges) {
    Scene scene({1080, 1920});
    Node* canvas = scene.Root().AddChild("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->Configure({1080, 1920}, 1);
    Node* button = canvas->AddChild("Button");
    button->SetSizeDelta({200, 100});

    float told = 0;
    Subscription s = scaler->ScaleFactorChanged.Add([&](float f) { told = f; });
    scene.SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(told, 0.5f);
    EXPECT_EQ(canvas->Size(), (Vec2{1080, 1920}));
    // Halved to 100 x 50 and centred: (540 - 100) / 2 = 220 and (960 - 50) / 2 = 455.
    EXPECT_EQ(button->ScreenRect(), (Rect{220, 455, 100, 50}));

    scene.SetScreenSize({1920, 1080}); // landscape, matched by height
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 0.5625f);
    EXPECT_NEAR(canvas->Size().x, 3413.33f, 0.01f);
    scene.SetScreenSize({0, 0}); // minimised
    EXPECT_GT(scaler->ScaleFactor(), 0);
}
