// The autoplayer's choices on a bare table model: it takes what the table's own rules allow.

#include "strategy/Board.h"

#include <gtest/gtest.h>

#include <vector>

using common::Cell;
using common::CellRect;
using pieces::PipeTypes;
using strategy::Board;
using strategy::PieceCell;
using table::TableModel;

namespace {

TableModel Table() {
    TableModel model;
    model.Reset(8, 8, true);
    return model;
}

} // namespace

// Three bends of a 2 x 2 square at (1, 1): the one missing bend goes into the square's last
// corner, turned there first when the piece may be turned.
TEST(AutoplayBoard, ClosesALoopWithTheLastBend) {
    TableModel model = Table();
    model.SetPipe({1, 1}, PipeTypes::UpRight);
    model.SetPipe({2, 1}, PipeTypes::UpLeft);
    model.SetPipe({1, 2}, PipeTypes::DownRight);
    const struct {
        PipeTypes held;
        int quarters;
    } cases[] = {{PipeTypes::DownLeft, 0}, {PipeTypes::UpRight, 2}, {PipeTypes::UpLeft, 1}};
    for (const auto& c : cases) {
        const std::vector<PieceCell> piece{{c.held, {0, 0}, false}};
        const std::optional<strategy::Move> move = Board(model).BestPut(piece, true);
        ASSERT_TRUE(move);
        EXPECT_EQ(move->anchor, (Cell{2, 2}));
        EXPECT_EQ(move->quarters, c.quarters);
    }
}

// A pipe joined to the end of a running flow's path is not the recycler's to lift, though the
// pipe itself is dry: the table refuses it, so the autoplayer must not choose it.
TEST(AutoplayBoard, RecyclerLeavesAPathThatReachesAFlow) {
    TableModel model = Table();
    model.SetPipe({1, 1}, PipeTypes::Horizontal);
    model.SetPipe({2, 1}, PipeTypes::Horizontal);
    model.StartFlow({{1, 1}, {2, 1}}, 0, false, 0, 1);
    model.SetPipe({3, 1}, PipeTypes::Horizontal);
    EXPECT_FALSE(Board(model).BestRecyclerTarget());

    model.SetPipe({5, 5}, PipeTypes::Brick);
    EXPECT_EQ(Board(model).BestRecyclerTarget(), (Cell{5, 5}));
}

// A piece put aside continues an open end, turned to run on, rather than lying where its ends
// meet the edge or the closed side of a pipe: those pipes no loop could ever take.
TEST(AutoplayBoard, APieceAsideContinuesAnOpenEnd) {
    TableModel model = Table();
    model.SetPipe({3, 3}, PipeTypes::Vertical);
    const std::vector<PieceCell> piece{{PipeTypes::Horizontal, {0, 0}, false}};
    const std::optional<strategy::Move> move = Board(model).BestPut(piece, true);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->anchor.x, 3);
    EXPECT_TRUE(move->anchor.y == 2 || move->anchor.y == 4) << move->anchor.y;
    EXPECT_EQ(move->quarters % 2, 1); // upright
}

// The picture's floor is gone but an open U of pipes still lies over its cell, too wide for a ring
// round the picture: a bend goes where it turns the path's end towards its other end, so that
// one more bend closes the loop there.
TEST(AutoplayBoard, AnOpenPathOnThePictureIsBentTowardsItsOtherEnd) {
    TableModel model = Table();
    model.RevealPictureLocation(CellRect{{5, 3}, {1, 1}});
    model.SetPipe({3, 3}, PipeTypes::UpRight);
    model.SetPipe({4, 3}, PipeTypes::Horizontal);
    model.SetPipe({5, 3}, PipeTypes::UpLeft);
    const std::vector<PieceCell> piece{{PipeTypes::UpRight, {0, 0}, false}};
    const std::optional<strategy::Move> move = Board(model).BestPut(piece, true);
    ASSERT_TRUE(move);
    const PipeTypes put = strategy::Turned(piece, move->quarters).front().kind;
    const bool left = move->anchor == Cell{3, 4} && put == PipeTypes::DownRight;
    const bool right = move->anchor == Cell{5, 4} && put == PipeTypes::DownLeft;
    EXPECT_TRUE(left || right) << move->anchor.x << ' ' << move->anchor.y << ' ' << pieces::PipeTypeText(put);
}
