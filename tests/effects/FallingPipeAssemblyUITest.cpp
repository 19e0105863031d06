// The falling loop: how it is made from the table's pipes, how hard it is thrown by its size, the
// steering away from the table's edges, its fall, turn and fade, and its end at 3 s.

#include "effects/FallingPipeAssemblyUI.h"

#include "EffectsScene.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using effects::FallingPipeAssemblyUI;
using engine::Vec2;
using pieces::PipeTypes;
using pieces::PipeUI;

namespace {

constexpr engine::Color WATER{0.2f, 0.4f, 1, 1};

struct FallingPipeAssemblyUITest : ::testing::Test, testing_support::EffectsScene {
    // Throws a loop with fixed text, font and water, so tests vary just the pipes and the table's
    // width, by default 17 columns.
    FallingPipeAssemblyUI* Throw(const std::vector<PipeUI*>& pipes, int tableWidth = 17) {
        return FallingPipeAssemblyUI::Create(pipes, *fallingFolder, "64", "DejaVu Sans", WATER, true,
                                             tableWidth);
    }
};

TEST_F(FallingPipeAssemblyUITest, NoPipesIsAnError) {
    EXPECT_EQ(testing_support::ErrorText([&] { Throw({}); }), "ERROR-5111");
    // The error comes before anything is added to the folder, so a failed call leaves no empty
    // node behind.
    EXPECT_EQ(fallingFolder->ChildCount(), 0u);
}

TEST_F(FallingPipeAssemblyUITest, TakesThePipesWhereTheyAreAndFillsThemWithTheLoopsWater) {
    std::vector<PipeUI*> pipes = Row(6, 3, 2);
    pipes.push_back(PipeUI::Create(*table, colors, PipeTypes::Brick, false, 7, 3, {100, 100}));
    // Screen positions are noted before the throw, because the throw gives the pipes a new parent
    // and must not make them jump.
    std::vector<Vec2> screen;
    for (PipeUI* pipe : pipes)
        screen.push_back(pipe->GetNode().Position());

    FallingPipeAssemblyUI* falling = Throw(pipes);
    engine::Node& node = falling->GetNode();
    EXPECT_EQ(node.Name(), "FallingPipeAssemblyUI");
    EXPECT_EQ(node.Parent(), fallingFolder);
    EXPECT_EQ(node.Size(), (Vec2{200, 200}));
    // The cells are (6,2), (7,2), (8,2) and (7,3), so the average is (7, 2.25). At 100 pixels a
    // cell from the table's centre at (540, 960) that gives 700 and 225.
    EXPECT_EQ(node.Position(), (Vec2{540 + 700, 960 + 225})); // the average of the four cells
    ASSERT_TRUE(falling->PipeFolder);
    EXPECT_EQ(falling->PipeFolder->Name(), "PipeFolder");
    ASSERT_EQ(falling->PipeFolder->ChildCount(), 4u);
    for (size_t i = 0; i < pipes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pipes[i]->GetNode().Parent(), falling->PipeFolder.Get());
        EXPECT_EQ(pipes[i]->GetNode().Position(), screen[i]);
        EXPECT_EQ(pipes[i]->WaterColor().WithAlpha(1), WATER);
        // A brick stays empty while the pipes are full.
        EXPECT_EQ(pipes[i]->GetWaterFillAmount(), pipes[i]->Type() == PipeTypes::Brick ? 0 : 1);
    }
}

TEST_F(FallingPipeAssemblyUITest, SmallPiecesAreThrownHardAndLongLoopsOnlyFall) {
    const struct {
        int pipes;
        float maxDX, maxDY, maxAngle;
    } cases[] = {{4, 750, 300, 120}, {16, 250, 150, 20}, {99, 0, 0, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipes);
        float dx = 0, dy = 0, angle = 0;
        int rightwards = 0;
        const int throws = 300;
        for (int i = 0; i < throws; ++i) {
            // Rows of up to 11 in the middle of a table too wide for the edge rule to apply.
            std::vector<PipeUI*> pipes;
            // 16 pipes make a row of 11 and one of 5, and 99 make nine full rows. Columns 20 to 30
            // of 51 leave 20 free on either side.
            for (int row = 0; row * 11 < c.pipes; ++row)
                for (PipeUI* pipe : Row(20, std::min(11, c.pipes - row * 11), row))
                    pipes.push_back(pipe);
            FallingPipeAssemblyUI* falling = Throw(pipes, 51);
            EXPECT_LE(std::abs(falling->Speed.x), c.maxDX);
            EXPECT_GE(falling->Speed.y, 0);
            EXPECT_LE(falling->Speed.y, c.maxDY);
            EXPECT_LE(std::abs(falling->AngleSpeed), c.maxAngle);
            dx = std::max(dx, std::abs(falling->Speed.x));
            dy = std::max(dy, falling->Speed.y);
            angle = std::max(angle, std::abs(falling->AngleSpeed));
            rightwards += falling->Speed.x > 0;
            // The pipes now hang under the falling node, so destroying it clears them as well
            // before the next throw.
            falling->GetNode().Destroy();
        }
        // The whole range is used, both ways.
        EXPECT_GE(dx, 0.95f * c.maxDX);
        // If the draws are spread evenly, the chance that none of 300 comes within the top
        // twentieth is 0.95 to the power 300, about two in ten million.
        EXPECT_GE(dy, 0.95f * c.maxDY);
        EXPECT_GE(angle, 0.95f * c.maxAngle);
        // Without sideways speed no throw counts as rightwards, so the check for balance would
        // fail. Otherwise 150 of 300 are expected, give or take 50.
        if (c.maxDX > 0) {
            EXPECT_NEAR(rightwards, throws / 2, throws / 6);
        }
    }
}

