// The game's station list, and the reader's answers to broken lists.

#include "flow/StationList.h"

#include "support/ErrorText.h"
#include "support/HostileFiles.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace flow;
using pieces::PipeAssemblyPools;
using testing_support::ErrorText;

namespace {

const std::string LIST = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";

// The tables the play screen sizes on the game's screens: landscape, portrait, and a squarer one.
const common::Cell TABLE_SIZES[] = {{17, 9}, {10, 16}, {11, 14}};

TEST(Stations, TheListClimbsThroughEveryPoolAndEachStationCanBePlayed) {
    const std::vector<pieces::StationParameters> stations = LoadStationList(LIST);
    // An assertion rather than an expectation, because the checks below run once per station and
    // would prove little on a short list.
    ASSERT_GE(stations.size(), 40u);
    // Starting from 0 lets the first station use pool value 0 or 1. After that a step from 2 to 3
    // passes, 2 to 4 fails the second check and 3 to 2 fails the first.
    int previousPool = 0;
    for (const pieces::StationParameters& s : stations) {
        SCOPED_TRACE(s.ID);
        const int pool = static_cast<int>(s.PipeAssemblyPool);
        EXPECT_GE(pool, previousPool) << "the difficulty never falls back";
        EXPECT_LE(pool, previousPool + 1) << "no pool is skipped";
        previousPool = pool;
        EXPECT_GT(s.MaxTimeLeftSec, 0);
        EXPECT_GT(s.PictureSize.x, 0);
        EXPECT_GT(s.PictureSize.y, 0);
        // A station does not know which table it will be played on, so it has to fit all three
        // shapes. Together they limit a picture to 10 cells across, from the 10 x 16 table, and 9
        // cells up, from the 17 x 9 one.
        for (const common::Cell table : TABLE_SIZES) {
            EXPECT_LE(s.PictureSize.x, table.x)
                << "the picture fits a " << table.x << " x " << table.y << " table";
            EXPECT_LE(s.PictureSize.y, table.y)
                << "the picture fits a " << table.x << " x " << table.y << " table";
            // Picture cells and bricks must leave more than 20 cells free. The 17 x 9 table is the
            // tightest: 153 cells less 20 is 133, so picture and bricks may take 132 at most.
            // Coins are not counted here.
            EXPECT_LT(s.PictureSize.x * s.PictureSize.y + s.BrickCount, table.x * table.y - 20)
                << "room is left to build loops";
        }
        // Picture is a path relative to the assets folder. A missing file makes this false, so a
        // misspelt name in the list shows up here and not on the map.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ZARNELO_ASSETS_DIR) + "/" + s.Picture))
            << s.Picture;
        EXPECT_LT(0, s.TwoStarScore) << "a second star asks for more than the completion";
        EXPECT_LT(s.TwoStarScore, s.ThreeStarScore) << "and the third for more again";
    }
    // Since the pool rises by at most one from station to station, ending at Master5 also means
    // that each pool between the first station's and this one is used.
    EXPECT_EQ(previousPool, static_cast<int>(PipeAssemblyPools::Master5));
}

TEST(Stations, TheTutorialStationLeavesRoomForItsScriptedLoop) {
    // The tutorial builds its loop on the cells P + (-1, 3) to P + (6, 6), P being the lower-left
    // cell of the centred picture.
    const pieces::StationParameters tutorial = LoadStationList(LIST).front();
    EXPECT_EQ(tutorial.ID, 1);
    EXPECT_EQ(tutorial.CoinCount, 0);
    for (const common::Cell table : TABLE_SIZES) {
        SCOPED_TRACE(::testing::Message() << table.x << " x " << table.y);
        // Integer division rounds the corner down when the spare cells are odd in number. The 6 x
        // 5 picture gets (2, 5) on the 10 x 16 table and (5, 2) on the 17 x 9 one.
        const common::Cell p{(table.x - tutorial.PictureSize.x) / 2, (table.y - tutorial.PictureSize.y) / 2};
        EXPECT_GE(p.x - 1, 0);
        EXPECT_LE(p.x + 6, table.x - 1);
        // The 17 x 9 table is the tight case: with p.y = 2 the loop's top row is 8, the table's
        // last. The bottom row needs no check, as p.y + 3 lies above the picture's own lowest row.
        EXPECT_LE(p.y + 6, table.y - 1);
    }
}

TEST(Stations, WhatIsNoSmallRegularFileFailsAtOnceNamingIt) {
    const std::string file = testing_support::TempPath("stations.xml");
    for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
        testing_support::PutHostile(file, kind, 4 * 1024 * 1024);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The reason after the colon is left open because it may differ with the kind of
        // file.
        EXPECT_EQ(ErrorText([&] { LoadStationList(file); }).rfind("Cannot read '" + file + "': ", 0), 0u)
            << testing_support::HostileName(kind);
    }
}

