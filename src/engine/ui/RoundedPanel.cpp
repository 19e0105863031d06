/*
 * Builds the panel as a grid of four by four vertices joined into nine quads, with the corner size
 * taken from the radius and the node's rectangle.
 */
#include "engine/ui/RoundedPanel.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

void RoundedPanel::PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    const engine::Rect rect = GetNode().LocalRect();
    // A 100 by 30 panel with radius 24 gets 15, and a negative radius becomes 0.
    const float r = std::max(0.0f, std::min({Radius, rect.width / 2, rect.height / 2}));
    mesh.texture = context.textures.ArtTexture(DISC, context.PixelSizeOf({2 * r, 2 * r}), Grayscale());
    if (mesh.texture == engine::NO_TEXTURE) return;
    const engine::Color tint = Fill * GetColor();
    // Columns and rows of the nine pieces, bottom to top; v counts from the art's top row.
    const float xs[4] = {rect.xMin(), rect.xMin() + r, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + r, rect.yMax() - r, rect.yMax()};
    // Both inner lines sample the disc's middle, so the pieces between them stretch it.
    constexpr float us[4] = {0, 0.5f, 0.5f, 1};
    constexpr float vs[4] = {1, 0.5f, 0.5f, 0};
    // The mesh may already hold vertices, so indices count from here.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            mesh.AddVertex({xs[column], ys[row]}, {us[column], vs[row]}, tint);
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 3; ++column) {
            // Row 1, column 2 starts at base + 6, with base + 10 above it.
            const uint32_t bottomLeft = base + row * 4 + column;
            const uint32_t topLeft = bottomLeft + 4;
            mesh.AddTriangle(bottomLeft, topLeft, topLeft + 1);
            mesh.AddTriangle(bottomLeft, topLeft + 1, bottomLeft + 1);
        }
}

} // namespace engine
