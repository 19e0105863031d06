// The help pools and rail colours that the table's statistics steer (the statistics themselves
// are the model's, TableModelTest).

#include "TableFixture.h"

#include "effects/TableRail.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeAssemblyPools;
using pieces::PipeTypes;
using testing_support::TableFixture;

// Full rows of straight pipes across the table: each row's ends face the edges, so every pipe is
// bad and the table is as full as it is blocked. The help level rises at more than 15 % bad and
// 10 % full, more than 25 % and 30 %, more than 35 % and 50 %.
TEST(TableStatistics, TheNumbersChooseTheHelpPoolAndTheRailColourAtTheNextPut) {
    struct Case {
        int rows; // of 16, 6.25 % each
        PipeAssemblyPools pool;
        int help;
    };
    for (const Case& c : {Case{0, PipeAssemblyPools::Medium3, 0}, Case{2, PipeAssemblyPools::Medium3, 0},
                          Case{3, PipeAssemblyPools::MedHlp1, 1}, Case{4, PipeAssemblyPools::MedHlp1, 1},
                          Case{5, PipeAssemblyPools::MedHlp2, 2}, Case{8, PipeAssemblyPools::MedHlp2, 2},
                          Case{9, PipeAssemblyPools::MedHlp3, 3}}) {
        TableFixture f;
        f.station.PipeAssemblyPool = PipeAssemblyPools::Medium3;
        f.station.RailColor = {0.2f, 0.4f, 0.6f, 1};
        engine::Image* frame = common::CommonComponent::CreateNodeWith<engine::Image>("Frame", *f.canvas);
        f.table->Frames = {frame, nullptr};
        f.Init();
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < 10; ++x)
                f.Lay(PipeTypes::Horizontal, {x, y});
        f.table->DoThingsAfterPut();
        EXPECT_DOUBLE_EQ(f.table->GetBadCellsPercentage(), 6.25 * c.rows);
        EXPECT_EQ(f.table->Model().CurrentPool(), c.pool) << c.rows;
        const engine::Color colours[] = {f.station.RailColor, f.table->RailColorHelp1,
                                         f.table->RailColorHelp2, f.table->RailColorHelp3};
        const engine::Color expected = colours[c.help];
        EXPECT_EQ(f.table->TableRail->GetColor(), expected) << c.rows;
        EXPECT_EQ(frame->GetColor(), expected) << c.rows;

        // A new game measures its empty table and gives the station's own pool back.
        f.Init();
        EXPECT_DOUBLE_EQ(f.table->GetBadCellsPercentage(), 0);
        EXPECT_EQ(f.table->Model().CurrentPool(), PipeAssemblyPools::Medium3);
        EXPECT_EQ(f.table->TableRail->GetColor(), f.station.RailColor);
    }
}
