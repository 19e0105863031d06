/*
 * Pins the numbers and error texts of three piecewise-linear curves built from control points,
 * where x must rise from point to point. Beyond the first and last point a curve stays at that
 * point's value; between two points it interpolates, each value type with its own rounding or
 * alpha rule. A bad list fails while the curve is being built and a NaN fails in Get, so ErrorText
 * wraps either call in a lambda and the exact text is compared.
 */
#include "common/FunctionColor.h"
#include "common/FunctionFloat.h"
#include "common/FunctionInt.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using common::FunctionColor;
using common::FunctionFloat;
using common::FunctionInt;
using engine::Color;
using testing_support::ErrorText;

TEST(FunctionFloat, IsFlatOutsideAndLinearInside) {
    const FunctionFloat line{0, 0, 10, 100};
    struct Case {
        float x, y;
    };
    // Only the first element has to name Case: the list's element type is deduced from it, and the
    // bare braces then convert.
    for (const Case c : {Case{-5, 0}, {0, 0}, {2.5f, 25}, {5, 50}, {10, 100}, {20, 100}})
        EXPECT_EQ(line.Get(c.x), c.y) << "x = " << c.x;

    // The water speed curve: every segment must use its own two points.
    const FunctionFloat speed{0, 2, 12, 4, 22, 7, 30, 11};
    // At x = 17 the segment (12, 4) to (22, 7) gives 4 + 5 * 3 / 10 = 5.5; at 29 the last one
    // gives 7 + 7 * 4 / 8 = 10.5. The shared points 12 and 22 must give the same value from either
    // side.
    for (const Case c : {Case{12, 4}, {17, 5.5f}, {22, 7}, {26, 9}, {29, 10.5f}, {31, 11}})
        EXPECT_EQ(speed.Get(c.x), c.y) << "x = " << c.x;
    EXPECT_EQ(speed.LastX(), 30);
}

TEST(FunctionFloat, InterpolatesInDoubleAndRoundsOnce) {
    // In float arithmetic this gives 3.0500002; the exact value rounds to the float nearest 3.05.
    const FunctionFloat speed{0, 2, 12, 4};
    // The comparison must stay exact: one with a tolerance would also accept 3.0500002.
    EXPECT_EQ(speed.Get(6.3f), 3.05f);
}

TEST(FunctionFloat, NaNHasNoSegment) {
    const FunctionFloat line{0, 0, 10, 100};
    // NaN compares false with every x, so neither a flat end nor a segment can claim it, and Get
    // must fail rather than return a number.
    EXPECT_EQ(ErrorText([&] { line.Get(std::numeric_limits<float>::quiet_NaN()); }), "ERROR-9442");
}

TEST(FunctionFloat, RejectsBadControlPoints) {
    const std::vector<float> none;
    EXPECT_EQ(ErrorText([&] { FunctionFloat{none}; }), "ERROR-3658");
    // An odd count leaves an x without its y. It shares its error with the empty list, while a
    // wrong order of x has another one.
    EXPECT_EQ(ErrorText([] { FunctionFloat{1, 2, 3}; }), "ERROR-3658");
    EXPECT_EQ(ErrorText([] { FunctionFloat{0, 1, 2, 3, 4}; }), "ERROR-3658");
    // Equal x values are refused like falling ones: such a segment has no width to interpolate
    // over.
    EXPECT_EQ(ErrorText([] { FunctionFloat{0, 1, 0, 2}; }), "ERROR-3672");
    EXPECT_EQ(ErrorText([] { FunctionFloat{0, 1, 5, 2, 3, 4}; }), "ERROR-3672");
}

TEST(FunctionInt, TruncatesTowardZero) {
    const FunctionInt rising{0, 0, 3, 10};
    EXPECT_EQ(rising.Get(1), 3); // 3.33
    EXPECT_EQ(rising.Get(2), 6); // 6.67, not rounded to 7
    EXPECT_EQ(rising.Get(-1), 0);
    EXPECT_EQ(rising.Get(4), 10);

    const FunctionInt falling{0, 0, 3, -10};
    EXPECT_EQ(falling.Get(2), -6); // -6.67, not floored to -7

    // Differences that do not fit an int must not overflow.
    const int big = std::numeric_limits<int>::max();
    // Both differences are 4294967294, twice what an int holds. Multiplied by the 2147483647 from
    // the left end to 0 they give about 9.22e18, which only just fits a signed 64-bit integer.
    const FunctionInt wide{-big, -big, big, big};
    EXPECT_EQ(wide.Get(0), 0);
}

TEST(FunctionInt, RejectsBadControlPoints) {
    const std::vector<int> none;
    EXPECT_EQ(ErrorText([&] { FunctionInt{none}; }), "ERROR-5884");
    EXPECT_EQ(ErrorText([] { FunctionInt{1, 2, 3}; }), "ERROR-5884");
    EXPECT_EQ(ErrorText([] { FunctionInt{0, 1, 0, 2}; }), "ERROR-5890");
}

TEST(FunctionColor, InterpolatesRgbAndMakesItOpaque) {
    const Color halfRed{1, 0, 0, 0.5f}, halfBlue{0, 0, 1, 0.5f};
    const FunctionColor fade{{0, halfRed}, {1, halfBlue}};
    // Strictly between two points of different colour alpha is 1, although both ends have 0.5. At
    // the points and beyond them the point's own colour comes back, alpha included.
    EXPECT_EQ(fade.Get(0.5f), (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(fade.Get(0), halfRed);
    EXPECT_EQ(fade.Get(-3), halfRed);
    EXPECT_EQ(fade.Get(1), halfBlue);
    EXPECT_EQ(fade.Get(9), halfBlue);
}

TEST(FunctionColor, LevelSegmentKeepsTheAlphaOfItsEnd) {
    // Same red, green and blue at both ends: the colour of the upper point, alpha and all.
    const FunctionColor bar{
        {0.15f, {1, 0, 0, 1}}, {0.33f, {0.9f, 0.9f, 0, 0.2f}}, {0.47f, {0.9f, 0.9f, 0, 0.7f}}};
    // 0.4 is halfway between 0.33 and 0.47, yet alpha is the upper point's 0.7, neither the
    // blended 0.45 nor 1.
    EXPECT_EQ(bar.Get(0.4f), (Color{0.9f, 0.9f, 0, 0.7f}));
    EXPECT_EQ(bar.Get(0.33f), (Color{0.9f, 0.9f, 0, 0.2f}));
    EXPECT_EQ(ErrorText([&] { bar.Get(std::numeric_limits<float>::quiet_NaN()); }), "ERROR-4608!");
}

TEST(FunctionColor, RejectsBadControlPoints) {
    const std::vector<FunctionColor::Point> none;
    // The message counts an x and its colour as two parameters, so its minimum of 4 means two
    // points, and the single point below is too few.
    EXPECT_EQ(ErrorText([&] { FunctionColor{none}; }), "Elfogadható param szám: 4,6,8, stb...");
    EXPECT_EQ(ErrorText([] { FunctionColor{{0, Color::White()}}; }), "Elfogadható param szám: 4,6,8, stb...");
    EXPECT_EQ(ErrorText([] {
                  FunctionColor{{1, Color::White()}, {1, Color::Black()}};
              }),
              "Az x értéknek monoton növekvőnek kell lennie! (minden páratlanadik param)");
}
