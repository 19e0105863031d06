/*
 * Stores the length of each segment and walks through them to find a point by distance; after a
 * change to Points, Refresh must run before GetInnerPoint.
 */
#include "effects/Polygon2D.h"

#include <stdexcept>

namespace effects {

void Polygon2D::Refresh() {
    length = 0;
    partLength.clear();
    for (size_t i = 1; i < Points.size(); ++i) {
        const double part = (Points[i] - Points[i - 1]).Length();
        partLength.push_back(part);
        length += part;
    }
}

engine::Vec2 Polygon2D::GetInnerPoint(double d) const {
    if (Points.empty()) throw std::runtime_error("ERROR-6774");
    if (Points.size() == 1 || d <= 0) return Points.front();
    if (d >= length) return Points.back();
    for (size_t i = 0; i < partLength.size(); ++i) {
        // With segments 3 and 4 long, d = 5 leaves 2 for the second: its middle. Segments of no
        // length are passed over, avoiding 0 / 0.
        if (d <= partLength[i] && partLength[i] != 0)
            return Points[i] + (Points[i + 1] - Points[i]) * static_cast<float>(d / partLength[i]);
        d -= partLength[i];
    }
    throw std::runtime_error("ERROR-6776");
}

} // namespace effects
