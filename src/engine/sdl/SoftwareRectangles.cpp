#include "engine/sdl/SoftwareRectangles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

// Corners within this many pixels of the origin: SDL's fixed-point edge products (twice the
// coordinates, multiplied in 32 bits) are exact there, so its triangles are what the rule says.
constexpr float EXACT_LIMIT = 8192;

// Corners of the rectangle: bit 0 right, bit 1 bottom.
constexpr int TOP_LEFT = 0, BOTTOM_RIGHT = 3;

// A 32-bit pixel format of 8-bit channels: what it takes to read and write a pixel.
struct Channels {
    SDL_PixelFormat* format = nullptr;
    explicit Channels(Uint32 value) : format(SDL_AllocFormat(value)) {}
    ~Channels() {
        if (format) SDL_FreeFormat(format);
    }
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;
    bool Usable() const {
        return format && format->BytesPerPixel == 4 && format->Rloss == 0 && format->Gloss == 0 &&
               format->Bloss == 0 && (format->Amask == 0 || format->Aloss == 0);
    }
    Uint32 Get(Uint32 pixel, Uint32 mask, Uint8 shift) const { return (pixel & mask) >> shift; }
};

// Where the pixel centres from `first` to `last` (exclusive) fall between two corners at `low`
// and `high` pixels showing texels `atLow` and `atHigh`: SDL's interpolation (exact integers: its
// barycentric weights over its doubled coordinates) truncated as its division does.
std::vector<int> Texels(int first, int last, int low, int high, int atLow, int atHigh) {
    std::vector<int> texels;
    texels.reserve(static_cast<size_t>(std::max(last - first, 0)));
    const int64_t span = 2 * static_cast<int64_t>(high - low);
    for (int p = first; p < last; ++p) {
        const int64_t centre = 2 * static_cast<int64_t>(p) + 1;
        texels.push_back(static_cast<int>(
            (atLow * (2 * int64_t{high} - centre) + atHigh * (centre - 2 * int64_t{low})) / span));
    }
    return texels;
}

} // namespace

std::optional<SoftwareRectangle> AsSoftwareRectangle(const std::vector<SDL_Vertex>& vertices,
                                                     const uint32_t* six, PixelSize texture) {
    const SDL_Color color = vertices[six[0]].color;
    std::array<SDL_Point, 6> at{};
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& vertex = vertices[six[i]];
        if (std::memcmp(&vertex.color, &color, sizeof(SDL_Color)) != 0 ||
            !(std::abs(vertex.position.x) < EXACT_LIMIT && std::abs(vertex.position.y) < EXACT_LIMIT))
            return std::nullopt;
        at[i] = {static_cast<int>(vertex.position.x),
                 static_cast<int>(vertex.position.y)}; // as SDL truncates
    }
    const auto [left, right] = std::minmax({at[0].x, at[1].x, at[2].x, at[3].x, at[4].x, at[5].x});
    const auto [top, bottom] = std::minmax({at[0].y, at[1].y, at[2].y, at[3].y, at[4].y, at[5].y});
    if (left == right || top == bottom) return std::nullopt;
    // Each triangle on three different corners, leaving out the top-left and the bottom-right
    // ones between them: both hold the other diagonal.
    unsigned corners[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        if ((at[i].x != left && at[i].x != right) || (at[i].y != top && at[i].y != bottom))
            return std::nullopt;
        corners[i / 3] |= 1u << ((at[i].x == right) | (at[i].y == bottom) << 1);
    }
    const auto missing = [](unsigned set) { return std::popcount(set) == 3 ? std::countr_one(set) : -1; };
    const int first = missing(corners[0]), second = missing(corners[1]);
    if (std::min(first, second) != TOP_LEFT || std::max(first, second) != BOTTOM_RIGHT) return std::nullopt;
    SoftwareRectangle rectangle{{left, top, right - left, bottom - top}, color};
    if (texture.width <= 0 || texture.height <= 0) return rectangle;

    // Texels as SDL takes them, (int)(u * width), the same along each edge.
    std::array<int, 2> columns{-1, -1}, rows{-1, -1}; // left, right; top, bottom
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& vertex = vertices[six[i]];
        const int column = static_cast<int>(vertex.tex_coord.x * static_cast<float>(texture.width));
        const int row = static_cast<int>(vertex.tex_coord.y * static_cast<float>(texture.height));
        int& c = columns[at[i].x == right];
        int& r = rows[at[i].y == bottom];
        if ((c >= 0 && c != column) || (r >= 0 && r != row)) return std::nullopt;
        c = column;
        r = row;
    }
    // SDL moves a triangle's last texel column and row in by one (each triangle spans them all).
    const auto inward = [](std::array<int, 2>& texels) {
        if (texels[0] != texels[1]) --(texels[0] > texels[1] ? texels[0] : texels[1]);
    };
    inward(columns);
    inward(rows);
    // Within the texture, where SDL reads it.
    const auto within = [](const std::array<int, 2>& texels, int size) {
        return texels[0] >= 0 && texels[1] >= 0 && texels[0] < size && texels[1] < size;
    };
    if (!within(columns, texture.width) || !within(rows, texture.height)) return std::nullopt;
    rectangle.left = columns[0];
    rectangle.right = columns[1];
    rectangle.top = rows[0];
    rectangle.bottom = rows[1];
    return rectangle;
}

