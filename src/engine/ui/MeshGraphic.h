#pragma once
// MeshGraphic: the base of graphics that make their own triangles (lines of a grid, a frame, a
// path). A subclass fills the mesh in local units (the pivot at the origin) with positions, uvs
// and colours of its own; the graphic's colour is multiplied in afterwards, so tinting and fading
// work as for every other graphic. Uvs may run past 1 to repeat a tile where the backend wraps.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class MeshGraphic : public Graphic {
public:
    // A texture the game fills itself, or an art file rasterised at a fixed pixel size (a tile).
    TextureId Texture() const { return texture; }
    void SetTexture(TextureId value);
    const std::string& Art() const { return art; }
    void SetArt(std::string asset, PixelSize pixels);

    void PopulateMesh(Mesh& mesh, const MeshContext& context) final;

protected:
    // Adds vertices and triangles to `mesh` (its texture is already chosen).
    virtual void BuildMesh(Mesh& mesh, const MeshContext& context) = 0;

private:
    TextureId texture = NO_TEXTURE;
    std::string art;
    PixelSize artPixels;
};

} // namespace engine
