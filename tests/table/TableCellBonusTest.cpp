// The cell bonuses on the table: the station's queue, the puts that bring a bonus and take it
// away, a loop that takes a multiplier, and the coins with their rising points and the picture
// that gets its place once they are gone.

#include "TableFixture.h"

#include "effects/FallingCoin.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/PolygonLineUI.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::Cell;
using engine::LogLevel;
using pieces::CellBonusQueues;
using pieces::PipeTypes;
using table::CellBonusTypes;
using table::CellBonusUI;
using table::PutResults;
using table::TableUI;
using testing_support::TableFixture;

namespace {

std::vector<Cell> MarkedCells(const TableUI& t) {
    std::vector<Cell> cells;
    if (t.CurrentCellBonus()) t.CurrentCellBonus()->GetCells(cells);
    return cells;
}

// Puts a lone horizontal pipe on the next free cell (row by row from the bottom) that holds no
// mark: rows of them never close a loop.
void PutAside(TableFixture& f, int count = 1) {
    const TableUI& t = *f.table;
    for (int put = 0; put < count; ++put) {
        const std::vector<Cell> marks = MarkedCells(t);
        bool done = false;
        for (int y = 0; y < t.Height() && !done; ++y)
            for (int x = 0; x < t.Width() && !done; ++x) {
                const Cell c{x, y};
                if (t.GetPipe(c) || std::find(marks.begin(), marks.end(), c) != marks.end()) continue;
                ASSERT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, c), PutResults::SuccessImmediatelly);
                done = true;
            }
        ASSERT_TRUE(done) << "no free cell";
    }
}

void ClearPipes(TableUI& t) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.DestroyPipeOnCell({x, y});
}

// A ring of 10 round a 4 x 3 box with the cell in one of its corners, closed by its put.
PutResults PutRingRound(TableFixture& f, Cell c) {
    const TableUI& t = *f.table;
    const Cell origin{c.x + 3 < t.Width() ? c.x : c.x - 3, c.y + 2 < t.Height() ? c.y : c.y - 2};
    return f.PutCells({{PipeTypes::UpRight, {0, 0}},
                       {PipeTypes::Horizontal, {1, 0}},
                       {PipeTypes::Horizontal, {2, 0}},
                       {PipeTypes::UpLeft, {3, 0}},
                       {PipeTypes::Vertical, {3, 1}},
                       {PipeTypes::DownLeft, {3, 2}},
                       {PipeTypes::Horizontal, {2, 2}},
                       {PipeTypes::Horizontal, {1, 2}},
                       {PipeTypes::DownRight, {0, 2}},
                       {PipeTypes::Vertical, {0, 1}}},
                      origin);
}

void RunWater(TableFixture& f) {
    for (int i = 0; i < 20 * 64 && !f.table->Waterflows().empty(); ++i)
        f.Frames(1);
}

int Count(const std::vector<std::string>& clips, const std::string& clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

struct CellBonusTest : ::testing::Test {
    TableFixture f;
    TableUI& t = *f.table;

    void Start(int coins, CellBonusQueues level) {
        f.station.CoinCount = coins;
        f.station.CellBonusQueue = level;
        f.Init();
    }
};

} // namespace

TEST_F(CellBonusTest, TheFirstMultiplierIsBornAtTheSixthPutAndEachCountdownWaitsForTheBonusBefore) {
    Start(0, CellBonusQueues::Level1);
    PutAside(f, 5);
    EXPECT_FALSE(t.CurrentCellBonus());
    PutAside(f);
    ASSERT_TRUE(t.CurrentCellBonus());
    EXPECT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Multiplier5);
    EXPECT_EQ(t.CurrentCellBonus()->BonusCellCount(), 1);
    EXPECT_EQ(Count(f.OneShots(), "BonusAppear"), 1);
    // The next one's countdown has not started while this one is on the table.
    ASSERT_FALSE(t.CellBonusQueue().empty());
    EXPECT_EQ(t.CellBonusQueue().front().PutCountBeforeBirth, 12);

    PutAside(f, 24);
    EXPECT_TRUE(t.CurrentCellBonus());
    PutAside(f); // the 25th put since its birth
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_EQ(t.CellBonusFolder->ChildCount(), 0u);
    EXPECT_EQ(Count(f.OneShots(), "BonusDisappear"), 1);

    // The ×10 counts its 12 from the put after the ×5 went.
    PutAside(f, 11);
    EXPECT_FALSE(t.CurrentCellBonus());
    PutAside(f);
    ASSERT_TRUE(t.CurrentCellBonus());
    EXPECT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Multiplier10);
}