TEST(Stations, ABrokenListSaysWhatIsWrongAndWhere) {
    const std::string file = testing_support::TempPath("stations.xml");
    const struct {
        // The position in an expected error is the column just after the station's tag, counted
        // from 1. In the first case 10 characters of root tag and 27 of station tag give 38. The
        // second case has no ID to quote, so its "Station 1" must come from the place in the list.
        const char* text;
        const char* error;
    } cases[] = {
        {"<Stations><Station ID=\"1\" Time=\"9\" /></Stations>",
         "Station 1: Attribute missing: 'PictureWidth' at line: 1, pos: 38, xml-path: 'Stations/Station'"},
        {"<Stations><Station PictureWidth=\"1\" PictureHeight=\"1\" Time=\"9\" Picture=\"p\" /></Stations>",
         "Station 1: Attribute missing: 'ID' at line: 1, pos: 78, xml-path: 'Stations/Station'"},
        {"<Stations><Station ID=\"1\" PictureWidth=\"1\" PictureHeight=\"1\" Time=\"9\" Picture=\"p\" />"
         "</Stations>",
         ""}, // one station is not a map
    };
    for (const auto& c : cases) {
        testing_support::WriteBytes(file, c.text);
        const std::string error = ErrorText([&] { LoadStationList(file); });
        // An empty expected text marks the case that is matched by a fragment of the message
        // instead of the whole.
        if (*c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error.find("needs at least two stations"), std::string::npos) << error;
    }
}

// Two playable stations on lines 2 and 3; each case puts one value into the second one's tag.
std::string ListWith(const std::string& from, const std::string& to) {
    std::string list =
        "<Stations>\n"
        "<Station ID=\"1\" PictureWidth=\"6\" PictureHeight=\"5\" Time=\"60\" Picture=\"p.svg\" />\n"
        "<Station ID=\"2\" PictureWidth=\"5\" PictureHeight=\"4\" Bricks=\"3\" Time=\"30\" Coins=\"3\" "
        "Pool=\"Novice2\" MiniShop=\"1\" Picture=\"p.svg\" PipeColor=\"00D900\" TwoStarScore=\"4000\" "
        "ThreeStarScore=\"6000\" />\n"
        "</Stations>\n";
    // The last match is taken because some attributes, such as Picture="p.svg", stand in both
    // stations and only the second may change. An empty search text matches at the end, where
    // replacing nothing with nothing returns the list as it is.
    const size_t at = list.rfind(from);
    // This records which text was not found but does not stop the function. The replace below then
    // throws std::out_of_range, so a mistyped case cannot pass on an unchanged list.
    EXPECT_NE(at, std::string::npos) << from;
    return list.replace(at, from.size(), to);
}

