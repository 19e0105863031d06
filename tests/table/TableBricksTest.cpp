// Bricks on the table: the station's count scattered at the start, what a brick looks like, the
// cells that may take one, and the generator kept between games of the same size.

#include "TableFixture.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <vector>

using common::Cell;
using pieces::PipeTypes;
using testing_support::ErrorText;
using testing_support::TableFixture;

namespace table {
struct BrickTestAccess {
    static void CreateBrick(TableUI& table, Cell cell) { table.CreateBrick(cell); }
};
} // namespace table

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

TEST(TableBricks, ACellTakesABrickOnlyInsideTheTableAndEmpty) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    f.Lay(PipeTypes::Horizontal, {3, 3});
    for (const auto& [cell, suitable] : std::vector<std::pair<Cell, bool>>{{{0, 0}, true},
                                                                           {{9, 15}, true},
                                                                           {{3, 3}, false},
                                                                           {{-1, 0}, false},
                                                                           {{10, 0}, false},
                                                                           {{0, 16}, false}}) {
        EXPECT_EQ(t.IsCellSuitableForBrick(cell), suitable) << cell.x << "," << cell.y;
        if (!suitable) {
            EXPECT_EQ(ErrorText([&] { table::BrickTestAccess::CreateBrick(t, cell); }), "ERROR-4087");
        }
    }
    table::BrickTestAccess::CreateBrick(t, {0, 0});
    EXPECT_EQ(BrickCells(t), (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(ErrorText([&] { table::BrickTestAccess::CreateBrick(t, {0, 0}); }), "ERROR-4087");
}

TEST(TableBricks, TheGeneratorIsKeptBetweenGamesOfTheSameSize) {
    TableFixture f;
    f.Init();
    EXPECT_EQ(f.table->GetBrickGenerator(), nullptr); // no bricks, no generator

    f.station.BrickCount = 5;
    f.Init();
    const table::BrickGenerator* first = f.table->GetBrickGenerator();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 10);
    EXPECT_EQ(first->Height(), 16);
    f.Init();
    EXPECT_EQ(f.table->GetBrickGenerator(), first);
    EXPECT_EQ(BrickCells(*f.table).size(), 5u);

    f.table->PlayScreen->SetSizeDelta({-300, 0});
    f.Init();
    const table::BrickGenerator* resized = f.table->GetBrickGenerator();
    EXPECT_NE(resized, first);
    EXPECT_EQ(resized->Width(), f.table->Width());
    EXPECT_EQ(resized->Height(), f.table->Height());
    EXPECT_EQ(BrickCells(*f.table).size(), 5u);
}
