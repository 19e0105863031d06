// Building pieces: from the catalogue, from a piece's data, off the table and along a path.

#include "pieces/PipeAssemblyGenerator.h"

#include "PieceScene.h"
#include "common/ExtensionMethods.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace pieces;
using common::Cell;
using engine::Rect;
using engine::Vec2;
using testing_support::ErrorText;
using P = PipeTypes;
using T = PipeAssemblyTypes;

namespace {

// Builds pieces by each of the generator's four routes, from a catalogue type, a piece's data, a
// table's cells and a path, and checks what comes out. The fixture inherits the scene, so a test
// starts with a new canvas, its settings and a table node without children. A test makes a piece
// under that node, then reads its cells back through PipeFolder, where child order has to match
// the order of the source. Builds that must fail are compared by their error text, and the table
// is then checked for leftover nodes.
struct GeneratorTest : ::testing::Test, testing_support::PieceScene {

    PipeAssemblyUI* Make(T type, Vec2 cellSize = {100, 100}) {
        return PipeAssemblyGenerator::Create(type, *table, 1, colors, cellSize);
    }
    // Reads the folder's children directly instead of calling GetAllPipeUIs, because that call
    // moves a quarter turn into the cells and so changes the piece being checked.
    static std::vector<PipeUI*> Cells(const PipeAssemblyUI& piece) {
        std::vector<PipeUI*> cells;
        for (size_t i = 0; i < piece.PipeFolder->ChildCount(); ++i)
            cells.push_back(piece.PipeFolder->Child(i)->GetComponent<PipeUI>());
        return cells;
    }
    // Screen positions come out of float sums, so they are compared within a thousandth. Local
    // positions that are whole multiples of the cell size are compared exactly elsewhere.
    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
    static void ExpectRectNear(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.width, expected.width, 1e-3f);
        EXPECT_NEAR(actual.height, expected.height, 1e-3f);
    }
};

TEST_F(GeneratorTest, CreateBuildsTheShapeAroundItsAxisCell) {
    // Moves the clock on by 10/64 s, so the BirthTime check below can tell the current time from
    // the scene's start.
    Frames(10);
    // Set before Make, so the piece has to carry the caller's colour and not the default one.
    colors.PipeColor = {0.2f, 0.4f, 0.6f, 1};
    const Vec2 origin = table->Position();
    PipeAssemblyUI* piece = Make(T::T05_Curve3, {80, 60});
    const engine::Node& node = piece->GetNode();
    EXPECT_EQ(node.Name(), "PipeAssemblyUI");
    EXPECT_EQ(node.Parent(), table);
    EXPECT_EQ(piece->Type, T::T05_Curve3);
    EXPECT_EQ(piece->PlayerIndex, 1);
    EXPECT_EQ(piece->cellSize, (Vec2{80, 60}));
    EXPECT_EQ(piece->Station.PipeColor, colors.PipeColor);
    EXPECT_DOUBLE_EQ(piece->ControlInfo.BirthTime, scene.GetTime().time);
    EXPECT_FALSE(piece->IsOverwriter || piece->IsRazor || piece->IsRecycler || piece->IsBomb);
    EXPECT_TRUE(piece->IsRotatable());

    ASSERT_EQ(node.ChildCount(), 2u);
    EXPECT_EQ(node.Child(0)->Name(), "PipeFolder");
    EXPECT_EQ(node.Child(1)->Name(), "Axis");
    const engine::Image& axis = *piece->AxisImage;
    EXPECT_EQ(&axis.GetNode(), node.Child(1));
    // The axis picture is 0.6 of the cell in both directions: 0.6 x 80 = 48 and 0.6 x 60 = 36.
    EXPECT_EQ(axis.GetNode().Size(), (Vec2{48, 36}));
    ExpectNear(axis.GetNode().Position(), origin);
    EXPECT_EQ(axis.Sprite(), settings->Axis);
    EXPECT_EQ(axis.GetColor(), settings->AxisColor);
    EXPECT_FALSE(axis.RaycastTarget());

    // the cells in catalogue order, at Cell x cellSize, full of water, in the station's colour
    const auto cells = Cells(*piece);
    // Order matters as well as content, since GetFirstPipe is expected to return the catalogue's
    // first cell.
    const auto catalogue = GetCatalogueCells(T::T05_Curve3);
    ASSERT_EQ(cells.size(), catalogue.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Type(), catalogue[i].kind);
        EXPECT_EQ(cells[i]->Cell(), catalogue[i].cell);
        // The oblong cell shows a swap of width and height: cell (0, -1) has to lie 60 below the
        // axis, cell (1, 0) 80 to its right.
        ExpectNear(cells[i]->GetNode().Position(), origin + catalogue[i].cell.Scaled({80, 60}));
        EXPECT_FALSE(cells[i]->IsOverwriter);
        EXPECT_EQ(cells[i]->MainImage->GetColor(), colors.PipeColor);
    }
    // the rectangle holds every cell, the pivot stays on the axis
    ExpectNear(node.Position(), origin);
    // A cell reaches 40 sideways and 30 up and down from its centre. With cells (0, 0), (0, -1)
    // and (1, 0), x runs from -40 to 80 + 40 = 120 and y from -60 - 30 = -90 to 30.
    ExpectRectNear(node.ScreenRect(), Rect::FromMinMax(origin + Vec2{-40, -90}, origin + Vec2{120, 30}));
    EXPECT_EQ(piece->GetFirstPipe(), cells[0]);
}

