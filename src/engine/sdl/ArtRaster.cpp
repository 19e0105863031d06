/*
 * Loads pictures as packed ARGB words, splits asset names into file and region, and turns pixels
 * gray. LoadPicture decodes the file, converts its format, stretches it if the size differs, and
 * lets CopyRows drop the padding of SDL's rows.
 */
#include "engine/sdl/ArtRaster.h"

#include "engine/core/FloatChars.h"
#include "engine/sdl/ImageFile.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

// Row y starts y * pitch bytes into the source but y * width words into `out`: with width 3 and
// pitch 16, the last 4 bytes of each row are skipped.
void CopyRows(const void* source, int pitch, int width, int height, ArgbPixels& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* bytes = static_cast<const unsigned char*>(source);
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    bytes + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(width) * 4);
}

// The outer optional is empty for a malformed region, the inner one for a name without '#'. `file`
// is set in either case and views the characters of `asset`.
std::optional<std::optional<ArtRegion>> SplitArtRegion(std::string_view asset, std::string_view& file) {
    const size_t hash = asset.find('#');
    file = asset.substr(0, hash);
    if (hash == std::string_view::npos) return std::optional<ArtRegion>{};
    double values[4];
    const char* at = asset.data() + hash + 1;
    const char* end = asset.data() + asset.size();
    for (int i = 0; i < 4; ++i) {
        // Values after the first need a comma before them; testing for the end first keeps the
        // read inside the name.
        if (i > 0 && (at == end || *at++ != ',')) return std::nullopt;
        const auto [next, failure] = FromChars(at, end, values[i]);
        if (failure != std::errc()) return std::nullopt;
        at = next;
    }
    // Written as a negation so that a NaN size is refused too.
    if (at != end || !(values[2] > 0 && values[3] > 0)) return std::nullopt;
    return std::optional<ArtRegion>{ArtRegion{values[0], values[1], values[2], values[3]}};
}

PixelSize SvgArt::Size() const {
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

bool LoadPicture(const std::filesystem::path& file, int width, int height, ArgbPixels& out,
                 std::string& error) {
    const Surface loaded(LoadPictureSurface(file, error));
    if (!loaded) return false;
    // Converted before stretching, because SDL's linear stretch wants both surfaces in the same
    // 32-bit format.
    Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb && (argb->w != width || argb->h != height)) {
        Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (stretched && SDL_SoftStretchLinear(argb.get(), nullptr, stretched.get(), nullptr) == 0)
            argb = std::move(stretched);
        else
            argb.reset();
    }
    // A failed conversion and a failed stretch both arrive here as null.
    if (!argb) {
        error = SDL_GetError();
        return false;
    }
    CopyRows(argb->pixels, argb->pitch, width, height, out);
    return true;
}

void MakeGrayscale(std::span<uint32_t> argb) {
    for (uint32_t& p : argb) {
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 256 and 128 rounds, so white stays white: (256 * 255 + 128) >> 8
        // is 255.
        const uint32_t y = (77 * r + 150 * g + 29 * b + 128) >> 8; // Rec. 601 weights out of 256
        p = (p & 0xFF000000u) | (y << 16) | (y << 8) | y;
    }
}

} // namespace engine::sdl
