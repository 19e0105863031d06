// A station's game conducted on the model alone: its start, the pieces dealt when a flow ends
// and when a life goes, the bar refilled by a put without water and the bomb's falling pipes.

#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::Cell;
using pieces::PipeTypes;
using table::CellRect;
using table::TableModel;
using T = pieces::PipeAssemblyTypes;

namespace {

// Failures are reported with ADD_FAILURE, which does not stop the test, so one call lists all the
// broken rules at once. The text in where tells which case or step they belong to.
void ExpectInvariants(const TableModel& model, const std::string& where) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << where << ": " << broken;
}

// The tests below count on these numbers. The 40 second bar is why a step of 41 seconds costs a
// life and one of 35 leaves 5 seconds, and the 4 x 3 picture gives the centred position checked
// after the tutorial.
pieces::StationParameters Station(int coins, int bricks) {
    pieces::StationParameters station;
    station.ID = 5;
    station.PipeAssemblyPool = pieces::PipeAssemblyPools::Medium2;
    station.PictureSize = {4, 3};
    station.Picture = "picture";
    station.BrickCount = bricks;
    station.MaxTimeLeftSec = 40;
    station.CoinCount = coins;
    return station;
}

// Started on a fresh 10 x 16 table.
TableModel Started(const pieces::StationParameters& station, int players, bool tutorial = false) {
    TableModel model;
    model.Reset(10, 16, true);
    // A fixed seed makes the deals and positions the same on each run. It has to come before
    // StartStation, which already draws on the generator.
    model.SeedRandom(3);
    TableModel::StationStart start;
    // StartStation reports what it did through start. The helper drops that report, and tests that
    // need it call StartStation themselves.
    model.StartStation(station, tutorial, players, start);
    ExpectInvariants(model, "started");
    return model;
}

// Records what Step reports. The lists are not cleared between steps, so a test that steps again
// must look at the last entry or use a new Events.
struct Events : TableModel::StepEvents {
    std::vector<TableModel::FlowEnd> ended;
    std::vector<TableModel::TimeUpOutcomes> timeUps;
    void WaterPoured(const TableModel::Flow&, std::span<const TableModel::WaterChange>) override {}
    void FlowEnded(const TableModel::FlowEnd& end) override { ended.push_back(end); }
    void TimeStepped(TableModel::TimeUpOutcomes outcome) override {
        // A step in which the time does not run out reports Nothing. Leaving those out lets a test
        // compare the list with exactly the outcomes it expects.
        if (outcome != TableModel::TimeUpOutcomes::Nothing) timeUps.push_back(outcome);
    }
    void CoinCollected(Cell, const TableModel::CollectedCoin&) override {}
};

TEST(TableModelGame, AStationStartsWithItsBricksPictureBarAndEveryPlayersFirstPiece) {
    struct Case {
        int coins, bricks, players;
        bool tutorial;
    };
    // The cases are bricks without coins for one player, coins for two players, and the tutorial.
    for (const Case c : {Case{0, 4, 1, false}, Case{3, 0, 2, false}, Case{0, 0, 1, true}}) {
        const std::string name = std::to_string(c.coins) + " coins, tutorial " + std::to_string(c.tutorial);
        TableModel model;
        model.Reset(10, 16, true);
        model.SeedRandom(3);
        TableModel::StationStart start;
        model.StartStation(Station(c.coins, c.bricks), c.tutorial, c.players, start);
        ExpectInvariants(model, name);

        EXPECT_EQ(start.bricks.size(), static_cast<size_t>(c.bricks)) << name;
        for (const Cell b : start.bricks)
            EXPECT_EQ(model.PipeAt(b), PipeTypes::Brick) << name;
        // Without coins the picture lies revealed, its pieces all there; coins reveal it later.
        EXPECT_EQ(model.RevealedPictureLocation().has_value(), c.coins == 0 && !c.tutorial) << name;
        EXPECT_EQ(start.revealed, model.RevealedPictureLocation()) << name;
        EXPECT_EQ(start.planned.has_value(), c.coins > 0) << name;
        if (start.revealed) {
            // Position plus size lies one past the rectangle, so {1, 1} is taken off to reach its
            // far corner: a 4 x 3 picture at (3, 6) has its last cell at (6, 8).
            EXPECT_TRUE(model.HasPicture(start.revealed->position + start.revealed->size - Cell{1, 1}));
        }
        EXPECT_EQ(start.counted.bonusNews.born, c.coins > 0) << name; // the coins come at once
        // The start makes a count of its own, which brings the counter to 0, so the player's first
        // put will make it 1.
        EXPECT_EQ(model.PutCounter(), 0) << name;
        EXPECT_EQ(model.Lives(), TableModel::START_LIVES) << name;
        // The tutorial starts with an empty bar and without dealing, yet its player still has a
        // first piece in hand, as the loop below checks.
        EXPECT_EQ(model.TimeLeftSec(), c.tutorial ? 0 : 40) << name;
        EXPECT_EQ(model.IsDealing(), !c.tutorial) << name;
        EXPECT_EQ(model.PlayerCount(), c.players) << name;
        // Running up to MAX_PLAYERS also checks that the places beyond the station's players hold
        // no piece.
        for (int player = 0; player < TableModel::MAX_PLAYERS; ++player)
            EXPECT_EQ(model.PieceOf(player) != nullptr, player < c.players) << name << " player " << player;
    }

    // After the tutorial the picture lies in the centre and the puts count on.
    TableModel model = Started(Station(0, 0), 1, true);
    // Raises the counter from 0 to 1, so that the check below can tell a count carried on from one
    // started afresh. It must survive both Reset and StartAfterTutorial.
    model.CountPut();
    model.Reset(10, 16, false);
    // The centre is rounded down: (10 - 4) / 2 = 3 across and (16 - 3) / 2 = 6 up.
    EXPECT_EQ(model.StartAfterTutorial(Station(0, 0)), (CellRect{{3, 6}, {4, 3}}));
    EXPECT_TRUE(model.IsDealing());
    EXPECT_EQ(model.PutCounter(), 1);
    EXPECT_EQ(model.TimeLeftSec(), 40);
    EXPECT_TRUE(model.PieceOf(0));
    ExpectInvariants(model, "after the tutorial");
}

