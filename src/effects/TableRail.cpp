#include "effects/TableRail.h"

#include "common/Cell.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace effects {

void TableRail::FitPatternToInside() {
    if (patternCellUnits <= 0) return;
    const engine::Node& node = GetNode();
    const engine::Rect r = node.LocalRect();
    const engine::Vec2 low = node.LocalToScreen({r.xMin() + offsetMin.x, r.yMin() + offsetMin.y});
    const engine::Vec2 high = node.LocalToScreen({r.xMax() - offsetMax.x, r.yMax() - offsetMax.y});
    const engine::Vec2 cell =
        node.LocalToScreen({patternCellUnits, patternCellUnits}) - node.LocalToScreen({0, 0});
    // The pixels of one repetition along an axis whose inside spans `length` pixels.
    const auto repetition = [this](float length, float cellPixels) {
        const float cells = std::max(1.0f, std::round(length / cellPixels));
        return std::max(patternCells, common::RoundToInt(length / cells * static_cast<float>(patternCells)));
    };
    const engine::PixelSize pixels{repetition(high.x - low.x, cell.x), repetition(high.y - low.y, cell.y)};
    SetUVRect({-low.x, -low.y, static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    if (!Art().empty()) SetArt(Art(), pixels);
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
