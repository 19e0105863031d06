// The look of a piece in hand: no water, a rim and a lifted shadow for each cell that fade with the
// piece, the shadow falling the same way on the screen however the piece is turned, and the
// player's badge upright on the axis cell in a two-player game.

#include "pieces/HeldPieceLook.h"

#include "PieceScene.h"
#include "content/scenes/PieceArt.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pieces;
using engine::Node;
using engine::Vec2;
using T = PipeAssemblyTypes;

namespace {

struct HeldPieceLookTest : ::testing::Test, testing_support::PieceScene {
    bool twoPlayers = false;
    HeldPiecesLook* look = content::AddHeldPiecesLook(*table, [this] { return twoPlayers; });

    PipeAssemblyUI* Hold(T type, int player = 0) {
        return PipeAssemblyGenerator::Create(type, *table, player, colors, {100, 100});
    }
    static HeldPieceLook& LookOf(const PipeAssemblyUI& piece) {
        return *piece.GetNode().GetComponent<HeldPieceLook>();
    }
    static std::vector<engine::Image*> Shown(const Node& folder) {
        std::vector<engine::Image*> images;
        for (size_t i = 0; i < folder.ChildCount(); ++i)
            if (folder.Child(i)->ActiveSelf())
                images.push_back(folder.Child(i)->GetComponent<engine::Image>());
        return images;
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(HeldPieceLookTest, AHeldPieceShowsNoWaterButARimAndAShadowUnderEachCellThatFadeWithIt) {
    PipeAssemblyUI* piece = Hold(T::T05_Curve3);
    piece->SetAlpha(0.25f); // as a new piece starts its fade in
    Frames(1);              // the frame it arrives in is the first one drawn

    const Node& cells = *piece->PipeFolder;
    ASSERT_GT(cells.ChildCount(), 1u);
    const HeldPieceLook& dressed = LookOf(*piece);
    const std::vector<engine::Image*> rims = Shown(*dressed.Rim), shadows = Shown(*dressed.LiftShadow);
    ASSERT_EQ(rims.size(), cells.ChildCount());
    ASSERT_EQ(shadows.size(), cells.ChildCount());
    for (size_t i = 0; i < cells.ChildCount(); ++i) {
        const PipeUI& pipe = *cells.Child(i)->GetComponent<PipeUI>();
        EXPECT_FALSE(pipe.WaterImage->GetNode().ActiveInHierarchy()) << "cell " << i;
        EXPECT_EQ(rims[i]->Sprite(), look->Rims.at(pipe.Type())) << "cell " << i;
        EXPECT_EQ(rims[i]->GetColor(), look->Marks[0].Color.WithAlpha(0.25f)) << "cell " << i;
        EXPECT_NEAR(shadows[i]->GetColor().a, HeldPiecesLook::LIFT_ALPHA * 0.25f, 1e-6f) << "cell " << i;
        ExpectNear(rims[i]->GetNode().Position(), pipe.GetNode().Position(), "rim on its cell");
    }
    // Drawn beneath the cells: the shadow, then the rim, then the cells.
    EXPECT_LT(dressed.LiftShadow->SiblingIndex(), dressed.Rim->SiblingIndex());
    EXPECT_LT(dressed.Rim->SiblingIndex(), piece->PipeFolder->SiblingIndex());

    piece->StartFadeTo(1);
    Frames(200);
    EXPECT_EQ(Shown(*dressed.Rim)[0]->GetColor(), look->Marks[0].Color);
}

TEST_F(HeldPieceLookTest, TheShadowFallsDownRightAndTheBadgeStaysUprightAtTheUpperLeftHoweverThePieceTurns) {
    twoPlayers = true;
    PipeAssemblyUI* piece = Hold(T::T05_Curve3);
    const Node& firstCell = *piece->PipeFolder->Child(0);
    const float lift = HeldPiecesLook::LIFT_UNITS;       // screen pixels: the canvas is at scale 1
    const float corner = 100 * HeldPiecesLook::BADGE_AT; // up and left from the axis, in pixels
    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f, 37.0f}) {
        SCOPED_TRACE(angle);
        piece->SetAngle(angle);
        Frames(1);
        const HeldPieceLook& dressed = LookOf(*piece);
        ExpectNear(Shown(*dressed.LiftShadow)[0]->GetNode().Position() - firstCell.Position(), {lift, -lift},
                   "shadow beside its cell");
        const Node& badge = dressed.Badge->GetNode();
        ASSERT_TRUE(badge.ActiveInHierarchy());
        ExpectNear(badge.Position() - piece->GetNode().Position(), {-corner, corner},
                   "badge on the axis cell");
        ExpectNear(badge.LocalToScreen({1, 0}) - badge.LocalToScreen({0, 0}), {1, 0}, "badge upright");
    }
}

TEST_F(HeldPieceLookTest, EachPlayersPieceCarriesItsOwnBadgeInATwoPlayerGameOnly) {
    PipeAssemblyUI* first = Hold(T::T03_Straigth1, 0);
    PipeAssemblyUI* second = Hold(T::T03_Straigth1, 1);
    Frames(1);
    EXPECT_FALSE(LookOf(*first).Badge->GetNode().ActiveSelf());
    EXPECT_FALSE(LookOf(*second).Badge->GetNode().ActiveSelf());

    twoPlayers = true;
    Frames(1);
    for (const PipeAssemblyUI* piece : {first, second}) {
        const PlayerMark& mark = look->Marks[static_cast<size_t>(piece->PlayerIndex)];
        const HeldPieceLook& dressed = LookOf(*piece);
        EXPECT_TRUE(dressed.Badge->GetNode().ActiveSelf());
        EXPECT_EQ(dressed.Badge->Sprite(), mark.Badge);
        EXPECT_EQ(Shown(*dressed.Rim)[0]->GetColor(), mark.Color);
    }
    // Told apart by the figure on the badge, not by the colour alone.
    EXPECT_NE(LookOf(*first).Badge->Sprite(), LookOf(*second).Badge->Sprite());
}

} // namespace
