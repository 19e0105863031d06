#pragma once
// Polygon2D: a polyline measured once, for finding the point a given distance along it.

#include "engine/core/Math.h"

#include <vector>

namespace effects {

class Polygon2D {
public:
    std::vector<engine::Vec2> Points;

    Polygon2D() = default;
    explicit Polygon2D(std::vector<engine::Vec2> points) : Points(std::move(points)) { Refresh(); }

    // Measures the segments again after Points changed.
    void Refresh();
    double Length() const { return length; }
    // The point `distanceFromStartPoint` along the polyline: the first point before the start, the
    // last one past the end. Fails with "ERROR-6774" without points.
    engine::Vec2 GetInnerPoint(double distanceFromStartPoint) const;

private:
    double length = 0;
    std::vector<double> partLength; // segment i runs from point i to point i + 1
};

} // namespace effects