TEST_F(GeneratorTest, CustomIsAnEmptyTurnablePieceAndTheBombAnOverwriterCellWithoutAxis) {
    PipeAssemblyUI* custom = Make(T::T00_Custom);
    // The custom type brings no cells of its own; it is the empty piece that existing cells are
    // added to later.
    EXPECT_EQ(custom->PipeUICount(), 0);
    EXPECT_TRUE(custom->AxisImage);
    EXPECT_TRUE(custom->IsRotatable());

    PipeAssemblyUI* bomb = Make(T::T39_Bomb);
    EXPECT_FALSE(bomb->AxisImage);
    EXPECT_EQ(bomb->GetNode().FindChild("Axis"), nullptr);
    EXPECT_TRUE(bomb->IsBomb);
    // The piece and its cell differ here: the piece is marked as a bomb but not as an overwriter,
    // while its one cell is an overwriter and therefore takes OverwriterColor instead of
    // BombColor.
    EXPECT_FALSE(bomb->IsOverwriter);
    ASSERT_EQ(bomb->PipeUICount(), 1);
    EXPECT_EQ(bomb->GetFirstPipe()->Type(), P::Bomb);
    EXPECT_TRUE(bomb->GetFirstPipe()->IsOverwriter);
    EXPECT_EQ(bomb->GetFirstPipe()->MainImage->GetColor(), settings->OverwriterColor);
}

TEST_F(GeneratorTest, SpecialAndOverwriterPiecesAreMarked) {
    const struct {
        T type;
        bool razor, recycler, overwriter, axis;
    } cases[] = {
        {T::T01_Razor, true, false, false, false},
        {T::T02_Recycler, false, true, false, false},
        {T::T32_Brick1, false, false, false, false},
        {T::T36_OverwriterCurve3, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PipeAssemblyTypeText(c.type));
        PipeAssemblyUI* piece = Make(c.type);
        EXPECT_EQ(piece->IsRazor, c.razor);
        EXPECT_EQ(piece->IsRecycler, c.recycler);
        EXPECT_EQ(piece->IsOverwriter, c.overwriter);
        EXPECT_EQ(static_cast<bool>(piece->AxisImage), c.axis);
        // In these four pieces a cell carries the same overwriter flag as its piece, unlike in the
        // bomb.
        for (PipeUI* cell : Cells(*piece))
            EXPECT_EQ(cell->IsOverwriter, c.overwriter);
    }
}

TEST_F(GeneratorTest, EveryShapeCanBeMadeAndItsPipesShowFullWater) {
    // Starts at 0, so the custom type is included; its count has to be 0 and the cell loop below
    // is then skipped.
    for (int t = 0; t < PIPE_ASSEMBLY_TYPE_COUNT; ++t) {
        const auto type = static_cast<T>(t);
        SCOPED_TRACE(PipeAssemblyTypeText(type));
        PipeAssemblyUI* piece = Make(type);
        EXPECT_EQ(piece->PipeUICount(), static_cast<int>(GetCatalogueCells(type).size()));
        for (PipeUI* cell : Cells(*piece)) {
            // The water node exists for every kind but is active just for pipes, so the fill
            // amount is checked for those alone.
            EXPECT_EQ(cell->WaterImage->GetNode().ActiveSelf(), IsPipe(cell->Type()));
            if (IsPipe(cell->Type())) {
                EXPECT_EQ(cell->GetWaterFillAmount(), 1);
            }
        }
    }
}