TEST_F(CellBonusTest, ALoopOfTenThroughTheMarkOfAFiveTimesBonusScoresFiveHundredAndTakesIt) {
    Start(0, CellBonusQueues::Level1);
    PutAside(f, 6);
    const std::vector<Cell> marks = MarkedCells(t);
    ASSERT_EQ(marks.size(), 1u);
    ClearPipes(t); // the pipes put aside must not stand in the loop's way
    ASSERT_EQ(PutRingRound(f, marks[0]), PutResults::SuccessCreatedWaterflow);
    ASSERT_EQ(t.Waterflows().size(), 1u);
    EXPECT_EQ(t.Waterflows()[0]->Flow().ScoreMultiplier, 5);
    RunWater(f);
    EXPECT_TRUE(t.ScoreFolder->FindChild("500"));
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_EQ(t.CellBonusFolder->ChildCount(), 0u);
}

TEST_F(CellBonusTest, ALifeBonusGivesItsLifeWhenTheWaterOfTheLoopRoundItHasRun) {
    Start(0, CellBonusQueues::Level1);
    // The four multipliers before it, each taken off as soon as it is born.
    for (const int countdown : {6, 12, 15, 15}) {
        PutAside(f, countdown);
        ASSERT_TRUE(t.CurrentCellBonus());
        t.DestroyCurrentCellBonus();
    }
    PutAside(f, 11);
    ASSERT_TRUE(t.CurrentCellBonus());
    ASSERT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Life);
    const std::vector<Cell> marks = MarkedCells(t);
    ASSERT_EQ(marks.size(), 1u);

    ClearPipes(t);
    ASSERT_EQ(PutRingRound(f, marks[0]), PutResults::SuccessCreatedWaterflow);
    EXPECT_EQ(t.Lives(), 3);
    RunWater(f);
    EXPECT_EQ(t.Lives(), 4);
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_TRUE(t.CellBonusQueue().empty());
}

TEST_F(CellBonusTest, CoinsOfOnePutAreTakenATenthOfASecondApartForRisingPointsThenThePictureGetsItsPlace) {
    Start(3, CellBonusQueues::Level1);
    ASSERT_TRUE(t.CurrentCellBonus());
    EXPECT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Coin);
    std::vector<Cell> coins = MarkedCells(t);
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_FALSE(f.Played("BonusAppear")); // the coins of the start come silently
    EXPECT_FALSE(t.RevealedPictureLocation());

    // Waiting, the coins turn clockwise, each 30 to 60 degrees a second.
    f.Frames(64);
    const float turned = t.CurrentCellBonus()->GetNode().Child(0)->LocalRotation().z;
    EXPECT_LE(turned, -30 + 0.01f);
    EXPECT_GE(turned, -60 - 0.01f);

    // One piece over the first two coins.
    const Cell from = coins[0], to = coins[1];
    ASSERT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}, {PipeTypes::Horizontal, to - from}}, from),
              PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.Score(), 100);
    EXPECT_EQ(Count(f.OneShots(), "Coin"), 1);
    f.Frames(6); // 0.094 s
    EXPECT_EQ(t.Score(), 100);
    f.Frames(1);
    EXPECT_EQ(t.Score(), 100 + 200);
    EXPECT_EQ(Count(f.OneShots(), "Coin"), 2);
    EXPECT_TRUE(t.ScoreFolder->FindChild("200"));
    ASSERT_TRUE(t.FallingFolder->FindChild("Coin"));
    EXPECT_TRUE(t.FallingFolder->FindChild("Coin")->GetComponent<effects::FallingCoin>());
    EXPECT_EQ(MarkedCells(t), std::vector<Cell>{coins[2]});
    EXPECT_FALSE(t.RevealedPictureLocation());

    // A later put starts the points at 100 again; the last coin gives the picture its place.
    f.Seconds(0.5);
    ASSERT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, coins[2]), PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.Score(), 100 + 200 + 100);
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_EQ(t.CellBonusFolder->ChildCount(), 0u);
    EXPECT_TRUE(t.RevealedPictureLocation());
}

TEST_F(CellBonusTest, CoinsLeftAloneVanishAfterThreePutsACoinAndThePictureGetsItsPlace) {
    Start(3, CellBonusQueues::None);
    PutAside(f, 8);
    EXPECT_EQ(t.CurrentCellBonus()->BonusCellCount(), 3);
    EXPECT_FALSE(t.RevealedPictureLocation());
    PutAside(f);
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_EQ(Count(f.OneShots(), "BonusDisappear"), 1);
    EXPECT_TRUE(t.RevealedPictureLocation());
    EXPECT_EQ(t.Score(), 0);
}

