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
    const std::vector<StationParameters> stations = LoadStationList(LIST);
    ASSERT_GE(stations.size(), 40u);
    int previousPool = 0;
    for (const StationParameters& s : stations) {
        SCOPED_TRACE(s.ID);
        const int pool = static_cast<int>(s.PipeAssemblyPool);
        EXPECT_GE(pool, previousPool) << "the difficulty never falls back";
        EXPECT_LE(pool, previousPool + 1) << "no pool is skipped";
        previousPool = pool;
        EXPECT_GT(s.MaxTimeLeftSec, 0);
        EXPECT_GT(s.PictureSize.x, 0);
        EXPECT_GT(s.PictureSize.y, 0);
        for (const common::Cell table : TABLE_SIZES) {
            EXPECT_LE(s.PictureSize.x, table.x)
                << "the picture fits a " << table.x << " x " << table.y << " table";
            EXPECT_LE(s.PictureSize.y, table.y)
                << "the picture fits a " << table.x << " x " << table.y << " table";
            EXPECT_LT(s.PictureSize.x * s.PictureSize.y + s.BrickCount, table.x * table.y - 20)
                << "room is left to build loops";
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ZARNELO_ASSETS_DIR) + "/" + s.Picture))
            << s.Picture;
    }
    EXPECT_EQ(previousPool, static_cast<int>(PipeAssemblyPools::Master5));
}

TEST(Stations, TheTutorialStationLeavesRoomForItsScriptedLoop) {
    // The tutorial builds its loop on the cells P + (-1, 3) to P + (6, 6), P being the lower-left
    // cell of the centred picture.
    const StationParameters tutorial = LoadStationList(LIST).front();
    EXPECT_EQ(tutorial.ID, 1);
    EXPECT_EQ(tutorial.CoinCount, 0);
    for (const common::Cell table : TABLE_SIZES) {
        SCOPED_TRACE(::testing::Message() << table.x << " x " << table.y);
        const common::Cell p{(table.x - tutorial.PictureSize.x) / 2, (table.y - tutorial.PictureSize.y) / 2};
        EXPECT_GE(p.x - 1, 0);
        EXPECT_LE(p.x + 6, table.x - 1);
        EXPECT_LE(p.y + 6, table.y - 1);
    }
}

TEST(Stations, WhatIsNoSmallRegularFileFailsAtOnceNamingIt) {
    const std::string file = testing_support::TempPath("stations.xml");
    for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
        testing_support::PutHostile(file, kind, 4 * 1024 * 1024);
        EXPECT_EQ(ErrorText([&] { LoadStationList(file); }).rfind("Cannot read '" + file + "': ", 0), 0u)
            << testing_support::HostileName(kind);
    }
}

TEST(Stations, ABrokenListSaysWhatIsWrongAndWhere) {
    const std::string file = testing_support::TempPath("stations.xml");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"<Stations><Station ID=\"1\" Time=\"30\" /><Station ID=\"3\" Time=\"30\" /></Stations>",
         "Station 2 has the ID 3: IDs must run 1, 2, 3, ... in order at line: 1, pos: 67, xml-path: "
         "'Stations/Station'"},
        {"<Stations><Station ID=\"1\" Time=\"0\" /></Stations>",
         "Station 1 has no time: 'Time' must be positive at line: 1, pos: 38, xml-path: 'Stations/Station'"},
        {"<Stations><Station ID=\"1\" Time=\"x\" /></Stations>",
         "Attribute 'Time' is not a number: 'x' at line: 1, pos: 38, xml-path: 'Stations/Station'"},
        {"<Stations><Station ID=\"1\" Time=\"9\" PipeColor=\"12345\" /></Stations>",
         "Attribute 'PipeColor' is not a hex colour: '12345' at line: 1, pos: 56, xml-path: "
         "'Stations/Station'"},
        {"<Stations><Station ID=\"1\" Time=\"9\" /></Stations>", ""}, // one station is not a map
    };
    for (const auto& c : cases) {
        testing_support::WriteBytes(file, c.text);
        const std::string error = ErrorText([&] { LoadStationList(file); });
        if (*c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error.find("needs at least two stations"), std::string::npos) << error;
    }
}

} // namespace