TEST_F(GeneratorTest, CreateOfANonShapeFailsWithERROR3004AndMakesNothing) {
    // MAX lies outside the shapes but has a name, which ends up in the error text. The value 77
    // below has none, so its number is printed instead.
    EXPECT_EQ(ErrorText([&] { Make(T::MAX); }), "ERROR-3004: MAX");
    EXPECT_EQ(ErrorText([&] { Make(static_cast<T>(77)); }), "ERROR-3004: 77");
    // Covers both failed calls: neither may leave a half-built piece under the table.
    EXPECT_EQ(table->ChildCount(), 0u);
}

// The view of a piece's data agrees with it for every shape and turn: the cells it covers, and
// the cells (kind and place) it hands the table once its turn is moved into them, in the data's
// order, which is the order the table's model lays them in.
TEST_F(GeneratorTest, APieceBuiltFromItsDataShowsItAsTurned) {
    // Starts at 1 to leave out the custom type, which has no catalogue cells to compare.
    for (int t = 1; t < PIPE_ASSEMBLY_TYPE_COUNT; ++t)
        for (int turn = 0; turn < 4; ++turn) {
            PipeAssembly data = MakePipeAssembly(static_cast<T>(t), 1);
            // Pieces that cannot be turned are compared in their one position, turn 0.
            if (!data.IsRotatable() && turn != 0) continue;
            data.Turn = turn;
            PipeAssemblyUI* piece = PipeAssemblyGenerator::Create(data, *table, colors, {100, 100});
            EXPECT_EQ(piece->PlayerIndex, 1);
            EXPECT_EQ(piece->IsOverwriter, data.IsOverwriter()) << t;
            EXPECT_EQ(piece->QuarterTurn(), turn) << t;
            std::vector<Cell> shown, covered;
            // Read while the turn is still held in the piece's angle, because GetAllPipeUIs below
            // moves it into the cells.
            piece->GetShadowCells(shown);
            data.GetShadowCells(covered);
            EXPECT_EQ(shown, covered) << t << " turned " << turn;
            std::vector<PipeAssemblyCell> turned;
            data.GetTurnedCells(turned);
            // Both sides now hold turned cells. For T05_Curve3 turned once, the vertical pipe at
            // (0, -1) has become a horizontal one at (1, 0) in both lists.
            const std::vector<PipeUI*> cells = piece->GetAllPipeUIs();
            ASSERT_EQ(cells.size(), turned.size());
            for (size_t i = 0; i < cells.size(); ++i) {
                EXPECT_EQ(cells[i]->Type(), turned[i].kind) << t << " turned " << turn << " cell " << i;
                EXPECT_EQ(cells[i]->Cell(), turned[i].offset) << t << " turned " << turn << " cell " << i;
                EXPECT_EQ(cells[i]->IsOverwriter, turned[i].isOverwriter);
            }
            // Clears the table for the next shape and turn, so pieces do not pile up through the
            // loops.
            piece->GetNode().Destroy();
        }
}

// A table that hands out the cells it holds.
struct FakeTable : IPipeCellSource {
    // Looked up with at(), which throws for an unknown cell, so a request for a cell that was not
    // set up fails the test instead of returning null.
    std::map<std::pair<int, int>, PipeUI*> cells;
    // Keeps the requests in the order they arrive, which lets a test prove that no other cell was
    // asked for.
    std::vector<Cell> asked;
    PipeUI* PickUpPipe(Cell cell) override {
        asked.push_back(cell);
        return cells.at({cell.x, cell.y});
    }
};

TEST_F(GeneratorTest, CreateFromTableTakesTheCellsOverAroundTheAxisCell) {
    FakeTable source;
    PipeUI* pipe = PipeUI::Create(*table, colors, P::DownLeft, false, 3, 2, {100, 100});
    // Emptied first, so the full water seen after the pick-up must have been put there by the
    // generator.
    pipe->SetWaterFillAmountToZero();
    PipeUI* brick = PipeUI::Create(*table, colors, P::Brick, false, 3, 1, {100, 100});
    source.cells = {{{3, 2}, pipe}, {{3, 1}, brick}};

    const Cell one[] = {{3, 2}};
    PipeAssemblyUI* piece =
        PipeAssemblyGenerator::CreateFromTable(source, one, {3, 2}, *table, {100, 100}, 1, colors);
    // The brick at (3, 1) is in the source too, but it was not listed and so must not be
    // requested.
    EXPECT_EQ(source.asked, (std::vector<Cell>{{3, 2}}));
    EXPECT_EQ(piece->Type, T::T00_Custom);
    EXPECT_EQ(piece->PlayerIndex, 1);
    EXPECT_TRUE(piece->AxisImage);
    EXPECT_EQ(piece->GetFirstPipe(), pipe);
    EXPECT_EQ(pipe->Cell(), (Cell{0, 0}));
    EXPECT_EQ(pipe->GetWaterFillAmount(), 1);
    // The piece's node goes to the place of the axis cell: 3 x 100 and 2 x 100.
    EXPECT_EQ(piece->GetNode().LocalPosition(), (Vec2{300, 200}));
    ExpectNear(pipe->GetNode().Position(), piece->GetNode().Position());

    // The axis cell (3, 2) is not among the cells taken this time. The brick's place is still
    // counted from it: (3, 1) - (3, 2) = (0, -1).
    const Cell two[] = {{3, 1}};
    PipeAssemblyUI* other =
        PipeAssemblyGenerator::CreateFromTable(source, two, {3, 2}, *table, {100, 100}, 0, colors);
    EXPECT_EQ(brick->Cell(), (Cell{0, -1}));
    ExpectNear(other->GetNode().Position(), pipe->GetNode().Position()); // the pivot is on the axis cell
    // The rectangle has to reach down to the brick's lower edge although the pivot lies one cell
    // higher.
    EXPECT_NEAR(other->GetNode().ScreenRect().yMin(), brick->GetNode().ScreenRect().yMin(), 1e-3f);
}

