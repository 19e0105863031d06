// Lives, the time bar and the score on the table: the model's bar running out costs a life and the
// pieces in hand, the third time the game; the bar drawn follows the model's as puts refill it and
// water charges it; the counter spins to the score; pausing and leaving silence what loops.

#include "TableFixture.h"

#include "effects/FlyingScore.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::Cell;
using pieces::PipeAssemblyTypes;
using table::PutResults;
using testing_support::TableFixture;

namespace {

// A filled heart stands for a life left and a hollow one for a life lost, with the filled ones
// first.
const std::string HEARTS_3 = "\u2665\u2665\u2665", HEARTS_2 = "\u2665\u2665\u2661",
                  HEARTS_1 = "\u2665\u2661\u2661", HEARTS_0 = "\u2661\u2661\u2661";

// The cast to int lets the result be compared with plain literals without mixing signed and
// unsigned values.
int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

enum class Loop { Playing, Paused, Stopped };
// Finds a loop by the name of its clip. A source that holds the clip but neither plays nor is
// paused does not end the search, since another may hold the same clip; Stopped is the answer when
// none is left.
Loop LoopState(const TableFixture& f, const std::string& clip) {
    for (const auto& source : f.sounds->AudioSources()) {
        if (!source || !source->Clip() || source->Clip()->Name() != clip) continue;
        if (source->IsPlaying()) return Loop::Playing;
        if (source->IsPaused()) return Loop::Paused;
    }
    return Loop::Stopped;
}

// A 2 x 2 loop of two U pieces with its lower left at `at`: the first put leaves an open path, the
// second closes the loop and starts the water.
void PutFirstHalfOfLoop(TableFixture& f, Cell at) {
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T14_U2, at), PutResults::SuccessImmediatelly);
}
void CloseLoop(TableFixture& f, Cell at) {
    // The same piece turned by 180 degrees and put from the opposite corner covers the two cells
    // the first one left open.
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T14_U2, at + Cell{1, 1}, 180),
              PutResults::SuccessCreatedWaterflow);
}

TEST(TableLivesAndTime, ThreeEmptyingsCostTwoLivesWithThePiecesInHandThenTheGame) {
    TableFixture f({1080, 1920}, 2);
    f.station.MaxTimeLeftSec = 2; // 128 frames
    f.Init();
    table::TableUI& t = *f.table;
    EXPECT_EQ(t.LivesText->Text(), HEARTS_3);

    for (const std::string& left : {HEARTS_2, HEARTS_1}) {
        // These references turn empty when the piece they point to is destroyed, so they can tell
        // the old pieces from the new ones dealt in their place.
        const engine::Ref<pieces::PipeAssemblyUI> held[] = {t.GetPlayerPipeAssembly(0),
                                                            t.GetPlayerPipeAssembly(1)};
        // 127 of the 128 frames leave 1/64 of a second on the bar; the single frame after this
        // empties it.
        f.Frames(127);
        EXPECT_TRUE(held[0] && held[1]) << "a sliver of time is still left";
        f.Frames(1);
        EXPECT_EQ(t.LivesText->Text(), left);
        EXPECT_FLOAT_EQ(t.Model().TimeLeftSec(), 2) << "a full bar again";
        for (int player = 0; player < 2; ++player) {
            EXPECT_FALSE(held[player]) << player;
            EXPECT_TRUE(t.GetPlayerPipeAssembly(player)) << "a new random piece for " << player;
        }
        EXPECT_TRUE(f.driver->gameEnded.empty());
        EXPECT_FALSE(t.GameOverFolder->ActiveSelf());
    }
    // The third emptying plays GameOver in place of Death, so this count stays at two to the end
    // of the test.
    EXPECT_EQ(Count(f.OneShots(), "Death"), 2);

    f.Frames(128);
    EXPECT_EQ(t.Lives(), 0);
    EXPECT_EQ(t.LivesText->Text(), HEARTS_0);
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{false});
    EXPECT_EQ(Count(f.OneShots(), "GameOver"), 1);
    EXPECT_TRUE(t.GameOverFolder->ActiveSelf());
    // With the game over, the pieces in hand are gone and no new ones are dealt, unlike after the
    // first two emptyings.
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0) || t.GetPlayerPipeAssembly(1));

    // The driver goes on refreshing: an empty bar does not run out again.
    f.Seconds(5);
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{false});
    EXPECT_EQ(Count(f.OneShots(), "GameOver"), 1);
    EXPECT_EQ(Count(f.OneShots(), "Death"), 2);

    f.Init(); // the restart button: a fresh game
    EXPECT_EQ(t.LivesText->Text(), HEARTS_3);
    EXPECT_FALSE(t.GameOverFolder->ActiveSelf());
    EXPECT_FLOAT_EQ(t.Model().TimeLeftSec(), 2);
}

