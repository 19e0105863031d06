// The players' pieces and their shadows: where a new piece starts, replacing a piece, and the
// shadow images reused by position.

#include "TableFixture.h"

#include <gtest/gtest.h>

using common::Cell;
using engine::Vec2;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;
using table::TableUI;
using testing_support::TableFixture;

namespace {

// Reads the cell back from the node's position, so a piece held between cells counts for the
// nearest one.
Cell CellOf(const TableUI& t, const PipeAssemblyUI* piece) {
    const Vec2 p = piece->GetNode().LocalPosition().Divided(t.CellSize);
    return {common::RoundToInt(p.x), common::RoundToInt(p.y)};
}

// ActiveSelf is the child's own flag; it adds 0 or 1, and grandchildren are not counted.
int ActiveChildren(const engine::Node& node) {
    int n = 0;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        n += node.Child(i)->ActiveSelf();
    return n;
}

} // namespace

// The cells expected for two players lie at a quarter and three quarters of the longer side: 16
// cells give 4 and 12, while 17 give 4.25 and 12.75, which round to 4 and 13.
TEST(TablePlayers, NewPiecesStartInTheMiddleOrInTheHalfTheOtherPlayerIsNotIn) {
    struct Case {
        Vec2 screen;
        int players;
        Cell first, second;
    };
    // 10 x 16 portrait and 17 x 9 landscape; 8.5 and 4.5 round to the even 8 and 4.
    for (const Case& c : {Case{{1080, 1920}, 1, {5, 8}, {5, 8}}, Case{{1920, 1420}, 1, {8, 4}, {8, 4}},
                          Case{{1080, 1920}, 2, {5, 4}, {5, 12}}, Case{{1920, 1420}, 2, {4, 4}, {13, 4}}}) {
        TableFixture f(c.screen, c.players);
        f.Init();
        const TableUI& t = *f.table;
        EXPECT_EQ(CellOf(t, t.GetPlayerPipeAssembly(0)), c.first) << c.screen.x << " " << c.players;
        EXPECT_EQ(CellOf(t, t.GetPlayerPipeAssembly(c.players - 1)), c.second)
            << c.screen.x << " " << c.players;
    }
}

TEST(TablePlayers, ASecondPieceGoesToTheFarCellOnlyIfTheOtherIsStrictlyNearerTheFirst) {
    TableFixture f({1080, 1920}, 2);
    f.Init();
    TableUI& t = *f.table;
    PipeAssemblyUI* other = t.GetPlayerPipeAssembly(1);
    struct Case {
        Vec2 otherAt; // in cells
        Cell newPiece;
    };
    // The first cell is (5, 4), the far one (5, 12). At 7.9 the other piece is 3.9 from the first
    // and 4.1 from the far one, so the far cell wins; at 8 both distances are 4, and the tie keeps
    // the first. From (0, 0) the distances are about 6.4 and 13.
    for (const Case& c :
         {Case{{5, 12}, {5, 4}}, Case{{5, 7.9f}, {5, 12}}, Case{{5, 8}, {5, 4}}, Case{{0, 0}, {5, 12}}}) {
        other->GetNode().SetLocalPosition(c.otherAt.Scaled(t.CellSize));
        EXPECT_EQ(CellOf(t, t.CreateRandomPipeAssembly(0)), c.newPiece) << c.otherAt.y;
    }
    EXPECT_EQ(t.GetPlayerPipeAssembly(1), other);
}

TEST(TablePlayers, TheFirstPiecesIntroduceThePoolAndANewPieceReplacesTheOldOne) {
    TableFixture f({1080, 1920}, 2);
    // Must be set before Init, which already hands out the first pieces from the pool.
    f.station.PipeAssemblyPool = pieces::PipeAssemblyPools::Medium2;
    f.Init();
    TableUI& t = *f.table;
    EXPECT_EQ(t.GetPlayerPipeAssembly(0)->Type,
              pieces::GetIntroducingType(pieces::PipeAssemblyPools::Medium2, 0));
    EXPECT_EQ(t.GetPlayerPipeAssembly(1)->Type,
              pieces::GetIntroducingType(pieces::PipeAssemblyPools::Medium2, 1));

    PipeAssemblyUI* old = t.GetPlayerPipeAssembly(0);
    const PipeAssemblyUI* kept = t.GetPlayerPipeAssembly(1);
    PipeAssemblyUI* replaced = t.CreatePipeAssembly(0, PipeAssemblyTypes::T16_Straight5);
    // No frame runs in between: the old piece must be dead, and gone from the folder, as soon as
    // CreatePipeAssembly returns.
    EXPECT_FALSE(old->IsAlive());
    EXPECT_EQ(t.GetPlayerPipeAssembly(0), replaced);
    EXPECT_EQ(t.GetPlayerPipeAssembly(1), kept);
    EXPECT_EQ(t.PipeAssemblyFolder->ChildCount(), 2u);
}

