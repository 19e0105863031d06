// A whole game on the table through its public operations: a station with bricks and coins,
// played from its first put to its completion.

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <vector>

using common::Cell;
using pieces::PipeAssemblyTypes;
using pieces::PipeTypes;
using table::PutResults;
using table::TableUI;
using testing_support::TableFixture;

namespace {

int CountBricks(const TableUI& t) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            n += t.GetPipe(Cell{x, y}) && t.GetPipe(Cell{x, y})->Type() == PipeTypes::Brick;
    return n;
}

// The first cell, row by row from the bottom, where the player's piece fits off the picture.
Cell FreePlaceFor(const TableUI& t, const pieces::PipeAssemblyUI& piece, const common::CellRect& picture) {
    std::vector<Cell> cells;
    piece.GetShadowCells(cells);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            bool fits = true;
            for (const Cell c : cells) {
                const Cell at = Cell{x, y} + c;
                fits = fits && t.IsWithinTable(at) && !t.GetPipe(at) && !picture.Contains(at);
            }
            if (fits) return {x, y};
        }
    ADD_FAILURE() << "no room for the piece";
    return {0, 0};
}

} // namespace

TEST(TableGame, AStationWithBricksAndCoinsIsPlayedToItsCompletion) {
    TableFixture f;
    f.station.BrickCount = 4;
    f.station.CoinCount = 2;
    f.station.CellBonusQueue = pieces::CellBonusQueues::None;
    f.station.PictureSize = {2, 2};
    f.Init();
    TableUI& t = *f.table;
    EXPECT_EQ(CountBricks(t), 4);

    // A lone pipe on each coin; the last one gives the picture its place.
    ASSERT_TRUE(t.CurrentCellBonus());
    std::vector<Cell> coins;
    t.CurrentCellBonus()->GetCells(coins);
    ASSERT_EQ(coins.size(), 2u);
    for (const Cell coin : coins) {
        ASSERT_EQ(f.PutCells({{PipeTypes::Vertical, {0, 0}}}, coin), PutResults::SuccessImmediatelly);
        f.Seconds(0.25);
    }
    EXPECT_EQ(t.Score(), 200);
    ASSERT_TRUE(t.RevealedPictureLocation());
    const common::CellRect picture = *t.RevealedPictureLocation();
    f.InstallPicture();

    // Whatever lies on the picture, a brick or a coin's pipe, the recycler lifts and the player
    // puts down off the picture.
    for (int y = picture.position.y; y < picture.position.y + picture.size.y; ++y)
        for (int x = picture.position.x; x < picture.position.x + picture.size.x; ++x) {
            if (!t.GetPipe(Cell{x, y})) continue;
            ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T02_Recycler, {x, y}), PutResults::SuccessImmediatelly);
            pieces::PipeAssemblyUI& held = *t.GetPlayerPipeAssembly(0);
            held.GetNode().SetLocalPosition(t.GetLocalPositionOfCell(FreePlaceFor(t, held, picture)));
            ASSERT_EQ(f.Put(held), PutResults::SuccessImmediatelly);
        }
    EXPECT_EQ(CountBricks(t), 4);
    EXPECT_FALSE(t.IsCompleted());

    // A loop of four over the picture's cells takes their floor tiles with it.
    ASSERT_EQ(f.PutCells({{PipeTypes::UpRight, {0, 0}},
                          {PipeTypes::UpLeft, {1, 0}},
                          {PipeTypes::DownLeft, {1, 1}},
                          {PipeTypes::DownRight, {0, 1}}},
                         picture.position),
              PutResults::SuccessCreatedWaterflow);
    for (int i = 0; i < 20 * 64 && !t.Waterflows().empty(); ++i)
        f.Frames(1);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{true});
    EXPECT_EQ(t.Score(), 200 + 4 * 4 + 100 + 110 + 120 + 130);
    EXPECT_EQ(t.Lives(), 3);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)); // nothing more to put
    for (const auto& line : f.log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