TEST(TableModelGame, AFlowsEndDealsItsPlayerTheNextPieceOnlyWhenTheyHoldNone) {
    for (const bool holding : {false, true}) {
        TableModel model = Started(Station(0, 0), 1);
        // Three bends of a 2 x 2 square, open at (0, 1). The DownRight bend put there closes the
        // loop and starts the water, which leaves the player with an empty hand.
        for (const auto& [kind, cell] : {std::pair{PipeTypes::UpRight, Cell{0, 0}},
                                         {PipeTypes::UpLeft, {1, 0}},
                                         {PipeTypes::DownLeft, {1, 1}}})
            model.SetPipe(cell, kind);
        model.GivePiece({T::T03_Straigth1, {{PipeTypes::DownRight, {0, 0}, false}}, 0, 0});
        ASSERT_NE(model.PutPiece(0, {0, 1}).flowId, 0);
        // Given while the water runs, so the flow ends with a piece already in hand. That piece
        // must be kept and not replaced by a new deal.
        if (holding) model.GivePiece(0, T::T06_Straight3);
        Events events;
        // At most 400 steps of 1/32 second, or 12.5 seconds: ample for four pipes and too short to
        // empty the 40 second bar. The limit keeps a flow that never ends from hanging the test.
        for (int frame = 0; frame < 400 && events.ended.empty(); ++frame)
            model.Step(1.0f / 32, true, events);
        ASSERT_EQ(events.ended.size(), 1u) << holding;
        EXPECT_EQ(events.ended[0].dealt, !holding);
        ASSERT_TRUE(model.PieceOf(0));
        if (holding) {
            EXPECT_EQ(model.PieceOf(0)->Type, T::T06_Straight3);
        }
        ExpectInvariants(model, "ended");
    }
}

TEST(TableModelGame, ALostLifeDealsEveryPlayerANewPieceAndTheLastDealsNone) {
    TableModel model = Started(Station(0, 0), 2);
    // The bomb marks the old piece: finding another type afterwards shows that the hand was dealt
    // anew, not just left alone.
    model.GivePiece(0, T::T39_Bomb);
    model.DropPiece(1); // as while their flow runs
    Events events;
    // 41 seconds is more than a full bar holds, so a single step runs the time out and takes one
    // life.
    model.Step(41, true, events);
    ASSERT_EQ(events.timeUps, (std::vector{TableModel::TimeUpOutcomes::LifeLost}));
    ASSERT_TRUE(model.PieceOf(0) && model.PieceOf(1));
    EXPECT_NE(model.PieceOf(0)->Type, T::T39_Bomb);
    // With one life left, the next time-up is the last. Both players hold pieces at this point, so
    // the empty hands below show that the game's end took them away.
    model.SetLives(1);
    model.Step(41, true, events);
    EXPECT_EQ(events.timeUps.back(), TableModel::TimeUpOutcomes::GameOver);
    EXPECT_TRUE(model.IsGameOver());
    EXPECT_FALSE(model.PieceOf(0) || model.PieceOf(1));
}

