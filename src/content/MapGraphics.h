#pragma once
// The two ways the map draws its art besides plain images.
//
// RoundImage: an image drawn as the disc inside its rectangle, the art cut to fill it (centred,
// its aspect ratio kept, the sides that stick out left off). The station buttons show their
// pictures this way behind the round frame, whose lip hides the disc's edge.
//
// BandedImage: an SVG drawn as a stack of horizontal bands, each its own part of the document and
// its own texture. The map's art is several screens tall: as one texture it would pass what
// renderers take (the software renderer fails beyond 4096 pixels), and its triangles would be
// larger than software rasterisers draw exactly.

#include "engine/ui/Image.h"

namespace content {

class RoundImage : public engine::Image {
public:
    static constexpr int SEGMENTS = 64;

    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;
};

class BandedImage : public engine::Image {
public:
    static constexpr float BAND_UNITS = 250; // the height of a band, in the document's units
    static constexpr float BAND_OVERLAP_UNITS = 2;

    // The document's own size (its width and height).
    engine::Vec2 ArtSize;

    // The asset of the document's band from `top` down `height` units.
    std::string BandAsset(float top, float height) const;

    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;
};

} // namespace content
