/*
 * Checks when the rotate bars and the rotate circle show themselves, which player they serve and
 * where a touch on them turns a piece. Each test writes the mode and player count into the shared
 * settings, calls Refresh with the current piece or null, and then looks at the node and asks
 * IsPositionGoodForRotation. Refresh decides visibility from the settings, so these must be set
 * before it is called. The fixture puts the changed settings back after each test.
 */
#include "controls/RotateController.h"

#include "engine/ui/Image.h"
#include "pieces/PieceScene.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"

#include <gtest/gtest.h>

using namespace controls;
using persistence::Settings;
using pieces::PipeAssemblyTypes;

namespace {

struct RotateTest : ::testing::Test, testing_support::PieceScene {
    Settings saved;
    void SetUp() override { Remember(saved, Settings::The()); }
    void TearDown() override { Remember(Settings::The(), saved); }
    // Copies in either direction, by the order of the arguments. It covers just the settings these
    // tests change; a test that touches another must add it here, or the change leaks into the
    // tests after it.
    static void Remember(Settings& to, const Settings& from) {
        to.RotateMode = from.RotateMode;
        to.PlayerCount = from.PlayerCount;
        to.SideBarLocation = from.SideBarLocation;
    }
    // The alpha given to the image is the bar's own, the one it has to settle back to after it has
    // been shown brightly.
    RotateBar* Bar(Settings::SideBarLocations location, float alpha) {
        engine::Node* node = canvas->AddChild("Bar");
        node->AddComponent<engine::Image>()->SetColor({1, 1, 1, alpha});
        auto* bar = node->AddComponent<RotateBar>();
        bar->Location = location;
        return bar;
    }
};

TEST_F(RotateTest, BarsBelongToPlayersBySide) {
    RotateBar* left = Bar(Settings::SideBarLocations::Left, 0.5f);
    RotateBar* right = Bar(Settings::SideBarLocations::Right, 0.5f);
    Settings::The().RotateMode = Settings::RotateModes::SideBar;
    const struct {
        int players;
        Settings::SideBarLocations side;
        bool leftShown, rightShown;
        // The right bar's player is the other one, 1 - leftPlayer. With one player and the side
        // set to Right, the right bar gets player 0 and the hidden left bar gets player 1.
        int leftPlayer;
    } cases[] = {{1, Settings::SideBarLocations::Right, false, true, 1},
                 {2, Settings::SideBarLocations::Left, true, true, 0}};
    for (const auto& c : cases) {
        Settings::The().PlayerCount = c.players;
        Settings::The().SideBarLocation = c.side;
        left->Refresh(nullptr);
        right->Refresh(nullptr);
        EXPECT_EQ(left->GetNode().ActiveSelf(), c.leftShown);
        EXPECT_EQ(right->GetNode().ActiveSelf(), c.rightShown);
        EXPECT_EQ(left->PlayerIndex, c.leftPlayer);
        EXPECT_EQ(right->PlayerIndex, 1 - c.leftPlayer);
    }
    // The last case left the left bar shown, so this proves that Refresh hides it when the mode
    // changes.
    Settings::The().RotateMode = Settings::RotateModes::TwoFingers;
    left->Refresh(nullptr);
    EXPECT_FALSE(left->GetNode().ActiveSelf());
}

TEST_F(RotateTest, ACircleFollowsItsPieceAndTurnsOnlyInItsRing) {
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    Settings::The().PlayerCount = 1;
    engine::Node* node = canvas->AddChild("Circle");
    node->SetSizeDelta({200, 200}); // the canvas is at scale 1: 200 pixels wide
    auto* circle = node->AddComponent<RotateCircle>();

    // A razor is a real piece, yet the circle hides for it just as it would for none.
    auto* razor =
        pieces::PipeAssemblyGenerator::Create(PipeAssemblyTypes::T01_Razor, *table, 0, colors, {100, 100});
    circle->Refresh(razor);
    EXPECT_FALSE(node->ActiveSelf());
    auto* brick =
        pieces::PipeAssemblyGenerator::Create(PipeAssemblyTypes::T32_Brick1, *table, 0, colors, {100, 100});
    // The piece moves after it is made and before Refresh, so the circle has to read the position
    // at that moment.
    brick->GetNode().SetPosition({300, 400});
    circle->Refresh(brick);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(node->Position(), (engine::Vec2{300, 400}));

    // Half of 200 pixels is a radius of 100, and the distances close in on both rims of the ring,
    // at about 0.6 and 1.15 of it: 59 is too near the centre, 61 and 114 turn, 115 is too far.
    const struct {
        float distance;
        bool turns;
    } cases[] = {{59, false}, {61, true}, {114, true}, {115, false}};
    for (const auto& c : cases)
        EXPECT_EQ(circle->IsPositionGoodForRotation({300 + c.distance, 400}), c.turns) << c.distance;
    circle->Refresh(nullptr);
    // This point is 61 from the centre and turned the piece a moment ago; without a piece it no
    // longer does.
    EXPECT_FALSE(circle->IsPositionGoodForRotation({361, 400}));
}

TEST_F(RotateTest, AShownBarAppearsClearlyThenSettlesToItsOwnAlpha) {
    Settings::The().RotateMode = Settings::RotateModes::SideBar;
    Settings::The().PlayerCount = 1;
    RotateBar* bar = Bar(Settings::SideBarLocations::Left, 0.2f);
    // Hidden first, so that Refresh really takes the bar from hidden to shown, which is what
    // starts the bright phase.
    bar->GetNode().SetActive(false);
    bar->Refresh(nullptr);
    const auto alpha = [&] { return bar->GetNode().GetComponent<engine::Image>()->GetColor().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.7f);
    // 191 frames of 1/64 s, one short of 3 s, so the bar is still at its full 0.7.
    Frames(64 * 3 - 1);
    EXPECT_FLOAT_EQ(alpha(), 0.7f);
    EXPECT_TRUE(bar->IsPositionGoodForRotation(bar->GetNode().Position()));
    Frames(64 * 3); // 3 s of fading: 3/7 of the way
    EXPECT_NEAR(alpha(), 0.7f - 3.0f / 7, 0.01f);
    // At 1/7 a second the alpha goes from 0.7 to 0.2 in 3.5 s. After 5 s of fading it would be
    // below zero, so this shows that it stops just above the bar's own 0.2.
    Frames(64 * 2);
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.21f);
}