TEST(TableModelGame, CompletingTheTableEndsTheGameWithNoPieceInHand) {
    pieces::StationParameters station = Station(0, 0);
    // A 2 x 2 picture is exactly covered by the smallest loop, four bends, so one flow can clear
    // it.
    station.PictureSize = {2, 2};
    {
        // The last loop over the picture falls: nobody is dealt a piece after it.
        TableModel model = Started(station, 2);
        const Cell p = model.RevealedPictureLocation()->position;
        model.SetPipe(p, PipeTypes::UpRight);
        model.SetPipe(p + Cell{1, 0}, PipeTypes::UpLeft);
        model.SetPipe(p + Cell{1, 1}, PipeTypes::DownLeft);
        model.GivePiece({T::T03_Straigth1, {{PipeTypes::DownRight, {0, 0}, false}}, 0, 0});
        ASSERT_NE(model.PutPiece(0, p + Cell{0, 1}).flowId, 0);
        Events events;
        for (int frame = 0; frame < 400 && events.ended.empty(); ++frame)
            model.Step(1.0f / 32, true, events);
        ASSERT_EQ(events.ended.size(), 1u);
        EXPECT_TRUE(events.ended[0].completed);
        EXPECT_FALSE(events.ended[0].dealt);
        EXPECT_TRUE(model.IsGameOver());
        EXPECT_FALSE(model.PieceOf(0) || model.PieceOf(1));
        ExpectInvariants(model, "completed by a loop");
    }
    // The recycler lifts the last pipe off a bare picture: its lifted piece goes with the game.
    TableModel model = Started(station, 1);
    const CellRect picture = *model.RevealedPictureLocation();
    // Kicking off all four tiles leaves the pipe laid next as the one thing between the table and
    // its completion.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            model.KickFloor(picture.position + Cell{x, y});
    model.SetPipe(picture.position, PipeTypes::Vertical);
    model.GivePiece(0, T::T02_Recycler);
    EXPECT_TRUE(model.PutRecycler(0, picture.position).completed);
    EXPECT_FALSE(model.PieceOf(0));
    ExpectInvariants(model, "completed by the recycler");
}

TEST(TableModelGame, APutWithoutWaterRefillsThePlayersShareOfTheBar) {
    struct Case {
        int players;
        T type;
        Cell at;
        float refilled; // of a 40 s bar drained to 5 s
    };
    // The bar stands at 5 seconds before each put. A lone player's share is the whole bar, so it
    // ends full at 40; one of two players has half, 20 seconds, which gives 25.
    for (const Case c : {Case{1, T::T06_Straight3, {6, 8}, 40}, Case{2, T::T06_Straight3, {6, 8}, 25},
                         Case{2, T::T39_Bomb, {2, 2}, 25}, Case{2, T::T02_Recycler, {2, 2}, 25}}) {
        TableModel model = Started(Station(0, 0), c.players);
        // Gives the bomb and the recycler something to work on at (2, 2). The straight piece goes
        // to (6, 8), clear of this pipe.
        model.SetPipe({2, 2}, PipeTypes::Horizontal);
        Events events;
        model.Step(35, true, events);
        // Replaces whatever the start dealt with the piece under test. Play then picks the put
        // that fits the piece in hand, so one call serves all the cases.
        model.GivePiece(0, c.type);
        EXPECT_NE(model.Play({0, 0, c.at}).result, table::PutResults::Failed);
        EXPECT_FLOAT_EQ(model.TimeLeftSec(), c.refilled) << static_cast<int>(c.type);
    }
}

TEST(TableModelGame, TheBombsFallingPipesKickTheTilesUnderThemOffThePicture) {
    TableModel model = Started(Station(0, 0), 1);
    const CellRect picture = *model.RevealedPictureLocation();
    // One cell in from the picture's corner, so the blast also reaches picture cells that carry no
    // pipe.
    const Cell on = picture.position + Cell{1, 1};
    model.SetPipe(on, PipeTypes::Horizontal);
    model.GivePiece(0, T::T39_Bomb);
    const int32_t score = model.Score();
    EXPECT_EQ(model.PutBomb(0, on).cells, (std::vector<Cell>{on}));
    EXPECT_FALSE(model.HasPipe(on));
    EXPECT_FALSE(model.HasFloor(on));
    // One tile is worth 100 here. A rise of exactly 100 shows that the bare picture cells within
    // the blast lost no tiles to it.
    EXPECT_EQ(model.Score(), score + 100);
    ExpectInvariants(model, "blasted");
}

} // namespace
