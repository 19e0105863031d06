// The razor, the recycler and the bomb: what each does to the table, what refuses it, and what
// the player holds afterwards.

#include "TableFixture.h"

#include "effects/FallingPipeAssemblyUI.h"
#include "flow/StationList.h"
#include "pieces/PipeSettings.h"
#include "support/Contrast.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

using common::Cell;
using pieces::PipeAssemblyTypes;
using pieces::PipeTypes;
using table::PutResults;
using table::TableTestAccess;
using testing_support::Contrast;
using testing_support::Over;
using testing_support::TableFixture;

namespace {

struct SpecialPiecesTest : ::testing::Test {
    TableFixture f;
    table::TableUI& t = *f.table;

    SpecialPiecesTest() { f.Init(); }

    // An open chain of five vertical pipes from (x, 2) up to (x, 6).
    void LayChain(int x) {
        for (int y = 2; y <= 6; ++y)
            f.Lay(PipeTypes::Vertical, {x, y});
    }
    void RunWater() {
        for (int i = 0; i < 20 * 64 && !t.Waterflows().empty(); ++i)
            f.Frames(1);
    }
    int FallingCount() const {
        int n = 0;
        for (size_t i = 0; i < t.FallingFolder->ChildCount(); ++i)
            n += t.FallingFolder->Child(i)->GetComponent<effects::FallingPipeAssemblyUI>() != nullptr;
        return n;
    }
};

} // namespace

TEST_F(SpecialPiecesTest, EachIsRefusedWhereItCannotActAndStaysInTheHand) {
    f.Lay(PipeTypes::Brick, {1, 1});
    f.Lay(PipeTypes::Vertical, {6, 6});
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {6, 6}), PutResults::SuccessCreatedWaterflow);
    const Cell flowing{6, 6};

    struct Case {
        PipeAssemblyTypes type;
        Cell cell;
        const char* sound;
    };
    const Case cases[] = {
        {PipeAssemblyTypes::T01_Razor, {3, 3}, "RazorFail"},       // nothing to run through
        {PipeAssemblyTypes::T01_Razor, {1, 1}, "RazorFail"},       // a brick
        {PipeAssemblyTypes::T01_Razor, flowing, "RazorFail"},      // a running flow
        {PipeAssemblyTypes::T02_Recycler, {3, 3}, "PutFailSmall"}, // nothing to pick up
        {PipeAssemblyTypes::T02_Recycler, flowing, "PutFailSmall"},
        {PipeAssemblyTypes::T39_Bomb, flowing, "PutFailSmall"},
        {PipeAssemblyTypes::T39_Bomb, {-1, 3}, "PutFailSmall"}, // off the table
    };
    for (const Case& c : cases) {
        const int puts = t.PutCounter();
        pieces::PipeAssemblyUI* piece = f.Hold(c.type, c.cell);
        EXPECT_EQ(f.Put(*piece), PutResults::Failed) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(f.OneShots().back(), c.sound);
        EXPECT_EQ(t.GetPlayerPipeAssembly(0), piece);
        EXPECT_EQ(t.PutCounter(), puts);
    }
    EXPECT_EQ(t.GetPipe(Cell{1, 1})->Type(), PipeTypes::Brick);
    EXPECT_TRUE(t.IsLocked(flowing));
}

TEST_F(SpecialPiecesTest, ARazorSendsLightningThroughTheOpenPathAndCostsTenAPipe) {
    TableTestAccess::SetScore(t, 100);
    LayChain(4);
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {4, 4}), PutResults::SuccessCreatedWaterflow);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)); // the next piece comes with the flow's end
    EXPECT_EQ(t.PutCounter(), 1);
    RunWater();
    EXPECT_EQ(t.Score(), 50);
    for (int y = 2; y <= 6; ++y)
        EXPECT_FALSE(t.GetPipe(Cell{4, y}));
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
}

