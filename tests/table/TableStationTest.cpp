// A whole small station played by code, as the input handler would: pieces turned, held over
// their cells and put, the water left to run, until the picture is uncovered.

#include "TableFixture.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeAssemblyTypes;
using table::PutResults;
using testing_support::TableFixture;

TEST(TableStation, APictureUncoveredByFourLoopsCompletesTheStation) {
    TableFixture f;
    f.station.PictureSize = {4, 4};
    f.Init();
    table::TableUI& t = *f.table;
    ASSERT_TRUE(t.RevealedPictureLocation());
    const table::CellRect picture = *t.RevealedPictureLocation(); // placed at random
    f.InstallPicture();

    // Each 2 x 2 block of the picture: a U of two bends, then the same U turned upside down on top.
    int puts = 0;
    for (int y = 0; y < picture.size.y; y += 2) {
        for (int x = 0; x < picture.size.x; x += 2) {
            const Cell at = picture.position + Cell{x, y};
            ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T14_U2, at), PutResults::SuccessImmediatelly);
            ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T14_U2, at + Cell{1, 1}, 180),
                      PutResults::SuccessCreatedWaterflow);
            puts += 2;
            EXPECT_FALSE(t.IsCompleted());
            f.Seconds(1.5); // two pipes to fill at each end: done well within
            EXPECT_TRUE(t.Waterflows().empty());
        }
    }

    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{true});
    EXPECT_EQ(t.PutCounter(), puts);
    // Four loops of 4, and sixteen tiles from 100 up by 10.
    int tiles = 0;
    for (int k = 0; k < 16; ++k)
        tiles += 100 + 10 * k;
    EXPECT_EQ(t.Score(), 4 * 16 + tiles);
    // Every cell of the picture shows its piece: no floor, no pipe left on it.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Cell c = picture.position + Cell{x, y};
            EXPECT_FALSE(t.GetFloor(c));
            EXPECT_FALSE(t.GetPipe(c));
            EXPECT_TRUE(t.GetPicturePiece(c)->GetNode().ActiveSelf());
        }
    }
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0));
    for (const auto& line : f.log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
