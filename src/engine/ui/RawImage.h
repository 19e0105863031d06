#pragma once
// RawImage: a part of one texture over the node's rectangle. The texture is one the game fills
// itself, or an art file; art is rasterised so that the part shown lands at its drawn pixel size,
// so the pieces of a picture cut into cells all ask for the same whole-picture texture. Without
// either it draws a plain quad in the colour (a dimming backdrop, say).

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class RawImage : public Graphic {
public:
    TextureId Texture() const { return texture; }
    void SetTexture(TextureId value);
    const std::string& Art() const { return art; }
    void SetArt(std::string asset);

    // The part of the texture shown, 0..1 over it, measured like the screen: from its bottom-left
    // corner, y up. (0, 0, 1, 1) shows all of it; (0, 0.5, 0.5, 0.5) its upper-left quarter.
    Rect UVRect() const { return uvRect; }
    void SetUVRect(Rect value) { uvRect = value; }

    void PopulateMesh(Mesh& mesh, const MeshContext& context) override;

private:
    TextureId texture = NO_TEXTURE;
    std::string art;
    Rect uvRect{0, 0, 1, 1};
};

} // namespace engine
