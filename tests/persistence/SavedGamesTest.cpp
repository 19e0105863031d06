// The games kept across quitting: the file's way there and back, its going once the last game is
// dropped, and files that cannot be read, which cost the saved games and never the run.

#include "persistence/SavedGames.h"

#include "support/LogCapture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using persistence::SavedGame;
using persistence::SavedGames;
using testing_support::ReadBytes;
using testing_support::TempPath;
using testing_support::WriteBytes;

namespace {

const std::string HEAD = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

struct SavedGamesFileTest : ::testing::Test {
    std::string file = TempPath("SavedGames.xml");
    testing_support::LogCapture log;

    void SetUp() override {
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file + ".unreadable");
    }
};

TEST_F(SavedGamesFileTest, GamesReadBackWholeAndTheFileGoesWithTheLastOne) {
    SavedGames saved;
    saved.FullFilename = file;
    // A mid-turn angle and a piece between cells must come back to the bit; a text with the
    // characters XML escapes too.
    const SavedGame two{
        2, "table-model 1\nsize 10 16\nline <&\"> end\n", {{0, 4.5f, 7, 33.3333321f}, {1, -0.1f, 12, 270}}};
    const SavedGame one{1, "table-model 1\nsize 9 15\n", {}};
    saved.Keep(5, two);
    saved.Keep(3, SavedGame{1, "replaced\n", {}});
    saved.Keep(3, one);
    saved.Save();
    EXPECT_EQ(
        ReadBytes(file).rfind(HEAD + "<SavedGames Format=\"1\">\r\n   <Game Station=\"3\" Players=\"1\">\r\n"
                                     "      <Line Text=\"table-model 1\" />\r\n",
                              0),
        0u);
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);

    SavedGames loaded;
    loaded.Keep(7, one); // what was there before the load goes
    loaded.LoadFrom(file);
    ASSERT_TRUE(loaded.Of(5) && loaded.Of(3));
    EXPECT_EQ(*loaded.Of(5), two);
    EXPECT_EQ(*loaded.Of(3), one);
    EXPECT_EQ(loaded.Of(7), nullptr);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_TRUE(loaded.Drop(5));
    EXPECT_FALSE(loaded.Drop(5));
    loaded.Save();
    SavedGames again;
    again.LoadFrom(file);
    EXPECT_EQ(again.Of(5), nullptr);
    ASSERT_TRUE(again.Of(3));
    loaded.Drop(3);
    loaded.Save();
    EXPECT_FALSE(std::filesystem::exists(file)) << "no game left, no file";
    loaded.Save(); // and none to remove is no failure
    again.LoadFrom(file);
    EXPECT_EQ(again.Of(3), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "no file is no saved game, not a warning";
}

TEST_F(SavedGamesFileTest, AFileThatCannotBeReadIsAWarningNoSavedGameAndIsKeptBeside) {
    const std::string game = "<Game Station=\"2\" Players=\"1\"><Line Text=\"table-model 1\" />";
    const std::string cases[] = {
        "",
        "not xml at all",
        "<Records />",                                               // another file of the game
        "<SavedGames Format=\"2\">" + game + "</Game></SavedGames>", // another version's
        "<SavedGames>" + game + "</Game></SavedGames>",              // no version
        "<SavedGames Format=\"1\">" + game,                          // cut short
        "<SavedGames Format=\"1\"><Game Station=\"2\" Players=\"3\"></Game></SavedGames>",
        "<SavedGames Format=\"1\"><Game Players=\"1\"></Game></SavedGames>", // no station
        "<SavedGames Format=\"1\"><Game Station=\"2\" Players=\"1\"><Piece Player=\"1\" X=\"1\" Y=\"1\" "
        "Angle=\"0\" /></Game></SavedGames>", // the piece of a player who is not in the game
        "<SavedGames Format=\"1\"><Game Station=\"2\" Players=\"1\"><Piece Player=\"0\" X=\"nan\" Y=\"1\" "
        "Angle=\"0\" /></Game></SavedGames>",
        "<SavedGames Format=\"1\"><Game Station=\"2\" Players=\"1\"><Piece Player=\"0\" X=\"1.5cm\" Y=\"1\" "
        "Angle=\"0\" /></Game></SavedGames>",
        "<SavedGames Format=\"1\"><Game Station=\"2\" Players=\"1\"><Table /></Game></SavedGames>",
    };
    for (const std::string& bytes : cases) {
        WriteBytes(file, bytes);
        log.lines.clear();
        SavedGames loaded;
        loaded.LoadFrom(file);
        EXPECT_EQ(loaded.Of(2), nullptr) << bytes;
        ASSERT_EQ(log.lines.size(), 1u) << bytes;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning) << bytes;
        EXPECT_NE(log.lines[0].text.find("Cannot read " + file), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(ReadBytes(file + ".unreadable"), bytes) << "nothing of it is lost";
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

} // namespace