TEST(Stations, AValueTheGameCannotPlayIsRefusedWithTheStationAndTheAttribute) {
    const std::string file = testing_support::TempPath("stations.xml");
    // The unchanged list has to load first. Otherwise a refusal below could come from the fixture
    // and not from the value under test.
    testing_support::WriteBytes(file, ListWith("", ""));
    ASSERT_EQ(LoadStationList(file).size(), 2u) << "the fixture itself is playable";

    // 5 x 4 = 20 picture cells leave 135 of the table's 155 for bricks, and 132 for coins beside 3 bricks.
    const struct {
        // The expected error leaves out the station prefix and the position, which the loop checks
        // for all cases. Many values sit just past a limit, such as 136 bricks or 3999 points
        // under a two-star score of 4000. The width 4294967301 is 2^32 + 5, which would turn into
        // a valid 5 if cut to 32 bits. A nan compares false with both ends of a range, so a test
        // for "too small or too large" alone would let it through.
        const char *from, *to, *error;
    } cases[] = {
        {"PictureWidth=\"5\"", "PictureWidth=\"0\"", "Attribute 'PictureWidth' must be from 1 to 12, not 0"},
        {"PictureWidth=\"5\"", "PictureWidth=\"-3\"",
         "Attribute 'PictureWidth' must be from 1 to 12, not -3"},
        {"PictureHeight=\"4\"", "PictureHeight=\"13\"",
         "Attribute 'PictureHeight' must be from 1 to 12, not 13"},
        {"PictureWidth=\"5\"", "PictureWidth=\"4294967301\"",
         "Attribute 'PictureWidth' is not a 32-bit integer: '4294967301'"},
        {"Bricks=\"3\"", "Bricks=\"-1\"", "Attribute 'Bricks' must be from 0 to 135, not -1"},
        {"Bricks=\"3\"", "Bricks=\"136\"", "Attribute 'Bricks' must be from 0 to 135, not 136"},
        {"Coins=\"3\"", "Coins=\"133\"", "Attribute 'Coins' must be from 0 to 132, not 133"},
        {"Time=\"30\"", "Time=\"inf\"",
         "Attribute 'Time' must be a number of seconds from 1 to 3600, not 'inf'"},
        {"Time=\"30\"", "Time=\"nan\"",
         "Attribute 'Time' must be a number of seconds from 1 to 3600, not 'nan'"},
        {"Time=\"30\"", "Time=\"0\"", "Attribute 'Time' must be a number of seconds from 1 to 3600, not '0'"},
        {"Time=\"30\"", "Time=\"3600.5\"",
         "Attribute 'Time' must be a number of seconds from 1 to 3600, not '3600.5'"},
        {"Time=\"30\"", "Time=\"30s\"",
         "Attribute 'Time' must be a number of seconds from 1 to 3600, not '30s'"},
        {"Time=\"30\"", "", "Attribute missing: 'Time'"},
        {"Picture=\"p.svg\"", "", "Attribute missing: 'Picture'"},
        {"ID=\"2\"", "ID=\"3\"", "it has the ID 3: IDs must run 1, 2, 3, ... in order"},
        {"Pool=\"Novice2\"", "Pool=\"Novice9\"",
         "Attribute 'Pool' is not a member of its enumeration: 'Novice9'"},
        {"MiniShop=\"1\"", "MiniShop=\"\"", "Attribute 'MiniShop' is not a boolean: ''"},
        {"PipeColor=\"00D900\"", "PipeColor=\"12345\"", "Attribute 'PipeColor' is not a hex colour: '12345'"},
        {"TwoStarScore=\"4000\"", "TwoStarScore=\"-1\"",
         "Attribute 'TwoStarScore' must be from 0 to 100000000, not -1"},
        {"ThreeStarScore=\"6000\"", "ThreeStarScore=\"3999\"",
         "Attribute 'ThreeStarScore' must be from 4000 to 100000000, not 3999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        testing_support::WriteBytes(file, ListWith(c.from, c.to));
        const std::string error = ErrorText([&] { LoadStationList(file); });
        // The message is cut before its position and compared whole, so extra or missing words
        // fail. If there is no position the search gives npos and the full message is compared;
        // the next check then reports the gap.
        EXPECT_EQ(error.substr(0, error.find(" at line: ")), std::string("Station 2: ") + c.error);
        EXPECT_NE(error.find(" at line: 3, pos: "), std::string::npos) << error;
        EXPECT_NE(error.find(", xml-path: 'Stations/Station'"), std::string::npos) << error;
    }
}

} // namespace
