#include "effects/TableRail.h"

#include "common/Cell.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace effects {

namespace {
// How far a cell may be stretched from the size asked for, to find one whose cells also end clear
// of a motif at the rail's outer edges.
constexpr float MAX_STRETCH = 0.07f;
} // namespace

void TableRail::FitPatternToInside() {
    if (patternCellUnits <= 0) return;
    const engine::Node& node = GetNode();
    const engine::Rect r = node.LocalRect();
    const engine::Vec2 outerLow = node.LocalToScreen(r.Min()), outerHigh = node.LocalToScreen(r.Max());
    const engine::Vec2 low = node.LocalToScreen({r.xMin() + offsetMin.x, r.yMin() + offsetMin.y});
    const engine::Vec2 high = node.LocalToScreen({r.xMax() - offsetMax.x, r.yMax() - offsetMax.y});
    const engine::Vec2 cell =
        node.LocalToScreen({patternCellUnits, patternCellUnits}) - node.LocalToScreen({0, 0});
    // Along one axis, the cell's pixels: the number of cells across the inside nearest to the size
    // asked for whose cells also meet the rail's outer edges in their free margins (a motif cut
    // there, at the screen's side, reads as a tick mark as well), or the nearest of all.
    const auto cellSize = [this](float from, float to, float outerFrom, float outerTo, float asked) {
        const float length = to - from, nearest = std::max(1.0f, std::round(length / asked));
        const auto clear = [this](float distance, float size) {
            const float part = distance / size - std::floor(distance / size);
            return part <= patternMargin || part >= 1 - patternMargin;
        };
        for (float step = 0; step <= 3; ++step)
            for (const float count : {nearest - step, nearest + step}) {
                const float size = length / count;
                if (count >= 1 && std::abs(size / asked - 1) <= MAX_STRETCH &&
                    clear(from - outerFrom, size) && clear(outerTo - from, size))
                    return size;
            }
        return length / nearest;
    };
    const engine::Vec2 size{cellSize(low.x, high.x, outerLow.x, outerHigh.x, cell.x),
                            cellSize(low.y, high.y, outerLow.y, outerHigh.y, cell.y)};
    const engine::Vec2 repetition = size * static_cast<float>(patternCells);
    SetUVRect({-low.x, -low.y, repetition.x, repetition.y});
    // Drawn at its size on the screen to the nearest pixel: a fraction of a pixel of stretch.
    if (!Art().empty())
        SetArt(Art(), {std::max(1, common::RoundToInt(repetition.x)),
                       std::max(1, common::RoundToInt(repetition.y))});
}

void TableRail::BuildMesh(engine::Mesh& mesh, const engine::MeshContext& /*context*/) {
    const engine::Rect r = GetNode().LocalRect();
    const float innerLeft = r.xMin() + offsetMin.x, innerBottom = r.yMin() + offsetMin.y;
    const float innerRight = r.xMax() - offsetMax.x, innerTop = r.yMax() - offsetMax.y;
    const std::array<engine::Vec2, 8> points{{
        {r.xMin(), r.yMin()},
        {r.xMin(), r.yMax()},
        {r.xMax(), r.yMax()},
        {r.xMax(), r.yMin()},
        {innerLeft, innerBottom},
        {innerLeft, innerTop},
        {innerRight, innerTop},
        {innerRight, innerBottom},
    }};
    for (size_t i = 0; i < points.size(); ++i)
        tempUIVertices[i] = {points[i], ScreenUV(points[i])};
    AddTriangles(mesh, tempUIVertices, triangleIndices);
}

} // namespace effects
