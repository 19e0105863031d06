// What a put looks like: the next piece stays out of sight while the put shows, a refused piece
// shakes and the cells that refuse it flash, and the shadow marks the cells where the piece cannot
// go. Every effect ends by itself and leaves the table still.

#include "TableFixture.h"

#include "effects/CellFlash.h"
#include "effects/DelayedFadeIn.h"
#include "effects/Shake.h"
#include "engine/ui/Renderer.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using common::Cell;
using engine::Rect;
using engine::Vec2;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;
using pieces::PipeTypes;
using table::PutResults;
using table::TableUI;
using testing_support::TableFixture;

namespace {

constexpr Cell START{5, 8}; // where a new piece starts on the portrait table

struct ByPlace {
    bool operator()(Cell a, Cell b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using Cells = std::set<Cell, ByPlace>;

// A piece of the type held over the anchor, and the cells that should answer it.
struct PieceOver {
    const char* what;
    PipeAssemblyTypes type;
    Cell anchor;
    Cells cells;
    float angle = 0; // degrees, counter-clockwise
};

struct Feedback : TableFixture {
    testing_support::RecordingTextureSource textures;
    engine::Renderer renderer{textures};
    engine::DrawList list;

    // A new game with a pipe at (3, 3) and a brick at (4, 3).
    void StartWithPipeAndBrick() {
        Init();
        Lay(PipeTypes::Horizontal, {3, 3});
        Lay(PipeTypes::Brick, {4, 3});
    }

    // The cells flashing now, by the flashes' places.
    Cells FlashingCells() const {
        Cells cells;
        const engine::Node& folder = *table->FallingFolder;
        for (size_t i = 0; i < folder.ChildCount(); ++i)
            if (folder.Child(i)->GetComponent<effects::CellFlash>()) cells.insert(CellAt(*folder.Child(i)));
        return cells;
    }
    // The shadow cells that carry the refused mark now.
    Cells MarkedCells() const {
        Cells cells;
        const engine::Node& shadows = *table->ShadowFolder;
        for (size_t i = 0; i < shadows.ChildCount(); ++i) {
            const engine::Node& shadow = *shadows.Child(i);
            if (shadow.ActiveSelf() && shadow.ChildCount() > 0 && shadow.Child(0)->ActiveSelf())
                cells.insert(CellAt(shadow));
        }
        return cells;
    }
    Cell CellAt(const engine::Node& node) const {
        const Vec2 p = node.LocalPosition().Divided(table->CellSize);
        return {common::RoundToInt(p.x), common::RoundToInt(p.y)};
    }

    // Whether anything visible of the folder is drawn over the middle of one of the cells.
    bool DrawsOver(engine::Node& folder, const std::vector<Cell>& cells) {
        renderer.Build(folder, list);
        const std::vector<engine::Vertex>& v = list.Vertices();
        const std::vector<uint32_t>& index = list.Indices();
        for (const Cell cell : cells) {
            // The middle half of the cell: a neighbour's quad may end on its edge.
            const Vec2 a =
                folder.LocalToScreen(table->GetLocalPositionOfCell(cell) - table->CellSize * 0.25f);
            const Vec2 b =
                folder.LocalToScreen(table->GetLocalPositionOfCell(cell) + table->CellSize * 0.25f);
            const Rect middle = Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                                 {std::max(a.x, b.x), std::max(a.y, b.y)});
            for (size_t t = 0; t + 2 < index.size(); t += 3) {
                const engine::Vertex* corners[] = {&v[index[t]], &v[index[t + 1]], &v[index[t + 2]]};
                float alpha = 0, xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
                for (const engine::Vertex* c : corners) {
                    alpha = std::max(alpha, c->color.a);
                    xMin = std::min(xMin, c->position.x), xMax = std::max(xMax, c->position.x);
                    yMin = std::min(yMin, c->position.y), yMax = std::max(yMax, c->position.y);
                }
                if (alpha > 0 && xMin < middle.xMax() && middle.xMin() < xMax && yMin < middle.yMax() &&
                    middle.yMin() < yMax)
                    return true;
            }
        }
        return false;
    }
};

} // namespace

TEST(TablePutFeedback, TheNextPieceIsNotDrawnOverThePutCellsWhileThePutShows) {
    Feedback f;
    f.Init();
    TableUI& t = *f.table;
    // A straight of three put where the next piece starts: the new one would cover it at once.
    ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T06_Straight3, START), PutResults::SuccessImmediatelly);
    const std::vector<Cell> put{START + Cell{-1, 0}, START, START + Cell{1, 0}};
    const PipeAssemblyUI* next = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(next);
    EXPECT_EQ(f.CellAt(next->GetNode()), START);
    EXPECT_EQ(f.FlashingCells(), Cells(put.begin(), put.end())); // the put glows

    const int feedbackFrames = static_cast<int>(effects::CellFlash::PUT.seconds / TableFixture::FRAME);
    for (int frame = 0; frame < feedbackFrames; ++frame) {
        f.Frames(1);
        ASSERT_FALSE(f.DrawsOver(*t.PipeAssemblyFolder, put)) << "frame " << frame;
        ASSERT_FALSE(f.DrawsOver(*t.ShadowFolder, put)) << "frame " << frame;
    }
    // Then it fades in over them as a piece always did, and everything comes to rest.
    f.Seconds(PipeAssemblyUI::FADE_SEC + 0.1);
    EXPECT_EQ(next->Alpha(), 1);
    EXPECT_TRUE(f.DrawsOver(*t.PipeAssemblyFolder, put));
    EXPECT_TRUE(f.DrawsOver(*t.ShadowFolder, put));
    EXPECT_TRUE(f.FlashingCells().empty());
    EXPECT_FALSE(next->GetNode().GetComponent<effects::DelayedFadeIn>());
    EXPECT_FALSE(t.IsMoving());
}

