// Putting pieces: the cell rule, whole pieces and overwriters, the answer of a put, one cell on and
// off the table, the failure sounds and the bookkeeping after a put.

#include "TableFixture.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeAssemblyTypes;
using pieces::PipeTypes;
using table::PutResults;
using testing_support::TableFixture;

namespace {

// The bottom half of a 2 x 2 loop at (x, y): a U of two bends.
constexpr PipeAssemblyTypes U2 = PipeAssemblyTypes::T14_U2;

} // namespace

TEST(TablePut, TheCellRuleForOrdinaryAndOverwriterPipes) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    f.Lay(PipeTypes::Brick, {1, 1});
    f.Lay(PipeTypes::Vertical, {3, 1});
    // A running loop locks its cells.
    f.PutPiece(U2, {5, 1});
    ASSERT_EQ(f.PutPiece(U2, {6, 2}, 180), PutResults::SuccessCreatedWaterflow);
    ASSERT_TRUE(t.IsLocked({5, 1}));

    struct Case {
        Cell cell;
        bool overwriter;
        bool accepted;
    };
    for (const Case& c : {Case{{-1, 0}, false, false}, Case{{10, 0}, true, false}, Case{{5, 1}, false, false},
                          Case{{6, 2}, true, false}, Case{{1, 1}, false, false}, Case{{1, 1}, true, false},
                          Case{{3, 1}, false, false}, Case{{3, 1}, true, true}, Case{{0, 5}, false, true}}) {
        pieces::PipeUI* pipe = pieces::PipeUI::Create(*t.PipeLayer, f.station.Colors(), PipeTypes::Horizontal,
                                                      c.overwriter, c.cell.x, c.cell.y, t.CellSize);
        EXPECT_EQ(t.PutPipe(*pipe), c.accepted)
            << c.cell.x << "," << c.cell.y << " overwriter " << c.overwriter;
        if (c.accepted) {
            EXPECT_EQ(t.GetPipe(c.cell), pipe);
        }
        pipe->GetNode().Destroy();
    }
}

TEST(TablePut, APieceIsRefusedAsAWholeWithTheFailureSoundOfItsSize) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    f.Lay(PipeTypes::Horizontal, {4, 4});
    struct Case {
        PipeAssemblyTypes type;
        Cell anchor;
        const char* clip;
    };
    // One cell over the edge, or one on a pipe: nothing changes, the piece stays with the player.
    for (const Case& c : {Case{PipeAssemblyTypes::T03_Straigth1, {4, 4}, "PutFailSmall"},
                          Case{PipeAssemblyTypes::T15_U4, {9, 2}, "PutFailMedium"},
                          Case{PipeAssemblyTypes::T29_J6, {0, 8}, "PutFailLarge"}}) {
        f.device.ClearEvents();
        pieces::PipeAssemblyUI* piece = f.Hold(c.type, c.anchor);
        EXPECT_EQ(f.Put(*piece), PutResults::Failed);
        EXPECT_EQ(f.OneShots(), std::vector<std::string>{c.clip});
        EXPECT_EQ(t.GetPlayerPipeAssembly(0), piece);
        EXPECT_EQ(t.PutCounter(), 0);
    }
    // Touching pipes only at its sides is fine.
    EXPECT_EQ(f.PutPiece(PipeAssemblyTypes::T06_Straight3, {4, 5}), PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.PutCounter(), 1);
}

TEST(TablePut, AnOverwriterReplacesPipesButNeverABrickOrAFlowsCell) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    pieces::PipeUI* old1 = f.Lay(PipeTypes::Vertical, {2, 3});
    pieces::PipeUI* old2 = f.Lay(PipeTypes::Vertical, {3, 3});
    f.device.ClearEvents();
    // In the hand every cell carries the overwriter's mark, a shape beside its red.
    pieces::PipeAssemblyUI* piece = f.Hold(PipeAssemblyTypes::T35_OverwriterStraight3, {3, 3});
    for (const pieces::PipeUI* cell : piece->GetAllPipeUIs())
        EXPECT_TRUE(cell->OverwriterMark->GetNode().ActiveSelf());
    ASSERT_EQ(f.Put(*piece), PutResults::SuccessImmediatelly);
    EXPECT_FALSE(old1->IsAlive());
    EXPECT_FALSE(old2->IsAlive());
    for (const int x : {2, 3, 4}) {
        const pieces::PipeUI* pipe = t.GetPipe(Cell{x, 3});
        ASSERT_TRUE(pipe);
        EXPECT_EQ(pipe->Type(), PipeTypes::Horizontal);
        EXPECT_FALSE(pipe->IsOverwriter);
        EXPECT_FALSE(pipe->OverwriterMark->GetNode().ActiveSelf()); // an ordinary pipe once put
        EXPECT_EQ(pipe->MainImage->GetColor(), f.station.PipeColor);
        EXPECT_EQ(pipe->GetWaterFillAmount(), 0);
    }
    EXPECT_EQ(f.OneShots().front(), "Put"); // the scene's overwrite sound

    f.Lay(PipeTypes::Brick, {6, 7});
    EXPECT_EQ(f.PutPiece(PipeAssemblyTypes::T33_OverwriterStraight1, {6, 7}), PutResults::Failed);
    f.PutPiece(U2, {5, 10});
    f.PutPiece(U2, {6, 11}, 180);
    EXPECT_EQ(f.PutPiece(PipeAssemblyTypes::T33_OverwriterStraight1, {6, 10}), PutResults::Failed);
}

