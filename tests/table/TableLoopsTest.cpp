// Which puts start water on a found path (the paths themselves are the model's, TableModelTest).

#include "TableFixture.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeTypes;
using table::PutResults;
using testing_support::TableFixture;

TEST(TableLoops, OnlyAClosedLoopOfFourOrMoreStartsWater) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    // Extending an open path starts nothing and gives the next piece at once.
    EXPECT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}, {PipeTypes::Horizontal, {1, 0}}}, {2, 5}),
              PutResults::SuccessImmediatelly);
    EXPECT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, {4, 5}), PutResults::SuccessImmediatelly);
    EXPECT_TRUE(t.Waterflows().empty());

    // The last bend of a square: a flow from the put cell over the loop's four pipes.
    f.Lay(PipeTypes::UpRight, {6, 9});
    f.Lay(PipeTypes::UpLeft, {7, 9});
    f.Lay(PipeTypes::DownLeft, {7, 10});
    f.device.ClearEvents();
    EXPECT_EQ(f.PutCells({{PipeTypes::DownRight, {0, 0}}}, {6, 10}), PutResults::SuccessCreatedWaterflow);
    ASSERT_EQ(t.Waterflows().size(), 1u);
    const table::Waterflow& flow = *t.Waterflows().front();
    EXPECT_TRUE(flow.Flow().IsLoop);
    EXPECT_EQ(flow.Flow().HeadIndex, 0);
    EXPECT_EQ(flow.Path.front()->Cell(), (Cell{6, 10}));
    EXPECT_EQ(flow.Path.front()->GetWaterFillAmount(), 1); // the put cell is full at once
    EXPECT_EQ(flow.Path.back()->GetWaterFillAmount(), 0);  // the others wait for the water
    EXPECT_EQ(flow.Color(), f.station.WaterColor);
    for (const Cell c : {Cell{6, 9}, Cell{7, 9}, Cell{7, 10}, Cell{6, 10}})
        EXPECT_TRUE(t.IsLocked(c));
    // The put's click, then the water's own loop.
    ASSERT_EQ(f.device.Events().size(), 2u);
    EXPECT_EQ(f.device.Events()[0].clip, "Put");
    const auto& started = f.device.Events()[1];
    EXPECT_EQ(started.kind, engine::NullAudioDevice::EventKind::Play);
    EXPECT_EQ(started.clip, "WaterLoop");
    EXPECT_TRUE(started.settings.loop);
}

TEST(TableLoops, TheRazorsForcedFlowRunsOnAnyPathOpenOrClosed) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    f.Lay(PipeTypes::Vertical, {2, 0});
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {2, 0}), PutResults::SuccessCreatedWaterflow);
    const table::Waterflow& lone = *t.Waterflows().back();
    EXPECT_FALSE(lone.Flow().IsLoop);
    EXPECT_EQ(lone.Path.size(), 1u);
    EXPECT_EQ(lone.Flow().GetScore(), -10);

    f.Lay(PipeTypes::Brick, {9, 5});
    for (const int y : {0, 1, 2, 3, 4})
        f.Lay(PipeTypes::Vertical, {9, y});
    EXPECT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {9, 5}),
              PutResults::Failed); // a brick carries nothing
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {9, 2}, 0, 1),
              PutResults::SuccessCreatedWaterflow);
    const table::Waterflow& chain = *t.Waterflows().back();
    EXPECT_EQ(chain.Path.size(), 5u);
    EXPECT_EQ(chain.Path.front()->Cell(), (Cell{9, 4}));
    EXPECT_EQ(chain.Flow().HeadIndex, 2);
    EXPECT_EQ(chain.Flow().PlayerIndex, 1);
    EXPECT_EQ(chain.Flow().GetScore(), -50);
    EXPECT_EQ(chain.Color(), pieces::PipeSettings::Get().WaterflowRazorColor2);
    EXPECT_EQ(f.device.Events().back().clip, "LightningLoop");
}

TEST(TableLoops, APathReachingAFlowStillRunningStartsNoFlowOfItsOwn) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    // A lightning flow on an open U whose ends point up at (2, 3) and (4, 3).
    f.Lay(PipeTypes::Vertical, {2, 2});
    f.Lay(PipeTypes::UpRight, {2, 1});
    f.Lay(PipeTypes::Horizontal, {3, 1});
    f.Lay(PipeTypes::UpLeft, {4, 1});
    f.Lay(PipeTypes::Vertical, {4, 2});
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {3, 1}), PutResults::SuccessCreatedWaterflow);

    // A lid that closes the U into a loop while the lightning runs: an ordinary put without water.
    const PutResults lid = f.PutCells(
        {{PipeTypes::DownRight, {0, 0}}, {PipeTypes::Horizontal, {1, 0}}, {PipeTypes::DownLeft, {2, 0}}},
        {2, 3});
    EXPECT_EQ(lid, PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.Waterflows().size(), 1u);
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
    EXPECT_FALSE(t.IsLocked({3, 3}));

    // The lightning ends as usual and takes only its own pipes; the lid stays.
    f.Seconds(4);
    EXPECT_TRUE(t.Waterflows().empty());
    EXPECT_FALSE(t.GetPipe(Cell{3, 1}));
    EXPECT_EQ(t.GetPipe(Cell{3, 3})->Type(), PipeTypes::Horizontal);
    for (const auto& line : f.log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