TEST(TablePlayers, ShadowsFollowThePiecesAndAreHiddenNotDestroyedWhenFewerAreNeeded) {
    TableFixture f({1080, 1920}, 2);
    f.Init();
    TableUI& t = *f.table;
    t.CreatePipeAssembly(0, PipeAssemblyTypes::T15_U4);                        // 4 cells
    PipeAssemblyUI* five = t.CreatePipeAssembly(1, PipeAssemblyTypes::T13_U5); // 5 cells
    f.Frames(1);
    const engine::Node& shadows = *t.ShadowFolder;
    ASSERT_EQ(shadows.ChildCount(), 9u);
    EXPECT_EQ(ActiveChildren(shadows), 9);
    // Kept to compare by address at the end: the same node must serve again, not a new one in its
    // place.
    const engine::Node* first = shadows.Child(0);
    // The first shadow lies on the first cell of the first piece: its axis cell.
    EXPECT_EQ(first->LocalPosition(), t.GetLocalPositionOfCell(5, 4));
    // There are two players here, so this is the colour of player 0's mark, and it has to equal
    // the single player's shadow in the next test.
    EXPECT_EQ(first->GetComponent<engine::Image>()->GetColor(), (engine::Color{0, 0, 0, 0.25f}));

    // Held over the left edge, the piece's shadows lie outside the table too.
    five->GetNode().SetLocalPosition(t.GetLocalPositionOfCell(-1, 10));
    f.Frames(1);
    // Children 0 to 3 belong to the four cells of the first piece, so 4 is the first cell of the
    // second.
    EXPECT_EQ(shadows.Child(4)->LocalPosition(), t.GetLocalPositionOfCell(-1, 10));

    t.CreatePipeAssembly(1, PipeAssemblyTypes::T03_Straigth1);
    f.Frames(1);
    EXPECT_EQ(shadows.ChildCount(), 9u);
    // 4 + 1 cells are needed now; the other four images stay in the folder, inactive.
    EXPECT_EQ(ActiveChildren(shadows), 5);
    EXPECT_EQ(shadows.Child(0), first);
}

TEST(TablePlayers, WithTwoPlayersEachShadowShowsItsPlayersMarkAndWithOneTheTablesShadow) {
    constexpr engine::Color ONE_PLAYER_SHADOW{0, 0, 0, 0.25f};
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        TableFixture f({1080, 1920}, players);
        f.Init();
        TableUI& t = *f.table;
        ASSERT_NE(t.PlayerMarks[0].Shadow, t.PlayerMarks[1].Shadow); // a pattern each, not a tint only
        f.Frames(1);
        // Runs on across the pieces: shadows are handed out in the order of the folder's children,
        // then of each piece's cells.
        size_t shadow = 0;
        std::vector<Cell> cells;
        const engine::Node& pieces = *t.PipeAssemblyFolder;
        for (size_t i = 0; i < pieces.ChildCount(); ++i) {
            const PipeAssemblyUI& piece = *pieces.Child(i)->GetComponent<PipeAssemblyUI>();
            const pieces::PlayerMark& mark = t.PlayerMarks[static_cast<size_t>(piece.PlayerIndex)];
            piece.GetShadowCells(cells);
            for (size_t c = 0; c < cells.size(); ++c, ++shadow) {
                const auto& image = *t.ShadowFolder->Child(shadow)->GetComponent<engine::Image>();
                EXPECT_EQ(image.Sprite(), players == 2 ? mark.Shadow : t.ShadowSprite) << piece.PlayerIndex;
                EXPECT_EQ(image.GetColor(), players == 2 ? mark.ShadowColor : ONE_PLAYER_SHADOW)
                    << piece.PlayerIndex;
            }
        }
        // Every active shadow was visited, so none is left showing without a cell.
        EXPECT_EQ(shadow, static_cast<size_t>(ActiveChildren(*t.ShadowFolder)));
    }
}
