/*
 * Chooses the texture, has the subclass build the triangles, then multiplies the graphic's colour
 * into the vertices. A texture and an art file replace each other, so the one set last counts.
 */
#include "engine/ui/MeshGraphic.h"

namespace engine {

void MeshGraphic::SetTexture(TextureId value) {
    texture = value;
    art.clear();
}

void MeshGraphic::SetArt(std::string asset, PixelSize pixels) {
    art = std::move(asset);
    artPixels = pixels;
    texture = NO_TEXTURE;
}

void MeshGraphic::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    mesh.texture = art.empty() ? texture : context.textures.ArtTexture(art, artPixels, Grayscale());
    if (!art.empty() && mesh.texture == NO_TEXTURE) return; // unreadable art shows nothing
    BuildMesh(mesh, context);
    const Color tint = GetColor();
    for (Vertex& v : mesh.vertices)
        v.color = v.color * tint;
}

} // namespace engine
