// The time bar on the model alone: it drains by game time, charges while water runs and on to full
// after, refills a player's share after a put, and costs a life each time it runs empty.

#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include <gtest/gtest.h>

#include <string>

using common::Cell;
using pieces::PipeTypes;
using table::TableModel;
using Outcome = TableModel::TimeUpOutcomes;

namespace {

void ExpectInvariants(const TableModel& model) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << broken;
}

// A 10 x 16 table whose bar holds `left` of `full` seconds.
TableModel Bar(float full, float left) {
    TableModel model;
    model.Reset(10, 16, true);
    model.StartTime(full, false);
    model.StepTime(full - left);
    return model;
}

// A running loop of four round (2, 2).
int32_t StartLoop(TableModel& model) {
    const Cell at{2, 2};
    model.SetPipe(at, PipeTypes::UpRight);
    model.SetPipe(at + Cell{1, 0}, PipeTypes::UpLeft);
    model.SetPipe(at + Cell{1, 1}, PipeTypes::DownLeft);
    model.SetPipe(at + Cell{0, 1}, PipeTypes::DownRight);
    std::vector<Cell> path;
    bool isLoop = false;
    model.DiscoverContinuousPipePath(at, path, isLoop);
    return model.StartFlow(path, 0, isLoop, 0, 1);
}

TEST(TableModelTime, EachEmptyingCostsALifeAndRefillsTheBarUntilTheLastEndsTheGame) {
    TableModel model = Bar(2, 2);
    for (const int livesAfter : {2, 1}) {
        EXPECT_EQ(model.StepTime(127.0f / 64), Outcome::Nothing) << "a sliver of time is still left";
        EXPECT_EQ(model.StepTime(1.0f / 64), Outcome::LifeLost);
        EXPECT_EQ(model.Lives(), livesAfter);
        EXPECT_FLOAT_EQ(model.TimeLeftSec(), 2) << "a full bar again";
        ExpectInvariants(model);
    }
    EXPECT_EQ(model.StepTime(2), Outcome::GameOver);
    EXPECT_EQ(model.Lives(), 0);
    EXPECT_EQ(model.TimeLeftSec(), 0);
    // The game goes on being stepped: an empty bar does not run out again.
    EXPECT_EQ(model.StepTime(5), Outcome::Nothing);
    EXPECT_EQ(model.Lives(), 0);
    ExpectInvariants(model);
}

TEST(TableModelTime, WaterChargesAThirdOfTheBarASecondAndOnToFullAfterTheFlowEnded) {
    TableModel model = Bar(30, 3);
    const int32_t flow = StartLoop(model);
    EXPECT_EQ(model.StepTime(1), Outcome::Nothing);
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 13);
    model.EndFlow(flow);
    model.StepTime(1);
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 23);
    EXPECT_TRUE(model.IsTimeChargingUp());
    model.StepTime(0.75f); // past 99.9 %: full, and no longer charging
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 30);
    EXPECT_FALSE(model.IsTimeChargingUp());
    model.StepTime(1);
    EXPECT_FLOAT_EQ(model.TimeLeftSec(), 29);

    // A full refill ends a charge at once: the next step drains.
    TableModel charging = Bar(30, 3);
    const int32_t water = StartLoop(charging);
    charging.StepTime(0);
    charging.EndFlow(water);
    ASSERT_TRUE(charging.IsTimeChargingUp());
    charging.RefillTime(true, 1);
    EXPECT_FALSE(charging.IsTimeChargingUp());
    charging.StepTime(1);
    EXPECT_FLOAT_EQ(charging.TimeLeftSec(), 29);
    ExpectInvariants(charging);
}

TEST(TableModelTime, ARefillIsOnePlayersShareOfTheBarAndNeverMoreThanFull) {
    struct Case {
        float left;
        bool full;
        int players;
        float after;
    };
    for (const Case c :
         {Case{6, false, 1, 30}, Case{6, false, 2, 21}, Case{20, false, 2, 30}, Case{1, true, 2, 30}}) {
        TableModel model = Bar(30, c.left);
        model.RefillTime(c.full, c.players);
        EXPECT_FLOAT_EQ(model.TimeLeftSec(), c.after) << c.left << " " << c.players;
        ExpectInvariants(model);
    }
}

TEST(TableModelTime, ATutorialsBarStartsEmptyAndABarWithoutTimeStillHoldsSome) {
    TableModel tutorial;
    tutorial.Reset(10, 16, true);
    tutorial.StartTime(60, true);
    EXPECT_EQ(tutorial.TimeLeftSec(), 0);
    EXPECT_EQ(tutorial.StepTime(1), Outcome::Nothing); // empty from the start: nothing runs out
    EXPECT_EQ(tutorial.Lives(), TableModel::START_LIVES);
    tutorial.RefillTime(true, 1); // as an info popup does
    EXPECT_EQ(tutorial.TimeLeftSec(), 60);

    TableModel none;
    none.Reset(10, 16, true);
    none.StartTime(0, false);
    StartLoop(none);
    none.StepTime(1); // charging divides by the full bar
    EXPECT_GT(none.MaxTimeLeftSec(), 0);
    ExpectInvariants(none);
}

TEST(TableModelTime, TheBarTravelsInTheText) {
    TableModel model = Bar(30, 3);
    StartLoop(model);
    model.StepTime(0.5f);
    const TableModel restored = TableModel::FromText(model.ToText());
    EXPECT_NE(model.ToText().find("\ntimeLeft 8 30 1\n"), std::string::npos) << model.ToText();
    EXPECT_EQ(restored.ToText(), model.ToText());
    EXPECT_TRUE(restored.IsTimeChargingUp());
}

} // namespace