TEST_F(SpecialPiecesTest, ARazorOnAPathThatReachesARunningFlowIsRefused) {
    // A pipe laid onto the open end of a running lightning: the flow cannot take it, so neither
    // can a second razor.
    f.Lay(PipeTypes::Vertical, {4, 4});
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {4, 4}), PutResults::SuccessCreatedWaterflow);
    f.Lay(PipeTypes::Vertical, {4, 5});
    pieces::PipeAssemblyUI* razor = f.Hold(PipeAssemblyTypes::T01_Razor, {4, 5});
    EXPECT_EQ(f.Put(*razor), PutResults::Failed);
    EXPECT_EQ(f.OneShots().back(), "RazorFail");
    EXPECT_EQ(t.GetPlayerPipeAssembly(0), razor);
    EXPECT_EQ(t.Waterflows().size(), 1u);
}

TEST_F(SpecialPiecesTest, ARecyclerOnAChainThatReachesRunningWaterLiftsNothingAndTheFlowEndsOnce) {
    // A lightning on (4, 4), then pipes laid onto its open end: the chain (4, 4)-(4, 6) is one,
    // but only its first cell is the flow's.
    TableTestAccess::SetScore(t, 100);
    f.Lay(PipeTypes::Vertical, {4, 4});
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {4, 4}), PutResults::SuccessCreatedWaterflow);
    f.Lay(PipeTypes::Vertical, {4, 5});
    f.Lay(PipeTypes::Vertical, {4, 6});
    for (const Cell touched : {Cell{4, 6}, Cell{4, 5}}) {
        ASSERT_FALSE(t.IsLocked(touched));
        pieces::PipeAssemblyUI* recycler = f.Hold(PipeAssemblyTypes::T02_Recycler, touched);
        EXPECT_EQ(f.Put(*recycler), PutResults::Failed) << touched.y;
        EXPECT_EQ(f.OneShots().back(), "PutFailSmall");
        EXPECT_EQ(t.GetPlayerPipeAssembly(0), recycler);
        EXPECT_EQ(t.PutCounter(), 1);
    }
    for (int y = 4; y <= 6; ++y)
        EXPECT_TRUE(t.GetPipe(Cell{4, y})) << y;

    RunWater();
    f.Frames(64);
    EXPECT_EQ(t.Score(), 90); // one lightning pipe, scored once
    EXPECT_FALSE(t.GetPipe(Cell{4, 4}));
    EXPECT_TRUE(t.GetPipe(Cell{4, 5}));
    for (const auto& line : f.log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // Once the water has gone the rest of the chain can be lifted.
    EXPECT_EQ(f.Put(*t.GetPlayerPipeAssembly(0)), PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.GetPlayerPipeAssembly(0)->PipeUICount(), 2);
}

TEST_F(SpecialPiecesTest, ARecyclerHandsTheWholeChainToThePlayerAroundTheTouchedPipe) {
    LayChain(4);
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T02_Recycler, {4, 3}), PutResults::SuccessImmediatelly);
    EXPECT_EQ(f.OneShots().back(), "Recycle");
    for (int y = 2; y <= 6; ++y) {
        EXPECT_FALSE(t.GetPipe(Cell{4, y}));
        EXPECT_TRUE(t.GetFloor(Cell{4, y})->GetNode().ActiveSelf()) << y;
    }
    const pieces::PipeAssemblyUI* held = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Type, PipeAssemblyTypes::T00_Custom);
    EXPECT_EQ(held->PipeUICount(), 5);
    EXPECT_EQ(t.GetCellAtScreenPosition(held->GetNode().Position()), (Cell{4, 3}));
    EXPECT_EQ(t.PutCounter(), 1);

    // The picked-up chain goes down again like any piece.
    EXPECT_EQ(f.Put(*t.GetPlayerPipeAssembly(0)), PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.GetPipe(Cell{4, 6})->Type(), PipeTypes::Vertical);
}

