/*
 * Lays out the lines of a grid and turns each into a thin quad. BuildMesh spaces them evenly over
 * the node's local rectangle and passes their ends to AddLine, which widens them, picks texture
 * coordinates and hands the quad to the base class's AddTriangles. The corners are a member that
 * each call overwrites, so a quad must reach the mesh before the next line starts.
 */
#include "effects/GridUI.h"

#include "common/CommonMath.h"
#include "engine/core/Node.h"

namespace effects {

using engine::Vec2;

namespace {
constexpr std::array<uint32_t, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};
}

void GridUI::BuildMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    // Line widths are screen pixels; a graphic scaled to nothing has no lines to show.
    if (!(context.pixelsPerUnit.x > 0 && context.pixelsPerUnit.y > 0)) return;
    // Both sizes are divisors below, so they must be at least 1.
    Size.x = common::CommonMath::Clamp(Size.x, 1, MAX_SIZE);
    Size.y = common::CommonMath::Clamp(Size.y, 1, MAX_SIZE);

    const engine::Rect r = GetNode().LocalRect();
    // Each axis has its own scale: at 2 x 4 pixels per unit a 1-pixel line reaches 0.25 units to
    // either side when vertical, 0.125 when horizontal.
    const Vec2 halfWidth = Vec2{LineWidth / 2, LineWidth / 2}.Divided(context.pixelsPerUnit);
    for (int i = 0; i <= Size.y; ++i) {
        const float y = r.yMin() + r.height * static_cast<float>(i) / static_cast<float>(Size.y);
        AddLine(mesh, {r.xMin(), y}, {r.xMax(), y}, halfWidth);
    }
    for (int i = 0; i <= Size.x; ++i) {
        const float x = r.xMin() + r.width * static_cast<float>(i) / static_cast<float>(Size.x);
        AddLine(mesh, {x, r.yMin()}, {x, r.yMax()}, halfWidth);
    }
}

void GridUI::AddLine(engine::Mesh& mesh, Vec2 start, Vec2 end, Vec2 halfWidth) {
    const Vec2 d = end - start;
    const float length = d.Length();
    // A line without length gets no direction: its quad shrinks to a point instead of dividing by
    // zero.
    const Vec2 u = length > 0 ? d / length : Vec2{};
    // Half the width to the right of the direction (a) and to the left (b), in local units.
    const Vec2 a = Vec2{u.y, -u.x}.Scaled(halfWidth);
    const Vec2 b = Vec2{-u.y, u.x}.Scaled(halfWidth);
    quadVertices[0].position = start + a;
    quadVertices[1].position = start + b;
    quadVertices[2].position = end + b;
    quadVertices[3].position = end + a;

    if (TextureMappingMode == TextureMappingModes::World) {
        for (Corner& c : quadVertices)
            c.uv = ScreenUV(c.position);
    } else {
        const engine::Rect uv = UVRect();
        quadVertices[0].uv = {uv.xMax(), uv.yMin()};
        quadVertices[1].uv = {uv.xMin(), uv.yMin()};
        quadVertices[2].uv = {uv.xMin(), uv.yMax()};
        quadVertices[3].uv = {uv.xMax(), uv.yMax()};
    }
    AddTriangles(mesh, quadVertices, QUAD_INDICES);
}

} // namespace effects
