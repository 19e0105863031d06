/*
 * Holds the weight of each piece type in each pool and answers questions about the pools.
 * GetPoolWeights is the one way into the table, and GetIntroducingType compares two neighbouring
 * rows through it to find what a pool brings in. GetPoolForHelp turns the state of the table into
 * a help level, and GetHelpPool turns that level into a pool. Much of this is arithmetic on enum
 * values, so the order of PipeAssemblyPools, the order of the rows and the order of the types must
 * stay in step.
 */
#include "pieces/PipeAssemblyPools.h"

#include "engine/core/Format.h"

#include <stdexcept>

namespace pieces {

namespace {
// A pool's enum value is its row number, so a new pool needs its row at the matching place and
// this count raised. A row with too few numbers still compiles, and its last columns become 0.
// Rows have no common total: Novice1 adds up to 157 and Novice2 to 176, so a weight means
// something only against the sum of its own row.
constexpr int WEIGHT_POOL_COUNT = 24;

// Columns: the piece types T00_Custom .. T39_Bomb. T00_Custom and T39_Bomb never come from a
// pool (the bomb is only sold in the mini shop).
constexpr int POOL_WEIGHTS[WEIGHT_POOL_COUNT][PIPE_ASSEMBLY_TYPE_COUNT] = {
    /* Novice1 */ {0, 7, 0, 50, 50, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* Novice2 */ {0, 6, 0, 50, 50, 50, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* Novice3 */ {0, 5, 0, 50, 50, 50, 30, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* Novice4 */ {0, 4, 0, 50, 50, 50, 30, 12, 12, 6, 6, 2, 2, 17, 3, 0, 0, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Novice5 */ {0, 3, 3, 50, 50, 50, 30, 12, 12, 10, 10, 3, 3, 17, 3, 3, 0, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Medium1 */ {0, 2, 3, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 3, 3, 3, 0, 0, 0,
                   0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Medium2 */ {0, 2, 3, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 4, 4, 5, 3, 3, 0,
                   0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Medium3 */ {0, 2, 3, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 4, 4, 5, 4, 4, 3,
                   3, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Medium4 */ {0, 2, 3, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 4, 4, 5, 4, 4, 3,
                   3, 3, 3, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Medium5 */ {0, 2, 3, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 4, 4, 5, 4, 4, 3,
                   3, 3, 3, 3,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* Master1 */ {0, 2, 3, 50, 50, 30, 30, 15, 15, 12, 12, 7, 7, 17, 6, 6, 6, 6, 6, 4,
                   4, 4, 3, 4,  4,  0,  0,  0,  0,  0,  0,  0, 1, 2,  2, 1, 3, 1, 3, 0},
    /* Master2 */ {0, 2, 3, 50, 50, 30, 30, 15, 15, 12, 12, 7, 7, 17, 7, 7, 6, 7, 7, 5,
                   5, 5, 3, 4,  4,  3,  3,  0,  0,  0,  0,  0, 1, 2,  2, 1, 3, 1, 3, 0},
    /* Master3 */ {0, 3, 4, 50, 50, 30, 30, 15, 15, 12, 12, 7, 7, 17, 7, 7, 6, 7, 7, 6,
                   6, 6, 3, 4,  4,  3,  3,  3,  3,  0,  0,  0, 1, 2,  2, 1, 3, 1, 3, 0},
    /* Master4 */ {0, 3, 4, 50, 50, 30, 30, 15, 15, 12, 12, 7, 7, 17, 8, 7, 7, 8, 8, 7,
                   7, 7, 3, 4,  4,  3,  3,  3,  3,  5,  0,  0, 2, 2,  2, 1, 3, 1, 3, 0},
    /* Master5 */ {0, 4, 5, 50, 50, 30, 30, 15, 15, 12, 12, 7, 7, 17, 9, 7, 8, 9, 9, 8,
                   8, 8, 3, 5,  4,  3,  3,  3,  3,  5,  3,  3, 3, 2,  2, 1, 3, 1, 3, 0},
    /* NovHlp1 */ {0, 10, 0, 50, 50, 50, 30, 12, 12, 4, 4, 2, 2, 17, 0, 0, 0, 0, 0, 0,
                   0, 0,  0, 0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* NovHlp2 */ {0, 20, 0, 50, 50, 50, 30, 12, 12, 2, 2, 1, 1, 17, 0, 0, 0, 0, 0, 0,
                   0, 0,  0, 0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* NovHlp3 */ {0, 40, 0, 50, 50, 50, 30, 12, 12, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0,
                   0, 0,  0, 0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0},
    /* MedHlp1 */ {0, 10, 10, 50, 50, 50, 30, 13, 13, 10, 10, 4, 4, 17, 3, 3, 3, 0, 0, 0,
                   0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 3,  3, 3, 3, 2, 3, 0},
    /* MedHlp2 */ {0, 10, 20, 50, 50, 50, 30, 13, 13, 5, 5, 2, 2, 17, 3, 3, 3, 0, 0, 0,
                   0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 6,  6, 6, 6, 4, 6, 0},
    /* MedHlp3 */ {0, 30, 30, 50, 50, 50, 30, 13, 13, 0, 0, 0, 0, 17, 3,  3,  3,  0,  0,  0,
                   0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 11, 11, 11, 11, 11, 11, 0},
    /* MasHlp1 */ {0, 20, 30, 50, 50, 30, 30, 15, 15, 5, 5, 0, 0, 17, 3,  3,  4,  3,  3,  2,
                   2, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 0},
    /* MasHlp2 */ {0, 30, 60, 50, 50, 30, 30, 15, 15, 5, 5, 0, 0, 17, 3,  0,  2,  0,  0,  0,
                   0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 20, 20, 20, 20, 20, 20, 0},
    /* MasHlp3 */ {0, 50, 90, 50, 50, 30, 30, 15, 15, 5, 5, 0, 0, 17, 0,  0,  0,  0,  0,  0,
                   0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 30, 30, 30, 30, 30, 30, 0},
};
} // namespace

// Gives back the level that GetHelpPool was asked for: Medium2 at level 3 becomes MedHlp3, which
// gives 3 here. Pools that are not help pools give 0.
int GetHelpIndex(PipeAssemblyPools p) {
    switch (p) {
    case PipeAssemblyPools::NovHlp1:
    case PipeAssemblyPools::MedHlp1:
    case PipeAssemblyPools::MasHlp1:
        return 1;
    case PipeAssemblyPools::NovHlp2:
    case PipeAssemblyPools::MedHlp2:
    case PipeAssemblyPools::MasHlp2:
        return 2;
    case PipeAssemblyPools::NovHlp3:
    case PipeAssemblyPools::MedHlp3:
    case PipeAssemblyPools::MasHlp3:
        return 3;
    default:
        return 0;
    }
}

std::span<const int, PIPE_ASSEMBLY_TYPE_COUNT> GetPoolWeights(PipeAssemblyPools pool) {
    const auto index = static_cast<int32_t>(pool);
    // The check comes before the table is touched, because GetIntroducingType and GetHelpPool make
    // pool values by arithmetic that the compiler cannot check.
    if (index < 0 || index >= WEIGHT_POOL_COUNT)
        throw std::out_of_range(
            engine::Format("No weight table for the piece pool '{0}'.", common::EnumName(pool)));
    // The span looks straight into the constant table, so nothing is copied and it stays valid for
    // the whole run.
    return std::span<const int, PIPE_ASSEMBLY_TYPE_COUNT>(POOL_WEIGHTS[index]);
}

PipeAssemblyTypes GetIntroducingType(PipeAssemblyPools pool, int playerIndex) {
    const auto current = GetPoolWeights(pool);
    // Novice1 is the first row and has none before it, so it is compared with itself. No weight
    // can be both 0 and at least 1, so the loop finds nothing and the fallback answers.
    const auto previousPool = pool == PipeAssemblyPools::Novice1
                                  ? pool
                                  : static_cast<PipeAssemblyPools>(static_cast<int32_t>(pool) - 1);
    const auto previous = GetPoolWeights(previousPool);
    // Runs from the last type down, so when a pool brings in several types the highest one wins.
    for (int t = PIPE_ASSEMBLY_TYPE_COUNT - 1; t >= 0; --t) {
        const auto type = static_cast<PipeAssemblyTypes>(t);
        const auto i = static_cast<size_t>(t);
        // A type counts as introduced when its weight was 0 in the previous pool and is at least 1
        // now. The brick and the overwriters are passed over even when new: Master1 first gives
        // weight to columns 24 and 32 to 38, and without these exceptions the search would stop at
        // 38.
        if (type == PipeAssemblyTypes::T32_Brick1 || IsOverwriter(type) || previous[i] != 0 || current[i] < 1)
            continue;
        // Any player but the first gets the type one below, which is not checked for being new. In
        // Novice3 columns 7 and 8 both rise from 0 to 10, so if neither is an overwriter, player 0
        // gets type 8 and player 1 type 7. Column 0 is 0 in every row, so t is at least 1 here.
        return playerIndex == 0 ? type : static_cast<PipeAssemblyTypes>(t - 1);
    }
    return PipeAssemblyTypes::T04_Curve1;
}

PipeAssemblyPools GetPoolForHelp(PipeAssemblyPools defaultPool, double fill, double bad) {
    // Each condition that holds adds one level, and whoever meets a later one meets the earlier
    // ones too, so the sum runs from 0 to 3. Both numbers must be high: bad 30 with fill 40 gives
    // 2, but bad 40 with fill 20 gives only 1. The limits themselves do not count, so bad 15 gives
    // 0.
    return GetHelpPool(defaultPool,
                       (bad > 15 && fill > 10) + (bad > 25 && fill > 30) + (bad > 35 && fill > 50));
}

PipeAssemblyPools GetHelpPool(PipeAssemblyPools defaultPool, int level) {
    if (level == 0) return defaultPool;
    const auto helpPool = [level](PipeAssemblyPools first) {
        // Needs the three help pools of a group to follow one another in the enum: level 2 from
        // NovHlp1 is one step on, NovHlp2. The level is not checked, so callers must keep it
        // within 0..3; a 4 would step past the group's last pool.
        return static_cast<PipeAssemblyPools>(static_cast<int32_t>(first) + level - 1);
    };
    if (IsNovice(defaultPool)) return helpPool(PipeAssemblyPools::NovHlp1);
    if (IsMedium(defaultPool)) return helpPool(PipeAssemblyPools::MedHlp1);
    if (IsMaster(defaultPool)) return helpPool(PipeAssemblyPools::MasHlp1);
    // A pool that belongs to none of the three groups has no help pools and is kept at any level.
    return defaultPool;
}

} // namespace pieces
