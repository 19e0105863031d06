#pragma once
// A tuning curve of floats: straight lines between control points, flat outside the first and
// the last one. Built once from fixed points, so a bad table is a programming error and throws.

#include "common/CurvePoints.h"

#include <initializer_list>
#include <span>

namespace common {

class FunctionFloat {
public:
    // x0, y0, x1, y1, ...: at least two points, x strictly rising. Fails with "ERROR-3658" for
    // fewer than four entries or an odd count (an empty array counts as a missing one), with
    // "ERROR-3672" for an x that does not rise.
    explicit FunctionFloat(std::span<const float> xyPairs);
    FunctionFloat(std::initializer_list<float> xyPairs)
        : FunctionFloat(std::span(xyPairs.begin(), xyPairs.size())) {}

    // Interpolated in double and rounded to float once; "ERROR-9442" for a NaN x.
    float Get(float x) const;
    float LastX() const { return points.xx[points.last]; }

private:
    detail::CurvePoints<float, float> points;
};

} // namespace common
