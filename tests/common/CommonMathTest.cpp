/*
 * Checks the random numbers and small arithmetic helpers. The draws come from one generator shared
 * through CommonMath, so a test that depends on them seeds it first, and seeding again replays the
 * same sequence. Several tests use that replay to prove how many numbers a call draws, since an
 * extra draw would shift everything after it.
 */
#include "common/CommonMath.h"
#include "common/Pcg32.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <stdexcept> // std::overflow_error, std::invalid_argument
#include <vector>

using common::CommonMath;
using common::Pcg32;
using testing_support::ErrorText;

TEST(Pcg32, MatchesThePublishedReferenceSequence) {
    // The first outputs of the reference implementation for seed 42, stream 54.
    Pcg32 rnd(42, 54);
    for (const std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(rnd.Next(), expected);
}

TEST(CommonMath, SeededDrawsAreTheSameOnEveryPlatform) {
    // Pinned: a replay recorded anywhere must draw these again.
    CommonMath::Seed(2024);
    // Another way of mapping random bits to a range, or another number of draws per call, changes
    // these values even with the same generator.
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(CommonMath::GetRandomInt(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{6, 3, 8, 1, 6, 4, 5, 6}));
    EXPECT_EQ(CommonMath::GetRandomFloat(0, 1), 0.9826043248176575f);
    EXPECT_EQ(CommonMath::GetRandomInt(-1000000, 1000000), 175050);
}

TEST(CommonMath, EmptyRangesReturnTheMinimumWithoutDrawing) {
    CommonMath::Seed(5);
    // Remembers what the first draw after this seed gives, to compare it once the calls on empty
    // ranges are done.
    const int first = CommonMath::GetRandomInt(0, 1000000);
    CommonMath::Seed(5);
    EXPECT_EQ(CommonMath::GetRandomInt(5, 5), 5);
    EXPECT_EQ(CommonMath::GetRandomInt(5, -3), 5);
    EXPECT_EQ(CommonMath::GetRandomFloat(2, 1), 2.0f);
    EXPECT_EQ(CommonMath::GetRandomInt(0, 1000000), first); // nothing was drawn above
}

TEST(CommonMath, RandomNumbersStayInTheirRange) {
    CommonMath::Seed(11);
    // The upper bound is never returned: -3 to -1 gives -3 or -2, and a range from MAX - 1 to MAX
    // leaves a single value.
    constexpr int MIN = std::numeric_limits<int>::min(), MAX = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int wide = CommonMath::GetRandomInt(MIN, MAX); // 2^32 - 1 values: no overflow
        negative |= wide < 0;
        positive |= wide > 0;
        const int small = CommonMath::GetRandomInt(-3, -1);
        EXPECT_TRUE(small == -3 || small == -2) << small;
        const float f = CommonMath::GetRandomFloat(2, 5);
        EXPECT_TRUE(f >= 2 && f < 5) << f;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(CommonMath::GetRandomInt(MAX - 1, MAX), MAX - 1);
    EXPECT_EQ(CommonMath::GetRandomFloat(3, 3), 3.0f);
}

TEST(CommonMath, IntsAreUniform) {
    // A range of 2/3 of 2^32 values: reducing 32 random bits with a plain modulo would put two
    // thirds of the draws into the lower half.
    CommonMath::Seed(3);
    constexpr int MIN = std::numeric_limits<int>::min();
    // Computed in 64 bits, because the width alone does not fit an int; the sum, 715827882, does.
    constexpr int MAX = static_cast<int>(MIN + 2863311530LL);
    // Half the width above MIN, so even draws fall below it half of the time.
    constexpr int MIDDLE = MIN + 1431655765;
    constexpr int DRAWS = 60000;
    int low = 0;
    for (int i = 0; i < DRAWS; ++i)
        low += CommonMath::GetRandomInt(MIN, MAX) < MIDDLE;
    // Expects 30000 with a margin of 600; the plain modulo would give about 40000.
    EXPECT_NEAR(low, DRAWS / 2, DRAWS / 100);
}

TEST(CommonMath, WeightedChoiceFollowsTheWeights) {
    CommonMath::Seed(99);
    // The weights sum to 57, so 57000 draws should give 7 * 1000 and 50 * 1000 hits, and none for
    // a weight of 0.
    const std::array<int, 4> ratios{0, 7, 0, 50};
    std::array<int, 4> hits{};
    constexpr int DRAWS = 57000;
    for (int i = 0; i < DRAWS; ++i)
        ++hits.at(static_cast<size_t>(CommonMath::GetRandomIntByRatios(ratios)));
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[2], 0);
    EXPECT_NEAR(hits[1], 7000, 400);
    EXPECT_NEAR(hits[3], 50000, 400);

    // Weights whose sum leaves the int range.
    const std::array<int, 2> huge{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    std::array<int, 2> hugeHits{};
    for (int i = 0; i < 100; ++i)
        ++hugeHits.at(static_cast<size_t>(CommonMath::GetRandomIntByRatios(huge)));
    EXPECT_GT(hugeHits[0], 20);
    EXPECT_GT(hugeHits[1], 20);
}

TEST(CommonMath, WeightedChoiceWithNothingToChooseFails) {
    // The sums are 0, 0 and -1: with no positive total there is no index to return.
    for (const std::vector<int>& ratios :
         {std::vector<int>{0, 0}, std::vector<int>{}, std::vector<int>{-4, 3}})
        EXPECT_EQ(ErrorText([&] { CommonMath::GetRandomIntByRatios(ratios); }), "ERROR-5225")
            << ratios.size();
}

TEST(CommonMath, MixSwapsTwiceTheCountOfDrawnPairs) {
    std::vector<int> list(155);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;
    const int n = static_cast<int>(list.size());

    CommonMath::Seed(17);
    // Repeats the shuffle by hand: 155 elements make 310 swaps of two drawn positions, which may
    // be equal.
    for (int i = 0; i < 2 * n; ++i) {
        // Drawn in two statements because the order in which arguments are evaluated is not fixed,
        // and swapping the draws would make the sequence ambiguous.
        const int a = CommonMath::GetRandomInt(0, n);
        const int b = CommonMath::GetRandomInt(0, n);
        std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
    }
    // The draw that follows the shuffle; it matches below only if Mix has used up equally many
    // numbers.
    const int next = CommonMath::GetRandomInt(0, 1000000);

    CommonMath::Seed(17);
    CommonMath::Mix(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(CommonMath::GetRandomInt(0, 1000000), next); // exactly 4n draws
}

TEST(CommonMath, MixShufflesOnlyTheGivenSpan) {
    std::array<int, 8> values{0, 1, 2, 3, 4, 5, 6, 7};
    CommonMath::Seed(1);
    CommonMath::Mix(std::span(values).subspan(2, 4));
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[6], 6);
    EXPECT_EQ(values[7], 7);
    // Sorting the span must bring back 2 to 5, which shows that no element was lost or doubled.
    std::sort(values.begin() + 2, values.begin() + 6);
    EXPECT_EQ(values, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> empty;
    // An empty list must not lead to a draw of a position in it.
    CommonMath::Mix(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(CommonMath, SmallHelpers) {
    // AtLeast returns the larger of the two values and AtMost the smaller: the second argument is
    // the limit.
    EXPECT_EQ(CommonMath::AtLeast(3, 5), 5);
    EXPECT_EQ(CommonMath::AtLeast(7, 5), 7);
    EXPECT_EQ(CommonMath::AtLeast(-0.5f, 0.0f), 0.0f);
    EXPECT_EQ(CommonMath::AtMost(1.5f, 1.0f), 1.0f);
    EXPECT_EQ(CommonMath::AtMost(0.5f, 1.0f), 0.5f);
    EXPECT_EQ(CommonMath::Abs(-4), 4);
    EXPECT_EQ(CommonMath::Abs(-2.5f), 2.5f);
    // The result would be 2147483648, one more than an int can hold.
    EXPECT_THROW(CommonMath::Abs(std::numeric_limits<int>::min()), std::overflow_error);
    EXPECT_EQ(CommonMath::Clamp(-1, 0, 9), 0);
    EXPECT_EQ(CommonMath::Clamp(12, 0, 9), 9);
    EXPECT_EQ(CommonMath::Clamp(4, 0, 9), 4);
    EXPECT_EQ(CommonMath::Clamp(5, 10, 0), 10); // crossed bounds: the minimum wins
    EXPECT_EQ(CommonMath::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(CommonMath::Clamp01(1.1f), 1.0f);
    EXPECT_EQ(CommonMath::Clamp01(0.25f), 0.25f);
}

TEST(CommonMath, BezierCurvePassesItsEndsAndBendsTowardTheControlPoint) {
    const engine::Vec2 p0{0, 0}, p1{10, 20}, p2{20, 0};
    EXPECT_EQ(CommonMath::BezierCurve(p0, p1, p2, 0), p0);
    EXPECT_EQ(CommonMath::BezierCurve(p0, p1, p2, 1), p2);
    // Quadratic: a quarter of each end plus half the control point, so x = 0 + 5 + 5 and y = 0 +
    // 10 + 0. The curve rises only halfway to the control point.
    EXPECT_EQ(CommonMath::BezierCurve(p0, p1, p2, 0.5f), (engine::Vec2{10, 10}));
}

TEST(CommonMath, SafeModuloNeverGoesNegativeForWholeNumbers) {
    struct IntCase {
        int value, modBy, expected;
    };
    // The % operator of C++ keeps the sign of the value: -7 % 3 is -1, and adding 3 gives 2. For
    // the smallest int the remainder is -2, so 5.
    for (const IntCase c : {IntCase{-7, 3, 2},
                            {7, 3, 1},
                            {-1, 5, 4},
                            {-5, 5, 0},
                            {0, 5, 0},
                            {5, 5, 0},
                            {std::numeric_limits<int>::min(), 7, 5},
                            {std::numeric_limits<int>::max(), 7, 1}})
        EXPECT_EQ(CommonMath::SafeModuloInt(c.value, c.modBy), c.expected) << c.value << " mod " << c.modBy;

    struct FloatCase {
        float value, expected;
    };
    // A remainder of -10.5 is raised by 360, but one of -0.5 stays as it is, so a fraction just
    // below 0 can come back negative. 1e10 is exact as a float and leaves 280, its negative 360 -
    // 280 = 80.
    for (const FloatCase c : {FloatCase{370.5f, 10.5f},
                              {-10.5f, 349.5f},
                              {-0.5f, -0.5f},
                              {-360.5f, -0.5f},
                              {720, 0},
                              {-90, 270},
                              {1e10f, 280},
                              {-1e10f, 80}})
        EXPECT_EQ(CommonMath::SafeModuloFloat(c.value, 360), c.expected) << c.value;

    // Integer division by zero is undefined in C++, so it is turned into an exception.
    EXPECT_THROW(CommonMath::SafeModuloInt(3, 0), std::invalid_argument);
}
