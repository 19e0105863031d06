#pragma once
// TextureSource: where graphics get their textures. The backend rasterises art files at the pixel
// size they are drawn at (cached by size) and keeps textures that graphics fill themselves (glyph
// atlases, pictures cut into cells). Tests use a recording stand-in.

#include "engine/device/PixelImage.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

class TextureSource {
public:
    virtual ~TextureSource() = default;

    // An art file of the assets (SVG, PNG or JPEG) at this pixel size; grayscale gives the same art
    // without colour. NO_TEXTURE when it cannot be read (logged once per file). "file.svg#x,y,w,h"
    // is the part of an SVG document at x, y (its own units, y down) of width w and height h.
    virtual TextureId ArtTexture(const std::string& asset, PixelSize size, bool grayscale) = 0;
    // The art's own size (an SVG's width and height, a bitmap's pixels), for graphics that keep its
    // aspect ratio; {0, 0} when it is unknown, and such graphics then fill their whole rectangle.
    virtual PixelSize ArtSize(const std::string& /*asset*/) { return {}; }
    // The art's pixels at this size, for pictures that leave the screen (a shared picture); empty
    // when it cannot be read, and from sources that keep no pixels of their own.
    virtual device::PixelImage ArtPixels(const std::string& /*asset*/, PixelSize /*size*/) { return {}; }
    // Whether the art can be read at all. A renderer that draws in the background (a browser's)
    // may not have its pixels yet, which still counts as readable.
    virtual bool ArtReadable(const std::string& asset) { return !ArtPixels(asset, {1, 1}).Empty(); }

    // A texture the caller fills: one uint32_t a pixel, 0xRRGGBBAA whatever the byte order of the
    // machine, straight alpha, rows from the top.
    virtual TextureId CreateTexture(PixelSize size) = 0;
    virtual void UpdateTexture(TextureId texture, int x, int y, PixelSize size,
                               std::span<const uint32_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual PixelSize TextureSize(TextureId texture) const = 0;

    // Grows whenever the pixels of this texture change, so where an unchanged draw list uses an
    // unchanged texture the screen is known to look the same. A texture that is gone has a
    // version of its own.
    virtual uint64_t TextureVersion(TextureId texture) const = 0;
};

} // namespace engine