TEST(TablePutFeedback, ARefusedPutShakesThePieceAndFlashesExactlyTheCellsThatRefuseIt) {
    // A pipe at (3, 3), a brick at (4, 3), the left edge at x = -1.
    const PieceOver cases[] = {
        {"a straight over the pipe and the brick",
         PipeAssemblyTypes::T06_Straight3,
         {4, 3},
         {{3, 3}, {4, 3}}},
        {"a straight over the edge", PipeAssemblyTypes::T06_Straight3, {0, 6}, {{-1, 6}}},
        {"an overwriter over the brick", PipeAssemblyTypes::T33_OverwriterStraight1, {4, 3}, {{4, 3}}},
        {"a bomb off the table: its cell, not its blast", PipeAssemblyTypes::T39_Bomb, {-1, 5}, {{-1, 5}}},
        // Lightning refuses an empty cell by its own rule: its cell flashes.
        {"lightning on an empty cell", PipeAssemblyTypes::T01_Razor, {6, 6}, {{6, 6}}},
    };
    for (const PieceOver& c : cases) {
        SCOPED_TRACE(c.what);
        Feedback f;
        f.StartWithPipeAndBrick();
        PipeAssemblyUI* piece = f.Hold(c.type, c.anchor);
        piece->FinishFading(); // its own fade in would keep the table moving
        const Vec2 rest = piece->PipeFolder->LocalPosition();
        ASSERT_EQ(f.Put(*piece), PutResults::Failed);
        EXPECT_EQ(f.FlashingCells(), c.cells);
        EXPECT_TRUE(piece->PipeFolder->GetComponent<effects::Shake>());

        f.Frames(3);
        EXPECT_NE(piece->PipeFolder->LocalPosition(), rest); // it visibly moves
        EXPECT_TRUE(f.table->IsMoving());
        f.Seconds(effects::CellFlash::REFUSED.seconds + 0.05);
        EXPECT_TRUE(f.FlashingCells().empty());
        EXPECT_FALSE(piece->PipeFolder->GetComponent<effects::Shake>());
        EXPECT_EQ(piece->PipeFolder->LocalPosition(), rest);
        EXPECT_FALSE(f.table->IsMoving());
    }
}

TEST(TablePutFeedback, ASecondRefusalShakesAgainFromTheSameRest) {
    Feedback f;
    f.Init();
    f.Lay(PipeTypes::Horizontal, {3, 3});
    PipeAssemblyUI* piece = f.Hold(PipeAssemblyTypes::T03_Straigth1, {3, 3});
    const Vec2 rest = piece->PipeFolder->LocalPosition();
    f.Put(*piece);
    f.Frames(2);
    f.Put(*piece); // while it still shakes
    f.Seconds(effects::Shake::SHAKE_SEC + 0.05);
    EXPECT_EQ(piece->PipeFolder->LocalPosition(), rest);
}

TEST(TablePutFeedback, TheShadowMarksExactlyTheCellsWhereThePieceCannotGo) {
    // A pipe at (3, 3), a brick at (4, 3), a running loop's cell at (6, 10), the edge at x = -1.
    const PieceOver cases[] = {
        {"over the pipe and the brick", PipeAssemblyTypes::T06_Straight3, {4, 3}, {{3, 3}, {4, 3}}},
        {"an overwriter over them", PipeAssemblyTypes::T35_OverwriterStraight3, {4, 3}, {{4, 3}}},
        {"over the edge", PipeAssemblyTypes::T06_Straight3, {0, 6}, {{-1, 6}}},
        {"turned upright over the pipe", PipeAssemblyTypes::T06_Straight3, {3, 4}, {{3, 3}}, 90},
        {"over running water", PipeAssemblyTypes::T03_Straigth1, {6, 10}, {{6, 10}}},
        {"on free cells", PipeAssemblyTypes::T06_Straight3, {2, 6}, {}},
        {"a bomb on the brick: it may go there", PipeAssemblyTypes::T39_Bomb, {4, 3}, {}},
        {"a bomb off the table: only its own cell", PipeAssemblyTypes::T39_Bomb, {-1, 6}, {{-1, 6}}},
    };
    for (const PieceOver& c : cases) {
        SCOPED_TRACE(c.what);
        Feedback f;
        f.StartWithPipeAndBrick();
        f.PutPiece(PipeAssemblyTypes::T14_U2, {5, 10});
        ASSERT_EQ(f.PutPiece(PipeAssemblyTypes::T14_U2, {6, 11}, 180), PutResults::SuccessCreatedWaterflow);
        f.Hold(c.type, c.anchor, c.angle);
        f.Frames(1);
        EXPECT_EQ(f.MarkedCells(), c.cells);
    }
}

TEST(TablePutFeedback, TheMarksFollowThePieceAsItMoves) {
    Feedback f;
    f.Init();
    f.Lay(PipeTypes::Brick, {4, 3});
    PipeAssemblyUI* piece = f.Hold(PipeAssemblyTypes::T06_Straight3, {4, 3});
    f.Frames(1);
    EXPECT_EQ(f.MarkedCells(), (Cells{{4, 3}}));
    piece->GetNode().SetLocalPosition(f.table->GetLocalPositionOfCell(5, 3));
    f.Frames(1);
    EXPECT_EQ(f.MarkedCells(), (Cells{{4, 3}}));
    piece->GetNode().SetLocalPosition(f.table->GetLocalPositionOfCell(6, 5));
    f.Frames(1);
    EXPECT_TRUE(f.MarkedCells().empty());
}
