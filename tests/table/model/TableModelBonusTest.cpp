// Cell bonuses, coins and bricks on the model alone: the station's queue and the puts that bring
// and age a bonus, where marks may lie, which marks a flow's path covers and what its end takes,
// the coins' rising points, the bricks' scatter, and all of it in the text and the invariants.

#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using common::Cell;
using pieces::CellBonusQueues;
using pieces::PipeTypes;
using table::CellBonus;
using table::CellBonusMeta;
using table::CellBonusTypes;
using table::TableModel;
using testing_support::ErrorText;
using Cells = std::vector<Cell>;

namespace {

void ExpectInvariants(const TableModel& model, const std::string& where = {}) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << where << ": " << broken;
}

TableModel Table(std::uint64_t seed = 5) {
    TableModel model;
    model.Reset(10, 16, true);
    model.SeedRandom(seed);
    return model;
}

// A bonus of the kind with `marks` marks on the table, for `puts` puts.
TableModel WithBonus(CellBonusTypes type, int marks, int puts = 10) {
    TableModel model = Table();
    EXPECT_TRUE(model.BearCellBonus({type, marks, 0, puts}));
    return model;
}

const Cells& Marks(const TableModel& model) {
    return model.CurrentCellBonus()->Cells;
}

} // namespace

TEST(TableModelBonus, TheEstimateIsTheLoopRoundTheMarksBoundingBox) {
    struct Case {
        Cells cells;
        int count, estimate;
    };
    for (const Case& c :
         {Case{{{3, 3}}, 1, 1}, Case{{{0, 0}, {2, 2}}, 2, 8}, Case{{{0, 0}, {2, 2}, {9, 9}}, 2, 8},
          Case{{{1, 1}, {4, 1}, {1, 3}}, 3, 10}, Case{{{0, 0}, {2, 0}, {2, 1}, {1, 1}}, 4, 8}})
        EXPECT_EQ(CellBonus::GetCellSumDistance(c.cells, c.count), c.estimate) << c.count;
}

TEST(TableModelBonus, MarksLieOnlyWhereNoBrickIsAndComeFromTheModelsGenerator) {
    TableModel model = Table();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 10; ++x)
            if (Cell{x, y} != Cell{2, 5} && Cell{x, y} != Cell{7, 11}) model.PlaceBrick({x, y});
    model.RemovePipe({7, 11});
    model.SetPipe({7, 11}, PipeTypes::Vertical); // a mark may lie under a pipe

    // Four wanted, two cells may take one: a mark on each.
    ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Life, 4, 0, 35}));
    Cells marks = Marks(model);
    std::sort(marks.begin(), marks.end(), [](Cell a, Cell b) { return a.y < b.y; });
    EXPECT_EQ(marks, (Cells{{2, 5}, {7, 11}}));
    EXPECT_EQ(model.CurrentCellBonus()->PutCountBeforeDestroy, 35);
    ExpectInvariants(model);
    EXPECT_EQ(ErrorText([&] { model.BearCellBonus({CellBonusTypes::Life, 0, 0, 35}); }), "ERROR-1083");

    // A table of bricks leaves no cell to mark: no bonus comes.
    model.PlaceBrick({2, 5});
    model.RemovePipe({7, 11});
    model.PlaceBrick({7, 11});
    model.DestroyCurrentCellBonus();
    EXPECT_FALSE(model.BearCellBonus({CellBonusTypes::Coin, 3, 0, 9}));
    EXPECT_FALSE(model.CurrentCellBonus());

    // A copy draws the same marks as its original; another seed others.
    TableModel a = Table(7), b = a, c = Table(8);
    for (TableModel* m : {&a, &b, &c})
        m->BearCellBonus({CellBonusTypes::Multiplier5, 3, 0, 35});
    EXPECT_EQ(Marks(a), Marks(b));
    EXPECT_NE(Marks(a), Marks(c));
}

