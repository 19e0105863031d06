#pragma once
// Art files to pixels: SVG at exactly the size asked for (librsvg and cairo on the desktop,
// RsvgArt.cpp; the browser's own renderer in a web page, engine/web), PNG and JPEG through
// SDL_image, stretched to it. Pixels are 0xAARRGGBB words (SDL's ARGB8888), straight alpha.

#include "engine/ui/TextureSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct ArgbPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // rows from the top, no padding
};

// A part of an SVG document, in its own units (y down from its top): an asset "art.svg#x,y,w,h"
// names it, so one tall document can be drawn as several textures of a size every renderer takes.
struct ArtRegion {
    double x = 0, y = 0, width = 0, height = 0;
};
// Splits "file#x,y,w,h" into the file and its region; a name without '#' is all file. Nothing when
// the part after '#' is not four numbers with a positive width and height.
std::optional<std::optional<ArtRegion>> SplitArtRegion(std::string_view asset, std::string_view& file);

// A parsed SVG document, kept so that drawing it at another size costs no second parse.
class SvgArt {
public:
    // Nothing, with `error` set, when the bytes are not an SVG librsvg can draw.
    static std::unique_ptr<SvgArt> Parse(std::span<const uint8_t> bytes, std::string& error);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // The document's own size, rounded to pixels.
    engine::PixelSize Size() const;

    // The whole document, or the region of it, stretched over width x height pixels. In a browser
    // the pixels come a few frames later: until then it returns false and leaves `error` empty.
    bool Render(int width, int height, ArgbPixels& out, std::string& error,
                const std::optional<ArtRegion>& region = std::nullopt) const;

private:
    struct Document; // the renderer's own parsed form
    SvgArt(std::unique_ptr<Document> document_, double width_, double height_);

    std::unique_ptr<Document> document;
    double width, height; // the document's own size, in its user units
};

// Copies rows of `pitch` bytes into tightly packed words.
void CopyRows(const void* source, int pitch, int width, int height, ArgbPixels& out);

// A PNG or JPEG file stretched (bilinearly) to width x height.
bool LoadPicture(const std::filesystem::path& file, int width, int height, ArgbPixels& out,
                 std::string& error);

// Luminance for colour, alpha kept: the grayscale look of locked or disabled art.
void MakeGrayscale(std::span<uint32_t> argb);

} // namespace engine::sdl
