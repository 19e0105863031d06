#pragma once
// A tuning curve of whole numbers: like FunctionFloat, but the value between two points is
// truncated toward zero (2.9 gives 2, -2.9 gives -2), never rounded.

#include "common/CurvePoints.h"

#include <initializer_list>
#include <span>

namespace common {

class FunctionInt {
public:
    // x0, y0, x1, y1, ...: "ERROR-5884" for fewer than four entries or an odd count (an empty
    // array counts as a missing one), "ERROR-5890" for an x that does not rise.
    explicit FunctionInt(std::span<const int> xyPairs);
    FunctionInt(std::initializer_list<int> xyPairs)
        : FunctionInt(std::span(xyPairs.begin(), xyPairs.size())) {}

    int Get(int x) const;

private:
    detail::CurvePoints<int, int> points;
};

} // namespace common
