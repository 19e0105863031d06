#pragma once
// What the three tuning curves (FunctionFloat, FunctionInt, FunctionColor) share: the control
// points, their checks, and the walk that finds the segment of an x. Each curve brings its own
// error codes and its own way of interpolating.

#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace common::detail {

struct CurveErrors {
    const char* paramCount;    // too few points, or an odd number of entries
    const char* notIncreasing; // an x that does not rise above the one before it
    const char* notFound;      // an x that compares false with every point (NaN)
};

template <class X, class Y> struct CurvePoints {
    std::vector<X> xx;
    std::vector<Y> yy;
    int count = 0;
    int last = 0;

    // Takes the points as built by the curve; needs at least two, with x strictly rising.
    CurvePoints(std::vector<X> xs, std::vector<Y> ys, const CurveErrors& errors)
        : xx(std::move(xs)), yy(std::move(ys)) {
        if (xx.size() < 2 || xx.size() != yy.size()) throw std::runtime_error(errors.paramCount);
        count = static_cast<int>(xx.size());
        last = count - 1;
        for (int k = 0; k < last; ++k)
            if (!(xx[k] < xx[k + 1])) throw std::runtime_error(errors.notIncreasing);
    }

    // From a flat x0, y0, x1, y1, ... array of one number type.
    static CurvePoints FromPairs(std::span<const X> xyPairs, const CurveErrors& errors) {
        if (xyPairs.size() < 4 || xyPairs.size() % 2 != 0) throw std::runtime_error(errors.paramCount);
        std::vector<X> xs, ys;
        xs.reserve(xyPairs.size() / 2);
        ys.reserve(xyPairs.size() / 2);
        for (size_t i = 0; i < xyPairs.size(); i += 2) {
            xs.push_back(xyPairs[i]);
            ys.push_back(xyPairs[i + 1]);
        }
        return CurvePoints(std::move(xs), std::move(ys), errors);
    }

    // Flat before the first point and after the last, exact at a point, and y[k] itself when the
    // segment is level (sameY); otherwise interpolate(k, x) on the segment from k - 1 to k.
    template <class SameY, class Interpolate>
    Y Evaluate(X x, const CurveErrors& errors, SameY sameY, Interpolate interpolate) const {
        if (x <= xx[0]) return yy[0];
        if (x >= xx[last]) return yy[last];
        int k = 1;
        while (k <= last && !(x <= xx[k]))
            ++k;
        if (k > last) throw std::runtime_error(errors.notFound);
        if (x == xx[k]) return yy[k];
        if (sameY(yy[k - 1], yy[k])) return yy[k];
        return interpolate(k, x);
    }

    // The straight line from point k - 1 to point k at x, for number curves. In double: int
    // differences are exact there and nothing overflows, and a float curve rounds only once.
    double LineInDouble(int k, X x) const {
        const double x0 = xx[k - 1], x1 = xx[k];
        const double y0 = yy[k - 1], y1 = yy[k];
        return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
    }
};

} // namespace common::detail
