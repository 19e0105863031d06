// BrickGenerator: the draws that scatter a station's bricks.

#include "table/model/BrickGenerator.h"

#include "common/CommonMath.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace table {

using common::Cell;
using common::CommonMath;

namespace {
constexpr Cell NO_CELL{-1, -1};
// The group shapes by their index in GROUP_WEIGHTS.
constexpr int ELSEWHERE = 0, LINE3 = 1, LINE4 = 2;
// Fewer bricks than this left to place go one by one.
constexpr int MIN_GROUP_DRAW = 4;
// Round a 2 x 2 square from its lower-left cell; the last step leads back to the start, which
// already holds a brick, so the square ends after four.
constexpr std::array<Cell, 4> SQUARE_STEPS{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
} // namespace

BrickGenerator::BrickGenerator(int tableWidth, int tableHeight, CellTest isCellSuitableForBrick,
                               CellAction createBrick)
    : funcIsCellSuitableForBrick(std::move(isCellSuitableForBrick)), funcCreateBrick(std::move(createBrick)),
      width(tableWidth), height(tableHeight) {}

// A group cut short by the table's edge or by another brick leaves its missing bricks to the
// following draws, so exactly brickCount are placed while free cells remain.
int BrickGenerator::CreateRandomBricks(common::Pcg32& random, int brickCount) {
    int placed = 0;
    while (placed < brickCount) {
        Cell start = GetRandomFreeCell(random);
        if (start == NO_CELL) break; // the table is full
        std::array<Cell, 5> group{start};
        size_t steps = 1;
        if (brickCount - placed >= MIN_GROUP_DRAW) {
            const int shape = CommonMath::GetRandomIntByRatios(random, GROUP_WEIGHTS);
            if (shape == ELSEWHERE) {
                // A single brick at a cell drawn anew; the start drawn above goes unused.
                group[0] = GetRandomFreeCell(random);
                if (group[0] == NO_CELL) break;
            } else if (shape == LINE3 || shape == LINE4) {
                const Cell d = GetRandomDir(random);
                steps = shape == LINE3 ? 3 : 4;
                std::fill(group.begin() + 1, group.begin() + static_cast<std::ptrdiff_t>(steps), d);
            } else {
                std::copy(SQUARE_STEPS.begin(), SQUARE_STEPS.end(), group.begin() + 1);
                steps = 1 + SQUARE_STEPS.size();
            }
        }
        placed += CreateBricks(std::span<const Cell>(group).first(steps));
    }
    return placed;
}

int BrickGenerator::CreateBricks(std::span<const Cell> deltaSteps) {
    int created = 0;
    Cell cell{0, 0};
    for (const Cell step : deltaSteps) {
        cell = cell + step;
        if (!funcIsCellSuitableForBrick(cell)) break;
        funcCreateBrick(cell);
        ++created;
    }
    return created;
}

Cell BrickGenerator::GetRandomFreeCell(common::Pcg32& random) const {
    const int n = width * height;
    if (n <= 0) return NO_CELL;
    int r = CommonMath::GetRandomInt(random, 0, n);
    for (int i = 0; i < n; ++i) {
        r = (r + 1) % n;
        const Cell cell{r % width, r / width};
        if (funcIsCellSuitableForBrick(cell)) return cell;
    }
    return NO_CELL;
}

// The draw names only three of the four directions: lines never run to the left.
Cell BrickGenerator::GetRandomDir(common::Pcg32& random) {
    switch (CommonMath::GetRandomInt(random, 0, 3)) {
    case 0:
        return {0, 1};
    case 1:
        return {1, 0};
    case 2:
        return {0, -1};
    default:
        return {-1, 0};
    }
}

} // namespace table
