/*
 * Evaluates a colour curve over x. Split parts the points into the parallel lists that CurvePoints
 * checks on construction, and Get leaves the segment search to Evaluate, supplying only the
 * comparison and the mixing.
 */
#include "common/FunctionColor.h"

#include <vector>

namespace common {

namespace {

constexpr detail::CurveErrors ERRORS{
    "Elfogadható param szám: 4,6,8, stb...",
    "Az x értéknek monoton növekvőnek kell lennie! (minden páratlanadik param)", "ERROR-4608!"};

detail::CurvePoints<float, engine::Color> Split(std::span<const FunctionColor::Point> points) {
    std::vector<float> xs;
    std::vector<engine::Color> colors;
    xs.reserve(points.size());
    colors.reserve(points.size());
    for (const FunctionColor::Point& point : points) {
        xs.push_back(point.x);
        colors.push_back(point.color);
    }
    return {std::move(xs), std::move(colors), ERRORS};
}

} // namespace

FunctionColor::FunctionColor(std::span<const Point> controlPoints) : points(Split(controlPoints)) {}

engine::Color FunctionColor::Get(float x) const {
    return points.Evaluate(
        x, ERRORS,
        [](const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; },
        [this](int k, float at) {
            const engine::Color& c0 = points.yy[k - 1];
            const engine::Color& c1 = points.yy[k];
            // The divisor cannot be 0, because CurvePoints refuses x values that do not rise.
            // Between x 10 and 20, an x of 15 gives t = 0.5, halfway between the two colours.
            const float t = (at - points.xx[k - 1]) / (points.xx[k] - points.xx[k - 1]);
            return engine::Color{c0.r + t * (c1.r - c0.r), c0.g + t * (c1.g - c0.g), c0.b + t * (c1.b - c0.b),
                                 1.0f};
        });
}

} // namespace common
