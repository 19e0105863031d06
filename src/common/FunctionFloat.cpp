/*
 * Both the constructor and Get pass the same ERRORS to CurvePoints, which does the work; the
 * lambda here only gives the value on segment k.
 */
#include "common/FunctionFloat.h"

#include <functional>

namespace common {

namespace {
constexpr detail::CurveErrors ERRORS{"ERROR-3658", "ERROR-3672", "ERROR-9442"};
}

FunctionFloat::FunctionFloat(std::span<const float> xyPairs)
    : points(detail::CurvePoints<float, float>::FromPairs(xyPairs, ERRORS)) {}

float FunctionFloat::Get(float x) const {
    return points.Evaluate(x, ERRORS, std::equal_to<>(), [this](int k, float at) {
        return static_cast<float>(points.LineInDouble(k, at));
    });
}

} // namespace common
