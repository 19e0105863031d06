// The water flow as it shows: a covered bonus's multiplier, the direction water enters a pipe by,
// the end one frame after the last pipe, the rainbow and the lightning flicker. How the water
// pours and ends is the model's (TableModelFlowsTest, TableModelStepTest).

#include "TableFixture.h"

#include "common/ColorMath.h"

#include <gtest/gtest.h>

using common::Cell;
using engine::Ref;
using pieces::PipeTypes;
using pieces::PipeUI;
using table::CellBonusTypes;
using table::CellBonusUI;
using table::Waterflow;
using testing_support::TableFixture;

namespace {

// Mirrors the model's step onto the one flow shown, as the table does.
struct Mirror : table::TableModel::StepEvents {
    Waterflow* flow = nullptr;
    engine::Time time;
    int ended = 0;
    void WaterPoured(const table::TableModel::Flow&,
                     std::span<const table::TableModel::WaterChange> changes) override {
        flow->ShowWater(changes, time);
    }
    void FlowEnded(const table::TableModel::FlowEnd& end) override {
        flow->ShowEnded(end.flow);
        ++ended;
    }
    void TimeStepped(table::TableModel::TimeUpOutcomes) override {}
    void CoinCollected(Cell, const table::TableModel::CollectedCoin&) override {}
};

struct WaterflowTest : ::testing::Test {
    TableFixture f;
    // A model of its own, larger than the table: paths may run above the table's bonus marks.
    table::TableModel model;
    Mirror mirror;

    void SetUp() override {
        f.Init();
        model.Reset(40, 25, true);
    }

    // Horizontal pipes at the cells, on the pipe layer and in the model (not in the table's grid:
    // the flow only pours).
    std::vector<Ref<PipeUI>> Pipes(const std::vector<Cell>& cells) {
        std::vector<Ref<PipeUI>> pipes;
        for (const Cell c : cells) {
            PipeUI* pipe = PipeUI::Create(*f.table->PipeLayer, f.station.Colors(), PipeTypes::Horizontal,
                                          false, c.x, c.y, f.table->CellSize);
            pipe->SetWaterFillAmountToZero();
            model.SetPipe(c, PipeTypes::Horizontal);
            pipes.emplace_back(pipe);
        }
        return pipes;
    }
    std::vector<Ref<PipeUI>> Row(int length) {
        std::vector<Cell> cells;
        for (int x = 0; x < length; ++x)
            cells.push_back({x, 0});
        return Pipes(cells);
    }
    Waterflow Flow(std::vector<Ref<PipeUI>> path, int startIndex, bool isLoop, CellBonusUI* bonus = nullptr) {
        path[static_cast<size_t>(startIndex)]->SetWaterFillAmountToOne();
        model.FillWithWater(path[static_cast<size_t>(startIndex)]->Cell());
        std::vector<Cell> cells;
        for (const Ref<PipeUI>& pipe : path)
            cells.push_back(pipe->Cell());
        const int32_t multiplier = model.CoverCellBonus(cells); // as a put's flow starts
        const int32_t id = model.StartFlow(std::move(cells), startIndex, isLoop, 0, multiplier);
        return Waterflow(model, id, std::move(path), f.station.WaterColor, bonus, nullptr);
    }
    // One frame of the model, shown on the flow.
    void Refresh(Waterflow& flow, const engine::Time& time) {
        mirror.flow = &flow;
        mirror.time = time;
        model.Step(time.deltaTime, false, mirror);
    }
    // The model's bonus and its marks on the table; `marked` the cells the model chose.
    CellBonusUI* Bonus(CellBonusTypes type, int cells, std::vector<Cell>& marked) {
        // Bricks off the table's cells (over the pipes of paths before) keep the marks on them.
        for (int y = 0; y < model.Height(); ++y)
            for (int x = 0; x < model.Width(); ++x)
                if (!f.table->IsWithinTable(Cell{x, y})) model.SetPipe({x, y}, PipeTypes::Brick);
        EXPECT_TRUE(model.BearCellBonus({type, cells, 0, 10}));
        marked = model.CurrentCellBonus()->Cells;
        return CellBonusUI::Create(*f.table, *model.CurrentCellBonus(), "");
    }
    static engine::Time At(float dt, double time = 1, int64_t frame = 1) {
        engine::Time t;
        t.deltaTime = dt;
        t.time = time;
        t.frameCount = frame;
        return t;
    }
};

float Fill(const Ref<PipeUI>& pipe) {
    return pipe->GetWaterFillAmount();
}

} // namespace

