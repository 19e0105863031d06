// The hands of a demo video: one at each finger and at the mouse, the fingertip exactly on the
// point, pressing shown, and the mouse's hand left where the mouse was last seen.

#include "engine/ui/TouchHands.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct TouchHandsTest : ::testing::Test {
    Scene scene{{500, 1000}};
    Node& hands = [this]() -> Node& {
        AddTouchHands(scene.Root(), {"hand.svg", "press.svg", {0.4f, 1}, 0.5f});
        return *scene.Root().Child(0);
    }();

    void Step(InputSnapshot input) {
        scene.SetInput(std::move(input));
        scene.Step(1 / 32.0f);
    }
    int Shown() const {
        int count = 0;
        for (size_t i = 0; i < hands.ChildCount(); ++i)
            count += hands.Child(i)->ActiveSelf();
        return count;
    }
    // The fingertip of the i-th hand on the screen, and whether it presses.
    Vec2 Tip(size_t i) const { return hands.Child(i)->Child(1)->Position(); }
    bool Pressing(size_t i) const { return hands.Child(i)->Child(0)->ActiveSelf(); }
};

TEST_F(TouchHandsTest, EachFingerAndTheMouseGetAHandWithItsTipOnThePoint) {
    InputSnapshot input;
    input.touches = {{0, {100, 200}, {}, TouchPhase::Moved, 1}, {1, {300.5f, 700}, {}, TouchPhase::Ended, 1}};
    input.mouse.present = true;
    input.mouse.position = {40, 950};
    input.mouse.held = {false, true, false};
    Step(input);
    ASSERT_EQ(Shown(), 3);
    EXPECT_EQ(Tip(0), (Vec2{100, 200}));
    EXPECT_EQ(Tip(1), (Vec2{300.5f, 700}));
    EXPECT_EQ(Tip(2), (Vec2{40, 950}));
    EXPECT_TRUE(Pressing(0));
    EXPECT_FALSE(Pressing(1)) << "a lifted finger no longer presses";
    EXPECT_TRUE(Pressing(2)) << "any button down presses";
    // 16 % of the shorter side, the picture's own shape.
    EXPECT_EQ(hands.Child(0)->Child(1)->SizeDelta(), (Vec2{40, 80}));

    // Fingers gone and the snapshot silent about the mouse: the mouse's hand hovers where it was.
    Step({});
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(Tip(0), (Vec2{40, 950}));
    EXPECT_FALSE(Pressing(0));
}

TEST_F(TouchHandsTest, NoPointerNoHand) {
    Step({});
    EXPECT_EQ(Shown(), 0);
}

} // namespace
