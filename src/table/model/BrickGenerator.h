#pragma once
// BrickGenerator: scatters a station's bricks over an empty table at the start of a game, single
// or in small groups (a line of 3 or 4, a 2 x 2 square), drawing from the table model's generator. It knows
// the table only through the two actions it is given: whether a cell may take a brick, and putting one there.
// The model makes one for each scatter (TableModel::PlaceBricks).

#include "common/Cell.h"
#include "common/Pcg32.h"

#include <functional>
#include <span>

namespace table {

class BrickGenerator {
public:
    using CellTest = std::function<bool(common::Cell)>;
    using CellAction = std::function<void(common::Cell)>;

    // How often each group shape is drawn, by index: a single brick somewhere else, a line of 3,
    // a line of 4, a 2 x 2 square (out of 100).
    static constexpr int GROUP_WEIGHTS[] = {65, 10, 5, 20};

    BrickGenerator(int tableWidth, int tableHeight, CellTest isCellSuitableForBrick, CellAction createBrick);

    // Places brickCount bricks and returns how many were placed: all of them, unless the table
    // runs out of free cells. Fewer than four are placed one by one.
    int CreateRandomBricks(common::Pcg32& random, int brickCount);

    int Width() const { return width; }
    int Height() const { return height; }

private:
    friend struct BrickGeneratorTestAccess; // tests lay one group where they choose

    // One group: the first step is its start cell, each further step is added to the cell before;
    // it ends at the first cell that cannot take a brick. Returns the bricks it placed.
    int CreateBricks(std::span<const common::Cell> deltaSteps);
    // A free cell, searched from a random one onwards in row order; (-1, -1) when there is none.
    common::Cell GetRandomFreeCell(common::Pcg32& random) const;
    // Up, right or down: the direction a line runs in.
    static common::Cell GetRandomDir(common::Pcg32& random);

    CellTest funcIsCellSuitableForBrick;
    CellAction funcCreateBrick;
    int width, height;
};

} // namespace table
