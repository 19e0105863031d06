// The end of a water flow: its score, the pipes falling off, the floor tiles over the picture
// kicked away with their points, the next piece, the completion of the station and the blinking
// of pipes that are all that still covers the picture.

#include "TableFixture.h"

#include "effects/FallingFloor.h"
#include "effects/FallingPipeAssemblyUI.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/PolygonLineUI.h"

#include <gtest/gtest.h>

using common::Cell;
using engine::LogLevel;
using pieces::PipeTypes;
using table::PictureLocationModes;
using table::PutResults;
using table::TableTestAccess;
using table::TableUI;
using testing_support::TableFixture;

namespace {

// The bends of a 2 x 2 loop at `at`, all but the upper-left one, which the next put closes.
void LayOpenSquare(TableFixture& f, Cell at) {
    f.Lay(PipeTypes::UpRight, at);
    f.Lay(PipeTypes::UpLeft, at + Cell{1, 0});
    f.Lay(PipeTypes::DownLeft, at + Cell{1, 1});
}
PutResults CloseSquare(TableFixture& f, Cell at, int player = 0) {
    return f.PutCells({{PipeTypes::DownRight, {0, 0}}}, at + Cell{0, 1}, player);
}

// Frames until no water runs (at most `seconds`).
void RunWater(TableFixture& f, double seconds = 10) {
    for (int i = 0; i < seconds * 64 && !f.table->Waterflows().empty(); ++i)
        f.Frames(1);
}

int FallingFloorCount(const TableUI& t) {
    int n = 0;
    for (size_t i = 0; i < t.FallingFolder->ChildCount(); ++i)
        n += t.FallingFolder->Child(i)->GetComponent<effects::FallingFloor>() != nullptr;
    return n;
}

struct CompletionTest : ::testing::Test {
    TableFixture f;
    TableUI& t = *f.table;

    // The picture centred, laid, with every floor tile still on it.
    void Start(Cell pictureSize) {
        f.station.PictureSize = pictureSize;
        f.Init();
        t.RevealPictureLocation(PictureLocationModes::Center);
        f.InstallPicture();
    }
};

} // namespace

TEST_F(CompletionTest, ALoopScoresItsSquareAndEachTileOverThePictureTenMoreThanTheOneBefore) {
    Start({4, 3}); // cells (3, 6) to (6, 8)
    // A ring of 8 round (5, 6): five of its cells over the picture, three below it.
    f.Lay(PipeTypes::UpRight, {4, 5});
    f.Lay(PipeTypes::Horizontal, {5, 5});
    f.Lay(PipeTypes::UpLeft, {6, 5});
    f.Lay(PipeTypes::Vertical, {6, 6});
    f.Lay(PipeTypes::DownLeft, {6, 7});
    f.Lay(PipeTypes::DownRight, {4, 7});
    f.Lay(PipeTypes::Vertical, {4, 6});
    ASSERT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, {5, 7}), PutResults::SuccessCreatedWaterflow);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0));

    RunWater(f);
    EXPECT_EQ(t.Score(), 64 + 100 + 110 + 120 + 130 + 140);
    for (const Cell c : {Cell{4, 5}, Cell{5, 5}, Cell{6, 5}}) {
        EXPECT_TRUE(t.GetFloor(c)) << c.x; // outside the picture
        EXPECT_FALSE(t.GetPipe(c));
        EXPECT_FALSE(t.IsLocked(c));
    }
    for (const Cell c : {Cell{4, 6}, Cell{4, 7}, Cell{5, 7}, Cell{6, 7}, Cell{6, 6}})
        EXPECT_FALSE(t.GetFloor(c)) << c.x << "," << c.y;
    ASSERT_EQ(FallingFloorCount(t), 5);
    for (size_t i = 0; i < t.FallingFolder->ChildCount(); ++i) {
        if (const auto* tile = t.FallingFolder->Child(i)->GetComponent<effects::FallingFloor>()) {
            EXPECT_LE(tile->DelaySec(), 0.8f);
        }
    }
    // The loop falls as one piece; every score flies over what falls, the loop's over its tiles'.
    EXPECT_TRUE(t.FallingFolder->FindChild("FallingPipeAssemblyUI"));
    EXPECT_GT(t.ScoreFolder->SiblingIndex(), t.FallingFolder->SiblingIndex());
    EXPECT_EQ(t.ScoreFolder->ChildCount(), 6u);
    EXPECT_EQ(t.ScoreFolder->Child(0)->Name(), "140");
    EXPECT_EQ(t.ScoreFolder->Child(5)->Name(), "64");
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0)); // the next piece
    EXPECT_TRUE(f.Played("Fall4"));          // the falling sound of 8 pipes, the fourth clip
    EXPECT_FALSE(t.IsCompleted());
}

