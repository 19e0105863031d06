// A move reads back from its line; a line that is not one of them is no move.

#include "table/model/MoveText.h"

#include <gtest/gtest.h>

using table::TableModel;

TEST(MoveText, AMoveReadsBackAndOtherLinesAreNone) {
    const TableModel::Move move{1, 3, {9, -2}};
    EXPECT_EQ(table::MoveText(move), "move 1 3 9 -2");
    const std::optional<TableModel::Move> read = table::ReadMove(table::MoveText(move));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->playerIndex, 1);
    EXPECT_EQ(read->turn, 3);
    EXPECT_EQ(read->anchor, (common::Cell{9, -2}));
    for (const char* line : {"", "move", "move 0 0 1", "move 0 0 1 1 5", "move 2 0 1 1", "move 0 4 1 1",
                             "move 0 -1 1 1", "shop 0 0 1 1", "move 0 0 x 1"})
        EXPECT_FALSE(table::ReadMove(line)) << line;
}
