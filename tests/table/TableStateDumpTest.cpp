// The table's state as text: one letter a cell for what shows there, a line for each pipe.

#include "table/TableStateDump.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeTypes;

namespace {

struct TableStateDumpTest : ::testing::Test, testing_support::TableFixture {
    // The letter of the cell in the dump's rows (the top row first).
    static char Letter(const std::string& dump, const table::TableUI& t, Cell cell) {
        const size_t rows = dump.find("cells\n") + 6;
        const size_t row = static_cast<size_t>(t.Height() - 1 - cell.y);
        return dump.at(rows + row * static_cast<size_t>(t.Width() + 1) + static_cast<size_t>(cell.x));
    }
};

TEST_F(TableStateDumpTest, EachCellShowsItsTopLayerAndEachPipeHasItsLine) {
    Init();
    EXPECT_NE(table::DumpState(*table).find("\npiece 0 "), std::string::npos);
    table->RevealPictureLocation(table::PictureLocationModes::Center);
    InstallPicture();
    const Cell onPicture = table->RevealedPictureLocation()->position, offPicture{0, 0};
    table->KickFloorFromCell(onPicture, 0);
    table->GetFloor(offPicture)->GetNode().SetActive(false);
    Lay(PipeTypes::Brick, {1, 0});
    Lay(PipeTypes::Horizontal, {6, 0});
    Lay(PipeTypes::Horizontal, {2, 0});
    Lay(PipeTypes::Horizontal, {3, 0});
    ASSERT_EQ(PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {3, 0}),
              table::PutResults::SuccessCreatedWaterflow);
    Frames(8); // the water enters both pipes

    const std::string dump = table::DumpState(*table);
    EXPECT_EQ(dump.rfind("table-state 1\nstation 2\nsize " + std::to_string(table->Width()) + ' ' +
                             std::to_string(table->Height()) +
                             "\nscore 100\nlives 3\n", // the kicked tile's points
                         0),
              0u)
        << dump;
    EXPECT_EQ(Letter(dump, *table, onPicture), 'o');
    EXPECT_EQ(Letter(dump, *table, offPicture), '.');
    EXPECT_EQ(Letter(dump, *table, {1, 0}), 'B');
    EXPECT_EQ(Letter(dump, *table, {6, 0}), 'P');
    EXPECT_EQ(Letter(dump, *table, {3, 0}), 'W');
    EXPECT_EQ(Letter(dump, *table, {4, 0}), '#');
    const size_t time = dump.find("\ntimeLeft ");
    ASSERT_NE(time, std::string::npos);
    EXPECT_EQ(dump.substr(dump.find('\n', time + 1) - 8, 8), " 60.0000"); // the station's full bar
    EXPECT_NE(dump.find("\nwaterflows 1\n"), std::string::npos);
    EXPECT_NE(dump.find("\npipe 6 0 Horizontal water 0.0000\n"), std::string::npos);
    EXPECT_NE(dump.find("\npipe 3 0 Horizontal locked water "), std::string::npos);
    EXPECT_EQ(dump.find("\npiece "), std::string::npos); // the razor's player waits for its water
}

} // namespace