TEST(TableModelBonus, TheQueueBringsTheCoinsFirstThenTheLevelsBonusesEachAfterTheOneBefore) {
    TableModel model = Table();
    EXPECT_TRUE(model.InitCellBonusQueue(3, CellBonusQueues::Level1));
    ASSERT_EQ(model.CellBonusQueue().size(), 6u);
    EXPECT_EQ(model.CellBonusQueue().front().Type, CellBonusTypes::Coin);
    EXPECT_EQ(model.CellBonusQueue().front().PutCountMaxAge, 9); // three puts a coin

    // The game's start counts as a put: the coins come with it.
    TableModel::CellBonusNews news = model.RefreshCellBonusAfterPut();
    EXPECT_TRUE(news.born && !news.expired && !news.coinsGone);
    EXPECT_EQ(model.CurrentCellBonus()->BonusCellCount(), 3);
    // Nine puts later they go, uncollected; the ×5 has not counted meanwhile.
    for (int put = 1; put < 9; ++put)
        EXPECT_FALSE(model.RefreshCellBonusAfterPut().expired) << put;
    news = model.RefreshCellBonusAfterPut();
    EXPECT_TRUE(news.expired && news.coinsGone && !news.born);
    EXPECT_FALSE(model.CurrentCellBonus());
    EXPECT_EQ(model.CellBonusQueue().front().PutCountBeforeBirth, 7);
    for (int put = 1; put < 7; ++put)
        EXPECT_FALSE(model.RefreshCellBonusAfterPut().born) << put;
    EXPECT_TRUE(model.RefreshCellBonusAfterPut().born);
    EXPECT_EQ(model.CurrentCellBonus()->Type, CellBonusTypes::Multiplier5);
    ExpectInvariants(model);

    // A level the game does not know brings the coins alone; a new game's queue starts afresh.
    EXPECT_FALSE(model.InitCellBonusQueue(2, static_cast<CellBonusQueues>(9)));
    EXPECT_FALSE(model.CurrentCellBonus());
    ASSERT_EQ(model.CellBonusQueue().size(), 1u);
    EXPECT_EQ(model.CellBonusQueue().front().Type, CellBonusTypes::Coin);
}

TEST(TableModelBonus, APathCoveringEveryMarkMultipliesItsScoreAndItsEndTakesTheBonus) {
    struct Case {
        CellBonusTypes type;
        int covered; // of two marks
        int multiplier;
        bool taken;
        int lives;
    };
    for (const Case c :
         {Case{CellBonusTypes::Multiplier5, 2, 5, true, 3},
          Case{CellBonusTypes::Multiplier10, 2, 10, true, 3},
          Case{CellBonusTypes::Multiplier10, 1, 1, false, 3}, Case{CellBonusTypes::Life, 2, 1, true, 4},
          Case{CellBonusTypes::Life, 0, 1, false, 3}}) {
        TableModel model = WithBonus(c.type, 2);
        const Cells marks = Marks(model);
        Cells path{{0, 15}, {1, 15}};
        path.insert(path.end(), marks.begin(), marks.begin() + c.covered);
        EXPECT_EQ(model.CoverCellBonus(path), c.multiplier) << c.covered;
        EXPECT_EQ(model.CurrentCellBonus()->CoveredCells.size(), static_cast<size_t>(c.covered));
        EXPECT_EQ(model.CurrentCellBonus()->MissedCells.size(), static_cast<size_t>(2 - c.covered));

        const std::optional<CellBonusTypes> taken = model.TakeCoveredCellBonus();
        EXPECT_EQ(taken.has_value(), c.taken) << c.covered;
        EXPECT_EQ(model.Lives(), c.lives);
        if (!c.taken) {
            ASSERT_TRUE(model.CurrentCellBonus());
            EXPECT_FALSE(model.CurrentCellBonus()->IsAnyCellCovered()) << "uncovered again";
        }
        ExpectInvariants(model);
    }
    TableModel none = Table();
    EXPECT_EQ(none.CoverCellBonus(Cells{{1, 1}}), 1);
    EXPECT_FALSE(none.TakeCoveredCellBonus());
}

