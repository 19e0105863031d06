// The table's model without any scene: the put rule, paths and loops, the statistics, copies,
// the text form and the invariants. Every test checks the invariants after each change.

#include "table/model/TableModel.h"
#include "table/model/TableInvariants.h"

#include "common/CommonMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using common::Cell;
using common::CellRect;
using pieces::PipeTypes;
using table::TableModel;

namespace {

using Path = std::vector<Cell>;

struct Laid {
    PipeTypes kind;
    Cell cell;
};

void ExpectInvariants(const TableModel& model, const std::string& where = {}) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << where << ": " << broken;
}

// The 10 x 16 table of the play screen's tests, with the cells laid on it.
TableModel Table(const std::vector<Laid>& laid = {}) {
    TableModel model;
    model.Reset(10, 16, true);
    for (const Laid& l : laid) {
        EXPECT_TRUE(model.CheckPutPossible(l.kind, false, l.cell)) << l.cell.x << "," << l.cell.y;
        model.SetPipe(l.cell, l.kind);
    }
    ExpectInvariants(model, "laid");
    return model;
}

// Four bends in a 2 x 2 square at `at`.
std::vector<Laid> Square(Cell at, PipeTypes upperLeft = PipeTypes::DownRight) {
    return {{PipeTypes::UpRight, at},
            {PipeTypes::UpLeft, at + Cell{1, 0}},
            {PipeTypes::DownLeft, at + Cell{1, 1}},
            {upperLeft, at + Cell{0, 1}}};
}

struct Found {
    Path path;
    bool isLoop;
};

Found Discover(const TableModel& model, Cell start) {
    Found found;
    model.DiscoverContinuousPipePath(start, found.path, found.isLoop);
    return found;
}

// A row of bricks across the table at `y`, but at the gaps.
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

TEST(TableModel, WhatMayGoOnACell) {
    TableModel model =
        Table({{PipeTypes::Horizontal, {1, 1}}, {PipeTypes::Brick, {2, 2}}, {PipeTypes::Vertical, {3, 3}}});
    model.StartFlow({{3, 3}}, 0, false, 0, 1); // the razor's lightning
    struct Case {
        PipeTypes kind;
        bool overwriter;
        Cell cell;
        bool possible;
    };
    for (const Case& c : {
             Case{PipeTypes::Vertical, false, {0, 0}, true},    // an empty cell takes anything
             Case{PipeTypes::Vertical, false, {-1, 0}, false},  // off the table
             Case{PipeTypes::Vertical, false, {10, 15}, false}, // just off the right edge
             Case{PipeTypes::Vertical, false, {1, 1}, false},   // a pipe, for an ordinary pipe
             Case{PipeTypes::Vertical, true, {1, 1}, true},     // a pipe, for an overwriter
             Case{PipeTypes::Razor, false, {1, 1}, true},       // ... and the three specials
             Case{PipeTypes::Recycler, false, {1, 1}, true},
             Case{PipeTypes::Bomb, false, {1, 1}, true},
             Case{PipeTypes::Vertical, true, {2, 2}, false}, // a brick, even for an overwriter
             Case{PipeTypes::Razor, false, {2, 2}, false},   // ... and for the razor
             Case{PipeTypes::Recycler, false, {2, 2}, true}, // but the recycler lifts it
             Case{PipeTypes::Bomb, false, {2, 2}, true},     // and the bomb blasts it
             Case{PipeTypes::Bomb, false, {3, 3}, false},    // nothing goes under water
             Case{PipeTypes::Vertical, true, {3, 3}, false},
         })
        EXPECT_EQ(model.CheckPutPossible(c.kind, c.overwriter, c.cell), c.possible)
            << pieces::PipeTypeText(c.kind) << (c.overwriter ? " overwriter" : "") << " on " << c.cell.x
            << "," << c.cell.y;

    // Its end frees the cell, with its pipe still on it.
    ExpectInvariants(model);
    model.EndFlow(model.Flows().front().Id);
    EXPECT_FALSE(model.IsLocked({3, 3}));
    EXPECT_TRUE(model.CheckPutPossible(PipeTypes::Vertical, true, {3, 3}));
    ExpectInvariants(model);
}

