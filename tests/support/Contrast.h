#pragma once
// What a player sees of one colour against another: WCAG's relative luminance and contrast ratio
// (1 to 21), and a colour laid with its alpha over an opaque one.

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

inline double Luminance(engine::Color c) { // of an opaque colour
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline engine::Color Over(engine::Color top, engine::Color bottom) { // onto an opaque colour
    const auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

} // namespace testing_support