TEST(TableModelBonus, CoinsUnderOnePutScoreMoreEachAndTheLastTakesTheBonus) {
    TableModel model = WithBonus(CellBonusTypes::Coin, 3);
    const Cells coins = Marks(model);
    Cell bare{0, 0};
    while (model.IsCoinOn(bare))
        ++bare.x;
    EXPECT_FALSE(model.CollectCoin(bare)) << "no coin there";
    EXPECT_EQ(model.CollectCoin(coins[0])->points, 100);
    EXPECT_FALSE(model.CollectCoin(coins[0])) << "taken already";
    model.StartCoinRow(); // the next put
    EXPECT_EQ(model.CollectCoin(coins[1])->points, 100);
    // The row and the coins left are part of the state: a restored model goes on with them.
    TableModel restored = TableModel::FromText(model.ToText());
    for (TableModel* m : {&model, &restored}) {
        const std::optional<TableModel::CollectedCoin> last = m->CollectCoin(coins[2]);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->points, 200);
        EXPECT_TRUE(last->wasLast);
        EXPECT_FALSE(m->CurrentCellBonus());
        EXPECT_EQ(m->Score(), 400);
    }
    // Marks of another kind are not coins.
    TableModel life = WithBonus(CellBonusTypes::Life, 1);
    EXPECT_FALSE(life.IsCoinOn(Marks(life)[0]));
    EXPECT_FALSE(life.CollectCoin(Marks(life)[0]));
}

// Puts on the model alone, one pipe at a time, as a simulator plays them: the game's whole put.
TEST(TableModelBonus, APutOnTheModelAloneTakesItsCoinsAgesTheBonusAndTheCoinsGoingRevealThePlan) {
    struct Coins : TableModel::StepEvents {
        std::vector<TableModel::CollectedCoin> collected;
        void WaterPoured(const TableModel::Flow&, std::span<const TableModel::WaterChange>) override {}
        void FlowEnded(const TableModel::FlowEnd&) override {}
        void TimeStepped(TableModel::TimeUpOutcomes) override {}
        void CoinCollected(Cell, const TableModel::CollectedCoin& coin) override {
            collected.push_back(coin);
        }
    };
    const auto put = [](TableModel& model, Cell cell) {
        pieces::PipeAssembly pipe;
        pipe.Cells.push_back({PipeTypes::Vertical, {0, 0}, false});
        model.GivePiece(std::move(pipe));
        return model.PutPiece(0, cell);
    };

    // The last coin, queued behind one taken in the same game instant, reveals the plan.
    TableModel model = WithBonus(CellBonusTypes::Coin, 2);
    const table::CellRect plan = model.PlanPictureLocation({2, 2});
    const Cells coins = Marks(model);
    TableModel::PutOutcome first = put(model, coins[0]);
    ASSERT_EQ(first.coins.size(), 1u);
    EXPECT_EQ(first.coins[0].points, 100);
    EXPECT_FALSE(first.coins[0].wasLast);
    EXPECT_TRUE(put(model, coins[1]).coins.empty()) << "a tenth of a second after the first";
    ASSERT_EQ(model.PendingCoins().size(), 1u);
    EXPECT_FALSE(model.RevealedPictureLocation());
    // The plan is part of the state: a restored model reveals it too.
    TableModel restored = TableModel::FromText(model.ToText());
    for (TableModel* m : {&model, &restored}) {
        Coins events;
        m->Step(0.1f, false, events);
        ASSERT_EQ(events.collected.size(), 1u);
        EXPECT_TRUE(events.collected[0].wasLast && events.collected[0].revealed);
        EXPECT_EQ(m->RevealedPictureLocation(), plan);
        EXPECT_FALSE(m->PlannedPictureLocation());
        ExpectInvariants(*m, "revealed by the last coin");
    }

    // Coins left uncollected go with the bonus's last put, and the put says so.
    TableModel aged = WithBonus(CellBonusTypes::Coin, 1, 2);
    aged.PlanPictureLocation({2, 2});
    const Cell mark = Marks(aged)[0];
    EXPECT_FALSE(put(aged, {(mark.x + 1) % 10, mark.y}).bonusNews.expired);
    const TableModel::CellBonusNews news = put(aged, {(mark.x + 2) % 10, mark.y}).bonusNews;
    EXPECT_TRUE(news.expired && news.coinsGone && news.revealed);
    EXPECT_TRUE(aged.RevealedPictureLocation());
}