TEST_F(RotateTest, ABarTurnsWithinWhereTheLayoutPutsItNowNotWhereItWasShown) {
    Settings::The().RotateMode = Settings::RotateModes::SideBar;
    Settings::The().PlayerCount = 1;
    RotateBar* bar = Bar(Settings::SideBarLocations::Left, 0.5f);
    engine::Node& node = bar->GetNode();
    // Anchored along the left edge at full height with the pivot on that edge, so a change of
    // width moves just the right side.
    node.SetAnchors({0, 0}, {0, 1});
    node.SetPivot({0, 0.5f});
    node.SetSizeDelta({80, 0});
    bar->Refresh(nullptr);
    Frames(4);
    const engine::Rect shown = node.ScreenRect();
    // Turns layout units into pixels: the width on screen divided by the 80 units asked for.
    // Points can then be given in the bar's own units.
    const float scale = shown.width / 80, middle = shown.Center().y;
    const auto at = [&](float units) { return engine::Vec2{shown.xMin() + units * scale, middle}; };
    EXPECT_TRUE(bar->IsPositionGoodForRotation(at(60)));
    node.SetSizeDelta({40, 0}); // the table grew after a resize and left the bar less room
    // No Refresh is called after the resize, so the bar has to use its present rectangle. 60 units
    // was inside a width of 80 and is outside 40, while 30 is inside both.
    Frames(1);
    EXPECT_FALSE(bar->IsPositionGoodForRotation(at(60)));
    EXPECT_TRUE(bar->IsPositionGoodForRotation(at(30)));
}

TEST_F(RotateTest, ACircleDrawsNothingWhileItsPieceIsOutOfSightButStillTurnsIt) {
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    Settings::The().PlayerCount = 1;
    engine::Node* node = canvas->AddChild("Circle");
    node->SetSizeDelta({200, 200});
    const auto* ring = node->AddComponent<engine::Image>();
    auto* circle = node->AddComponent<RotateCircle>();
    auto* piece =
        pieces::PipeAssemblyGenerator::Create(PipeAssemblyTypes::T15_U4, *table, 0, colors, {100, 100});
    piece->GetNode().SetPosition({300, 400});
    for (const float alpha : {0.0f, 0.25f}) {
        piece->SetAlpha(alpha);
        circle->Refresh(piece);
        // The image component is switched off here and the check below still finds the circle
        // working, so hiding the ring must not go through the turning logic.
        EXPECT_EQ(ring->IsEnabled(), alpha > 0) << alpha;
        // 80 pixels from the piece, well inside the ring that turns.
        EXPECT_TRUE(circle->IsPositionGoodForRotation({380, 400})) << alpha; // the same turns as ever
    }
}

} // namespace
