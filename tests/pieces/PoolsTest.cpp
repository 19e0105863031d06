/*
 * Checks the pool tables and lookups through their free functions: summed weights and types that
 * are not drawn, the two newest types of a pool, and the help pool chosen from two figures. The
 * tests share no state, so they can run in any order. Expected values are spelled out in tables,
 * so a change to a weight, a threshold or the order of the pools has to be made here as well.
 */
#include "pieces/PipeAssemblyPools.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace pieces;
using Pool = PipeAssemblyPools;
using T = PipeAssemblyTypes;

TEST(Pools, WeightTotalsAndNeverDrawnTypes) {
    const int totals[] = {157, 176, 205, 244, 259, 265, 275, 283, 289, 292, 316, 329,
                          340, 353, 370, 243, 247, 261, 297, 310, 358, 347, 432, 537};
    // The index is cast straight to a pool, so totals must follow the order of the enum's first 24
    // values.
    for (int p = 0; p < 24; ++p) {
        const auto weights = GetPoolWeights(static_cast<Pool>(p));
        EXPECT_EQ(std::accumulate(weights.begin(), weights.end(), 0), totals[p]) << p;
        EXPECT_EQ(weights[static_cast<size_t>(T::T00_Custom)], 0);
        EXPECT_EQ(weights[static_cast<size_t>(T::T39_Bomb)], 0);
    }
    EXPECT_EQ(GetPoolWeights(Pool::Novice1)[static_cast<size_t>(T::T02_Recycler)], 0);
    EXPECT_EQ(GetPoolWeights(Pool::Master5)[static_cast<size_t>(T::T32_Brick1)], 3);
    EXPECT_THROW(GetPoolWeights(Pool::Buyable), std::out_of_range);
    EXPECT_THROW(GetPoolWeights(Pool::MAX), std::out_of_range);
}

// Index 0 asks for the newest type and index 1 for the one before it: Medium2 gives T18_Z2B, then
// T17_Z2A. Novice1 and NovHlp1 give T04_Curve1 for both.
TEST(Pools, EachStationPoolIntroducesItsNewestShape) {
    const struct {
        Pool pool;
        T first, second;
    } cases[] = {
        {Pool::Novice1, T::T04_Curve1, T::T04_Curve1},
        {Pool::Novice2, T::T06_Straight3, T::T05_Curve3},
        {Pool::Novice3, T::T08_Curve4B, T::T07_Curve4A},
        {Pool::Novice4, T::T14_U2, T::T13_U5},
        {Pool::Novice5, T::T15_U4, T::T14_U2},
        {Pool::Medium1, T::T16_Straight5, T::T15_U4},
        {Pool::Medium2, T::T18_Z2B, T::T17_Z2A},
        {Pool::Medium3, T::T20_Hook4B, T::T19_Hook4A},
        {Pool::Medium4, T::T22_J4, T::T21_J3},
        {Pool::Medium5, T::T23_Stairs4, T::T22_J4},
        {Pool::Master1, T::T24_Stairs5, T::T23_Stairs4},
        {Pool::Master2, T::T26_S6B, T::T25_S6A},
        {Pool::Master3, T::T28_Fi3B, T::T27_Fi3A},
        {Pool::Master4, T::T29_J6, T::T28_Fi3B},
        {Pool::Master5, T::T31_Crutch4B, T::T30_Crutch4A},
        {Pool::NovHlp1, T::T04_Curve1, T::T04_Curve1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetIntroducingType(c.pool, 0), c.first) << static_cast<int>(c.pool);
        EXPECT_EQ(GetIntroducingType(c.pool, 1), c.second) << static_cast<int>(c.pool);
    }
}

// Both figures must pass a level's bounds: bad 16 gives NovHlp1 at fill 11, but bad 15 gives no
// help even at fill 60. Fill 30 stays at level 1, while 31 with bad 26 reaches level 2. Help pools
// and Buyable come back unchanged.
TEST(Pools, HelpLevelFollowsTheStrictThresholds) {
    const struct {
        Pool defaultPool;
        double fill, bad;
        Pool expected;
    } cases[] = {
        {Pool::Novice1, 11, 16, Pool::NovHlp1}, {Pool::Novice1, 30, 30, Pool::NovHlp1},
        {Pool::Novice1, 31, 26, Pool::NovHlp2}, {Pool::Novice1, 60, 40, Pool::NovHlp3},
        {Pool::Novice1, 60, 15, Pool::Novice1}, {Pool::Medium3, 31, 26, Pool::MedHlp2},
        {Pool::Master1, 60, 40, Pool::MasHlp3}, {Pool::Novice5, 11, 16, Pool::NovHlp1},
        {Pool::MedHlp2, 60, 40, Pool::MedHlp2}, {Pool::Buyable, 60, 40, Pool::Buyable},
        {Pool::Master5, 10, 99, Pool::Master5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPoolForHelp(c.defaultPool, c.fill, c.bad), c.expected) << c.fill << " " << c.bad;
    EXPECT_EQ(GetHelpIndex(Pool::MedHlp3), 3);
    EXPECT_EQ(GetHelpIndex(Pool::NovHlp1), 1);
    EXPECT_EQ(GetHelpIndex(Pool::Master5), 0);
    EXPECT_EQ(GetHelpIndex(Pool::Buyable), 0);
}