// With coins on the table the picture has no place yet, but where it will lie shows from the start:
// its outline, which the coins' reveal then fills. A game without coins draws no outline.
TEST_F(CellBonusTest, ThePictureThatCoinsRevealLiesWhereItsOutlineShowedFromTheStart) {
    Start(3, CellBonusQueues::None);
    const effects::PolygonLineUI& outline = *t.PictureOutline;
    ASSERT_TRUE(outline.GetNode().ActiveInHierarchy());
    EXPECT_LT(outline.GetColor().a, 1); // faint
    EXPECT_TRUE(outline.IsClosed);
    ASSERT_EQ(outline.Coordinates.size(), 4u);
    const std::vector<engine::Vec2> shown = outline.Coordinates;

    PutAside(f, 9); // the coins vanish
    ASSERT_TRUE(t.RevealedPictureLocation());
    std::vector<engine::Vec2> revealed =
        effects::PictureCompletedAnimation::Outline(*t.RevealedPictureLocation(), t.CellSize);
    revealed.pop_back(); // back at the start corner
    EXPECT_EQ(revealed, shown);
    EXPECT_FALSE(outline.GetNode().ActiveSelf()) << "the picture's own tiles show it now";

    f.station.CoinCount = 0;
    f.Init();
    EXPECT_TRUE(t.RevealedPictureLocation());
    EXPECT_FALSE(outline.GetNode().ActiveSelf());
}

TEST_F(CellBonusTest, ACoinCollectionDueAfterTheCoinsWentDoesNothing) {
    Start(2, CellBonusQueues::None);
    const std::vector<Cell> coins = MarkedCells(t);
    ASSERT_EQ(
        f.PutCells({{PipeTypes::Horizontal, {0, 0}}, {PipeTypes::Horizontal, coins[1] - coins[0]}}, coins[0]),
        PutResults::SuccessImmediatelly);
    t.DestroyCurrentCellBonus(); // before the second coin's turn
    f.Frames(10);
    EXPECT_EQ(t.Score(), 100);
    EXPECT_EQ(Count(f.OneShots(), "Coin"), 1);
}

TEST_F(CellBonusTest, ABonusBornOnATableOfBricksHasNoMarkToCoverAndGoesAtOnce) {
    Start(0, CellBonusQueues::Level1);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            f.Lay(PipeTypes::Brick, {x, y});
    for (int put = 0; put < 6; ++put)
        t.DoThingsAfterPut();
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_EQ(t.CellBonusFolder->ChildCount(), 0u);
    EXPECT_FALSE(f.Played("BonusAppear"));
    ASSERT_FALSE(t.CellBonusQueue().empty());
    EXPECT_EQ(t.CellBonusQueue().front().Type, CellBonusTypes::Multiplier10); // the ×5 is gone
}

TEST_F(CellBonusTest, AnUnknownQueueLevelKeepsOnlyTheCoinsAndTheTutorialHasNoBonuses) {
    Start(2, static_cast<CellBonusQueues>(5));
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "ERROR-7690"));
    EXPECT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Coin);
    EXPECT_TRUE(t.CellBonusQueue().empty());

    f.station.ID = 1;
    f.station.CellBonusQueue = CellBonusQueues::Level4;
    f.Init();
    EXPECT_FALSE(t.CurrentCellBonus());
    EXPECT_TRUE(t.CellBonusQueue().empty());
}

TEST_F(CellBonusTest, ALightningOfThreeThroughTheMarkOfATenTimesBonusCostsThreeHundred) {
    Start(0, CellBonusQueues::Level1);
    PutAside(f, 6 + 25 + 12); // the ×5 comes and goes, then the ×10 is born
    ASSERT_TRUE(t.CurrentCellBonus());
    ASSERT_EQ(t.CurrentCellBonus()->Type, CellBonusTypes::Multiplier10);
    const std::vector<Cell> marks = MarkedCells(t);
    ASSERT_EQ(marks.size(), 1u);
    ClearPipes(t);
    const Cell left{std::max(0, std::min(marks[0].x - 1, t.Width() - 3)), marks[0].y};
    for (int i = 0; i < 3; ++i)
        f.Lay(PipeTypes::Horizontal, left + Cell{i, 0});
    table::TableTestAccess::SetScore(t, 1000);
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, marks[0]),
              PutResults::SuccessCreatedWaterflow);
    RunWater(f);
    EXPECT_TRUE(t.ScoreFolder->FindChild("-300"));
    EXPECT_EQ(t.Score(), 700);
}
