#include "content/scenes/MapGraphics.h"

#include "engine/core/Format.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {

void RoundImage::PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    const engine::Rect rect = GetNode().LocalRect();
    const float radius = std::min(rect.width, rect.height) / 2;
    if (Sprite().empty() || radius <= 0) return;
    if (Sprite() != measuredSprite) {
        measuredArt = context.textures.ArtSize(Sprite());
        measuredSprite = Sprite();
    }
    // The part of the art the disc shows, as a share of its width and height.
    const engine::PixelSize art = measuredArt;
    const float aspect =
        art.width > 0 && art.height > 0 ? static_cast<float>(art.width) / static_cast<float>(art.height) : 1;
    const engine::Vec2 shown = aspect > 1 ? engine::Vec2{1 / aspect, 1} : engine::Vec2{1, aspect};
    // Drawn at the pixel size the whole art would have around the disc, so it is never scaled up.
    const engine::Vec2 artUnits{2 * radius / shown.x, 2 * radius / shown.y};
    mesh.texture = context.textures.ArtTexture(Sprite(), context.PixelSizeOf(artUnits), Grayscale());
    if (mesh.texture == engine::NO_TEXTURE) return;

    const engine::Vec2 centre = rect.Center();
    const auto vertex = [&](engine::Vec2 unit) { // unit: -1..1 across the disc, y up
        return mesh.AddVertex(centre + unit * radius,
                              {0.5f + unit.x * shown.x / 2, 0.5f - unit.y * shown.y / 2}, GetColor());
    };
    // The rim's points, from angle 0 round to it again, worked out once for every disc.
    static const std::array<engine::Vec2, SEGMENTS + 1> rim = [] {
        std::array<engine::Vec2, SEGMENTS + 1> points;
        for (int i = 0; i <= SEGMENTS; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / SEGMENTS;
            points[static_cast<size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return points;
    }();
    const uint32_t middle = vertex({0, 0});
    for (const engine::Vec2 point : rim)
        vertex(point);
    for (uint32_t i = 1; i <= SEGMENTS; ++i)
        mesh.AddTriangle(middle, middle + i, middle + i + 1);
}

std::string BandedImage::BandAsset(float left, float width, float top, float height) const {
    return engine::Format("{0}#{1},{2},{3},{4}", Sprite(), left, top, width, height);
}

void BandedImage::PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    const engine::Rect node = GetNode().LocalRect();
    if (Sprite().empty() || node.width <= 0 || node.height <= 0 || ArtSize.x <= 0 || ArtSize.y <= 0) return;
    const float unitsPerArt = node.height / ArtSize.y;
    // The middle of the document, as much of its width as the node has room for at the art's scale.
    const float artWidth = std::min(ArtSize.x, node.width / unitsPerArt);
    const float artLeft = (ArtSize.x - artWidth) / 2;
    const engine::Rect rect{node.Center().x - artWidth * unitsPerArt / 2, node.y, artWidth * unitsPerArt,
                            node.height};
    const engine::Vec2 pixels{std::max(std::abs(context.pixelsPerUnit.x), 1e-3f),
                              std::max(std::abs(context.pixelsPerUnit.y) * unitsPerArt, 1e-3f)};
    // In the document's units: the height of a part, and the size of a cell (whole cells to a part).
    const float cellHeight = std::min(ArtSize.y, CELL_PIXELS / pixels.y);
    const float partHeight =
        cellHeight * std::max(1.0f, std::floor((TEXTURE_PIXELS / pixels.y - OVERLAP_UNITS) / cellHeight));
    const int columns = std::max(1, static_cast<int>(std::ceil(rect.width * pixels.x / CELL_PIXELS)));
    for (float top = 0; top < ArtSize.y; top += partHeight) {
        const float height = std::min(partHeight + OVERLAP_UNITS, ArtSize.y - top);
        const engine::TextureId texture =
            context.textures.ArtTexture(BandAsset(artLeft, artWidth, top, height),
                                        context.PixelSizeOf({rect.width, height * unitsPerArt}), Grayscale());
        if (texture == engine::NO_TEXTURE) continue;
        mesh.SetTexture(texture);
        for (float cellTop = 0; cellTop < height; cellTop += cellHeight) {
            const float h = std::min(cellHeight, height - cellTop);
            const float y = rect.yMax() - (top + cellTop + h) * unitsPerArt;
            for (int c = 0; c < columns; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(columns);
                const float w = 1.0f / static_cast<float>(columns);
                mesh.AddQuad({rect.x + u * rect.width, y, w * rect.width, h * unitsPerArt},
                             {u, cellTop / height, w, h / height}, GetColor());
            }
        }
    }
}

} // namespace content