TEST_F(GeneratorTest, CreateFromPathLaysPipesAlongThePath) {
    const Cell straight[] = {{0, 0}, {1, 0}, {2, 0}};
    // (-1, 0) and (3, 0) are the cells before and after the path; they settle which way the end
    // pipes open. The axis is the middle cell (1, 0), so the places become -1, 0 and 1.
    PipeAssemblyUI* piece = PipeAssemblyGenerator::CreateFromPath(straight, {-1, 0}, {3, 0}, colors, {1, 0},
                                                                  true, *table, {100, 100});
    auto cells = Cells(*piece);
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i]->Type(), P::Horizontal);
        EXPECT_EQ(cells[i]->Cell(), (Cell{static_cast<int>(i) - 1, 0}));
        EXPECT_EQ(cells[i]->GetWaterFillAmount(), 1);
    }
    EXPECT_TRUE(piece->AxisImage->GetNode().ActiveSelf());

    // The path comes from (5, 4) below. (5, 5) joins down and up, (5, 6) joins down and right, and
    // (6, 6) joins left and up to (6, 7), which gives Vertical, DownRight and UpLeft.
    const Cell bend[] = {{5, 5}, {5, 6}, {6, 6}};
    piece = PipeAssemblyGenerator::CreateFromPath(bend, {5, 4}, {6, 7}, colors, {5, 5}, false, *table,
                                                  {100, 100});
    cells = Cells(*piece);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->Type(), P::Vertical);
    EXPECT_EQ(cells[1]->Type(), P::DownRight);
    EXPECT_EQ(cells[2]->Type(), P::UpLeft);
    EXPECT_EQ(cells[2]->Cell(), (Cell{1, 1}));
    // With the flag off the axis picture is still made, but its node is inactive; the bomb, in
    // contrast, has no axis at all.
    EXPECT_FALSE(piece->AxisImage->GetNode().ActiveSelf());
    EXPECT_EQ(piece->PlayerIndex, 0);
}

TEST_F(GeneratorTest, APathWithAGapFailsWithERROR1047Or1048AndMakesNothing) {
    const Cell path[] = {{0, 0}, {1, 0}, {3, 0}};
    // (-1, 1) touches the first cell only at a corner, so the start is refused. The path also has
    // a gap between (1, 0) and (3, 0), yet the error for the start is the one reported.
    EXPECT_EQ(ErrorText([&] {
                  PipeAssemblyGenerator::CreateFromPath(path, {-1, 1}, {4, 0}, colors, {0, 0}, true, *table,
                                                        {100, 100});
              }),
              "ERROR-1047");
    // The start is now a true neighbour, so the gap inside the path is what fails.
    EXPECT_EQ(ErrorText([&] {
                  PipeAssemblyGenerator::CreateFromPath(path, {-1, 0}, {4, 0}, colors, {0, 0}, true, *table,
                                                        {100, 100});
              }),
              "ERROR-1048");
    const Cell joined[] = {{0, 0}, {1, 0}};
    // This path has no gap, but the cell after it, (3, 0), is two steps from (1, 0). That counts
    // as the same error as a gap inside.
    EXPECT_EQ(ErrorText([&] {
                  PipeAssemblyGenerator::CreateFromPath(joined, {-1, 0}, {3, 0}, colors, {0, 0}, true, *table,
                                                        {100, 100});
              }),
              "ERROR-1048");
    EXPECT_EQ(table->ChildCount(), 0u);
}

} // namespace
