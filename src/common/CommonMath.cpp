#include "common/CommonMath.h"

#include "common/Pcg32.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace common {

namespace {

std::uint64_t TimeSeed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ((std::uint64_t{device()} << 32u) | device()) ^ now ^ (ticks << 17u);
}

} // namespace

Pcg32& CommonMath::Shared() {
    static Pcg32 rnd(TimeSeed());
    return rnd;
}

void CommonMath::Seed(std::uint64_t seed) {
    Shared() = Pcg32(seed);
}

int CommonMath::GetRandomInt(int minInclusive, int maxExclusive) {
    return GetRandomInt(Shared(), minInclusive, maxExclusive);
}

float CommonMath::GetRandomFloat(float min, float max) {
    return GetRandomFloat(Shared(), min, max);
}

int CommonMath::GetRandomIntByRatios(std::span<const int> ratios) {
    return GetRandomIntByRatios(Shared(), ratios);
}

int CommonMath::GetRandomInt(Pcg32& random, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned difference: the whole int range (2^32 - 1 values) fits without overflow.
    const std::uint32_t range =
        static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    return static_cast<int>(std::int64_t{minInclusive} + random.NextBelow(range));
}

float CommonMath::GetRandomFloat(Pcg32& random, float min, float max) {
    if (max < min) return min;
    // 32 random bits make u exactly in double; the result is rounded to float once.
    const double u = random.Next() * 0x1p-32;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int CommonMath::GetRandomIntByRatios(Pcg32& random, std::span<const int> ratios) {
    // Summed in 64 bits: forty large weights must not wrap around into a negative total.
    std::int64_t total = 0;
    for (const int weight : ratios)
        total += weight;
    std::int64_t r =
        total <= 0 ? 0 : static_cast<std::int64_t>(random.NextBelow64(static_cast<std::uint64_t>(total)));
    for (size_t i = 0; i < ratios.size(); ++i) {
        if (r < ratios[i]) return static_cast<int>(i);
        r -= ratios[i];
    }
    throw std::runtime_error("ERROR-5225");
}

int CommonMath::Abs(int i) {
    if (i == std::numeric_limits<int>::min()) throw std::overflow_error("Abs(int): no positive counterpart");
    return i < 0 ? -i : i;
}

engine::Vec2 CommonMath::BezierCurve(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

int CommonMath::SafeModuloInt(int value, int modBy) {
    if (modBy == 0) throw std::invalid_argument("SafeModuloInt: modBy is 0");
    // In 64 bits, so that -value of the smallest int does not overflow.
    std::int64_t v = value;
    if (v <= 0) v = modBy - ((-v) % modBy);
    return static_cast<int>(v % modBy);
}

float CommonMath::SafeModuloFloat(float value, int modBy) {
    if (modBy == 0) throw std::invalid_argument("SafeModuloFloat: modBy is 0");
    // The whole part in double: a float beyond the int range is still a whole number there, and
    // fmod of whole numbers is exact, so this is SafeModuloInt for every value without overflow.
    double whole = std::trunc(static_cast<double>(value));
    const auto fraction = static_cast<float>(value - whole);
    if (whole <= 0) whole = modBy - std::fmod(-whole, modBy);
    return fraction + static_cast<float>(std::fmod(whole, modBy));
}

} // namespace common
