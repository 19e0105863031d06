// The table's state as text: the view's own line (where the pieces are held), then the model's
// text (with the time bar, the bonus, the pool and the pieces in hand), which reads back into the
// same model.

#include "table/TableStateDump.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeTypes;

namespace {

struct TableStateDumpTest : ::testing::Test, testing_support::TableFixture {};

TEST_F(TableStateDumpTest, TheViewsLinesThenTheModelsTextWhichReadsBack) {
    Init();
    EXPECT_NE(table::DumpState(*table).find("\npiece 0 "), std::string::npos);
    table->RevealPictureLocation(table::PictureLocationModes::Center);
    InstallPicture();
    table->KickFloorFromCell(table->RevealedPictureLocation()->position, 0);
    Lay(PipeTypes::Brick, {1, 0});
    Lay(PipeTypes::Horizontal, {6, 0});
    Lay(PipeTypes::Horizontal, {2, 0});
    Lay(PipeTypes::Horizontal, {3, 0});
    ASSERT_EQ(PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {3, 0}),
              table::PutResults::SuccessCreatedWaterflow);
    Frames(8); // the water enters both pipes

    const std::string dump = table::DumpState(*table);
    EXPECT_EQ(dump.rfind("table-state 2\nstation 2\ntable-model 1\n", 0), 0u) << dump;
    EXPECT_EQ(dump.find("\npiece "), std::string::npos); // the razor's player waits for its water

    const size_t model = dump.find("table-model 1\n");
    ASSERT_NE(model, std::string::npos);
    const std::string text = dump.substr(model);
    EXPECT_EQ(text, table->Model().ToText());
    EXPECT_NE(text.find("\nscore 100\n"), std::string::npos);        // the kicked tile's points
    EXPECT_NE(text.find("\ntimeLeft 60 60 0\n"), std::string::npos); // the water keeps the station's bar full
    EXPECT_NE(text.find("\npipe 6 0 Horizontal 0\n"), std::string::npos);
    EXPECT_NE(text.find("\nflow 1 open 0 "), std::string::npos);

    // Read back, the model is the table's to the byte, its flow still running.
    const table::TableModel restored = table::TableModel::FromText(text);
    EXPECT_EQ(restored.ToText(), text);
    EXPECT_TRUE(restored.IsLocked({3, 0}));
    EXPECT_GT(restored.WaterAt({2, 0}), 0);
    EXPECT_EQ(restored.PipeAt({1, 0}), PipeTypes::Brick);
}

} // namespace