TEST_F(SpecialPiecesTest, ARecyclerOnABrickGivesAOneBrickPiece) {
    f.Lay(PipeTypes::Brick, {2, 2});
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T02_Recycler, {2, 2}), PutResults::SuccessImmediatelly);
    EXPECT_FALSE(t.GetPipe(Cell{2, 2}));
    pieces::PipeAssemblyUI* held = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Type, PipeAssemblyTypes::T32_Brick1);
    EXPECT_EQ(held->PipeUICount(), 1);
    held->GetNode().SetLocalPosition(t.GetLocalPositionOfCell(Cell{7, 7}));
    EXPECT_EQ(f.Put(*held), PutResults::SuccessImmediatelly);
    EXPECT_EQ(t.GetPipe(Cell{7, 7})->Type(), PipeTypes::Brick);
}

TEST_F(SpecialPiecesTest, ABombInACornerClearsOnlyTheBlastCellsOnTheTableAndSparesRunningWater) {
    // Everything round the corner (0, 0) within the blast: a brick, pipes, and a lightning on (2, 1).
    f.Lay(PipeTypes::Brick, {0, 0});
    f.Lay(PipeTypes::Horizontal, {1, 0});
    f.Lay(PipeTypes::Horizontal, {0, 2});
    f.Lay(PipeTypes::Vertical, {2, 1});
    f.Lay(PipeTypes::Vertical, {2, 2});   // a corner of the blast square: out of reach
    f.Lay(PipeTypes::Horizontal, {3, 0}); // three cells away
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T01_Razor, {2, 1}), PutResults::SuccessCreatedWaterflow);
    const int before = FallingCount();

    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T39_Bomb, {0, 0}), PutResults::SuccessImmediatelly);
    EXPECT_EQ(f.OneShots().back(), "Bomb");
    EXPECT_EQ(FallingCount() - before, 3);
    for (const Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{0, 2}})
        EXPECT_FALSE(t.GetPipe(c)) << c.x << "," << c.y;
    for (const Cell c : {Cell{2, 1}, Cell{2, 2}, Cell{3, 0}})
        EXPECT_TRUE(t.GetPipe(c)) << c.x << "," << c.y;
    EXPECT_TRUE(t.IsLocked({2, 1}));
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0)); // a new piece at once
    EXPECT_EQ(t.PutCounter(), 2);
    for (const auto& line : f.log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(SpecialPiecesTest, APieceOfAnotherShapeIsAnInternalError) {
    using testing_support::ErrorText;
    pieces::PipeAssemblyUI& straight = *f.Hold(PipeAssemblyTypes::T03_Straigth1, {3, 3});
    EXPECT_EQ(ErrorText([&] { t.PutRazor(straight); }), "ERROR-8264");
    EXPECT_EQ(ErrorText([&] { t.PutRecyclerAndPickUp(straight, *t.PipeAssemblyFolder); }), "ERROR-8264");
    EXPECT_EQ(ErrorText([&] { t.PutBomb(straight); }), "ERROR-8560");
}

TEST(TableSpecialPieces, TheRazorStandsOutFromTheFloorOfEveryStation) {
    constexpr double LEAST_CONTRAST = 3; // WCAG's for the parts of a picture that must be seen
    // The floor art's face runs from this light gray to this one; the station's tile colour tints it.
    constexpr float FACE_LIGHT = 0xf2 / 255.0f, FACE_DARK = 0xd2 / 255.0f;
    for (const pieces::StationParameters& s :
         flow::LoadStationList(std::string(ZARNELO_ASSETS_DIR) + "/stations.xml")) {
        TableFixture f;
        f.station.ID = s.ID;
        f.station.FloorColor = s.FloorColor;
        f.Init();
        const engine::Color razor = pieces::PipeSettings::Get().RazorColor;
        const engine::Node& floor = *f.table->FloorLayer;
        for (size_t i = 0; i < floor.ChildCount(); ++i) {
            const engine::Color tile = floor.Child(i)->GetComponent<engine::Image>()->GetColor();
            for (const float face : {FACE_LIGHT, FACE_DARK}) {
                const engine::Color beneath =
                    Over(tile * engine::Color{face, face, face, 1}, engine::Color::Black());
                ASSERT_GE(Contrast(Over(razor, beneath), beneath), LEAST_CONTRAST)
                    << "station " << s.ID << ", tile " << i << ", face " << face;
            }
        }
    }
}
