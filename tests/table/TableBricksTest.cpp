// Bricks on the table: the station's count scattered by the model at the start of every game, and
// what a brick looks like.

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <vector>

using common::Cell;
using pieces::PipeTypes;
using testing_support::TableFixture;

namespace {

std::vector<Cell> BrickCells(const table::TableUI& t) {
    std::vector<Cell> cells;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (const pieces::PipeUI* pipe = t.GetPipe(Cell{x, y}); pipe && pipe->Type() == PipeTypes::Brick)
                cells.push_back({x, y});
    return cells;
}

} // namespace

TEST(TableBricks, AStationStartsWithItsBricksInItsBrickColourOverHiddenFloor) {
    TableFixture f;
    f.station.BrickCount = 12;
    f.station.BrickColor = {0.6f, 0.3f, 0.1f, 1};
    f.Init();
    const table::TableUI& t = *f.table;
    const std::vector<Cell> bricks = BrickCells(t);
    ASSERT_EQ(bricks.size(), 12u);
    EXPECT_EQ(f.table->PipeLayer->ChildCount(), 12u);
    for (const Cell c : bricks) {
        const pieces::PipeUI& brick = *t.GetPipe(c);
        EXPECT_EQ(brick.Cell(), c);
        EXPECT_EQ(brick.GetNode().LocalPosition(), t.GetLocalPositionOfCell(c));
        EXPECT_EQ(brick.MainImage->GetColor(), f.station.BrickColor);
        EXPECT_FALSE(t.GetFloor(c)->GetNode().ActiveSelf());
        EXPECT_FALSE(t.IsCellSuitableForBrick(c));
    }

    // The same seed of the table's generator scatters them again on the same cells, whatever the
    // shared generator deals meanwhile.
    f.table->SeedRandom(11);
    f.Init();
    const std::vector<Cell> seeded = BrickCells(t);
    common::CommonMath::Seed(3);
    f.table->SeedRandom(11);
    f.Init();
    EXPECT_EQ(BrickCells(t), seeded);
    EXPECT_EQ(f.table->PipeLayer->ChildCount(), 12u);
}

TEST(TableBricks, EveryGameScattersTheStationsBricksAgainWhateverTheTablesSize) {
    TableFixture f;
    f.station.BrickCount = 5;
    f.Init();
    f.Init();
    EXPECT_EQ(BrickCells(*f.table).size(), 5u);
    EXPECT_EQ(f.table->PipeLayer->ChildCount(), 5u);

    f.table->PlayScreen->SetSizeDelta({-300, 0});
    f.Init();
    ASSERT_NE(f.table->Width(), 10);
    EXPECT_EQ(BrickCells(*f.table).size(), 5u);
}
