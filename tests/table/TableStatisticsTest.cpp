// The table's statistics: how full it is, how many of its cells are bad (open paths that can never
// be closed), and the help pools and rail colours they steer.

#include "TableFixture.h"

#include "effects/TableRail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::Cell;
using pieces::PipeAssemblyPools;
using pieces::PipeTypes;
using testing_support::TableFixture;

namespace {

struct Laid {
    PipeTypes kind;
    Cell cell;
};

// A row of bricks across the 10-wide table at `y`, but at the gaps.
std::vector<Laid> BrickRow(int y, std::vector<int> gaps) {
    std::vector<Laid> row;
    for (int x = 0; x < 10; ++x)
        if (std::find(gaps.begin(), gaps.end(), x) == gaps.end()) row.push_back({PipeTypes::Brick, {x, y}});
    return row;
}

std::vector<Laid> Join(std::vector<Laid> a, const std::vector<Laid>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Percent of the 160 cells back to a number of cells.
double Cells(double percent) {
    return percent * 160 / 100;
}

} // namespace

TEST(TableStatistics, BadCellsAreTheOpenPathsThatCanNeverBeClosed) {
    struct Case {
        std::string name;
        std::vector<Laid> laid;
        double bad;
    };
    const std::vector<Case> cases{
        {"empty table", {}, 0},
        {"both ends into one ocean", {{PipeTypes::Horizontal, {5, 8}}}, 0},
        {"lower end on the bottom edge", {{PipeTypes::Vertical, {3, 0}}}, 1},
        {"a chain with one end on the left edge",
         {{PipeTypes::Horizontal, {0, 5}}, {PipeTypes::Horizontal, {1, 5}}, {PipeTypes::UpLeft, {2, 5}}},
         3},
        {"a chain facing a brick, the brick not counted",
         {{PipeTypes::Horizontal, {4, 5}}, {PipeTypes::Horizontal, {5, 5}}, {PipeTypes::Brick, {6, 5}}},
         2},
        {"an end facing a pipe that does not connect",
         {{PipeTypes::Horizontal, {4, 5}}, {PipeTypes::Vertical, {5, 5}}},
         1},
        {"a U whose ends face the same empty cell",
         {{PipeTypes::UpRight, {4, 4}},
          {PipeTypes::Horizontal, {5, 4}},
          {PipeTypes::UpLeft, {6, 4}},
          {PipeTypes::Vertical, {4, 5}},
          {PipeTypes::Vertical, {6, 5}}},
         0},
        {"a closed loop on the edge",
         {{PipeTypes::UpRight, {0, 0}},
          {PipeTypes::UpLeft, {1, 0}},
          {PipeTypes::DownLeft, {1, 1}},
          {PipeTypes::DownRight, {0, 1}}},
         0},
        // Each pipe leads from the ocean below the row to the one above: the other pipe can close
        // it into one loop.
        {"two pipes through a brick row",
         Join(BrickRow(8, {2, 7}), {{PipeTypes::Vertical, {2, 8}}, {PipeTypes::Vertical, {7, 8}}}), 0},
        {"one pipe through a brick row", Join(BrickRow(8, {2}), {{PipeTypes::Vertical, {2, 8}}}), 1},
        // The open gap joins the two sides into one ocean.
        {"one pipe through a brick row with a second gap",
         Join(BrickRow(8, {2, 7}), {{PipeTypes::Vertical, {2, 8}}}), 0},
        {"two pipes through the row and a third from below",
         Join(
             BrickRow(8, {2, 7}),
             {{PipeTypes::Vertical, {2, 8}}, {PipeTypes::Vertical, {7, 8}}, {PipeTypes::Horizontal, {5, 3}}}),
         0},
        // A pocket of empty cells in the corner, walled in by a brick and the pipes: one pipe from
        // it to the open table can never be closed, two can be closed into one loop.
        {"one pipe out of a pocket", {{PipeTypes::Brick, {1, 0}}, {PipeTypes::Vertical, {0, 1}}}, 1},
        {"two pipes out of a pocket",
         {{PipeTypes::Brick, {2, 0}}, {PipeTypes::Vertical, {0, 1}}, {PipeTypes::Vertical, {1, 1}}},
         0},
    };
    for (const Case& c : cases) {
        TableFixture f;
        f.Init();
        for (const Laid& l : c.laid)
            ASSERT_TRUE(f.Lay(l.kind, l.cell)) << c.name;
        f.table->RefreshStatistics();
        EXPECT_DOUBLE_EQ(Cells(f.table->GetBadCellsPercentage()), c.bad) << c.name;
        EXPECT_DOUBLE_EQ(Cells(f.table->GetTableFillAmount()), static_cast<double>(c.laid.size())) << c.name;
    }
}

TEST(TableStatistics, PercentOfAllCellsWithRunningFlowsFullButNeverBad) {
    TableFixture f;
    f.Init();
    for (int x = 0; x < 8; ++x)
        f.Lay(PipeTypes::Vertical, {x, 0});
    f.table->RefreshStatistics();
    EXPECT_DOUBLE_EQ(f.table->GetBadCellsPercentage(), 5);
    EXPECT_DOUBLE_EQ(f.table->GetTableFillAmount(), 5);

    // The razor's lightning through the bottom-edge pipe at (3, 0).
    ASSERT_EQ(f.PutPiece(pieces::PipeAssemblyTypes::T01_Razor, {3, 0}),
              table::PutResults::SuccessCreatedWaterflow);
    f.table->RefreshStatistics();
    EXPECT_DOUBLE_EQ(Cells(f.table->GetBadCellsPercentage()), 7);
    EXPECT_DOUBLE_EQ(Cells(f.table->GetTableFillAmount()), 8);
}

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
        EXPECT_EQ(f.table->PipeAssemblyGenerator.CurrentPipeAssemblyPool(), c.pool) << c.rows;
        const engine::Color colours[] = {f.station.RailColor, f.table->RailColorHelp1,
                                         f.table->RailColorHelp2, f.table->RailColorHelp3};
        const engine::Color expected = colours[c.help];
        EXPECT_EQ(f.table->TableRail->GetColor(), expected) << c.rows;
        EXPECT_EQ(frame->GetColor(), expected) << c.rows;

        // A new game measures its empty table and gives the station's own pool back.
        f.Init();
        EXPECT_DOUBLE_EQ(f.table->GetBadCellsPercentage(), 0);
        EXPECT_EQ(f.table->PipeAssemblyGenerator.CurrentPipeAssemblyPool(), PipeAssemblyPools::Medium3);
        EXPECT_EQ(f.table->TableRail->GetColor(), f.station.RailColor);
    }
}