bool BlendTexturedRectangle(const SoftwareRectangle& rectangle, const void* texels, int pitch,
                            Uint32 texelFormat, SDL_Surface* target, const SDL_Rect& clip) {
    const Channels source(texelFormat), screen(target->format->format);
    if (!source.Usable() || !source.format->Amask || !screen.Usable()) return false;
    SDL_Rect drawn;
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&rectangle.target, &clip, &drawn) || !SDL_IntersectRect(&drawn, &whole, &drawn))
        return true;
    const SDL_Rect& all = rectangle.target;
    const std::vector<int> columns =
        Texels(drawn.x, drawn.x + drawn.w, all.x, all.x + all.w, rectangle.left, rectangle.right);
    const std::vector<int> rows =
        Texels(drawn.y, drawn.y + drawn.h, all.y, all.y + all.h, rectangle.top, rectangle.bottom);
    const SDL_PixelFormat &in = *source.format, &out = *screen.format;
    const Uint32 tintR = rectangle.color.r, tintG = rectangle.color.g, tintB = rectangle.color.b,
                 tintA = rectangle.color.a;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    for (int y = 0; y < drawn.h; ++y) {
        const auto* texelRow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texels) +
                                                               static_cast<ptrdiff_t>(rows[y]) * pitch);
        auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                                static_cast<ptrdiff_t>(drawn.y + y) * target->pitch) +
                      drawn.x;
        for (int x = 0; x < drawn.w; ++x, ++pixel) {
            // SDL's steps, each rounded down as it does: tint, alpha over the tinted colour, then
            // blended over the pixel. A texel of no alpha leaves the pixel as it was.
            const Uint32 texel = texelRow[columns[x]];
            const Uint32 a = source.Get(texel, in.Amask, in.Ashift) * tintA / 255;
            if (a == 0) continue;
            const Uint32 r = source.Get(texel, in.Rmask, in.Rshift) * tintR / 255 * a / 255;
            const Uint32 g = source.Get(texel, in.Gmask, in.Gshift) * tintG / 255 * a / 255;
            const Uint32 b = source.Get(texel, in.Bmask, in.Bshift) * tintB / 255 * a / 255;
            const Uint32 old = *pixel, keep = 255 - a;
            Uint32 result = (r + keep * screen.Get(old, out.Rmask, out.Rshift) / 255) << out.Rshift |
                            (g + keep * screen.Get(old, out.Gmask, out.Gshift) / 255) << out.Gshift |
                            (b + keep * screen.Get(old, out.Bmask, out.Bshift) / 255) << out.Bshift;
            if (out.Amask) result |= (a + keep * screen.Get(old, out.Amask, out.Ashift) / 255) << out.Ashift;
            *pixel = result;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace engine::sdl
