// The brick generator on a board of its own: how many bricks it places, the shapes it draws, and
// where a group stops.

#include "table/model/BrickGenerator.h"

#include "common/CommonMath.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using common::Cell;
using table::BrickGenerator;

namespace table {
struct BrickGeneratorTestAccess {
    static int CreateBricks(BrickGenerator& generator, std::vector<Cell> steps) {
        return generator.CreateBricks(steps);
    }
};
} // namespace table

namespace {

// A board that takes a brick on every free cell inside it and records the bricks in order; a
// brick on a cell that cannot take one fails the test.
struct Board {
    int width, height;
    std::vector<bool> taken;
    std::vector<Cell> bricks;

    Board(int w, int h) : width(w), height(h), taken(static_cast<size_t>(w * h)) {}

    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    bool Suitable(Cell c) const { return Inside(c) && !taken[Index(c)]; }
    void Take(Cell c) { taken[Index(c)] = true; }
    size_t Index(Cell c) const { return static_cast<size_t>(c.y * width + c.x); }

    BrickGenerator Generator() {
        return BrickGenerator(
            width, height, [this](Cell c) { return Suitable(c); },
            [this](Cell c) {
                ASSERT_TRUE(Suitable(c)) << c.x << "," << c.y;
                Take(c);
                bricks.push_back(c);
            });
    }
};

bool Neighbours(Cell a, Cell b) {
    const Cell d = b - a;
    return (d.x == 0 && (d.y == 1 || d.y == -1)) || (d.y == 0 && (d.x == 1 || d.x == -1));
}

} // namespace

TEST(BrickGenerator, PlacesExactlyTheCountUnlessTheBoardRunsOutOfCells) {
    struct Case {
        int width, height, count, placed;
    };
    for (const Case& c : {Case{10, 10, 0, 0}, Case{10, 10, -3, 0}, Case{10, 10, 1, 1}, Case{10, 10, 3, 3},
                          Case{10, 10, 4, 4}, Case{10, 10, 5, 5}, Case{10, 10, 37, 37}, Case{1, 8, 6, 6},
                          Case{1, 1, 5, 1}, Case{2, 2, 10, 4}, Case{0, 0, 2, 0}}) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            common::Pcg32 random(seed);
            Board board(c.width, c.height);
            EXPECT_EQ(board.Generator().CreateRandomBricks(random, c.count), c.placed)
                << c.width << "x" << c.height << " count " << c.count << " seed " << seed;
            EXPECT_EQ(board.bricks.size(), static_cast<size_t>(c.placed));
        }
    }
}

TEST(BrickGenerator, TheSameSeedScattersTheSameBricks) {
    const auto scatter = [](std::uint64_t seed) {
        common::Pcg32 random(seed);
        Board board(17, 9);
        board.Generator().CreateRandomBricks(random, 12);
        return board.bricks;
    };
    EXPECT_EQ(scatter(7), scatter(7));
    EXPECT_NE(scatter(7), scatter(8));
}

// Four bricks make four singles, a line of 3 and a single, a line of 4 or a 2 x 2 square, by the
// weights 65, 10, 5 and 20; lines run up, right or down.
TEST(BrickGenerator, FourBricksDrawTheGroupShapesByTheirWeights) {
    constexpr int RUNS = 2000;
    std::map<std::string, int> shapes;
    std::set<std::pair<int, int>> lineDirections;
    for (int seed = 0; seed < RUNS; ++seed) {
        common::Pcg32 random(static_cast<std::uint64_t>(seed));
        Board board(40, 40);
        ASSERT_EQ(board.Generator().CreateRandomBricks(random, 4), 4);
        const std::vector<Cell>& b = board.bricks;
        const Cell d = b[1] - b[0];
        const bool line3 = Neighbours(b[0], b[1]) && b[2] - b[1] == d;
        if (b[1] == b[0] + Cell{0, 1} && b[2] == b[0] + Cell{1, 1} && b[3] == b[0] + Cell{1, 0})
            ++shapes["square"];
        else if (line3 && b[3] - b[2] == d)
            ++shapes["line4"];
        else if (line3)
            ++shapes["line3"];
        else
            ++shapes["singles"];
        if (line3) lineDirections.insert({d.x, d.y});
    }
    // Groups cut short at the board's edge count as singles: a few in a hundred of them.
    const auto percent = [&](const char* shape) { return 100.0 * shapes[shape] / RUNS; };
    EXPECT_NEAR(percent("singles"), 65, 4);
    EXPECT_NEAR(percent("line3"), 10, 3);
    EXPECT_NEAR(percent("line4"), 5, 2);
    EXPECT_NEAR(percent("square"), 20, 3);
    EXPECT_EQ(lineDirections, (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {0, -1}}));
}

// Fewer than four go one by one (a group cut to fit would put them side by side far more often
// than cells drawn at random fall together). The rest after a group goes one by one too, or the
// count above would overshoot.
TEST(BrickGenerator, FewerThanFourBricksAreSingles) {
    constexpr int RUNS = 500;
    int adjacent = 0;
    for (int seed = 0; seed < RUNS; ++seed) {
        common::Pcg32 random(static_cast<std::uint64_t>(seed));
        Board board(40, 40);
        board.Generator().CreateRandomBricks(random, 3);
        adjacent +=
            Neighbours(board.bricks[0], board.bricks[1]) + Neighbours(board.bricks[1], board.bricks[2]);
    }
    EXPECT_LT(adjacent, 10);
}

TEST(BrickGenerator, AGroupStopsAtTheEdgeOrAtAnOccupiedCell) {
    const std::vector<Cell> square{{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const auto squareAt = [&](Cell start) {
        std::vector<Cell> steps = square;
        steps[0] = start;
        return steps;
    };
    struct Case {
        std::vector<Cell> steps;
        std::vector<Cell> occupied;
        std::vector<Cell> bricks;
    };
    const std::vector<Case> cases{
        // The fifth step of a square leads back to its start.
        {squareAt({2, 2}), {}, {{2, 2}, {2, 3}, {3, 3}, {3, 2}}},
        // At the right edge the third cell lies outside; at the top the second does.
        {squareAt({4, 1}), {}, {{4, 1}, {4, 2}}},
        {squareAt({1, 4}), {}, {{1, 4}}},
        // A line running into a brick stops there.
        {{{0, 1}, {1, 0}, {1, 0}, {1, 0}}, {{2, 1}}, {{0, 1}, {1, 1}}},
        {{{3, 3}, {0, -1}, {0, -1}}, {}, {{3, 3}, {3, 2}, {3, 1}}},
        {{{3, 3}, {0, -1}}, {{3, 3}}, {}},
    };
    for (const Case& c : cases) {
        Board board(5, 5);
        for (const Cell o : c.occupied)
            board.Take(o);
        BrickGenerator generator = board.Generator();
        EXPECT_EQ(table::BrickGeneratorTestAccess::CreateBricks(generator, c.steps),
                  static_cast<int>(c.bricks.size()));
        EXPECT_EQ(board.bricks, c.bricks) << c.steps[0].x << "," << c.steps[0].y;
    }
}
