/*
 * Appends a graphic's vertices and triangles to its mesh and converts local sizes to whole pixels.
 * A texture change applies to indices added after it, so set the texture before adding triangles.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    // Positions run y up but v runs down from the top, so the bottom corners take uv.yMax().
    const uint32_t bottomLeft = AddVertex({rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMax()}, color);
    const uint32_t topLeft = AddVertex({rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMin()}, color);
    const uint32_t topRight = AddVertex({rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMin()}, color);
    const uint32_t bottomRight = AddVertex({rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMax()}, color);
    AddTriangle(bottomLeft, topLeft, topRight);
    AddTriangle(bottomLeft, topRight, bottomRight);
}

uint32_t Mesh::AddVertex(Vec2 position, Vec2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::SetTexture(TextureId value) {
    const TextureId current = runs.empty() ? texture : runs.back().texture;
    if (value == current) return;
    const auto at = static_cast<uint32_t>(indices.size());
    if (at == 0) {
        texture = value;
        runs.clear();
    } else if (!runs.empty() && runs.back().firstIndex == at) {
        // No triangle has used the last run yet, so it is retargeted. After one quad, textures 7
        // then 8 leave the single run {8, 6}.
        runs.back().texture = value;
    } else {
        runs.push_back({value, at});
    }
}

PixelSize MeshContext::PixelSizeOf(Vec2 localSize) const {
    const auto pixels = [](float units, float perUnit) {
        // The absolute value keeps mirrored (negative) scales valid; 10.4 units at -1.5 give 16
        // pixels.
        return std::max(1, static_cast<int>(std::lround(std::abs(units * perUnit))));
    };
    return {pixels(localSize.x, pixelsPerUnit.x), pixels(localSize.y, pixelsPerUnit.y)};
}

} // namespace engine