TEST(TableModelBonus, TheQueueAndTheBonusTravelInTheTextAndBrokenOnesAreNamed) {
    TableModel model = Table();
    model.InitCellBonusQueue(0, CellBonusQueues::Level2);
    model.BearCellBonus({CellBonusTypes::Multiplier5, 2, 0, 35});
    model.CoverCellBonus(Cells{Marks(model)[1]});
    const std::string text = model.ToText();
    const Cell m0 = Marks(model)[0], m1 = Marks(model)[1];
    const auto xy = [](Cell c) { return std::to_string(c.x) + ' ' + std::to_string(c.y); };
    EXPECT_NE(text.find("\nbonusWaiting Multiplier5 2 7 35\nbonusWaiting Multiplier10 2 12 35\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nbonus Multiplier5 35 marks " + xy(m0) + ' ' + xy(m1) + " covered " + xy(m1) +
                        " missed " + xy(m0) + "\ncells\n"),
              std::string::npos)
        << text;
    const TableModel restored = TableModel::FromText(text);
    EXPECT_EQ(restored.ToText(), text);
    EXPECT_EQ(restored.CurrentCellBonus()->MissedCells, Cells{m0});

    // What the text must not hold: the reader refuses it, the invariants name it.
    const std::string head = "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\nlives 3\nscore 0\n"
                             "putCounter 0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\nrandom 7 9\n";
    for (const std::string bad :
         {"bonusWaiting Star 1 2 3\n", "bonusWaiting Life 1 2\n", "bonus Coin 3 marks 0 0 covered missed 1\n",
          "bonus Coin 3 marks 0 2 covered missed\n", "bonus Coin 3 0 0 covered missed\n",
          "bonus Coin 3 marks 0 0 missed\n"})
        EXPECT_EQ(ErrorText([&] {
                      TableModel::FromText(head + bad + "cells\n##\n##\n");
                  }).rfind("ERROR-6403 line 13", 0),
                  0u)
            << bad;
    struct Case {
        std::string lines, broken;
    };
    for (const Case& c :
         {Case{"bonus Coin 3 marks 0 0 0 0 covered missed\n",
               "Coin mark at 0, 0 off the table or on another"},
          Case{"bonus Life 0 marks 1 1 covered missed\n", "Life bonus with 1 marks and 0 puts left"},
          Case{"bonus Life 2 marks covered missed\n", "Life bonus with 0 marks and 2 puts left"},
          Case{"bonusWaiting Life 0 5 45\n", "Life bonus waiting with 0 marks for 45 puts"}})
        EXPECT_EQ(table::CheckInvariants(TableModel::FromText(head + c.lines + "cells\n##\n##\n")),
                  std::vector<std::string>{c.broken})
            << c.lines;
}

TEST(TableModelBonus, BricksGoOnlyOnEmptyCellsOfTheTableAsTheModelsGeneratorScattersThem) {
    TableModel model = Table(11);
    TableModel copy = model;
    Cells placed, again;
    model.PlaceBricks(12, placed);
    copy.PlaceBricks(12, again);
    EXPECT_EQ(placed.size(), 12u);
    EXPECT_EQ(placed, again) << "a copy scatters what its original does";
    for (const Cell c : placed)
        EXPECT_EQ(model.PipeAt(c), PipeTypes::Brick);
    ExpectInvariants(model);

    model.SetPipe({0, 0}, PipeTypes::Horizontal);
    for (const Cell c : {Cell{0, 0}, placed[0], Cell{-1, 0}, Cell{10, 0}, Cell{0, 16}})
        EXPECT_EQ(ErrorText([&] { model.PlaceBrick(c); }), "ERROR-4087") << c.x << "," << c.y;

    // A table with room for two takes two.
    TableModel small;
    small.Reset(2, 1, true);
    small.PlaceBricks(5, placed);
    EXPECT_EQ(placed.size(), 2u);
}
