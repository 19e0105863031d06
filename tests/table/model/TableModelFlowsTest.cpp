// The model's water flows: the score, the speed of both ends, where water comes in, the end of a
// flow and the locks it holds. The invariants are checked after every step.

#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::Cell;
using pieces::PipeTypes;
using table::TableModel;

namespace {

void ExpectInvariants(const TableModel& model) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << broken;
}

// A model with a row of horizontal pipes along the bottom, `length` long: the flow's path.
struct Row {
    TableModel model;
    std::vector<Cell> path;
    explicit Row(int length) {
        model.Reset(40, 4, true);
        for (int x = 0; x < length; ++x) {
            path.push_back({x, 0});
            model.SetPipe({x, 0}, PipeTypes::Horizontal);
        }
    }
    // A flow from the path's startIndex, whose start pipe is full (the pipe just put).
    int32_t Start(int startIndex, bool isLoop, int32_t multiplier = 1) {
        model.FillWithWater(path[static_cast<size_t>(startIndex)]);
        return model.StartFlow(path, startIndex, isLoop, 0, multiplier);
    }
    std::vector<TableModel::WaterChange> Step(int32_t id, float seconds) {
        std::vector<TableModel::WaterChange> changes;
        model.StepFlow(id, seconds, changes);
        ExpectInvariants(model);
        return changes;
    }
    float Fill(int index) const { return model.WaterAt(path[static_cast<size_t>(index)]); }
};

} // namespace

TEST(TableModelFlows, ScoreTheSquareOfALoopMinusTenAPipeOfAnOpenPathTimesTheMultiplier) {
    struct Case {
        int length;
        bool isLoop;
        int32_t multiplier, score;
    };
    for (const Case& c : {Case{4, true, 1, 16}, Case{6, false, 1, -60}, Case{10, true, 5, 500},
                          Case{3, false, 10, -300}, Case{1, false, 1, -10}}) {
        Row row(c.length);
        const int32_t id = row.Start(0, c.isLoop, c.multiplier);
        EXPECT_EQ(row.model.FindFlow(id)->GetScore(), c.score) << c.length;
    }
}

TEST(TableModelFlows, EachEndPoursFasterAsMoreWaterHasRun) {
    struct Case {
        float usedWater;
        float dt;
        std::vector<float> head; // fills of the pipes after the start, forwards
    };
    // 2 pipes a second at the start, 4 after 12 pipes of water, 11 from 30 on.
    for (const Case& c : {Case{0, 0.1f, {0.2f, 0}}, Case{12, 0.1f, {0.4f, 0}}, Case{30, 0.1f, {1, 0.1f, 0}},
                          Case{30, 2.3f / 11, {1, 1, 0.3f, 0}}}) {
        // The water used so far comes in through the text: nothing else sets it.
        Row row(9);
        row.Start(0, true);
        std::string text = row.model.ToText();
        const std::string used = " 10 0 1 - - path";
        text.replace(text.find(used), used.size(), " 10 " + std::to_string(c.usedWater) + " 1 - - path");
        Row restored(0);
        restored.model = TableModel::FromText(text);
        restored.path = row.path;
        restored.Step(1, c.dt);
        for (size_t i = 0; i < c.head.size(); ++i)
            EXPECT_NEAR(restored.Fill(static_cast<int>(i) + 1), c.head[i], 1e-5)
                << "used " << c.usedWater << ", pipe " << i + 1;
    }
    // The backward end pours as much, at the speed after the forward end's share.
    Row row(9);
    const int32_t id = row.Start(0, true);
    row.Step(id, 0.1f);
    EXPECT_FLOAT_EQ(row.Fill(8), 0.1f * TableModel::FuncUsedWaterToSpeed.Get(0.2f));
    EXPECT_FLOAT_EQ(row.model.FindFlow(id)->UsedWater, 0.2f + row.Fill(8));
}

