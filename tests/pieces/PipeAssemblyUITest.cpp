// Pieces: fading, snapping, turning, the quarter-turn transfer and the covered cells.

#include "pieces/PipeAssemblyUI.h"

#include "PieceScene.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pieces;
using common::Cell;
using engine::Vec2;
using P = PipeTypes;
using T = PipeAssemblyTypes;

namespace {

// Drives finished pieces through scene frames and checks their movement, turning and fading, then
// the cells they hand over or cover. A test sets a start value, switches an automatic motion on
// and steps frames until the piece switches it off itself. Since a frame is exactly 1/64 s, the
// tests can name the frame in which a motion must end. Turning links the parts: the angle may hold
// whole quarter turns that GetAllPipeUIs moves into the cells, while GetShadowCells only works out
// where the cells would lie.
struct PieceTest : ::testing::Test, testing_support::PieceScene {
    PipeAssemblyUI* Make(T type) {
        return PipeAssemblyGenerator::Create(type, *table, 0, colors, {100, 100});
    }

    // Frames until the condition no longer holds; the number of frames it took.
    template <class F> int FramesWhile(F&& running, int limit = 1000) {
        // The limit ends the loop if a motion does not finish; the count returned is then the
        // limit, which fails a check such as the one for fewer than 64 frames.
        int frames = 0;
        while (running() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(PieceTest, SnappingEndsOnTheNearestCellWithHalvesGoingToTheEvenOne) {
    // 250 is 2.5 cells and goes to 2, while 350 is 3.5 cells and goes to 4, so halves go to the
    // even cell on either side of zero. Other values go to the nearest: 370 is 3.7 cells and ends
    // at 400. The last case already lies on a cell and must stay there.
    const struct {
        Vec2 from, to;
    } cases[] = {
        {{250, 0}, {200, 0}},    {{350, 0}, {400, 0}},   {{-250, 0}, {-200, 0}},
        {{0, 149.9f}, {0, 100}}, {{-31, 370}, {0, 400}}, {{300, 300}, {300, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y);
        PipeAssemblyUI* piece = Make(T::T05_Curve3);
        piece->GetNode().SetLocalPosition(c.from);
        piece->SetAutoSnappingEnabled(true);
        const int frames = FramesWhile([&] { return piece->AutoSnappingEnabled(); });
        EXPECT_LT(frames, 64); // well within a second
        // Compared exactly, because the last step sets the target itself and leaves no rounding
        // rest.
        EXPECT_EQ(piece->GetNode().LocalPosition(), c.to);
    }
}

TEST_F(PieceTest, SnappingGlidesWithoutOvershootAndJumpsTheLastFiveUnits) {
    PipeAssemblyUI* piece = Make(T::T03_Straigth1);
    piece->GetNode().SetLocalPosition({250, 0});
    piece->SetAutoSnappingEnabled(true);
    std::vector<float> xs;
    while (piece->AutoSnappingEnabled()) {
        Frames(1);
        xs.push_back(piece->GetNode().LocalPosition().x);
    }
    // The checks below read the last value but one and compare neighbours, so a jump straight to
    // the target would prove nothing.
    ASSERT_GE(xs.size(), 3u);
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_LT(xs[i], xs[i - 1]);       // always towards the target, never past it
    EXPECT_GE(xs[xs.size() - 2] - 200, 5); // still gliding a frame before the end...
    EXPECT_EQ(xs.back(), 200);             // ...then exactly on the cell

    // switched off, the piece stays where it is
    piece->GetNode().SetLocalPosition({260, 0});
    piece->SetAutoSnappingEnabled(true);
    Frames(1);
    piece->SetAutoSnappingEnabled(false);
    // Taken after one frame of gliding and the switch-off. The piece is still between cells here,
    // so any further snapping would show as a change.
    const Vec2 stopped = piece->GetNode().LocalPosition();
    Frames(5);
    EXPECT_EQ(piece->GetNode().LocalPosition(), stopped);
}

TEST_F(PieceTest, AutoTurnFinishesToTheNearestQuarterAndFromJustBelow360GoesForward) {
    // Halves go forward here, unlike in snapping: 45 goes to 90 and 315 to 360, which is stored as
    // 0. From 359.5 the turn runs the last half degree forward instead of going back through the
    // whole circle.
    const struct {
        float from, to;
        int sign;
    } cases[] = {
        {314.9f, 270, -1}, {315, 0, 1}, {44.9f, 0, -1}, {45, 90, 1}, {200, 180, -1}, {359.5f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        PipeAssemblyUI* piece = Make(T::T05_Curve3);
        piece->SetAngle(c.from);
        piece->SetAutoRotationEnabled(true);
        EXPECT_EQ(piece->deltaAngleSign, c.sign);
        FramesWhile([&] { return piece->AutoRotationEnabled(); });
        EXPECT_EQ(piece->Angle(), c.to);
        // The node has to end on the same wrapped value as the piece, so 0 and not 360.
        EXPECT_EQ(piece->GetNode().LocalRotation().z, c.to);
    }
}

TEST_F(PieceTest, AutoTurnRunsNinetyDegreesInROTATE_90_SEC) {
    // 45 degrees take half of 0.6 s: not done after 19 frames (0.297 s), done in the 20th
    PipeAssemblyUI* piece = Make(T::T05_Curve3);
    piece->SetAngle(45);
    piece->SetAutoRotationEnabled(true);
    Frames(19);
    EXPECT_TRUE(piece->AutoRotationEnabled());
    // 90 degrees in 0.6 s is 150 degrees a second. After 19 frames the piece has turned about
    // 44.53 degrees and stands at 89.53.
    EXPECT_NEAR(piece->Angle(), 45 + 19 * FRAME * 150, 1e-3f);
    EXPECT_EQ(piece->GetNode().LocalRotation().z, piece->Angle());
    // The 20th frame would add up to 46.875 degrees, more than the 45 needed, so the turn stops at
    // 90 exactly.
    Frames(1);
    EXPECT_FALSE(piece->AutoRotationEnabled());
    EXPECT_EQ(piece->Angle(), 90);

    // an angle set from outside ends an auto-turn at once, and wraps into 0..360
    piece->SetAngle(100);
    piece->SetAutoRotationEnabled(true);
    // 370.5 becomes 10.5 and, below, -10.5 becomes 349.5. Ending the auto-turn matters because its
    // next frame would otherwise move the angle just set.
    piece->SetAngle(370.5f);
    EXPECT_FALSE(piece->AutoRotationEnabled());
    EXPECT_FLOAT_EQ(piece->Angle(), 10.5f);
    piece->SetAngle(-10.5f);
    EXPECT_FLOAT_EQ(piece->Angle(), 349.5f);
    // already on a quarter: set at once
    piece->SetAngle(180.0005f);
    piece->SetAutoRotationEnabled(true);
    EXPECT_FALSE(piece->AutoRotationEnabled());
    EXPECT_EQ(piece->Angle(), 180);
}

TEST_F(PieceTest, AFadeFromAQuarterToFullTakes081SecondsForCellsAndAxisAlike) {
    // Changed before Make, because the axis takes its colour when the piece is built. An alpha
    // below 1 shows that fading multiplies the axis's own alpha.
    settings->AxisColor = {1, 1, 1, 0.8f};
    PipeAssemblyUI* piece = Make(T::T05_Curve3);
    piece->SetAlpha(0.25f);
    piece->StartFadeTo(1);
    Frames(26);
    const float mid = piece->Alpha();
    // A full fade takes 1.08 s, so three quarters of it take 0.81 s. After 26 frames, or 0.40625
    // s, alpha has risen by about 0.376 to 0.626.
    EXPECT_NEAR(mid, 0.25f + 26 * FRAME / 1.08f, 1e-5f);
    EXPECT_FLOAT_EQ(piece->AxisImage->GetColor().a, 0.8f * mid);
    EXPECT_FLOAT_EQ(piece->GetFirstPipe()->Alpha(), mid);

    Frames(25); // 51 frames = 0.797 s
    EXPECT_LT(piece->Alpha(), 1);
    Frames(1); // 52 frames = 0.8125 s
    // The 52nd frame would carry alpha slightly above 1, so the exact 1 shows that the fade stops
    // at its target.
    EXPECT_EQ(piece->Alpha(), 1);
    EXPECT_FLOAT_EQ(piece->AxisImage->GetColor().a, 0.8f);
    for (size_t i = 0; i < piece->PipeFolder->ChildCount(); ++i)
        EXPECT_EQ(piece->PipeFolder->Child(i)->GetComponent<PipeUI>()->Alpha(), 1);
}

TEST_F(PieceTest, FadeCommands) {
    PipeAssemblyUI* piece = Make(T::T04_Curve1);
    // already there: set at once, no fade runs (a later alpha stays as set)
    piece->StartFadeTo(1);
    // If a fade to 1 were still running, the three frames below would raise this value.
    piece->SetAlpha(0.5f);
    Frames(3);
    EXPECT_EQ(piece->Alpha(), 0.5f);

    // a fade down, finished at once; the target is clamped
    piece->StartFadeTo(-2);
    Frames(1);
    // One frame changes alpha by (1/64) / 1.08, about 0.0145, so it goes from 0.5 to about 0.4855.
    // The target -2 counts as 0, as FinishFading shows.
    EXPECT_NEAR(piece->Alpha(), 0.5f - FRAME / 1.08f, 1e-6f);
    piece->FinishFading();
    EXPECT_EQ(piece->Alpha(), 0);
    Frames(1);
    EXPECT_EQ(piece->Alpha(), 0);

    // setting Alpha does not stop a running fade
    piece->StartFadeTo(1);
    piece->SetAlpha(0.9f);
    Frames(1);
    // The fade goes on from the alpha just set, about 0.9 + 0.0145, and not from where it began.
    EXPECT_NEAR(piece->Alpha(), 0.9f + FRAME / 1.08f, 1e-6f);
}

TEST_F(PieceTest, GetAllPipeUIsMovesTheQuarterTurnIntoTheCellsOnlyOnce) {
    PipeAssemblyUI* piece = Make(T::T05_Curve3);
    piece->GetNode().SetLocalPosition({300, 200});
    // One quarter turn plus 5 degrees: the quarter can go into the cells, the 5 degrees have to
    // stay in the angle.
    piece->SetAngle(95);
    std::vector<Vec2> before;
    // Recorded through the folder before GetAllPipeUIs, since that call changes both the cells and
    // the angle.
    for (size_t i = 0; i < piece->PipeFolder->ChildCount(); ++i)
        before.push_back(piece->PipeFolder->Child(i)->ScreenRect().Center());

    const std::vector<PipeUI*> pipes = piece->GetAllPipeUIs();
    ASSERT_EQ(pipes.size(), 3u);
    EXPECT_FLOAT_EQ(piece->Angle(), 5);
    // DR(0,0), V(0,-1), H(1,0) turned counter-clockwise once
    EXPECT_EQ(pipes[0]->Type(), P::UpRight);
    EXPECT_EQ(pipes[0]->Cell(), (Cell{0, 0}));
    EXPECT_EQ(pipes[1]->Type(), P::Horizontal);
    // A counter-clockwise quarter takes (x, y) to (-y, x), so (0, -1) becomes (1, 0) and, below,
    // (1, 0) becomes (0, 1).
    EXPECT_EQ(pipes[1]->Cell(), (Cell{1, 0}));
    EXPECT_EQ(pipes[2]->Type(), P::Vertical);
    EXPECT_EQ(pipes[2]->Cell(), (Cell{0, 1}));
    for (size_t i = 0; i < pipes.size(); ++i) { // the look is kept
        EXPECT_NEAR(pipes[i]->GetNode().ScreenRect().Center().x, before[i].x, 1e-3f);
        EXPECT_NEAR(pipes[i]->GetNode().ScreenRect().Center().y, before[i].y, 1e-3f);
    }

    // With 5 degrees left there is no quarter to move. A second transfer would turn the cells
    // again and break callers that ask twice.
    piece->GetAllPipeUIs();
    EXPECT_FLOAT_EQ(piece->Angle(), 5);
    EXPECT_EQ(pipes[1]->Cell(), (Cell{1, 0}));
    EXPECT_EQ(pipes[1]->Type(), P::Horizontal);
}

TEST_F(PieceTest, ShadowCellsFollowTheNearestQuarterAndTheBombCoversItsSquare) {
    PipeAssemblyUI* piece = Make(T::T05_Curve3);
    std::vector<Cell> cells{{9, 9}}; // emptied first
    // 170 counts as 180, 280 as 270 and 350 as a whole turn, which is the unturned shape. At 180
    // degrees (0, -1) becomes (0, 1) and (1, 0) becomes (-1, 0).
    const struct {
        float angle;
        std::vector<Cell> cells;
    } cases[] = {
        {0, {{0, 0}, {0, -1}, {1, 0}}},    {90, {{0, 0}, {1, 0}, {0, 1}}},   {170, {{0, 0}, {0, 1}, {-1, 0}}},
        {280, {{0, 0}, {-1, 0}, {0, -1}}}, {350, {{0, 0}, {0, -1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        piece->SetAngle(c.angle);
        piece->GetShadowCells(cells);
        EXPECT_EQ(cells, c.cells);
    }
    // Unlike GetAllPipeUIs, asking for the covered cells must leave the cells as they are, so it
    // can be repeated at any angle.
    EXPECT_EQ(piece->GetFirstPipe()->Cell(), (Cell{0, 0}));
    EXPECT_EQ(piece->PipeFolder->Child(1)->GetComponent<PipeUI>()->Cell(), (Cell{0, -1})); // untouched

    PipeAssemblyUI* bomb = Make(T::T39_Bomb);
    bomb->SetAngle(90);
    bomb->GetShadowCells(cells);
    // The bomb has one cell but covers 5 x 5 cells without the four corners: 25 - 4 = 21. They are
    // listed row by row from the bottom, left to right, so the first row holds just three.
    ASSERT_EQ(cells.size(), 21u);
    EXPECT_EQ(std::vector<Cell>(cells.begin(), cells.begin() + 4),
              (std::vector<Cell>{{-1, -2}, {0, -2}, {1, -2}, {-2, -1}}));
    EXPECT_EQ(std::vector<Cell>(cells.end() - 3, cells.end()), (std::vector<Cell>{{-1, 2}, {0, 2}, {1, 2}}));
    for (const Cell c : cells)
        EXPECT_FALSE(std::abs(c.x) == 2 && std::abs(c.y) == 2);
}

TEST_F(PieceTest, AddExistingPipeTakesACellOverWithWaterOnlyInPipes) {
    PipeAssemblyUI* piece = Make(T::T00_Custom);
    EXPECT_EQ(piece->GetFirstPipe(), nullptr);
    EXPECT_EQ(piece->PipeUICount(), 0);

    PipeUI* brick = PipeUI::Create(*table, colors, P::Brick, false, 4, 4, {100, 100});
    PipeUI* pipe = PipeUI::Create(*table, colors, P::Horizontal, false, 5, 4, {100, 100});
    // The pipe starts empty so that the full amount checked below must come from AddExistingPipe.
    pipe->SetWaterFillAmountToZero(); // on the table pipes are empty
    piece->AddExistingPipe(*brick, {0, 0});
    piece->AddExistingPipe(*pipe, {1, 0});
    EXPECT_EQ(piece->PipeUICount(), 2);
    // The first pipe is the first one added, whatever its kind.
    EXPECT_EQ(piece->GetFirstPipe(), brick);
    EXPECT_EQ(pipe->GetNode().Parent(), piece->PipeFolder.Get());
    EXPECT_EQ(pipe->Cell(), (Cell{1, 0}));
    // The place follows from the new cell, 1 x 100, and not from where the pipe lay on the table.
    EXPECT_EQ(pipe->GetNode().LocalPosition(), (Vec2{100, 0}));
    EXPECT_EQ(pipe->GetWaterFillAmount(), 1);
    EXPECT_TRUE(pipe->WaterImage->GetNode().ActiveSelf());
    EXPECT_EQ(brick->GetWaterFillAmount(), 0);
    EXPECT_FALSE(brick->WaterImage->GetNode().ActiveSelf());
}

} // namespace
