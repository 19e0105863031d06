#include "content/MapGraphics.h"

#include "engine/core/Format.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void RoundImage::PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    const engine::Rect rect = GetNode().LocalRect();
    const float radius = std::min(rect.width, rect.height) / 2;
    if (Sprite().empty() || radius <= 0) return;
    // The part of the art the disc shows, as a share of its width and height.
    const engine::PixelSize art = context.textures.ArtSize(Sprite());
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
    const uint32_t middle = vertex({0, 0});
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / SEGMENTS;
        vertex({std::cos(angle), std::sin(angle)});
    }
    for (uint32_t i = 1; i <= SEGMENTS; ++i)
        mesh.AddTriangle(middle, middle + i, middle + i + 1);
}

std::string BandedImage::BandAsset(float top, float height) const {
    return engine::Format("{0}#0,{1},{2},{3}", Sprite(), top, ArtSize.x, height);
}

void BandedImage::PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) {
    const engine::Rect rect = GetNode().LocalRect();
    if (Sprite().empty() || rect.width <= 0 || rect.height <= 0 || ArtSize.y <= 0) return;
    const int bands = std::max(1, static_cast<int>(std::ceil(ArtSize.y / BAND_UNITS)));
    const float unitsPerArt = rect.height / ArtSize.y;
    for (int i = 0; i < bands; ++i) {
        const float top = static_cast<float>(i) * BAND_UNITS;
        // Each band reaches a little into the next, so no gap opens where their edges fall between pixels.
        const float height = std::min(BAND_UNITS + BAND_OVERLAP_UNITS, ArtSize.y - top);
        const engine::Rect band{rect.x, rect.yMax() - (top + height) * unitsPerArt, rect.width,
                                height * unitsPerArt};
        const engine::TextureId texture = context.textures.ArtTexture(
            BandAsset(top, height), context.PixelSizeOf(band.Size()), Grayscale());
        if (texture == engine::NO_TEXTURE) continue;
        mesh.SetTexture(texture);
        mesh.AddQuad(band, {0, 0, 1, 1}, GetColor());
    }
}

} // namespace content