TEST(TableCompletion, TheFallingSoundGrowsWithTheLoop) {
    struct Case {
        int length, index;
    };
    for (const Case& c :
         {Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{7, 2}, Case{9, 3}, Case{12, 5}, Case{60, 25}})
        EXPECT_EQ(TableUI::FuncFallingSoundIndex.Get(c.length), c.index) << c.length;
}

TEST_F(CompletionTest, TheStationIsCompletedInTheStepThatRemovesTheLastTile) {
    Start({2, 2}); // cells (4, 7) to (5, 8)
    LayOpenSquare(f, {4, 7});
    ASSERT_EQ(CloseSquare(f, {4, 7}), PutResults::SuccessCreatedWaterflow);
    while (!t.Waterflows().empty()) {
        EXPECT_FALSE(t.IsCompleted());
        f.Frames(1);
    }
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{true});
    EXPECT_EQ(t.Score(), 16 + 100 + 110 + 120 + 130);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)); // the game is over: no piece
}

// A screen turned after the completion (a phone turned to look at the picture) lays the cells out
// smaller: the celebration's trail still runs round the picture's place and the picture rests in
// the middle of the cells at their new size, with nothing left beside the table in the old size.
TEST_F(CompletionTest, TheCelebrationFollowsTheCellsToANewScreen) {
    Start({2, 2}); // cells (4, 7) to (5, 8)
    LayOpenSquare(f, {4, 7});
    ASSERT_EQ(CloseSquare(f, {4, 7}), PutResults::SuccessCreatedWaterflow);
    RunWater(f);
    ASSERT_TRUE(t.IsCompleted());
    const effects::PictureCompletedAnimation& celebration = *t.PictureCompletedAnimation;
    const effects::PolygonLineUI& trail = *celebration.WeldingTrail;
    const engine::Node& picture = *celebration.BigPictureFolder;
    const auto expectOnTheCells = [&](const char* when) {
        const auto near = [&](engine::Vec2 a, engine::Vec2 b, const char* what) {
            EXPECT_NEAR(a.x, b.x, 0.05f) << what << ' ' << when;
            EXPECT_NEAR(a.y, b.y, 0.05f) << what << ' ' << when;
        };
        // The trail's corners are the picture's corners on the table.
        const engine::Vec2 lowerLeft =
            t.PictureLayer->LocalToScreen(engine::Vec2{3.5f, 6.5f}.Scaled(t.CellSize));
        const engine::Vec2 upperRight =
            t.PictureLayer->LocalToScreen(engine::Vec2{5.5f, 8.5f}.Scaled(t.CellSize));
        ASSERT_GE(trail.Coordinates.size(), 3u) << when;
        near(trail.GetNode().LocalToScreen(trail.Coordinates[0]), lowerLeft, "trail's first corner");
        near(trail.GetNode().LocalToScreen(trail.Coordinates[2]), upperRight, "trail's third corner");
        // The picture at rest: as large as its cells, in the middle of the content.
        const engine::Rect rest = picture.ScreenRect();
        near(rest.Center(), t.TableContent->ScreenRect().Center(), "picture's centre");
        near({rest.width, rest.height}, upperRight - lowerLeft, "picture's size");
    };
    f.Seconds(12); // the whole celebration: welding, flight, banner, the trail faded
    ASSERT_TRUE(celebration.GetNode().ActiveSelf());
    ASSERT_TRUE(picture.ActiveSelf());
    expectOnTheCells("before the turn");

    f.scene.SetScreenSize({1920, 1080});
    f.canvas->GetComponent<engine::CanvasScaler>()->Configure({1920, 1080}, 0);
    f.Frames(3);
    ASSERT_LT(t.ShownCellSize().x, t.CellSize.x) << "the cells are smaller now";
    expectOnTheCells("after the turn");

    // The next game celebrates in the cells as they are then.
    f.Init();
    f.Frames(3);
    EXPECT_EQ(celebration.GetNode().LocalScale(), (engine::Vec2{1, 1}));
}

