// The model's step by game time: a flow's end (its bonus, score, falling pipes and the tiles under
// them, the picture's checks), the coins under one put heard a tenth of a second apart, and the
// state this keeps travelling in the text. The invariants are checked after every step.

#include "support/ErrorText.h"
#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::Cell;
using pieces::PipeTypes;
using table::CellBonusTypes;
using table::TableModel;
using testing_support::ErrorText;
using Cells = std::vector<Cell>;

namespace {

void ExpectInvariants(const TableModel& model) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << broken;
}

// Every event of the steps, in order, as text; the ends and coins kept whole.
struct Recorder : TableModel::StepEvents {
    std::vector<std::string> events;
    std::vector<TableModel::FlowEnd> ends;
    void WaterPoured(const TableModel::Flow& flow, std::span<const TableModel::WaterChange>) override {
        events.push_back("water " + std::to_string(flow.Id));
    }
    void FlowEnded(const TableModel::FlowEnd& end) override {
        events.push_back("end " + std::to_string(end.flow.Id));
        ends.push_back(end);
    }
    void TimeStepped(TableModel::TimeUpOutcomes) override { events.push_back("time"); }
    void CoinCollected(Cell cell, const TableModel::CollectedCoin& coin) override {
        events.push_back("coin " + std::to_string(cell.x) + ' ' + std::to_string(cell.y) + ' ' +
                         std::to_string(coin.points));
    }
};

constexpr float FRAME = 1.0f / 64;

// A 6 x 4 table under floor tiles, its picture the 2 x 2 cells from (2, 1).
TableModel Table() {
    TableModel model;
    model.Reset(6, 4, true);
    model.CoverWithFloor();
    model.StartTime(60, false);
    model.RevealPictureLocation({2, 2}, table::PictureLocationModes::Center);
    return model;
}

// A closed square of four pipes with its lower-left corner at `at`, and its flow started from there.
int32_t StartSquare(TableModel& model, Cell at, int player = 0) {
    model.SetPipe(at, PipeTypes::UpRight);
    model.SetPipe(at + Cell{1, 0}, PipeTypes::UpLeft);
    model.SetPipe(at + Cell{1, 1}, PipeTypes::DownLeft);
    model.SetPipe(at + Cell{0, 1}, PipeTypes::DownRight);
    TableModel::FlowStart start;
    EXPECT_TRUE(model.FindFlowStart(at, false, start));
    model.FillWithWater(at);
    const int32_t multiplier = model.CoverCellBonus(start.path);
    return model.StartFlow(start.path, start.startIndex, start.isLoop, player, multiplier);
}

// Steps a frame at a time until a flow has ended (or a minute has gone).
void StepUntilEnded(TableModel& model, Recorder& events) {
    for (int i = 0; i < 64 * 60 && events.ends.empty(); ++i) {
        model.Step(FRAME, true, events);
        ExpectInvariants(model);
    }
    ASSERT_FALSE(events.ends.empty());
}

} // namespace

TEST(TableModelStep, AFullLoopEndsTheStepAfterWithItsBonusScoreAndTilesAndTheTableIsCompletedOnce) {
    TableModel model = Table();
    model.AddScore(50);
    // The loop over the whole picture covers the life bonus's mark on it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (Cell{x, y} != Cell{2, 1}) model.SetPipe({x, y}, PipeTypes::Brick);
    ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Life, 1, 0, 10}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            model.RemovePipe({x, y});
    const int32_t id = StartSquare(model, {2, 1});

    Recorder events;
    while (!model.FindFlow(id)->IsFull()) {
        model.Step(FRAME, true, events);
        ExpectInvariants(model);
    }
    EXPECT_TRUE(events.ends.empty()) << "a flow ends the step after it is full";
    events.events.clear();
    model.Step(FRAME, true, events);
    EXPECT_EQ(events.events, (std::vector<std::string>{"end 1", "time"}));
    ExpectInvariants(model);

    ASSERT_EQ(events.ends.size(), 1u);
    const TableModel::FlowEnd& end = events.ends.front();
    EXPECT_EQ(end.bonusTaken, CellBonusTypes::Life);
    EXPECT_EQ(model.Lives(), TableModel::START_LIVES + 1);
    EXPECT_EQ(end.score, 16);
    // The tiles in the path's order, 100 points more by ten each.
    ASSERT_EQ(end.kicked.size(), 4u);
    for (size_t i = 0; i < end.kicked.size(); ++i) {
        EXPECT_EQ(end.kicked[i].cell, end.flow.Path[i]);
        EXPECT_EQ(end.kicked[i].points, 100 + 10 * static_cast<int32_t>(i));
        EXPECT_FALSE(model.HasPipe(end.flow.Path[i]));
    }
    EXPECT_EQ(model.Score(), 50 + 16 + 100 + 110 + 120 + 130);
    EXPECT_TRUE(end.completed);
    EXPECT_TRUE(model.IsCompleted());
    EXPECT_FALSE(end.pipesAloneBlockPicture);
    EXPECT_TRUE(model.Flows().empty());
}

