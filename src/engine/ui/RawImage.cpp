#include "engine/ui/RawImage.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

void RawImage::SetTexture(TextureId value) {
    texture = value;
    art.clear();
}

void RawImage::SetArt(std::string asset) {
    art = std::move(asset);
    texture = NO_TEXTURE;
}

void RawImage::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    const Rect rect = GetNode().LocalRect();
    mesh.texture = texture;
    if (!art.empty()) {
        // The whole texture is as much bigger than the part shown as the uv rect is smaller than 1.
        const auto whole = [](float drawn, float part) {
            return std::abs(part) > 0 ? drawn / std::abs(part) : drawn;
        };
        const Vec2 size{whole(rect.width, uvRect.width), whole(rect.height, uvRect.height)};
        mesh.texture = context.textures.ArtTexture(art, context.PixelSizeOf(size), Grayscale());
        if (mesh.texture == NO_TEXTURE) return; // unreadable art shows nothing (the source logged it)
    }
    // The draw list counts v from the top row.
    mesh.AddQuad(rect, {uvRect.x, 1 - uvRect.yMax(), uvRect.width, uvRect.height}, GetColor());
}

} // namespace engine
