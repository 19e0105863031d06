/*
 * Turns a list of points into a band of quads, one per segment, each with corners to the right and
 * left of its direction. Corners are worked out in the units of Coordinates, taken to the screen,
 * and brought back relative to the node for the mesh. The previous quad and direction are carried
 * along, so that each joint can be filled once the next segment is known.
 */
#include "effects/PolygonLineUI.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace effects {

using engine::Vec2;

void PolygonLineUI::BuildMesh(engine::Mesh& mesh, const engine::MeshContext&) {
    const size_t n = Coordinates.size();
    if (n < 2) return;
    // Both sizes are divisors of the texture coordinates; a zero is replaced in the field itself.
    if (TextureUVRect.width == 0) TextureUVRect.width = 0.0001f;
    if (TextureUVRect.height == 0) TextureUVRect.height = 0.0001f;
    // Four points give 3 segments open and 4 closed. With joints a closed line gets a fifth, the
    // first segment again, because a joint is added only on reaching the segment after it: this
    // one fills the start corner.
    const size_t segments = IsClosed ? (DrawNiceJoints ? n + 1 : n) : n - 1;
    const float h = LineWidth / 2;

    const engine::Node& node = GetNode();
    const Vec2 origin = node.Position();
    Vec2 scale = node.LossyScale();
    scale = {scale.x == 0 ? 0.0001f : scale.x, scale.y == 0 ? 0.0001f : scale.y};
    const auto toScreen = [&](Vec2 p) {
        return CoordinatesMappingMode == MappingModes::Local ? node.LocalToScreen(p) : p;
    };
    const engine::Rect& uv = TextureUVRect;
    const float width = LineWidth == 0 ? 0.0001f : LineWidth;

    Vec2 start = Coordinates[0];
    Vec2 previousD{};
    std::array<uint32_t, 4> previous{};
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 end = Coordinates[(i + 1) % n];
        const Vec2 d = end - start;
        const float length = d.Length();
        const Vec2 u = length == 0 ? Vec2{1, 1} : d / length;
        const Vec2 a{u.y, -u.x}, b{-u.y, u.x};
        const std::array<Vec2, 4> corners{start + a * h, start + b * h, start + b * h + d, start + a * h + d};
        const Vec2 base{uv.x / width, uv.y / uv.height};
        // Along the segment v grows by length / uv.height, so 100 units at a height of 20 show 5
        // repetitions; each segment starts again from the same base.
        const std::array<Vec2, 4> localUv{base + Vec2{LineWidth / uv.width, 0}, base,
                                          base + Vec2{0, length / uv.height},
                                          base + Vec2{LineWidth / uv.width, length / uv.height}};
        std::array<uint32_t, 4> quad{};
        for (size_t k = 0; k < 4; ++k) {
            const Vec2 screen = toScreen(corners[k]);
            const Vec2 texel = TextureMappingMode == MappingModes::World
                                   ? (Vec2{uv.x, uv.y} + screen).Divided(uv.Size())
                                   : localUv[k];
            quad[k] = mesh.AddVertex((screen - origin).Divided(scale), texel, engine::Color::White());
        }
        mesh.AddTriangle(quad[0], quad[1], quad[2]);
        mesh.AddTriangle(quad[0], quad[2], quad[3]);
        if (DrawNiceJoints && i > 0) {
            // A positive cross product is a turn to the left, which opens the gap on the right:
            // from (10, 0) to (0, 10) it is 100, so the triangle reaches to corner 0, the new
            // quad's right side. A right turn uses corner 1.
            const float cross = previousD.x * d.y - previousD.y * d.x;
            const float signedAngle = std::atan2(cross, previousD.x * d.x + previousD.y * d.y);
            mesh.AddTriangle(previous[3], previous[2], signedAngle >= 0 ? quad[0] : quad[1]);
        }
        previous = quad;
        previousD = d;
        start = end;
    }
}

} // namespace effects