TEST(TableModelStep, AFlowEndingOffThePictureKicksNoTileAndTellsWhenOnlyPipesBlockIt) {
    struct Case {
        const char* name;
        bool pipeOnPicture;
        bool blocked;
    };
    for (const Case& c : {Case{"bare picture", false, false}, Case{"a pipe on it", true, true}}) {
        TableModel model = Table();
        for (int y = 1; y < 3; ++y)
            for (int x = 2; x < 4; ++x)
                model.KickFloor({x, y});
        if (c.pipeOnPicture) model.SetPipe({3, 2}, PipeTypes::Vertical);
        StartSquare(model, {0, 0}); // off the picture, its razor's points below zero stop there
        Recorder events;
        StepUntilEnded(model, events);
        const TableModel::FlowEnd& end = events.ends.front();
        EXPECT_TRUE(end.kicked.empty()) << c.name;
        EXPECT_EQ(end.completed, !c.pipeOnPicture) << c.name;
        EXPECT_EQ(end.pipesAloneBlockPicture, c.blocked) << c.name;
    }
}

TEST(TableModelStep, FlowsPourNewestFirstAndALoopThatLostAPipeEndsUnscoredWithItsError) {
    TableModel model = Table();
    const int32_t first = StartSquare(model, {0, 0});
    const int32_t second = StartSquare(model, {4, 0}, 1);
    Recorder events;
    model.Step(FRAME, false, events);
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"water " + std::to_string(second), "water " + std::to_string(first)}))
        << "the tutorial's step leaves the bar alone";

    model.EndFlow(second);
    while (!model.FindFlow(first)->IsFull())
        model.Step(FRAME, false, events);
    model.RemovePipe({1, 1}); // a fault elsewhere took it under the water
    model.AddScore(40);
    EXPECT_EQ(ErrorText([&] { model.Step(FRAME, false, events); }), "ERROR-3440");
    EXPECT_FALSE(model.FindFlow(first)) << "it has ended: the fault is told once";
    EXPECT_FALSE(model.IsLocked({0, 0}));
    EXPECT_TRUE(model.HasPipe({0, 0})) << "the rest of the loop stays";
    EXPECT_EQ(model.Score(), 40);
    ExpectInvariants(model);
}

TEST(TableModelStep, CoinsUnderOnePutComeATenthOfASecondApartByGameTimeAndTravelInTheText) {
    TableModel model = Table();
    ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Coin, 3, 0, 10}));
    const Cells coins = model.CurrentCellBonus()->Cells;

    // A put between steps: the first coin at once, the others 0.1 s and 0.2 s later.
    const std::optional<TableModel::CollectedCoin> now = model.CollectCoinUnderPut(coins[0], 0);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->points, 100);
    EXPECT_FALSE(model.CollectCoinUnderPut(coins[1], 0));
    EXPECT_FALSE(model.CollectCoinUnderPut(coins[2], 0));
    EXPECT_FALSE(model.CollectCoinUnderPut({0, 3}, 0)) << "no coin there, nothing waits";
    ASSERT_EQ(model.PendingCoins().size(), 2u);
    ExpectInvariants(model);

    // The waits are part of the state: a restored copy collects the same coins in the same step.
    Recorder events;
    model.Step(FRAME, true, events);
    TableModel restored = TableModel::FromText(model.ToText());
    EXPECT_EQ(restored.ToText(), model.ToText());
    EXPECT_NE(model.ToText().find("\ncoinWait "), std::string::npos) << model.ToText();
    events.events.clear();
    Recorder restoredEvents;
    // 6 frames of 1/64 s are 0.094 s, 7 are 0.109 s.
    const std::vector<std::pair<int, int>> expected{{5, 100}, {1, 300}, {5, 300}, {1, 600}};
    for (const auto& [frames, score] : expected)
        for (int i = 0; i < frames; ++i) {
            model.Step(FRAME, true, events);
            restored.Step(FRAME, true, restoredEvents);
            ExpectInvariants(model);
        }
    EXPECT_EQ(model.Score(), 600);
    EXPECT_EQ(restoredEvents.events, events.events);
    EXPECT_FALSE(model.CurrentCellBonus()) << "the last coin took the bonus";
    EXPECT_TRUE(model.PendingCoins().empty());
    for (int i = 0; i < 7; ++i)
        model.Step(FRAME, true, events);
    EXPECT_EQ(model.ToText().find("\ncoinWait "), std::string::npos) << "the last slot has passed";
}

TEST(TableModelStep, APutInsideAFrameCountsItsTimeBeforeTheStepAndAPutAfterTheSlotCollectsAtOnce) {
    struct Case {
        const char* name;
        float unsteppedSec; // of the frame before the put, which the next step still counts
        int framesToSecond;
    };
    for (const Case& c : {Case{"between steps", 0, 7}, Case{"inside a frame", FRAME, 8}}) {
        TableModel model = Table();
        ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Coin, 2, 0, 10}));
        const Cells coins = model.CurrentCellBonus()->Cells;
        ASSERT_TRUE(model.CollectCoinUnderPut(coins[0], c.unsteppedSec));
        ASSERT_FALSE(model.CollectCoinUnderPut(coins[1], c.unsteppedSec));
        Recorder events;
        int frames = 0;
        while (model.CurrentCellBonus() && frames < 64) {
            model.Step(FRAME, true, events);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToSecond) << c.name;
    }
    // A put once the coin before has been heard collects its coin at once, the row going on.
    TableModel model = Table();
    ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Coin, 3, 0, 10}));
    const Cells coins = model.CurrentCellBonus()->Cells;
    ASSERT_TRUE(model.CollectCoinUnderPut(coins[0], 0));
    Recorder events;
    for (int i = 0; i < 7; ++i)
        model.Step(FRAME, true, events);
    const std::optional<TableModel::CollectedCoin> later = model.CollectCoinUnderPut(coins[1], 0);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->points, 200);
}
