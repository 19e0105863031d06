#pragma once
// The two ways the map draws its art besides plain images.
//
// RoundImage: an image drawn as the disc inside its rectangle, the art cut to fill it (centred,
// its aspect ratio kept, the sides that stick out left off). The station buttons show their
// pictures this way behind the round frame, whose lip hides the disc's edge.
//
// BandedImage: a tall SVG drawn as a few parts of its document, each its own texture no taller
// than TEXTURE_PIXELS, and each part as a grid of quads no larger than CELL_PIXELS on the screen.
// The software renderer gets textured triangles wrong (sheared, or noise) once they or their
// textures grow large, and fails on textures beyond 4096 pixels; the map's art is several screens
// tall, and is drawn this way.

#include "engine/ui/Image.h"

namespace content {

class RoundImage : public engine::Image {
public:
    static constexpr int SEGMENTS = 64;

    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;

private:
    // The art's size, asked of the texture source once for each sprite shown rather than every frame.
    std::string measuredSprite;
    engine::PixelSize measuredArt;
};

class BandedImage : public engine::Image {
public:
    static constexpr float TEXTURE_PIXELS = 1024, CELL_PIXELS = 256;
    // Each part reaches a little into the next, so no gap opens where they meet between pixels.
    static constexpr float OVERLAP_UNITS = 2;

    // The document's own size (its width and height). The node's height shows all of it; a node
    // narrower than the art at that scale shows the middle of its width, a wider one all of it.
    engine::Vec2 ArtSize;

    // The asset of the document's part `width` units wide from `left`, from `top` down `height` units.
    std::string BandAsset(float left, float width, float top, float height) const;

    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;
};

} // namespace content
