#include "flow/LoopLogo.h"

#include "pieces/PieceScene.h"
#include "pieces/PipeAssemblyUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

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
            const Cell c = path[i], next = path[(i + 1) % path.size()];
            EXPECT_EQ(std::abs(next.x - c.x) + std::abs(next.y - c.y), 1) << "a gap in the loop";
            EXPECT_FALSE(Blocked(c));
            EXPECT_TRUE(cells.insert({c.x, c.y}).second) << "a cell twice";
            left |= (c.y == 3 || c.y == 4) && c.x <= 1;
            right |= (c.y == 3 || c.y == 4) && c.x >= 10;
        }
        EXPECT_TRUE(left && right) << "the loop goes round both ends of the wall";
        ASSERT_EQ(logo->GetNode().ChildCount(), 1u); // the old logo went
        const auto* piece = logo->GetNode().Child(0)->GetComponent<pieces::PipeAssemblyUI>();
        EXPECT_EQ(piece->PipeUICount(), static_cast<int>(path.size()));
        seen.insert({cells.begin(), cells.end()});
    }
    EXPECT_GT(seen.size(), 10u);
}

} // namespace
