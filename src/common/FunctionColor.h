#pragma once
// A tuning curve of colours, such as the time bar's colour by how full it is. Red, green and blue
// run along straight lines between the points; a colour made between two points is opaque.

#include "common/CurvePoints.h"
#include "engine/core/Math.h"

#include <initializer_list>
#include <span>

namespace common {

class FunctionColor {
public:
    struct Point {
        float x;
        engine::Color color;
    };

    // At least two points, x strictly rising. Fails with "Elfogadható param szám: 4,6,8, stb..."
    // for fewer than two points, with "Az x értéknek monoton növekvőnek kell lennie! (minden
    // páratlanadik param)" for an x that does not rise.
    explicit FunctionColor(std::span<const Point> controlPoints);
    FunctionColor(std::initializer_list<Point> controlPoints)
        : FunctionColor(std::span(controlPoints.begin(), controlPoints.size())) {}

    // A point's own colour (with its alpha) at the point, before the first and after the last,
    // and on a segment whose two ends have the same red, green and blue; "ERROR-4608!" for NaN.
    engine::Color Get(float x) const;

private:
    detail::CurvePoints<float, engine::Color> points;
};

} // namespace common
