#include "common/FunctionInt.h"

#include <functional>

namespace common {

namespace {
// "ERROR-9301" guards the segment search; no int compares false with every point.
constexpr detail::CurveErrors ERRORS{"ERROR-5884", "ERROR-5890", "ERROR-9301"};
} // namespace

FunctionInt::FunctionInt(std::span<const int> xyPairs)
    : points(detail::CurvePoints<int, int>::FromPairs(xyPairs, ERRORS)) {}

int FunctionInt::Get(int x) const {
    // The line lies between two ints, so truncating it toward zero is always defined.
    return points.Evaluate(x, ERRORS, std::equal_to<>(),
                           [this](int k, int at) { return static_cast<int>(points.LineInDouble(k, at)); });
}

} // namespace common
