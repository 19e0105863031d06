#pragma once
// Colour blends and the hue wheel, as the table's floor tints, blinking pipes and rainbow water use
// them.

#include "engine/core/Math.h"

#include <cmath>

namespace common {

// The straight blend from a (t = 0) to b (t = 1), every channel alike; t is clamped to 0..1.
constexpr engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    const float u = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

// An opaque colour from hue (0..1, one turn of the wheel from red), saturation and value (0..1).
inline engine::Color ColorFromHSV(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0:
        return {value, t, p, 1};
    case 1:
        return {q, value, p, 1};
    case 2:
        return {p, value, t, 1};
    case 3:
        return {p, q, value, 1};
    case 4:
        return {t, p, value, 1};
    default:
        return {value, p, q, 1};
    }
}

} // namespace common
