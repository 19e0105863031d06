/*
 * Builds the pipe logo and checks the path it reports, the node it leaves in the scene and the
 * errors it stops with. The fixture hangs one LoopLogo on a 720 x 480 node; a test calls
 * CreateSampleLoop, then reads Path() for the cells and the logo node's single child for the drawn
 * pipes. The last test swaps Map for unusable ones and expects an error code and no child.
 */
#include "flow/LoopLogo.h"

#include "pieces/PieceScene.h"
#include "pieces/PipeAssemblyUI.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using namespace flow;
using common::Cell;

namespace {

struct LoopLogoTest : ::testing::Test, testing_support::PieceScene {
    LoopLogo* logo = nullptr;
    void SetUp() override {
        engine::Node* node = canvas->AddChild("Logo");
        node->SetSizeDelta({720, 480});
        logo = node->AddComponent<LoopLogo>();
    }
};

// The map text starts with the top row while y counts from the bottom, so y = HEIGHT - 1 reads
// from index 0. There is no range check: the cell must lie on the map.
bool Blocked(Cell c) {
    return LoopLogo::MAP[static_cast<size_t>((LoopLogo::HEIGHT - 1 - c.y) * LoopLogo::WIDTH + c.x)] == 'x';
}

TEST_F(LoopLogoTest, EveryLogoIsOneClosedLoopRoundTheWallAndLogosDiffer) {
    std::set<std::vector<std::pair<int, int>>> seen;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        common::CommonMath::Seed(seed);
        logo->CreateSampleLoop();
        const auto& path = logo->Path();
        ASSERT_GE(path.size(), 4u);
        std::set<std::pair<int, int>> cells;
        bool left = false, right = false;
        for (size_t i = 0; i < path.size(); ++i) {
            // The modulo pairs the last cell with the first, so the closing step is checked too.
            const Cell c = path[i], next = path[(i + 1) % path.size()];
            EXPECT_EQ(std::abs(next.x - c.x) + std::abs(next.y - c.y), 1) << "a gap in the loop";
            EXPECT_FALSE(Blocked(c));
            EXPECT_TRUE(cells.insert({c.x, c.y}).second) << "a cell twice";
            // A loop lying at one end of the wall would set just one of the two flags.
            left |= (c.y == 3 || c.y == 4) && c.x <= 1;
            right |= (c.y == 3 || c.y == 4) && c.x >= 10;
        }
        EXPECT_TRUE(left && right) << "the loop goes round both ends of the wall";
        ASSERT_EQ(logo->GetNode().ChildCount(), 1u); // the old logo went
        const auto* piece = logo->GetNode().Child(0)->GetComponent<pieces::PipeAssemblyUI>();
        EXPECT_EQ(piece->PipeUICount(), static_cast<int>(path.size()));
        // The cells come out of the set sorted, so one loop walked from another start or in the
        // other direction counts once.
        seen.insert({cells.begin(), cells.end()});
    }
    EXPECT_GT(seen.size(), 10u);
}

// The loop lies in the middle of its node, as large as the node allows, and fits it again when the
// node changes its shape (the screen turned).
TEST_F(LoopLogoTest, TheLoopFillsItsNodeAndSitsInItsMiddle) {
    common::CommonMath::Seed(3);
    logo->CreateSampleLoop();
    for (const engine::Vec2 size : {engine::Vec2{720, 480}, engine::Vec2{300, 480}, engine::Vec2{900, 200}}) {
        // The loop is not built again: the new size and one frame must be enough to refit it.
        logo->GetNode().SetSizeDelta(size);
        Frames(1);
        const engine::Rect frame = logo->GetNode().ScreenRect();
        const engine::Rect loop = logo->GetNode().Child(0)->ScreenRect();
        EXPECT_NEAR(loop.Center().x, frame.Center().x, 0.5f) << size.x << " x " << size.y;
        EXPECT_NEAR(loop.Center().y, frame.Center().y, 0.5f) << size.x << " x " << size.y;
        EXPECT_LE(loop.width, frame.width + 0.5f);
        EXPECT_LE(loop.height, frame.height + 0.5f);
        EXPECT_TRUE(std::abs(loop.width - frame.width) < 0.5f || std::abs(loop.height - frame.height) < 0.5f)
            << "touches two sides of the node";
    }
}

// A map of the wrong size, a start walled in, and a single corridor with no way back: each stops
// the build with its code and leaves the logo empty.
TEST_F(LoopLogoTest, AMapWithoutALoopLeavesTheLogoEmpty) {
    // A good build first, so that the empty node in the first case proves the old logo was
    // removed.
    logo->CreateSampleLoop();
    // Walls everywhere but for the given stretch; the length stays that of MAP, so these maps pass
    // the size check.
    const auto map = [](std::string_view free, size_t at) {
        std::string text(LoopLogo::MAP.size(), 'x');
        text.replace(at, free.size(), free);
        return text;
    };
    const std::string walledIn = map("s.x.e", 40), corridor = map("s.e", 40);
    struct Case {
        std::string_view map;
        const char* error;
    };
    for (const Case c : {Case{LoopLogo::MAP.substr(1), "ERROR-4925"}, Case{walledIn, "ERROR-1760"},
                         Case{corridor, "ERROR-1761"}}) {
        logo->Map = c.map;
        EXPECT_EQ(testing_support::ErrorText([&] { logo->CreateSampleLoop(); }), c.error);
        EXPECT_EQ(logo->GetNode().ChildCount(), 0u) << c.error;
    }
}

} // namespace