TEST(TableModel, ALoopListsItsStartThenRoundByUpDownRightLeft) {
    const TableModel model = Table(Square({0, 0}));
    const Found fromCorner = Discover(model, {0, 0});
    EXPECT_TRUE(fromCorner.isLoop);
    EXPECT_EQ(fromCorner.path, (Path{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(Discover(model, {1, 1}).path, (Path{{1, 1}, {1, 0}, {0, 0}, {0, 1}}));
}

TEST(TableModel, AnOpenPathRunsFromTheEndReachedFirstToTheOtherEnd) {
    // The upper-left bend turned away from its neighbour: the square opens there.
    TableModel model = Table(Join(Square({0, 0}, PipeTypes::UpRight),
                                  {{PipeTypes::Horizontal, {4, 4}}, {PipeTypes::Horizontal, {5, 4}}}));
    const Found open = Discover(model, {1, 0});
    EXPECT_FALSE(open.isLoop);
    EXPECT_EQ(open.path, (Path{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(Discover(model, {5, 4}).path, (Path{{4, 4}, {5, 4}}));
    model.SetPipe({6, 4}, PipeTypes::Vertical);
    EXPECT_EQ(Discover(model, {6, 4}).path, (Path{{6, 4}}));
    EXPECT_EQ(Discover(model, {5, 4}).path, (Path{{4, 4}, {5, 4}}));

    // A brick, an empty cell or a cell off the table starts no path.
    model.SetPipe({8, 8}, PipeTypes::Brick);
    for (const Cell none : {Cell{8, 8}, Cell{8, 9}, Cell{-1, 0}, Cell{10, 0}})
        EXPECT_TRUE(Discover(model, none).path.empty()) << none.x << "," << none.y;

    // Three bends of a square close nothing: four pipes make the smallest loop.
    const TableModel three =
        Table({{PipeTypes::UpRight, {0, 0}}, {PipeTypes::UpLeft, {1, 0}}, {PipeTypes::DownLeft, {1, 1}}});
    EXPECT_FALSE(Discover(three, {0, 0}).isLoop);
    ExpectInvariants(model);
}

TEST(TableModel, TheCellsBeyondAnOpenPathsEndsAreWhateverTheyPointAtInsideTheTable) {
    const TableModel model = Table({{PipeTypes::Vertical, {3, 0}},
                                    {PipeTypes::Brick, {5, 3}},
                                    {PipeTypes::Horizontal, {4, 3}},
                                    {PipeTypes::Horizontal, {7, 7}},
                                    {PipeTypes::Horizontal, {8, 7}}});
    EXPECT_EQ(model.GetAnAccessibleCellsFrom({3, 0}, std::nullopt), (Cell{3, 1}));
    EXPECT_EQ(model.GetAnAccessibleCellsFrom({3, 0}, Cell{3, 1}), std::nullopt); // the bottom edge
    EXPECT_EQ(model.GetAnAccessibleCellsFrom({4, 3}, Cell{3, 3}), (Cell{5, 3})); // the brick
    EXPECT_EQ(model.GetAnAccessibleCellsFrom({6, 6}, std::nullopt), std::nullopt);

    struct Case {
        Path path;
        std::optional<Cell> before, after;
    };
    for (const Case& c : {Case{{{3, 0}}, Cell{3, 1}, std::nullopt},          // a lone pipe on the edge
                          Case{{{4, 3}}, Cell{5, 3}, Cell{3, 3}},            // a lone pipe: right, then left
                          Case{{{7, 7}, {8, 7}}, Cell{6, 7}, Cell{9, 7}}}) { // a chain's two ends
        const TableModel::PathEnds ends = model.GetCellsBeyondEnds(c.path);
        EXPECT_EQ(ends.before, c.before) << c.path.front().x;
        EXPECT_EQ(ends.after, c.after) << c.path.front().x;
    }
}

TEST(TableModel, BadCellsAreTheOpenPathsThatCanNeverBeClosed) {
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
        {"a closed loop on the edge", Square({0, 0}), 0},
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
        TableModel model = Table(c.laid);
        model.RefreshStatistics();
        EXPECT_DOUBLE_EQ(Cells(model.GetBadCellsPercentage()), c.bad) << c.name;
        EXPECT_DOUBLE_EQ(Cells(model.GetTableFillAmount()), static_cast<double>(c.laid.size())) << c.name;
        ExpectInvariants(model, c.name);
    }
}

TEST(TableModel, CellsUnderWaterAreFullButNeverBad) {
    std::vector<Laid> row;
    for (int x = 0; x < 8; ++x)
        row.push_back({PipeTypes::Vertical, {x, 0}});
    TableModel model = Table(row);
    model.RefreshStatistics();
    EXPECT_DOUBLE_EQ(Cells(model.GetBadCellsPercentage()), 8);
    // The razor's lightning through the pipe at (3, 0).
    model.StartFlow({{3, 0}}, 0, false, 0, 1);
    model.RefreshStatistics();
    EXPECT_DOUBLE_EQ(Cells(model.GetBadCellsPercentage()), 7);
    EXPECT_DOUBLE_EQ(Cells(model.GetTableFillAmount()), 8);
    ExpectInvariants(model);
}

TEST(TableModel, ACopyPlaysOnWithoutTouchingTheOriginal) {
    TableModel original = Table(Square({0, 0}, PipeTypes::UpRight));
    original.RefreshStatistics();
    TableModel copy = original;
    copy.SetPipe({0, 1}, PipeTypes::DownRight); // closes the square on the copy only
    copy.StartFlow(Discover(copy, {0, 0}).path, 0, true, 0, 1);
    copy.RefreshStatistics();
    EXPECT_TRUE(Discover(copy, {0, 0}).isLoop);
    EXPECT_FALSE(Discover(original, {0, 0}).isLoop);
    EXPECT_FALSE(original.IsLocked({0, 0}));
    EXPECT_EQ(original.PipeAt({0, 1}), PipeTypes::UpRight);
    EXPECT_DOUBLE_EQ(Cells(original.GetBadCellsPercentage()), 4); // an end faces a pipe it misses
    EXPECT_DOUBLE_EQ(Cells(copy.GetBadCellsPercentage()), 0);

    // Assigned onto a model of another size, the copy takes that size too.
    TableModel small;
    small.Reset(3, 3, true);
    small = copy;
    EXPECT_EQ(small.Width(), 10);
    EXPECT_EQ(small.ToText(), copy.ToText());
}

TEST(TableModel, ItsTextRestoresTheSameModel) {
    TableModel model;
    model.Reset(5, 3, true);
    model.Random() = common::Pcg32::FromState(11, 23);
    model.CoverWithFloor();
    const CellRect picture = model.RevealPictureLocation({2, 2}, table::PictureLocationModes::Center);
    EXPECT_EQ(model.KickFloor({1, 1}), 100);
    EXPECT_EQ(model.KickFloor({4, 2}), 110);
    for (const Laid& l : Square({3, 0}))
        model.SetPipe(l.cell, l.kind);
    model.SetPipe({0, 2}, PipeTypes::Vertical);
    model.FillWithWater({3, 0});
    const int32_t flow = model.StartFlow(Discover(model, {3, 0}).path, 0, true, 1, 5);
    std::vector<TableModel::WaterChange> changes;
    model.StepFlow(flow, 0.125f, changes);
    model.StartFlow({{0, 2}}, 0, false, 0, 1); // the razor's, up against the top edge
    model.SetLives(2);
    model.AddScore(230);
    for (int i = 0; i < 8; ++i)
        model.CountPut();
    model.AddPlayTime(12.33f);
    model.SetStationPool(pieces::PipeAssemblyPools::Medium2);
    model.SetDealing(false);
    model.GivePiece(1, pieces::PipeAssemblyTypes::T35_OverwriterStraight3);
    model.TurnPiece(1, true);
    model.GivePiece({pieces::PipeAssemblyTypes::T32_Brick1, {{PipeTypes::Brick, {0, 0}, false}}, 0, 0});
    ExpectInvariants(model);
    const std::string text = model.ToText();
    EXPECT_EQ(text,
              "table-model 1\n"
              "size 5 3\n"
              "picture 1 0 2 2\n"
              "floorScore 120\n"
              "completed 0\n"
              "lives 2\n"
              "score 230\n"
              "putCounter 7\n"
              "playTime 12.3299999\n"
              "timeLeft 0 10 0\n"
              "coinRow 1\n"
              "nextFlow 3\n"
              "random 11 23\n"
              "cells\n"
              "####.\n"
              "#o@##\n"
              "#@@##\n"
              "pipe 3 0 UpRight 1\n"
              "pipe 4 0 UpLeft 0.255208343\n"
              "pipe 3 1 DownRight 0.25\n"
              "pipe 4 1 DownLeft 0\n"
              "pipe 0 2 Vertical 0\n"
              "flow 1 loop 1 1 3 3 0.505208373 5 - - path 3 0 3 1 4 1 4 0\n"
              "flow 2 open 0 0 0 2 0 1 0,1 - path 0 2\n"
              "pool Medium2 Medium2\n"
              "dealing 0\n"
              "piece 0 T32_Brick1 0 Brick 0 0 0\n"
              "piece 1 T35_OverwriterStraight3 3 Horizontal 0 0 1 Horizontal -1 0 1 Horizontal 1 0 1\n");
    const TableModel restored = TableModel::FromText(text);
    EXPECT_EQ(restored.ToText(), text);
    EXPECT_EQ(restored.RevealedPictureLocation(), picture);
    EXPECT_TRUE(Discover(restored, {4, 1}).isLoop);
    EXPECT_TRUE(restored.IsLocked({4, 1}));
    EXPECT_EQ(restored.PlayTimeSec(), 12.33f);
    EXPECT_EQ(restored.Flows().front().GetScore(), 80);
    EXPECT_EQ(*restored.PieceOf(1), *model.PieceOf(1));
    EXPECT_EQ(restored.StationPool(), pieces::PipeAssemblyPools::Medium2);
    EXPECT_FALSE(restored.IsDealing());

    // The restored flow pours on exactly as the original does.
    TableModel original = model;
    TableModel again = restored;
    for (int frame = 0; frame < 40; ++frame) {
        original.StepFlow(flow, 1.0f / 64, changes);
        again.StepFlow(flow, 1.0f / 64, changes);
    }
    EXPECT_EQ(again.ToText(), original.ToText());

    // The next tile kicked off scores on from where the text left off.
    TableModel playedOn = restored;
    EXPECT_EQ(playedOn.KickFloor({0, 0}), 120);
}

TEST(TableModel, TextItDidNotWriteIsRefusedWithItsLine) {
    const std::string rows = "cells\n##\n##\n";
    const std::string game =
        "lives 3\nscore 0\nputCounter 0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\nrandom 7 9\n";
    const std::string head = "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\n" + game + rows;
    const std::vector<std::string> texts{
        "table-model 2\nsize 2 2\nfloorScore 100\ncompleted 0\n" + game + rows, // another version
        "table-model 1\n",                                                      // no size
        "table-model 1\nsize 0 2\nfloorScore 100\ncompleted 0\n",               // an empty table
        "table-model 1\nsize 2 2\npicture 1 1 2 2\nfloorScore 100\ncompleted 0\n" + game +
            rows, // off the table
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 2\n" + game + rows,
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\n" + game + "cells\n##\n#\n", // a short row
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\n" + game + "cells\n##\n#x\n",
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\n" + game + "cells\n##\n", // a row missing
        head + "pipe 2 0 Vertical 0\n",                                                  // off the table
        head + "pipe 0 0 Sideways 0\n",
        head + "pipe 0 0 None 0\n",
        head + "pipe 0 0 Vertical\n",
        head + "pipe 0 0 Vertical 1.5\n",
        head + "pipe 0 0 Vertical 0 locked\n",
        head + "pipe 0 0 Vertical 0\npipe 0 0 Brick 0\n", // two on one cell
        head + "pipe 1\n",
        head + "water 3\n",
        head + "pipe 0 0 Vertical 0\nflow 1 loop 0 0 0 2 0 1 - - path\n",         // no path
        head + "pipe 0 0 Vertical 0\nflow 1 loop 0 0 0 2 0 1 - - path 0 0 0 0\n", // a cell twice
        head + "pipe 0 0 Vertical 0\nflow 1 loop 0 0 0 2 0 1 - - path 0 2\n",     // off the table
        head + "pipe 0 0 Vertical 0\nflow 1 fast 0 0 0 2 0 1 - - path 0 0\n",
        head + "pipe 0 0 Vertical 0\nflow 1 open 0 0 0 2 0 1 0;1 - path 0 0\n",
        head + "pipe 0 0 Vertical 0\nflow 1 open 0 5 0 2 0 1 - - path 0 0\n", // head past the end
        head + "flow 1 open 0 0 0 2 0 1 - - path 0 0\npipe 0 0 Vertical 0\n", // pipes come first
        head + "pool Novice1 Buyable\n",                                      // no weights
        head + "pool Novice1\n",
        head + "dealing 2\n",
        head + "piece 2 T03_Straigth1 0 Vertical 0 0 0\n", // no third player
        head + "piece 0 T03_Straigth1 0 Vertical 0 0 0\npiece 0 T03_Straigth1 0 Vertical 0 0 0\n",
        head + "piece 0 T03_Straigth1 4 Vertical 0 0 0\n", // past a whole turn
        head + "piece 0 T03_Straigth1 0\n",                // no cell
        head + "piece 0 T03_Straigth1 0 Vertical 0 0\n",   // a cell cut short
        head + "piece 0 T03_Straigth1 0 Vertical 0 0 2\n",
        head + "piece 0 T03_Straigth1 0 None 0 0 0\n",
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\nlives 3\nscore 0\nputCounter 0\n"
        "playTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\nrandom 7 8\n" +
            rows, // no generator has an even increment
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\nlives 3\nscore 0\nputCounter 0\n"
        "playTime 0\ntimeLeft 0 10 2\ncoinRow 1\nnextFlow 1\nrandom 7 9\n" +
            rows, // charging is 0 or 1
    };
    for (const std::string& bad : texts) {
        try {
            TableModel::FromText(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("ERROR-6403 line ", 0), 0u) << e.what();
        }
    }
}

TEST(TableModel, EachBrokenInvariantIsNamed) {
    struct Case {
        std::string game, pipe;
        std::string broken;
    };
    const std::string fine =
        "lives 3\nscore 0\nputCounter 0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\nrandom 7 9\n";
    for (const Case& c :
         {Case{fine, "pipe 1 1 Razor 0", "cell 1, 1 holds Razor"},
          Case{fine, "pipe 0 0 Brick 0.5", "cell 0, 0 holds water 0.500000"},
          Case{fine, "pipe 0 0 Brick 0\nflow 1 open 0 0 0 2 0 1 - - path 0 0",
               "cell 0, 0 is locked without a pipe"},
          Case{"lives 3\nscore -5\nputCounter 0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\n"
               "random 7 9\n",
               "", "lives 3, score -5, play time 0.000000, puts 0"},
          Case{"lives 3\nscore 0\nputCounter 0\nplayTime 0\ntimeLeft 12 10 0\ncoinRow 1\nnextFlow 1\n"
               "random 7 9\n",
               "", "time left 12.000000 of 10.000000 s"},
          Case{"lives 0\nscore 0\nputCounter 0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\n"
               "random 7 9\n",
               "piece 1 T03_Straigth1 0 Vertical 0 0 0", "player 1 holds a piece after the game"}}) {
        const TableModel model =
            TableModel::FromText("table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\n" + c.game +
                                 "cells\n##\n##\n" + (c.pipe.empty() ? "" : c.pipe + "\n"));
        EXPECT_EQ(table::CheckInvariants(model), std::vector<std::string>{c.broken}) << c.broken;
    }
}

TEST(TableModel, ThePictureIsCompletedOnceNeitherFloorNorPipeIsLeftOnIt) {
    TableModel model = Table();
    model.CoverWithFloor();
    EXPECT_FALSE(model.CheckIfPictureCompleted()); // nothing revealed yet
    const CellRect picture = model.RevealPictureLocation({2, 1}, table::PictureLocationModes::Center);
    EXPECT_EQ(picture, (CellRect{{4, 7}, {2, 1}}));
    model.SetPipe({4, 7}, PipeTypes::Brick); // a brick may lie on the picture from the start

    EXPECT_EQ(model.KickFloor({4, 7}), 100);
    EXPECT_EQ(model.KickFloor({4, 7}), 0); // no tile left to kick
    EXPECT_FALSE(model.ArePipesAloneBlockingPicture());
    EXPECT_EQ(model.KickFloor({5, 7}), 110);
    EXPECT_TRUE(model.ArePipesAloneBlockingPicture());
    EXPECT_FALSE(model.CheckIfPictureCompleted());
    ExpectInvariants(model);

    model.RemovePipe({4, 7});
    EXPECT_FALSE(model.ArePipesAloneBlockingPicture());
    EXPECT_TRUE(model.CheckIfPictureCompleted());
    EXPECT_FALSE(model.CheckIfPictureCompleted()); // completed once a game
    EXPECT_TRUE(model.IsCompleted());
    ExpectInvariants(model);

    // A pipe laid over the completed picture breaks what must hold.
    model.SetPipe({5, 7}, PipeTypes::Vertical);
    EXPECT_EQ(table::CheckInvariants(model),
              std::vector<std::string>{"cell 5, 7 still covers the completed picture"});
    // Clearing the table keeps the game's counting (the tutorial's end); a new game starts it anew.
    model.Reset(10, 16, false);
    EXPECT_TRUE(model.IsCompleted());
    model.CoverWithFloor();
    EXPECT_EQ(model.KickFloor({0, 0}), 120);
    model.StartGame();
    EXPECT_FALSE(model.IsCompleted());
    EXPECT_EQ(model.PutCounter(), -1);
    EXPECT_EQ(model.KickFloor({1, 0}), 100);
}

TEST(TableModel, APictureTooBigShrinksByACellEachWayUntilItFits) {
    struct Case {
        Cell table, picture;
        table::PictureLocationModes mode;
        CellRect expected;
    };
    for (const Case& c : {Case{{10, 16}, {4, 3}, table::PictureLocationModes::Center, {{3, 6}, {4, 3}}},
                          Case{{10, 16}, {12, 5}, table::PictureLocationModes::Center, {{0, 6}, {10, 3}}},
                          Case{{5, 5}, {5, 5}, table::PictureLocationModes::Random, {{0, 0}, {5, 5}}}}) {
        TableModel model;
        model.Reset(c.table.x, c.table.y, true);
        EXPECT_EQ(model.RevealPictureLocation(c.picture, c.mode), c.expected) << c.picture.x;
        ExpectInvariants(model);
    }
    // At random: anywhere it fits whole.
    TableModel model = Table();
    model.SeedRandom(5);
    for (int i = 0; i < 50; ++i) {
        const CellRect at = model.RevealPictureLocation({4, 3}, table::PictureLocationModes::Random);
        EXPECT_TRUE(at.position.x >= 0 && at.position.x <= 6 && at.position.y >= 0 && at.position.y <= 13);
    }
    // Shrinking a 4 x 1 picture for a 3-wide table leaves nothing.
    TableModel narrow;
    narrow.Reset(3, 3, true);
    try {
        narrow.RevealPictureLocation({4, 1}, table::PictureLocationModes::Center);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ERROR-5406");
    }
}

TEST(TableModel, LivesGoWithTheTimeAndTheScoreNeverGoesBelowZero) {
    using Outcome = TableModel::TimeUpOutcomes;
    struct Case {
        int lives;
        bool completed;
        Outcome outcome;
        int livesAfter;
    };
    for (const Case& c : {Case{3, false, Outcome::LifeLost, 2}, Case{1, false, Outcome::GameOver, 0},
                          Case{0, false, Outcome::Nothing, 0}, Case{2, true, Outcome::Nothing, 2}}) {
        TableModel model = Table();
        model.SetLives(c.lives);
        if (c.completed) {
            model.CoverWithFloor();
            model.RevealPictureLocation({1, 1}, table::PictureLocationModes::Center);
            model.KickFloor({4, 7});
            ASSERT_TRUE(model.CheckIfPictureCompleted());
        }
        EXPECT_EQ(model.TimeIsUp(), c.outcome) << c.lives;
        EXPECT_EQ(model.Lives(), c.livesAfter) << c.lives;
        ExpectInvariants(model);
    }

    TableModel model = Table();
    model.AddScore(120);
    model.AddScore(-50); // a lightning over five pipes
    EXPECT_EQ(model.Score(), 70);
    model.AddScore(-90);
    EXPECT_EQ(model.Score(), 0);
    ExpectInvariants(model);
}

TEST(TableModel, APieceGoesDownWholeOrNotAtAll) {
    TableModel model = Table({{PipeTypes::Vertical, {2, 2}}, {PipeTypes::Brick, {4, 2}}});
    using P = TableModel::PieceCell;
    const std::vector<P> bar{{PipeTypes::Horizontal, {0, 0}, false}, {PipeTypes::Horizontal, {1, 0}, false}};
    const std::vector<P> overwriter{{PipeTypes::Horizontal, {0, 0}, true},
                                    {PipeTypes::Horizontal, {1, 0}, true}};
    struct Case {
        const std::vector<P>* piece;
        Cell anchor;
        bool possible;
    };
    for (const Case& c : {Case{&bar, {0, 0}, true}, Case{&bar, {1, 2}, false}, // its second cell on the pipe
                          Case{&bar, {9, 0}, false}, // its second cell off the table
                          Case{&overwriter, {1, 2}, true}, Case{&overwriter, {3, 2}, false}}) // a brick
        EXPECT_EQ(model.CheckPutPossible(*c.piece, c.anchor), c.possible) << c.anchor.x << "," << c.anchor.y;
}

TEST(TableModel, TheSpecialPiecesActOnWhatLiesOnTheTable) {
    // An open chain of three, a brick, a loop under water, and a pipe beside the loop.
    TableModel model = Table(Join(Square({6, 6}), {{PipeTypes::Horizontal, {0, 0}},
                                                   {PipeTypes::Horizontal, {1, 0}},
                                                   {PipeTypes::Horizontal, {2, 0}},
                                                   {PipeTypes::Brick, {4, 4}},
                                                   {PipeTypes::Vertical, {8, 6}}}));
    model.StartFlow(Discover(model, {6, 6}).path, 0, true, 0, 1);

    // The recycler: the whole chain, a brick alone, nothing from under water or an empty cell.
    std::vector<Cell> path;
    EXPECT_TRUE(model.CanRecycle({1, 0}, path));
    EXPECT_EQ(path, (Path{{2, 0}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(model.CanRecycle({4, 4}, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(model.CanRecycle({7, 7}, path));
    EXPECT_FALSE(model.CanRecycle({5, 5}, path));
    EXPECT_FALSE(model.CanRecycle({-1, 0}, path));

    // The bomb: everything round it but what is under water; empty cells and the table's edge
    // give nothing.
    const std::vector<Cell> blast{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    std::vector<Cell> targets;
    model.FindBombTargets({8, 5}, blast, targets);
    EXPECT_EQ(targets, (Path{{8, 6}})); // (7, 6) lies under water
    model.FindBombTargets({0, 0}, blast, targets);
    EXPECT_EQ(targets, (Path{{0, 0}, {1, 0}}));
    model.FindBombTargets({4, 5}, blast, targets);
    EXPECT_EQ(targets, (Path{{4, 4}}));

    // The razor's forced flow runs on any path through a pipe; a put's only on a closed loop.
    TableModel::FlowStart start;
    EXPECT_TRUE(model.FindFlowStart({1, 0}, true, start));
    EXPECT_EQ(start.startIndex, 1);
    EXPECT_FALSE(start.isLoop);
    EXPECT_FALSE(model.FindFlowStart({1, 0}, false, start));
    EXPECT_FALSE(model.FindFlowStart({4, 4}, true, start)); // a brick carries nothing
    EXPECT_FALSE(model.FindFlowStart({7, 6}, true, start)); // already under water
    EXPECT_TRUE(model.FindFlowStart({8, 6}, true, start));  // beside the water, not joined to it
    EXPECT_EQ(start.path, (Path{{8, 6}}));
    ExpectInvariants(model);
}

TEST(TableModel, TheShopSellsForPointsThePlayerHas) {
    TableModel model = Table();
    model.AddScore(700);
    EXPECT_TRUE(model.CanBuy(700));
    EXPECT_FALSE(model.CanBuy(701));
    model.StartTime(40, true);

    // Short of points nothing changes; a piece goes into the player's hand, a life onto the
    // lives, each with the player's share of the bar.
    const std::string before = model.ToText();
    EXPECT_FALSE(model.Buy(701, std::nullopt, 0));
    EXPECT_EQ(model.ToText(), before);
    EXPECT_TRUE(model.Buy(300, pieces::PipeAssemblyTypes::T39_Bomb, 1));
    ASSERT_TRUE(model.PieceOf(1));
    EXPECT_EQ(model.PieceOf(1)->Type, pieces::PipeAssemblyTypes::T39_Bomb);
    EXPECT_EQ(model.TimeLeftSec(), 40);
    EXPECT_TRUE(model.Buy(400, std::nullopt, 0));
    EXPECT_EQ(model.Lives(), TableModel::START_LIVES + 1);
    EXPECT_EQ(model.Score(), 0);
    ExpectInvariants(model);
}

// The rules' draws come from the model's own generator: a copy and a restored text draw what the
// original would, whatever the rest of the game draws from the shared generator meanwhile.
TEST(TableModel, ItsGeneratorTravelsWithItAndNothingElseMovesIt) {
    const auto places = [](TableModel model) {
        std::vector<CellRect> at;
        for (int i = 0; i < 20; ++i)
            at.push_back(model.RevealPictureLocation({2, 2}, table::PictureLocationModes::Random));
        return at;
    };
    TableModel model = Table();
    model.SeedRandom(3);
    const std::vector<CellRect> expected = places(model);
    common::CommonMath::Seed(1);
    for (int i = 0; i < 5; ++i)
        common::CommonMath::GetRandomInt(0, 100);
    EXPECT_EQ(places(model), expected);
    EXPECT_EQ(places(TableModel::FromText(model.ToText())), expected);

    // A new game draws on from where the last one left off: the generator is the table's.
    TableModel next = model;
    next.Reset(10, 16, false);
    next.StartGame();
    EXPECT_EQ(places(next), expected);
}
