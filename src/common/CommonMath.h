#pragma once
// The game's one random generator and the small maths helpers around it.
//
// The choices of the table's rules (pieces, bricks, bonus marks, the picture's place) draw from the
// table model's own generator, passed in; everything else (the mini shop, falling effects, floor
// tiles, sounds) draws from the shared one. It is seeded from the clock when first used; tests and
// the --seed option call Seed() so that a game can be played again exactly.

#include "common/Pcg32.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <utility>

namespace common {

class CommonMath {
public:
    CommonMath() = delete;

    // Restarts the shared generator: the same seed gives the same draws everywhere.
    static void Seed(std::uint64_t seed);

    // Uniform in minInclusive..maxExclusive-1; minInclusive, without drawing, when the range is empty.
    static int GetRandomInt(int minInclusive, int maxExclusive);
    // min + (max - min) * u with u uniform in [0, 1); min, without drawing, when max < min.
    static float GetRandomFloat(float min, float max);
    // An index drawn with probability ratios[i] / sum; a zero weight is never chosen.
    // Fails with "ERROR-5225" when no index can be chosen (all weights zero, or none at all).
    static int GetRandomIntByRatios(std::span<const int> ratios);
    // The same three draws from a generator of the caller's own.
    static int GetRandomInt(Pcg32& random, int minInclusive, int maxExclusive);
    static float GetRandomFloat(Pcg32& random, float min, float max);
    static int GetRandomIntByRatios(Pcg32& random, std::span<const int> ratios);

    // Shuffles in place: 2n swaps of two drawn positions (a drawn before b, a may equal b).
    template <std::ranges::random_access_range List> static void Mix(Pcg32& random, List&& list) {
        const int n = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < 2 * n; ++i) {
            const int a = GetRandomInt(random, 0, n);
            const int b = GetRandomInt(random, 0, n);
            Swap(list, a, b);
        }
    }
    template <std::ranges::random_access_range List> static void Mix(List&& list) {
        Mix(Shared(), std::forward<List>(list));
    }
    template <std::ranges::random_access_range List> static void Swap(List&& list, int a, int b) {
        const auto first = std::ranges::begin(list);
        std::ranges::iter_swap(std::ranges::next(first, a), std::ranges::next(first, b));
    }

    static int AtLeast(int i, int minimum) { return i < minimum ? minimum : i; }
    static float AtLeast(float f, float minimum) { return f < minimum ? minimum : f; }
    static float AtMost(float f, float maximum) { return f > maximum ? maximum : f; }
    // The smallest int has no positive counterpart: Abs of it throws std::overflow_error.
    static int Abs(int i);
    static float Abs(float f) { return f < 0 ? -f : f; }
    // min when i < min, else max when i > max, else i (so min wins when the bounds are crossed).
    static int Clamp(int i, int min, int max) { return i < min ? min : (i > max ? max : i); }
    static float Clamp01(float f) { return f < 0 ? 0.0f : (f > 1 ? 1.0f : f); }

    // The quadratic Bezier point (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2.
    static engine::Vec2 BezierCurve(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t);

    // value mod modBy, never negative for modBy > 0: -1 -> modBy-1, -modBy -> 0.
    // modBy = 0 throws std::invalid_argument.
    static int SafeModuloInt(int value, int modBy);
    // The whole part goes through SafeModuloInt, the fraction keeps its sign:
    // 370.5 -> 10.5, -10.5 -> 349.5, -0.5 -> -0.5, -360.5 -> -0.5 (modBy 360).
    static float SafeModuloFloat(float value, int modBy);

private:
    // Made on first use, so nothing depends on the order in which static objects are built.
    static Pcg32& Shared();
};

} // namespace common