TEST_F(CompletionTest, PipesLeftAloneOnThePictureBlinkTwoSecondsLaterAndTheStationWaitsForThem) {
    Start({4, 2}); // cells (3, 7) to (6, 8)
    LayOpenSquare(f, {3, 7});
    CloseSquare(f, {3, 7});
    RunWater(f);
    pieces::PipeUI* blocker = f.Lay(PipeTypes::Vertical, {3, 7}); // where the floor has gone
    LayOpenSquare(f, {5, 7});
    CloseSquare(f, {5, 7});
    RunWater(f);
    ASSERT_FALSE(t.IsCompleted());
    f.device.ClearEvents();

    f.Frames(127);
    EXPECT_FALSE(f.Played("Blink"));
    f.Frames(1); // 2 s after the flow's end
    EXPECT_TRUE(f.Played("Blink"));
    f.Frames(8); // 0.125 s into the flash
    const engine::Color flash = blocker->MainImage->GetColor();
    EXPECT_GT(flash.r, f.station.PipeColor.r + 0.2f);
    f.Seconds(0.25);
    EXPECT_EQ(blocker->MainImage->GetColor(), f.station.PipeColor);

    // Once the pipe has gone, the next put completes the station.
    t.DestroyPipeOnCell({3, 7});
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_EQ(f.PutCells({{PipeTypes::Vertical, {0, 0}}}, {0, 0}), PutResults::SuccessImmediatelly);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{true});

    // The celebration welds round the picture; a new game hides it again.
    ASSERT_TRUE(t.PictureCompletedAnimation);
    EXPECT_TRUE(t.PictureCompletedAnimation->GetNode().ActiveSelf());
    EXPECT_TRUE(t.PictureCompletedAnimation->WeldingSpakle->ActiveSelf());
    // The trail starts on the picture's lower-left corner, on the screen as on the table.
    const effects::PolygonLineUI& trail = *t.PictureCompletedAnimation->WeldingTrail;
    const Cell corner = t.RevealedPictureLocation()->position;
    const engine::Vec2 expected = t.PictureLayer->LocalToScreen(
        (engine::Vec2{static_cast<float>(corner.x), static_cast<float>(corner.y)} - engine::Vec2{0.5f, 0.5f})
            .Scaled(t.CellSize));
    ASSERT_FALSE(trail.Coordinates.empty());
    const engine::Vec2 start = trail.GetNode().LocalToScreen(trail.Coordinates.front());
    EXPECT_NEAR(start.x, expected.x, 0.01f);
    EXPECT_NEAR(start.y, expected.y, 0.01f);
    f.Init();
    EXPECT_FALSE(t.PictureCompletedAnimation->GetNode().ActiveSelf());
}

TEST_F(CompletionTest, ALightningPathNeverTakesTheScoreBelowZero) {
    Start({4, 3});
    TableTestAccess::SetScore(t, 40);
    for (int x = 2; x < 8; ++x)
        f.Lay(PipeTypes::Horizontal, {x, 0});
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {4, 0}), PutResults::SuccessCreatedWaterflow);
    RunWater(f);
    EXPECT_EQ(t.Score(), 0);
    EXPECT_TRUE(t.ScoreFolder->FindChild("-60"));
}

TEST_F(CompletionTest, EndingTheLoopStopsTheWaterSoundAndKeepsTheLightning) {
    Start({4, 3});
    for (int x = 0; x < 10; ++x)
        f.Lay(PipeTypes::Horizontal, {x, 0});
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {9, 0}), // from one end: the long way
              PutResults::SuccessCreatedWaterflow);
    LayOpenSquare(f, {0, 12});
    CloseSquare(f, {0, 12});
    ASSERT_EQ(t.Waterflows().size(), 2u);
    const auto stopped = [this](const char* clip) {
        for (const auto& e : f.device.Events())
            if (e.kind == engine::NullAudioDevice::EventKind::Stop && e.clip == clip) return true;
        return false;
    };
    while (t.Waterflows().size() == 2)
        f.Frames(1);
    EXPECT_TRUE(t.Waterflows().front()->Flow().IsLoop == false);
    EXPECT_TRUE(stopped("WaterLoop"));
    EXPECT_FALSE(stopped("LightningLoop"));
    RunWater(f);
    EXPECT_TRUE(stopped("LightningLoop"));
}