TEST_F(FallingPipeAssemblyUITest, PiecesNearAnEdgeAreThrownAwayFromItAndLeftWhenNearBoth) {
    // One shared column is enough: cells 3 to 6 touch the left four, and 9 to 13 touch the right
    // four of 17, which start at 13. Cells 2 to 7 of a table of 10 touch both 0 to 3 and 6 to 9,
    // and then go left.
    const struct {
        int fromX, count, tableWidth;
        bool rightwards;
    } cases[] = {
        {0, 4, 17, true},   {3, 4, 17, true},  // the first four columns
        {13, 4, 17, false}, {9, 5, 17, false}, // the last four columns
        {0, 17, 17, false}, {2, 6, 10, false}, // both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << " + " << c.count << " of " << c.tableWidth);
        // The speed is random, so one throw could go the right way by luck; 40 in a row at even
        // odds would not.
        for (int i = 0; i < 40; ++i) {
            FallingPipeAssemblyUI* falling = Throw(Row(c.fromX, c.count), c.tableWidth);
            EXPECT_EQ(falling->Speed.x > 0, c.rightwards) << falling->Speed.x;
            falling->GetNode().Destroy();
        }
    }
}

TEST_F(FallingPipeAssemblyUITest, FallsWithGravityWhileItTurns) {
    FallingPipeAssemblyUI* falling = Throw(Row(6, 4));
    const Vec2 start = falling->GetNode().Position();
    const Vec2 thrown = falling->Speed;
    const float turn = falling->AngleSpeed;
    Frames(64); // one second: 500 / 2 units of fall, plus half a frame's worth of the last step
    EXPECT_NEAR(falling->GetNode().Position().x, start.x + thrown.x, 1e-3);
    EXPECT_NEAR(falling->GetNode().Position().y, start.y + thrown.y - 253.90625f, 1e-3);
    // Gravity takes 500 from the vertical speed in a second, while the sideways speed checked
    // above stays as thrown.
    EXPECT_NEAR(falling->Speed.y, thrown.y - 500, 1e-3);
    // The turn is applied to the pipe folder and not to the falling node, whose own position
    // carries the fall.
    EXPECT_NEAR(falling->PipeFolder->LocalRotation().z, turn, 1e-3);
}

TEST_F(FallingPipeAssemblyUITest, IsOpaqueFor1Point5SecondsFadesAndIsGoneWithItsPipesAt3) {
    std::vector<PipeUI*> pipes = Row(6, 4);
    engine::Ref<FallingPipeAssemblyUI> falling = Throw(pipes);
    // Refs are kept because the raw pointers in `pipes` can't be tested once the pipes have been
    // destroyed with the loop.
    std::vector<engine::Ref<PipeUI>> cells(pipes.begin(), pipes.end());
    // Compares each pipe with the first one, so the loop has to fade as a whole, and returns that
    // shared alpha.
    const auto alphaOfAll = [&] {
        const float alpha = cells[0]->Alpha();
        for (const auto& cell : cells)
            EXPECT_EQ(cell->Alpha(), alpha);
        return alpha;
    };
    // The fade runs from frame 96 to 192, so alpha is (192 - frame) / 96: 48 / 96 = 0.5 at frame
    // 144, 16 / 96 at 176 and 1 / 96 on the last frame before the end.
    const struct {
        int frame;
        float alpha;
    } timeline[] = {{1, 1}, {96, 1}, {144, 0.5f}, {176, 1.0f / 6}, {191, 1.0f / 96}};
    int frame = 0;
    for (const auto& t : timeline) {
        // Frames steps on from the present one, so just the difference from the last entry is run
        // and the entries must be in rising order.
        Frames(t.frame - frame);
        frame = t.frame;
        SCOPED_TRACE(frame);
        ASSERT_TRUE(falling);
        EXPECT_NEAR(alphaOfAll(), t.alpha, 1e-5);
    }
    Frames(1); // 3 s
    EXPECT_FALSE(falling);
    for (const auto& cell : cells)
        EXPECT_FALSE(cell);
    EXPECT_EQ(fallingFolder->ChildCount(), 0u);
}

} // namespace