TEST(TableLivesAndTime, APutWithoutALoopRefillsOnePlayersShareOfTheBarAsDrawn) {
    struct Case {
        int players;
        float after;
    };
    // A put gives back the full bar divided by the players. One player gets 30, and 6 + 30 is
    // capped at 30; two players get 15 each, and 6 + 15 = 21.
    for (const Case c : {Case{1, 30}, Case{2, 21}}) {
        TableFixture f({1080, 1920}, c.players);
        f.station.MaxTimeLeftSec = 30;
        f.Init();
        table::TableTestAccess::SetTimeLeft(*f.table, 6);
        ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T03_Straigth1, {0, 0}), PutResults::SuccessImmediatelly);
        EXPECT_FLOAT_EQ(f.table->Model().TimeLeftSec(), c.after) << c.players;
        // The drawn bar is a fraction of the full one, so 21 seconds of 30 show as 0.7.
        EXPECT_NEAR(f.table->TimeLeftDisplay->GetNode().GetComponent<engine::Image>()->FillAmount(),
                    c.after / 30, 0.01f)
            << c.players;
    }
}

TEST(TableLivesAndTime, TheTablesWaterChargesTheBarAsDrawnAndAClosingPutRefillsNothing) {
    TableFixture f;
    f.station.MaxTimeLeftSec = 30;
    f.Init();
    const table::TableModel& model = f.table->Model();
    const engine::Image& bar = *f.table->TimeLeftDisplay->GetNode().GetComponent<engine::Image>();
    PutFirstHalfOfLoop(f, {2, 2});
    // Set after the first half, because that put closes nothing and would refill the bar.
    table::TableTestAccess::SetTimeLeft(*f.table, 3); // 10 %
    CloseLoop(f, {2, 2});
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 3) << "the put that closes a loop refills nothing";

    f.Seconds(1);
    // The water adds 10 seconds of play in one second, a third of this bar: 3 + 10 = 13.
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 13);
    EXPECT_NEAR(bar.FillAmount(), 13.0f / 30, 0.01f) << "a charge shows at once";
    f.Seconds(1);
    ASSERT_TRUE(f.table->Waterflows().empty()) << "a loop of four has run in two seconds";
    // The charge outlasts the flow that started it. After two seconds the bar is at 23, and the 7
    // still due need 0.7 seconds.
    EXPECT_TRUE(model.IsTimeChargingUp());
    // 45 frames are 0.703 seconds, just over the 44.8 frames the rest of the charge takes, and the
    // bar stops at its maximum.
    f.Frames(45);
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 30);
    EXPECT_EQ(bar.FillAmount(), 1);
}

TEST(TableLivesAndTime, InTheTutorialTheBarStartsEmptyAndNeverDrains) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    t.IsTutorialMode = true;
    // The flag is set after Init, which ends the tutorial on a table without one. Clear then
    // resets the bar by the tutorial's rule, so the order of these two lines matters.
    t.Clear(false);
    EXPECT_FLOAT_EQ(t.Model().TimeLeftSec(), 0);
    t.IncreaseTimeLeftImmediatelly(true); // as an info popup does
    // Time passes with the bar full, so a drain of any size would show in the check below.
    f.Seconds(2);
    EXPECT_FLOAT_EQ(t.Model().TimeLeftSec(), f.station.MaxTimeLeftSec);
    EXPECT_EQ(t.Lives(), 3);
}