TEST_F(CompletionTest, APlayerWhoGotAPieceDuringTheFlowKeepsIt) {
    Start({4, 3});
    LayOpenSquare(f, {0, 0});
    CloseSquare(f, {0, 0});
    const pieces::PipeAssemblyUI* bought = t.CreatePipeAssembly(0, pieces::PipeAssemblyTypes::T03_Straigth1);
    RunWater(f);
    EXPECT_EQ(t.GetPlayerPipeAssembly(0), bought);
}

TEST_F(CompletionTest, AFlowWhosePipeHasGoneIsAnInternalErrorReportedOnceThatScoresNothing) {
    // Ways a pipe of a running loop can leave the table behind its back: taken off, taken off
    // into a piece (whose cells are its own, here off the table), destroyed once the water is in.
    enum class Gone { PickedUp, IntoAPiece, Destroyed };
    for (const Gone gone : {Gone::PickedUp, Gone::IntoAPiece, Gone::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Start({4, 3});
        TableTestAccess::SetScore(t, 100);
        f.log.lines.clear();
        LayOpenSquare(f, {0, 0});
        ASSERT_EQ(CloseSquare(f, {0, 0}), PutResults::SuccessCreatedWaterflow);
        const table::Waterflow& flow = *t.Waterflows().front();
        if (gone == Gone::Destroyed) {
            while (flow.Flow().WaterLeftInt != 0)
                f.Frames(1);
            t.GetPipe(Cell{1, 0})->GetNode().Destroy();
        } else {
            pieces::PipeUI* taken = t.PickUpPipe({1, 0});
            ASSERT_TRUE(taken);
            if (gone == Gone::IntoAPiece) taken->SetCell({-1, -2});
        }
        RunWater(f, 3);
        f.Frames(64);

        EXPECT_TRUE(t.Waterflows().empty());
        int errors = 0;
        for (const auto& line : f.log.lines)
            errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(f.log.Contains(LogLevel::Error, "ERROR-3440"));
        EXPECT_EQ(t.Score(), 100);
        EXPECT_TRUE(t.GetPipe(Cell{0, 0})); // the rest of the loop stays where it was
    }
}

TEST_F(CompletionTest, ANewGameStopsTheBlinkingOfTheLastOne) {
    Start({2, 2}); // cells (4, 7) to (5, 8)
    for (const Cell c : {Cell{4, 7}, Cell{5, 7}, Cell{4, 8}, Cell{5, 8}})
        t.KickFloorFromCell(c, 0);
    f.Lay(PipeTypes::Vertical, {4, 7});
    t.CheckIfNoFloorTilesAbovePictureButThereArePipes(); // a blink 2 s from now

    f.Init();
    pieces::PipeUI* pipe = f.Lay(PipeTypes::Vertical, {4, 7}); // the new game's, on the same cell
    f.device.ClearEvents();
    for (int i = 0; i < 3 * 64; ++i) {
        f.Frames(1);
        ASSERT_EQ(pipe->MainImage->GetColor(), f.station.PipeColor) << i;
    }
    EXPECT_FALSE(f.Played("Blink"));
}

TEST(TableCompletion, EveryTenthPutOfOnePlayerAndTwentiethOfTwoLooksForBlockingPipes) {
    for (const int players : {1, 2}) {
        TableFixture f({1080, 1920}, players);
        f.station.PictureSize = {2, 2};
        f.Init();
        TableUI& t = *f.table;
        t.RevealPictureLocation(PictureLocationModes::Center); // (4, 7) to (5, 8)
        f.InstallPicture();
        for (const Cell c : {Cell{4, 7}, Cell{5, 7}, Cell{4, 8}, Cell{5, 8}})
            t.KickFloorFromCell(c, 0);
        f.Lay(PipeTypes::Vertical, {4, 7});

        const int every = players == 1 ? 10 : 20;
        for (int put = 1; put < every; ++put)
            ASSERT_EQ(f.PutCells({{PipeTypes::Vertical, {0, 0}}}, {put % 10, put < 10 ? 0 : 15}),
                      PutResults::SuccessImmediatelly);
        f.Seconds(2.1);
        EXPECT_FALSE(f.Played("Blink")) << players;
        f.PutCells({{PipeTypes::Vertical, {0, 0}}}, {0, 2});
        EXPECT_EQ(t.PutCounter(), every);
        f.Seconds(2.1);
        EXPECT_TRUE(f.Played("Blink")) << players;
    }
}
