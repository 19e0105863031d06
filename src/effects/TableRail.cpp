#include "effects/TableRail.h"

#include "engine/core/Node.h"

namespace effects {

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