TEST(TableLivesAndTime, EveryLifeGainedFliesAHeartAndThereIsNoUpperLimit) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    for (int i = 0; i < 4; ++i)
        t.IncreaseLives({500, 900});
    EXPECT_EQ(t.Lives(), 7);
    // Seven lives no longer fit a row of three hearts, so the text becomes a heart, a
    // multiplication sign and the number. The escape takes exactly four hex digits, so the last 7
    // is a character of its own.
    EXPECT_EQ(t.LivesText->Text(), "\u2665\u00D77");
    EXPECT_EQ(Count(f.OneShots(), "LifeGain"), 4);
    int hearts = 0;
    for (size_t i = 0; i < t.ScoreFolder->ChildCount(); ++i)
        if (auto* flying = t.ScoreFolder->Child(i)->GetComponent<effects::FlyingScore>())
            hearts += flying->ScoreText->Text() == "\u2665";
    EXPECT_EQ(hearts, 4);
}

TEST(TableLivesAndTime, TheCounterSpinsToTheScoreOfALoopAndANewGameStartsItAtZero) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    engine::Label& label = *t.ScoreDisplay->Text;
    PutFirstHalfOfLoop(f, {2, 2});
    CloseLoop(f, {2, 2});
    // The flow adds to the score while it runs, so the test waits for its end before it compares
    // the counter with the final value.
    while (!t.Waterflows().empty())
        f.Frames(1);
    // A loop of four pipes is worth at least 4 * 4 = 16.
    ASSERT_GE(t.Score(), 16);
    EXPECT_NE(label.Text(), std::to_string(t.Score())) << "the counter has only begun its spin";
    EXPECT_EQ(LoopState(f, "ScoreCounterLoop"), Loop::Playing);
    // Longer than the spin takes, so the counter has landed and its sound has ended.
    f.Seconds(3.1);
    EXPECT_EQ(label.Text(), std::to_string(t.Score()));
    EXPECT_EQ(LoopState(f, "ScoreCounterLoop"), Loop::Stopped);

    f.Init();
    EXPECT_EQ(t.Score(), 0);
    EXPECT_EQ(label.Text(), "0");
}

TEST(TableLivesAndTime, PauseAndShutDownSilenceTheLoopsAndLandTheCounter) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    engine::Label& label = *t.ScoreDisplay->Text;
    // A jump in the score makes the counter spin, so that its loop and the water's are both
    // playing when the pause comes.
    table::TableTestAccess::SetScore(t, 500);
    PutFirstHalfOfLoop(f, {2, 2});
    CloseLoop(f, {2, 2});
    f.Frames(2);
    ASSERT_EQ(LoopState(f, "WaterLoop"), Loop::Playing);
    ASSERT_EQ(LoopState(f, "ScoreCounterLoop"), Loop::Playing);

    // The two loops are treated differently: the water goes on after the pause and is only paused,
    // while the counter is brought to its target at once and has nothing left to resume.
    t.PauseLoopAudios();
    EXPECT_EQ(LoopState(f, "WaterLoop"), Loop::Paused);
    EXPECT_EQ(LoopState(f, "ScoreCounterLoop"), Loop::Stopped);
    EXPECT_EQ(label.Text(), "500") << "the counter jumps to its target";
    t.ResumeLoopAudios();
    EXPECT_EQ(LoopState(f, "WaterLoop"), Loop::Playing);

    // Starts a second spin, so that ShutDown also meets a counter on its way.
    table::TableTestAccess::SetScore(t, 800);
    f.Frames(2);
    t.ShutDown();
    EXPECT_EQ(LoopState(f, "WaterLoop"), Loop::Stopped);
    EXPECT_EQ(LoopState(f, "ScoreCounterLoop"), Loop::Stopped);
    EXPECT_EQ(label.Text(), "800");
}