TEST(TablePut, AClosedLoopStartsWaterAndLeavesThePlayerWithoutAPiece) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    EXPECT_EQ(f.PutPiece(U2, {2, 2}), PutResults::SuccessImmediatelly);
    const pieces::PipeAssemblyUI* next = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetNode().LocalPosition(), t.GetLocalPositionOfCell(5, 8));
    EXPECT_EQ(next->Alpha(), 0); // out of sight while the put shows

    EXPECT_EQ(f.PutPiece(U2, {3, 3}, 180), PutResults::SuccessCreatedWaterflow);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0));
    ASSERT_EQ(t.Waterflows().size(), 1u);
    EXPECT_EQ(t.PutCounter(), 2);
    EXPECT_EQ(f.driver->backButtonRefreshes, 3);
}

TEST(TablePut, PiecesThatArePutOnlyThroughTheirOwnOperationsAreInternalErrors) {
    TableFixture f;
    f.Init();
    struct Case {
        PipeAssemblyTypes type;
        const char* error;
    };
    for (const Case& c : {Case{PipeAssemblyTypes::T02_Recycler, "ERROR-3198"},
                          Case{PipeAssemblyTypes::T01_Razor, "ERROR-2819"},
                          Case{PipeAssemblyTypes::T39_Bomb, "ERROR-2820"}}) {
        pieces::PipeAssemblyUI* piece = f.Hold(c.type, {3, 3});
        EXPECT_EQ(testing_support::ErrorText([&] { f.table->PutPipeAssembly(*piece); }), c.error);
    }
    EXPECT_EQ(f.table->PutCounter(), 0);
}

TEST(TablePut, PickingUpTakesThePipeOffWithoutDestroyingItAndUnlocksTheCell) {
    TableFixture f;
    f.Init();
    table::TableUI& t = *f.table;
    f.PutPiece(U2, {2, 2});
    f.PutPiece(U2, {3, 3}, 180);
    ASSERT_TRUE(t.IsLocked({2, 2}));
    pieces::PipeUI* pipe = t.GetPipe(Cell{2, 2});
    EXPECT_EQ(t.PickUpPipe({2, 2}), pipe);
    EXPECT_TRUE(pipe->IsAlive());
    EXPECT_FALSE(t.GetPipe(Cell{2, 2}));
    EXPECT_FALSE(t.IsLocked({2, 2}));
    EXPECT_TRUE(t.GetFloor({2, 2})->GetNode().ActiveSelf());
    // An empty cell: nothing to take, and the cell is unlocked all the same.
    ASSERT_TRUE(t.IsLocked({2, 3}));
    t.DestroyPipeOnCell({2, 3});
    EXPECT_EQ(t.PickUpPipe({2, 3}), nullptr);
    EXPECT_FALSE(t.IsLocked({2, 3}));
}

#ifndef NDEBUG
// Debug and sanitizer builds check what must always hold after every put: a pipe taken from
// under running water is caught at the next put, long before its flow would end on it.
TEST(TablePut, InDebugBuildsAPutAfterAPipeLeftTheWaterFailsWithTheBrokenInvariants) {
    TableFixture f;
    f.Init();
    f.Lay(PipeTypes::Vertical, {2, 0});
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {2, 0}), table::PutResults::SuccessCreatedWaterflow);
    EXPECT_EQ(f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, {5, 5}), table::PutResults::SuccessImmediatelly);
    f.table->PickUpPipe({2, 0})->GetNode().Destroy();
    const std::string error = testing_support::ErrorText([&] {
        f.PutCells({{PipeTypes::Horizontal, {0, 0}}}, {7, 7});
    });
    EXPECT_EQ(error.rfind("ERROR-6404", 0), 0u) << error;
    EXPECT_NE(error.find("cell 2, 0 is not locked under water"), std::string::npos) << error;
    EXPECT_NE(error.find("a flow holds a pipe that is not on the table"), std::string::npos) << error;
}
#endif
