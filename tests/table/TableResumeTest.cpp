// A game kept across quitting: what the table keeps, the table drawn again from it (water running,
// tiles kicked, a brick, a piece held mid-turn between cells), and kept tables that cannot be
// resumed.

#include "table/TableFixture.h"
#include "table/TableStateDump.h"

#include <gtest/gtest.h>

#include <stdexcept>

using common::Cell;
using pieces::PipeTypes;

namespace {

// googletest makes a new object for each TEST_F, so no table is shared between tests, and the
// fixture's helpers are called without a prefix.
struct TableResumeTest : ::testing::Test, testing_support::TableFixture {};

TEST_F(TableResumeTest, TheTableDrawnAgainFromItsSaveShowsTheSameGame) {
    Init();
    InstallPicture();
    // The cell is read before the kick and used again after resuming, when the picture piece there
    // has to show because its tile is gone.
    const Cell kicked = table->RevealedPictureLocation()->position;
    table->KickFloorFromCell(kicked, 0);
    Lay(PipeTypes::Brick, {1, 0});
    Lay(PipeTypes::Horizontal, {2, 0});
    Lay(PipeTypes::Horizontal, {3, 0});
    ASSERT_EQ(PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {3, 0}),
              table::PutResults::SuccessCreatedWaterflow);
    Frames(5); // the water half way into the pipes beside the razor's
    pieces::PipeAssemblyUI* held = Hold(pieces::PipeAssemblyTypes::T05_Curve3, {5, 6}, 100, 0);
    // Neither 100 degrees nor a shift of 0.3 of a cell is on the grid, so a save that rounded the
    // angle or the place would fail the checks below.
    held->GetNode().SetLocalPosition(held->GetNode().LocalPosition() + table->CellSize * 0.3f);
    Frames(1);
    // Save and dump are taken with no frame between them, so both describe the same moment of the
    // flow.
    const persistence::SavedGame saved = table->SaveGame();
    const std::string dump = table::DumpState(*table);
    ASSERT_NE(dump.find("\nflow "), std::string::npos) << dump;

    Init(); // another game on the table first
    table->Resume(station, table::TableUI::ReadSavedTable(saved), saved, {});
    EXPECT_EQ(table::DumpState(*table), dump);
    EXPECT_EQ(table->Waterflows().size(), 1u);
    EXPECT_EQ(table->GetFloor(kicked), nullptr);
    ASSERT_TRUE(table->GetPicturePiece(kicked));
    EXPECT_TRUE(table->GetPicturePiece(kicked)->GetNode().ActiveSelf()) << "shown where no tile covers it";
    for (const Cell c : table->Model().Flows().front().Path)
        EXPECT_EQ(table->GetPipe(c)->GetWaterFillAmount(), table->Model().WaterAt(c));
    ASSERT_EQ(table->GetPipe(Cell{1, 0})->Type(), PipeTypes::Brick);
    const pieces::PipeAssemblyUI* piece = table->GetPlayerPipeAssembly(0);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Angle(), 100);
    EXPECT_EQ(piece->GetNode().LocalPosition(), held->GetNode().LocalPosition());

    // It plays on as the saved game would have: the water reaches its ends and the path falls.
    Seconds(3);
    EXPECT_TRUE(table->Model().Flows().empty());
    EXPECT_FALSE(table->GetPipe(Cell{2, 0}));
    // Covers the whole test, the first game and the save included: a single line of another level
    // than Info fails it.
    for (const auto& line : log.lines)
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

TEST_F(TableResumeTest, AHandEditedPlaceOfAPieceStaysNearTheTableAndAPlayerHoldsOnePiece) {
    Init();
    persistence::SavedGame saved = table->SaveGame();
    // Both entries are player 0's, and only the first is used. Its place is pulled in to twice the
    // width and minus one height: 20 and -16 cells on a 10 x 16 table. The table text stays as
    // saved, so ReadSavedTable still accepts it.
    saved.Pieces = {{0, 1e30, -1e30, 0}, {0, 2, 2, 0}};
    table->Resume(station, table::TableUI::ReadSavedTable(saved), saved, {});
    size_t pieces = 0;
    for (size_t i = 0; i < table->PipeAssemblyFolder->ChildCount(); ++i)
        pieces += table->PipeAssemblyFolder->Child(i)->GetComponent<pieces::PipeAssemblyUI>() ? 1 : 0;
    EXPECT_EQ(pieces, 1u);
    const engine::Vec2 cell = table->CellSize;
    EXPECT_EQ(table->GetPlayerPipeAssembly(0)->GetNode().LocalPosition(),
              (engine::Vec2{2.0f * static_cast<float>(table->Width()) * cell.x,
                            -static_cast<float>(table->Height()) * cell.y}));
}

TEST_F(TableResumeTest, AKeptTableThatEndedOrHoldsAnotherPlayersPartIsRefused) {
    Init();
    const persistence::SavedGame saved = table->SaveGame();
    // The unchanged save has to pass, so that each refusal below comes from its one edit.
    EXPECT_NO_THROW(table::TableUI::ReadSavedTable(saved));
    // Edits the first match in a copy, so the save stays intact for the next case.
    const auto with = [&saved](std::string from, std::string to, int players = 1) {
        persistence::SavedGame changed = saved;
        changed.Players = players;
        const size_t at = changed.Table.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        changed.Table.replace(at, from.size(), to);
        return changed;
    };
    // From the start of player 0's piece line to the end of the table text. Its first 7 characters
    // are "piece 0", so "piece 1" plus substr(7) is the same piece for player 1.
    const std::string piece = saved.Table.substr(saved.Table.find("\npiece 0 ") + 1);
    const struct {
        persistence::SavedGame game;
        const char* error;
    } cases[] = {
        {with("table-model 1", "table-model 2"), "ERROR-6403 line 1"},
        {with("\ncompleted 0\n", "\ncompleted 1\n"), "ERROR-6407"},
        {with("\nlives 3\n", "\nlives 0\n"), "ERROR-6407"},
        {with("\nlives 3\n", "\nlives -1\n"), "ERROR-6407"},
        {with(piece, piece + "piece 1" + piece.substr(7)), "ERROR-6407 a piece of player 1"},
    };
    for (const auto& c : cases) {
        try {
            table::TableUI::ReadSavedTable(c.game);
            ADD_FAILURE() << "resumed:\n" << c.game.Table;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 tests for a prefix, so a case may give just the code or the
            // code with the start of its message.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    EXPECT_NO_THROW(table::TableUI::ReadSavedTable(with(piece, piece + "piece 1" + piece.substr(7), 2)))
        << "two players hold two pieces";
}

} // namespace