TEST(TableLivesAndTime, ACompletedTableWhoseBarRunsOutLosesNothingAndEndsNoMore) {
    TableFixture f;
    // As large as the loop put on it below, so that one flow takes the floor off the whole picture
    // and completes the table.
    f.station.PictureSize = {2, 2};
    f.station.MaxTimeLeftSec = 3;
    f.Init();
    table::TableUI& t = *f.table;
    f.InstallPicture();
    const Cell at = t.RevealedPictureLocation()->position;
    PutFirstHalfOfLoop(f, at);
    CloseLoop(f, at);
    f.Seconds(2);
    ASSERT_TRUE(t.IsCompleted());
    ASSERT_EQ(f.driver->gameEnded, std::vector<bool>{true});

    // The driver refreshes on, as the play screen does after the pause dialog's OK.
    f.Seconds(10);
    EXPECT_EQ(t.Lives(), 3);
    EXPECT_EQ(f.driver->gameEnded, std::vector<bool>{true});
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)) << "no new piece on a completed table";
    EXPECT_FALSE(t.GameOverFolder->ActiveSelf());
    EXPECT_EQ(Count(f.OneShots(), "Death"), 0);
}

// The game-over panel sits beside the picture's place, never over it: the player sees how much of
// the picture was left. A place that leaves no room beside it keeps the panel over the middle.
TEST(TableLivesAndTime, TheGameOverPanelLeavesThePicturesPlaceInSight) {
    struct Case {
        engine::Vec2 screen;
        Cell picture;
        bool beside;
    };
    // In the last case both sides shrink by 50 cells, to 10 x 15. That takes the full width and
    // leaves at most a single row free, so the panel has nowhere to go beside it.
    for (const Case c : {Case{{1080, 1920}, {6, 5}, true}, Case{{1920, 1080}, {6, 5}, true},
                         Case{{1080, 1920}, {60, 65}, false}}) { // shrunk to the whole 10 x 15 table
        TableFixture f(c.screen);
        f.station.PictureSize = c.picture;
        f.station.MaxTimeLeftSec = 1;
        f.Init();
        table::TableUI& t = *f.table;
        // Three bars of one second use up the three lives in 3 seconds; the half second more lets
        // the game end.
        f.Seconds(3.5);
        ASSERT_TRUE(t.GameOverFolder->ActiveSelf());
        f.Frames(1); // the panel fits itself to where it is

        // The picture's place on the screen, from its pieces.
        engine::Rect picture = t.PictureLayer->Child(0)->ScreenRect();
        for (size_t i = 0; i < t.PictureLayer->ChildCount(); ++i) {
            const engine::Rect piece = t.PictureLayer->Child(i)->ScreenRect();
            const engine::Vec2 low{std::min(picture.xMin(), piece.xMin()),
                                   std::min(picture.yMin(), piece.yMin())};
            const engine::Vec2 high{std::max(picture.xMax(), piece.xMax()),
                                    std::max(picture.yMax(), piece.yMax())};
            picture = {low.x, low.y, high.x - low.x, high.y - low.y};
        }
        const engine::Rect panel = t.GameOverFolder->Child(0)->ScreenRect();
        // Two rectangles are apart when they are separated along one axis, so one of the four
        // sides is enough. Half a unit of overlap is allowed for rounding.
        const bool apart = panel.xMax() <= picture.xMin() + 0.5f || panel.xMin() >= picture.xMax() - 0.5f ||
                           panel.yMax() <= picture.yMin() + 0.5f || panel.yMin() >= picture.yMax() - 0.5f;
        EXPECT_EQ(apart, c.beside) << c.screen.x << " x " << c.screen.y;
        const engine::Rect inner = t.Inner->ScreenRect();
        // With both corners inside, the whole panel is. This holds in each case, so the panel may
        // not leave the table to make room for the picture.
        EXPECT_TRUE(inner.Contains(panel.Min()) && inner.Contains(panel.Max())) << c.screen.x;
        if (!c.beside) {
            EXPECT_NEAR(panel.Center().x, inner.Center().x, 0.5f);
            EXPECT_NEAR(panel.Center().y, inner.Center().y, 0.5f);
        }
    }
}

} // namespace