TEST(TableModelFlows, WaterComesInFromTheNeighbourItRunsFrom) {
    Row row(6);
    const int32_t id = row.Start(2, false);
    const std::vector<TableModel::WaterChange> changes = row.Step(id, 0.1f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].index, 3); // forwards, from the left
    EXPECT_EQ(changes[0].entry, (Cell{1, 0}));
    EXPECT_EQ(changes[1].index, 1); // backwards, from the right
    EXPECT_EQ(changes[1].entry, (Cell{-1, 0}));
    EXPECT_FLOAT_EQ(changes[0].amount, row.Fill(3));
    EXPECT_EQ(row.model.FindFlow(id)->HeadIndex, 3);
    EXPECT_EQ(row.model.FindFlow(id)->TailIndex, 1);

    // An open path knows the cells beyond its ends (none at the edge); its water runs along it.
    Row open(3);
    const int32_t fromEnd = open.Start(2, false);
    EXPECT_EQ(open.model.FindFlow(fromEnd)->CellBeforePath, std::nullopt);
    EXPECT_EQ(open.model.FindFlow(fromEnd)->CellAfterPath, (Cell{3, 0}));
    std::vector<TableModel::WaterChange> more;
    for (int i = 0; i < 40 && more.empty(); ++i)
        for (const TableModel::WaterChange& c : open.Step(fromEnd, 1.0f / 64))
            if (c.index == 0) more.push_back(c);
    ASSERT_FALSE(more.empty());
    EXPECT_EQ(more.front().entry, (Cell{-1, 0})); // backwards along the path
    Row lone(1);
    EXPECT_EQ(lone.Step(lone.Start(0, false), 0.1f).size(), 0u); // full from the start
}

TEST(TableModelFlows, AFlowHoldsItsCellsUntilItEnds) {
    for (const bool isLoop : {true, false}) {
        Row row(7);
        // An open path starting at its first pipe fills only forwards.
        const int32_t id = row.Start(0, isLoop);
        EXPECT_EQ(row.model.FindFlow(id)->WaterLeftInt, 8);
        for (const Cell c : row.path)
            EXPECT_TRUE(row.model.IsLocked(c));
        EXPECT_FALSE(row.model.CheckPutPossible(PipeTypes::Bomb, false, {3, 0}));
        int frames = 0;
        while (!row.model.FindFlow(id)->IsFull() && frames < 1000) {
            row.Step(id, 1.0f / 64);
            ++frames;
            if (!isLoop) {
                EXPECT_EQ(row.model.FindFlow(id)->TailIndex, -1);
            }
        }
        for (int i = 0; i < 7; ++i)
            EXPECT_GT(row.Fill(i), 0.999f);
        // A loop's two ends share the work, an open path's one end does it all.
        EXPECT_LT(frames, isLoop ? 120 : 200) << isLoop;
        EXPECT_TRUE(row.Step(id, 1.0f / 64).empty()); // a full flow pours no more

        const TableModel::Flow ended = row.model.EndFlow(id);
        EXPECT_EQ(ended.Path, row.path);
        EXPECT_TRUE(row.model.Flows().empty());
        EXPECT_EQ(row.model.FindFlow(id), nullptr);
        for (const Cell c : row.path)
            EXPECT_FALSE(row.model.IsLocked(c));
        ExpectInvariants(row.model);
        EXPECT_THROW(row.model.EndFlow(id), std::runtime_error); // once
    }
}

TEST(TableModelFlows, APipeTakenFromUnderWaterBreaksTheInvariants) {
    Row row(4);
    const int32_t id = row.Start(0, false);
    TableModel copy = row.model;
    copy.RemovePipe({2, 0});
    EXPECT_EQ(table::CheckInvariants(copy),
              (std::vector<std::string>{"cell 2, 0 is not locked under water"}));
    // The original played on untouched.
    row.Step(id, 0.1f);
    EXPECT_TRUE(row.model.IsLocked({2, 0}));
}