TEST_F(WaterflowTest, ScoresTheSquareOfALoopMinusTenAPipeOfAnOpenPathTimesACoveredMultiplier) {
    struct Case {
        int length;
        bool isLoop;
        CellBonusTypes bonus;
        bool covered;
        int score;
    };
    for (const Case& c :
         {Case{4, true, CellBonusTypes::Life, false, 16}, Case{6, false, CellBonusTypes::Life, false, -60},
          Case{10, true, CellBonusTypes::Multiplier5, true, 500},
          Case{10, true, CellBonusTypes::Multiplier5, false, 100},
          Case{3, false, CellBonusTypes::Multiplier10, true, -300},
          Case{8, true, CellBonusTypes::Life, true, 64}}) {
        std::vector<Cell> marked;
        CellBonusUI* bonus = Bonus(c.bonus, 2, marked);
        // The path takes both marked cells (or one), then cells above the table, far from them.
        std::vector<Cell> cells = c.covered ? marked : std::vector<Cell>{marked[0]};
        for (int x = 0; static_cast<int>(cells.size()) < c.length; ++x)
            cells.push_back({x, 20});
        const Waterflow flow = Flow(Pipes(cells), 0, c.isLoop, bonus);
        EXPECT_EQ(flow.Flow().GetScore(), c.score) << c.length << (c.isLoop ? " loop" : " open");
        EXPECT_EQ(model.CurrentCellBonus()->AreAllCellsCovered(), c.covered);
        bonus->GetNode().Destroy();
    }
}

TEST_F(WaterflowTest, WaterEntersEachPipeFromTheSideItComesFrom) {
    std::vector<Ref<PipeUI>> path = Row(6);
    Waterflow flow = Flow(path, 2, false);
    Refresh(flow, At(0.1f));
    EXPECT_EQ(path[3]->WaterImage->GetFillOrigin(), engine::FillOrigin::Left);  // forwards, from the left
    EXPECT_EQ(path[1]->WaterImage->GetFillOrigin(), engine::FillOrigin::Right); // backwards, from the right
}

TEST_F(WaterflowTest, EndsOnceOneFrameAfterItsLastPipeIsFull) {
    for (const bool isLoop : {true, false}) {
        mirror.ended = 0;
        std::vector<Ref<PipeUI>> path = Row(7);
        // An open path starting at its first pipe fills only forwards.
        Waterflow flow = Flow(path, 0, isLoop);
        while (!flow.Flow().IsFull())
            Refresh(flow, At(TableFixture::FRAME));
        // Each pipe shows the model's water.
        for (const Ref<PipeUI>& pipe : path)
            EXPECT_EQ(Fill(pipe), model.WaterAt(pipe->Cell()));
        EXPECT_EQ(mirror.ended, 0);
        EXPECT_TRUE(model.IsLocked({3, 0}));
        Refresh(flow, At(TableFixture::FRAME));
        EXPECT_EQ(mirror.ended, 1);
        EXPECT_TRUE(model.Flows().empty()); // it left the model, its pipes with it
        EXPECT_FALSE(model.HasPipe({3, 0}));
        EXPECT_EQ(flow.Flow().Path.size(), 7u); // and still tells how it ended
        Refresh(flow, At(TableFixture::FRAME));
        EXPECT_EQ(mirror.ended, 1);
    }
}

TEST_F(WaterflowTest, ACoveredMultiplierShowsARainbowAndTheWaterComesBackAtTheEnd) {
    std::vector<Cell> marked;
    CellBonusUI* times5 = Bonus(CellBonusTypes::Multiplier5, 1, marked);
    std::vector<Ref<PipeUI>> rainbow = Pipes({marked[0], {0, 20}, {1, 20}, {2, 20}});
    Waterflow flow = Flow(rainbow, 0, true, times5);
    Refresh(flow, At(TableFixture::FRAME, 0.1));
    EXPECT_EQ(rainbow[2]->WaterColor(), common::ColorFromHSV(0.3f, 0.25f, 1));
    while (!flow.Flow().IsFull())
        Refresh(flow, At(TableFixture::FRAME, 0.1));
    Refresh(flow, At(TableFixture::FRAME));
    EXPECT_EQ(rainbow[2]->WaterColor(), f.station.WaterColor);
    times5->GetNode().Destroy();

    // A covered life bonus multiplies nothing: the water keeps its colour.
    CellBonusUI* life = Bonus(CellBonusTypes::Life, 1, marked);
    std::vector<Ref<PipeUI>> plain = Pipes({marked[0], {0, 20}, {1, 20}, {2, 20}});
    Waterflow lifeFlow = Flow(plain, 0, true, life);
    Refresh(lifeFlow, At(TableFixture::FRAME, 0.1));
    EXPECT_TRUE(model.CurrentCellBonus()->AreAllCellsCovered());
    EXPECT_EQ(plain[2]->WaterColor(), f.station.WaterColor);
}

TEST_F(WaterflowTest, LightningFlickersInThreeFrameStepsAtIrregularFrames) {
    std::vector<Ref<PipeUI>> path = Row(30);
    Waterflow flow = Flow(path, 0, false);
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    // The blend after frames 1..12: turns at frames 7 and 11 (multiples of 7 and 11).
    const float expected[] = {0.34f, 0.68f, 1, 1, 1, 1, 0.66f, 0.32f, 0, 0, 0.34f, 0.68f};
    for (int frame = 1; frame <= 12; ++frame) {
        Refresh(flow, At(TableFixture::FRAME, 1, frame));
        const engine::Color want = common::LerpColor(settings.WaterflowRazorColor1,
                                                     settings.WaterflowRazorColor2, expected[frame - 1]);
        EXPECT_NEAR(path[5]->WaterColor().g, want.g, 1e-5) << "frame " << frame;
    }
}
