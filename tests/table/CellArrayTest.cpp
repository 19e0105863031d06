// CellArray: a cell off the array is refused on reading and writing, in every build, and nothing
// of the array is touched by it.

#include "table/CellArray.h"

#include <gtest/gtest.h>

using common::Cell;
using table::CellArray;

TEST(CellArray, ACellOffTheArrayThrowsAndLeavesEveryValue) {
    CellArray<int> values;
    values.Recreate(3, 2);
    values.Fill(7);
    values[Cell{2, 1}] = 9; // the last cell is still the array's
    EXPECT_EQ(values.At(2, 1), 9);

    const CellArray<int>& readOnly = values;
    // Just off each edge, and a cell whose index (x * height + y) would land inside the array.
    for (const Cell c : {Cell{-1, 0}, Cell{0, -1}, Cell{3, 0}, Cell{0, 2}, Cell{1, -1}, Cell{-1, 5}}) {
        EXPECT_THROW(values[c] = 1, std::out_of_range) << c.x << "," << c.y;
        EXPECT_THROW(values.At(c.x, c.y) = 1, std::out_of_range) << c.x << "," << c.y;
        EXPECT_THROW(static_cast<void>(readOnly[c]), std::out_of_range) << c.x << "," << c.y;
    }
    int sum = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            sum += values.At(x, y);
    EXPECT_EQ(sum, 5 * 7 + 9);

    CellArray<int> never;
    EXPECT_THROW(static_cast<void>(never.At(0, 0)), std::out_of_range); // made with no size yet
}
