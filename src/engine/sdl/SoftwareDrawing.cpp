#include "engine/sdl/SoftwareDrawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// Corners within this many pixels of the origin: SDL's fixed-point edge products (twice the
// coordinates, multiplied in 32 bits) are exact there, so its triangles are what the rule says.
constexpr float EXACT_LIMIT = 8192;

// Texels gathered before they are blended, at most: a row's worth of a cell.
constexpr int RUN = 64;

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
};

// SDL's blit of one texel of a triangle over a pixel, blended (SDL_BLENDMODE_BLEND) and tinted by
// the triangle's one colour, each step rounded down as it does: tint, alpha over the tinted
// colour, then over the pixel. A texel of no alpha leaves the pixel as it was.
class TexelBlend {
public:
    TexelBlend(Uint32 texelFormat, const SDL_Surface& target, SDL_Color tint_)
        : usable(Usable(texelFormat, target.format->format)), tint(tint_) {}
    bool Usable() const { return usable; }
    void operator()(Uint32 texel, Uint32& pixel) const {
        const Uint32 a = Get(texel, in.a) * tint.a / 255;
        if (a == 0) return;
        const Uint32 r = Get(texel, in.r) * tint.r / 255, g = Get(texel, in.g) * tint.g / 255,
                     b = Get(texel, in.b) * tint.b / 255;
        if (a == 255) { // the same steps, with nothing of the pixel left
            pixel = r << out.r.shift | g << out.g.shift | b << out.b.shift | out.a.mask;
            return;
        }
        const Uint32 keep = 255 - a;
        Uint32 result = (r * a / 255 + keep * Get(pixel, out.r) / 255) << out.r.shift |
                        (g * a / 255 + keep * Get(pixel, out.g) / 255) << out.g.shift |
                        (b * a / 255 + keep * Get(pixel, out.b) / 255) << out.b.shift;
        if (out.a.mask) result |= (a + keep * Get(pixel, out.a) / 255) << out.a.shift;
        pixel = result;
    }
    // `count` texels over as many pixels.
    void Run(const Uint32* texels, Uint32* pixels, int count) const {
        for (int i = 0; i < count; ++i)
            (*this)(texels[i], pixels[i]);
    }

private:
    struct Channel {
        Uint32 mask = 0;
        Uint32 shift = 0;
    };
    struct Layout {
        Channel r, g, b, a;
    };
    static Uint32 Get(Uint32 pixel, Channel c) { return (pixel & c.mask) >> c.shift; }
    // Both 32-bit formats of 8-bit channels, the texels' with alpha; their layouts kept.
    bool Usable(Uint32 texelFormat, Uint32 targetFormat) {
        const Channels source(texelFormat), screen(targetFormat);
        if (!source.Usable() || !source.format->Amask || !screen.Usable()) return false;
        const auto layout = [](const SDL_PixelFormat& f) {
            return Layout{{f.Rmask, f.Rshift}, {f.Gmask, f.Gshift}, {f.Bmask, f.Bshift}, {f.Amask, f.Ashift}};
        };
        in = layout(*source.format);
        out = layout(*screen.format);
        return true;
    }
    Layout in, out;
    bool usable;
    SDL_Color tint;
};

// TexelBlend's steps for the layout of the game's textures (ARGB8888) onto a screen with red,
// green and blue in the same places (RGB888 or ARGB8888), with the shifts known to the compiler and,
// untinted, the tint's steps (x * 255 / 255 is x) left out; a run of texels four at a time where
// the processor has SSE2. The same pixels (on a screen without alpha, its unused byte aside).
template <bool TINTED> class FixedBlend {
public:
    FixedBlend(SDL_Color tint_, bool screenAlpha) : tint(tint_), alphaMask(screenAlpha ? 0xff000000u : 0) {}
    void operator()(Uint32 texel, Uint32& pixel) const {
        Uint32 a = texel >> 24;
        if constexpr (TINTED) a = a * tint.a / 255;
        if (a == 0) return;
        Uint32 r = texel >> 16 & 0xff, g = texel >> 8 & 0xff, b = texel & 0xff;
        if constexpr (TINTED) {
            r = r * tint.r / 255;
            g = g * tint.g / 255;
            b = b * tint.b / 255;
        }
        if (a == 255) {
            pixel = r << 16 | g << 8 | b | alphaMask;
            return;
        }
        const Uint32 keep = 255 - a;
        pixel = (r * a / 255 + keep * (pixel >> 16 & 0xff) / 255) << 16 |
                (g * a / 255 + keep * (pixel >> 8 & 0xff) / 255) << 8 |
                (b * a / 255 + keep * (pixel & 0xff) / 255) |
                ((a + keep * (pixel >> 24) / 255) << 24 & alphaMask);
    }
    void Run(const Uint32* texels, Uint32* pixels, int count) const {
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4)
            Four(texels + i, pixels + i);
#endif
        for (; i < count; ++i)
            (*this)(texels[i], pixels[i]);
    }

private:
#if defined(__SSE2__)
    // x / 255 rounded down in each 16-bit lane, exact for x up to 255 * 255.
    static __m128i Divide255(__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    }
    // Two texels' channels, a 16-bit lane each (b, g, r, a, b, g, r, a), tinted.
    __m128i Tint(__m128i texel) const {
        if constexpr (!TINTED) return texel;
        return Divide255(_mm_mullo_epi16(
            texel, _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a)));
    }
    // Two pixels' channels, a 16-bit lane each (b, g, r, a, b, g, r, a), blended as operator().
    __m128i Two(__m128i texel, __m128i pixel) const {
        texel = Tint(texel);
        const __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // Colours by their alpha, the alpha itself by 255; the pixel by what the texel leaves of it.
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i by =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
        const __m128i blended =
            _mm_add_epi16(Divide255(_mm_mullo_epi16(texel, by)), Divide255(_mm_mullo_epi16(pixel, keep)));
        // A texel of no alpha gives its pixel back as it was, opaque texels their own colour.
        return alphaMask ? blended : _mm_andnot_si128(alphaLanes, blended);
    }
    void Four(const Uint32* texels, Uint32* pixels) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        // Four texels of no alpha, as round a ring or a coin: nothing of them shows.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(t, 24), zero)) == 0xffff) return;
        // Four opaque ones, as on a cell or inside a coin: their own colours, the pixels unread.
        if (tint.a == 255 &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(t, 24), _mm_set1_epi32(255))) == 0xffff) {
            const __m128i colours =
                TINTED ? _mm_packus_epi16(Tint(_mm_unpacklo_epi8(t, zero)), Tint(_mm_unpackhi_epi8(t, zero)))
                       : t;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels),
                             _mm_or_si128(_mm_and_si128(colours, _mm_set1_epi32(0x00ffffff)),
                                          _mm_set1_epi32(static_cast<int>(alphaMask))));
            return;
        }
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels),
                         _mm_packus_epi16(Two(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(p, zero)),
                                          Two(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(p, zero))));
    }
#endif
    SDL_Color tint;
    Uint32 alphaMask; // the screen's alpha, where it has one
};

// `draw(blend)` with the quickest blend of TexelBlend's pixels for these formats and this tint;
// false, with nothing drawn, where there is none.
template <class Draw>
bool WithBlend(Uint32 texelFormat, const SDL_Surface& target, SDL_Color tint, const Draw& draw) {
    const Uint32 screen = target.format->format;
    if (texelFormat == SDL_PIXELFORMAT_ARGB8888 &&
        (screen == SDL_PIXELFORMAT_RGB888 || screen == SDL_PIXELFORMAT_ARGB8888)) {
        const bool alpha = screen == SDL_PIXELFORMAT_ARGB8888;
        return Tinted(tint) ? draw(FixedBlend<true>(tint, alpha)) : draw(FixedBlend<false>(tint, alpha));
    }
    const TexelBlend blend(texelFormat, target, tint);
    return blend.Usable() && draw(blend);
}

Uint32* PixelRow(SDL_Surface& target, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                     static_cast<ptrdiff_t>(y) * target.pitch);
}
const Uint32* TexelRow(const void* texels, int pitch, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texels) +
                                           static_cast<ptrdiff_t>(y) * pitch);
}

// Locks the surface while it is drawn on, where it needs that.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface& surface_)
        : surface(surface_), locked(!SDL_MUSTLOCK(&surface) || SDL_LockSurface(&surface) == 0) {}
    ~SurfaceLock() {
        if (locked && SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool Locked() const { return locked; }

private:
    SDL_Surface& surface;
    bool locked;
};

// `drawn` = `box` within the clip and the target; false when nothing of it is left.
bool Within(const SDL_Rect& box, const SDL_Rect& clip, const SDL_Surface& target, SDL_Rect& drawn) {
    const SDL_Rect whole{0, 0, target.w, target.h};
    return SDL_IntersectRect(&box, &whole, &drawn) && SDL_IntersectRect(&drawn, &clip, &drawn);
}

// Floor division, for numerators below zero too.
int64_t FloorDivide(int64_t n, int64_t d) {
    return n / d - (n % d != 0 && (n < 0) != (d < 0));
}

// numerator / divisor (divisor > 0) rounded down, as the numerator steps by a constant: kept as
// quotient and remainder, so that a step divides nothing.
class SteppedQuotient {
public:
    SteppedQuotient(int64_t step, int64_t divisor_)
        : divisor(divisor_), stepQuotient(FloorDivide(step, divisor)),
          stepRemainder(step - stepQuotient * divisor) {}
    void Start(int64_t numerator) {
        quotient = FloorDivide(numerator, divisor);
        remainder = numerator - quotient * divisor;
    }
    // Without a branch: across a turned coin the carry comes and goes with no pattern.
    void Step() {
        remainder += stepRemainder;
        const int64_t carry = remainder >= divisor;
        remainder -= divisor & -carry;
        quotient += stepQuotient + carry;
    }
    int64_t Quotient() const { return quotient; }
    bool Constant() const { return stepQuotient == 0 && stepRemainder == 0; }

private:
    int64_t divisor, stepQuotient, stepRemainder, quotient = 0, remainder = 0;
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
    return WithBlend(texelFormat, *target, rectangle.color, [&](const auto& blend) {
        SDL_Rect drawn;
        if (!Within(rectangle.target, clip, *target, drawn)) return true;
        const SDL_Rect& all = rectangle.target;
        const std::vector<int> columns =
            Texels(drawn.x, drawn.x + drawn.w, all.x, all.x + all.w, rectangle.left, rectangle.right);
        const std::vector<int> rows =
            Texels(drawn.y, drawn.y + drawn.h, all.y, all.y + all.h, rectangle.top, rectangle.bottom);
        // A texel a pixel, left to right (a copy at its size): each row's texels blended where they lie.
        bool straight = true;
        for (int x = 0; x < drawn.w && straight; ++x)
            straight = columns[x] == columns[0] + x;
        const SurfaceLock lock(*target);
        if (!lock.Locked()) return false;
        std::array<Uint32, RUN> run;
        for (int y = 0; y < drawn.h; ++y) {
            const Uint32* texelRow = TexelRow(texels, pitch, rows[y]);
            Uint32* pixel = PixelRow(*target, drawn.y + y) + drawn.x;
            if (straight) {
                blend.Run(texelRow + columns[0], pixel, drawn.w);
                continue;
            }
            for (int x = 0; x < drawn.w; x += RUN) {
                const int count = std::min(RUN, drawn.w - x);
                for (int i = 0; i < count; ++i)
                    run[i] = texelRow[columns[x + i]];
                blend.Run(run.data(), pixel + x, count);
            }
        }
        return true;
    });
}

bool BlendTexturedTriangle(const std::array<const SDL_Vertex*, 3>& corners, PixelSize texture,
                           const void* texels, int pitch, Uint32 texelFormat, SDL_Surface* target,
                           const SDL_Rect& clip) {
    const SDL_Color color = corners[0]->color;
    return WithBlend(texelFormat, *target, color, [&](const auto& blend) {
        // Corners as SDL takes them: positions truncated and doubled (its fixed point), texels
        // truncated from the coordinates.
        std::array<SDL_Point, 3> d{}, s{};
        for (size_t i = 0; i < 3; ++i) {
            const SDL_Vertex& v = *corners[i];
            if (std::memcmp(&v.color, &color, sizeof(SDL_Color)) != 0 ||
                !(std::abs(v.position.x) < EXACT_LIMIT && std::abs(v.position.y) < EXACT_LIMIT))
                return false; // SDL interpolates colours; beyond the limit its products overflow
            d[i] = {static_cast<int>(v.position.x) * 2, static_cast<int>(v.position.y) * 2};
            s[i] = {static_cast<int>(v.tex_coord.x * static_cast<float>(texture.width)),
                    static_cast<int>(v.tex_coord.y * static_cast<float>(texture.height))};
        }
        const auto cross = [](SDL_Point a, SDL_Point b, int64_t cx, int64_t cy) {
            return (int64_t{b.x} - a.x) * (cy - a.y) - (int64_t{b.y} - a.y) * (cx - a.x);
        };
        int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
        if (area == 0) return true; // SDL draws nothing
        // SDL moves the last texel column and row in by one.
        const auto inward = [&s](int SDL_Point::*axis) {
            const auto [low, high] = std::minmax({s[0].*axis, s[1].*axis, s[2].*axis});
            if (high > low)
                for (SDL_Point& p : s)
                    if (p.*axis == high) --(p.*axis);
        };
        inward(&SDL_Point::x);
        inward(&SDL_Point::y);
        for (const SDL_Point& p : s)
            if (p.x < 0 || p.y < 0 || p.x >= texture.width || p.y >= texture.height) return false;
        // Where SDL's 32-bit area and texel-times-area products would overflow (a triangle too large
        // to be left unsplit), its drawing is its own.
        constexpr int64_t INT_RANGE = int64_t{1} << 31;
        if (std::abs(area) >= INT_RANGE / 2 ||
            std::abs(area) * std::max(texture.width, texture.height) >= INT_RANGE)
            return false;
        const auto [left, right] = std::minmax({d[0].x, d[1].x, d[2].x});
        const auto [top, bottom] = std::minmax({d[0].y, d[1].y, d[2].y});
        SDL_Rect drawn;
        if (!Within({left / 2, top / 2, (right - left) / 2, (bottom - top) / 2}, clip, *target, drawn))
            return true;

        // SDL's edge functions from the first pixel's centre, turned to count up inside, with its
        // top-left rule as a bias, and the texel as (weights . texels) / area.
        const bool clockwise = area > 0;
        const int64_t sign = clockwise ? 1 : -1;
        area *= sign;
        const int64_t px = 2 * int64_t{drawn.x} + 1, py = 2 * int64_t{drawn.y} + 1;
        const std::array<int64_t, 3> rowStart{sign * cross(d[1], d[2], px, py),
                                              sign * cross(d[2], d[0], px, py),
                                              sign * cross(d[0], d[1], px, py)};
        // Per pixel across and down, for the weights of the edges (1, 2), (2, 0) and (0, 1).
        const std::array<int64_t, 3> across{sign * 2 * (d[1].y - d[2].y), sign * 2 * (d[2].y - d[0].y),
                                            sign * 2 * (d[0].y - d[1].y)};
        const std::array<int64_t, 3> down{sign * 2 * (d[2].x - d[1].x), sign * 2 * (d[0].x - d[2].x),
                                          sign * 2 * (d[1].x - d[0].x)};
        const auto topLeft = [clockwise](SDL_Point a, SDL_Point b) {
            return clockwise ? (a.y == b.y && a.x < b.x) || b.y < a.y
                             : (a.y == b.y && b.x < a.x) || a.y < b.y;
        };
        const std::array<int64_t, 3> bias{topLeft(d[1], d[2]) ? 0 : -1, topLeft(d[2], d[0]) ? 0 : -1,
                                          topLeft(d[0], d[1]) ? 0 : -1};
        // The texel's numerators, w0 (s0 - s2) + w1 (s1 - s2) + s2 area, step by a constant across a
        // row, and the edges' bounds on a row's run by a constant down the rows: neither a pixel
        // nor a row divides.
        const int64_t ux0 = s[0].x - s[2].x, ux1 = s[1].x - s[2].x, uy0 = s[0].y - s[2].y,
                      uy1 = s[1].y - s[2].y;
        SteppedQuotient u(across[0] * ux0 + across[1] * ux1, area),
            v(across[0] * uy0 + across[1] * uy1, area);
        // The pixels of a row inside an edge, w + bias >= 0 with w = row + x * across, are those
        // from or up to x = (bias + row) / |across|, rounded down (and turned for across > 0).
        std::array<SteppedQuotient, 3> bounds{
            SteppedQuotient(down[0], std::max<int64_t>(std::abs(across[0]), 1)),
            SteppedQuotient(down[1], std::max<int64_t>(std::abs(across[1]), 1)),
            SteppedQuotient(down[2], std::max<int64_t>(std::abs(across[2]), 1))};
        for (size_t e = 0; e < 3; ++e)
            bounds[e].Start(bias[e] + rowStart[e]);
        const SurfaceLock lock(*target);
        if (!lock.Locked()) return false;
        std::array<Uint32, RUN> run;
        std::array<int64_t, 3> row = rowStart;
        const auto nextRow = [&] {
            for (size_t e = 0; e < 3; ++e) {
                row[e] += down[e];
                bounds[e].Step();
            }
        };
        for (int y = 0; y < drawn.h; ++y, nextRow()) {
            // One run, as the triangle is convex.
            int64_t first = 0, last = drawn.w - 1;
            for (size_t e = 0; e < 3; ++e) {
                if (across[e] > 0)
                    first = std::max(first, -bounds[e].Quotient());
                else if (across[e] < 0)
                    last = std::min(last, bounds[e].Quotient());
                else if (bias[e] + row[e] < 0)
                    last = -1;
            }
            if (first > last) continue;
            const int64_t w0 = row[0] + first * across[0], w1 = row[1] + first * across[1];
            u.Start(w0 * ux0 + w1 * ux1 + s[2].x * area);
            v.Start(w0 * uy0 + w1 * uy1 + s[2].y * area);
            Uint32* pixel = PixelRow(*target, drawn.y + y) + drawn.x;
            // Inside, the numerators are at least 0: the quotients are SDL's truncated divisions.
            // A triangle that is not turned keeps to one texel row along a pixel row.
            const Uint32* texelRow = TexelRow(texels, pitch, static_cast<int>(v.Quotient()));
            for (int64_t x = first; x <= last; x += RUN) {
                const int count = static_cast<int>(std::min<int64_t>(RUN, last + 1 - x));
                if (v.Constant()) {
                    for (int i = 0; i < count; ++i, u.Step())
                        run[i] = texelRow[u.Quotient()];
                } else {
                    for (int i = 0; i < count; ++i, u.Step(), v.Step())
                        run[i] = TexelRow(texels, pitch, static_cast<int>(v.Quotient()))[u.Quotient()];
                }
                blend.Run(run.data(), pixel + x, count);
            }
        }
        return true;
    });
}

namespace {

// The top-left and the bottom-right corner of the triangle `three`, found as SDL finds them when
// it looks for a rectangle.
std::pair<uint32_t, uint32_t> SdlDiagonal(const std::vector<SDL_Vertex>& vertices, const uint32_t* three) {
    const uint32_t k0 = three[0], k1 = three[1], k2 = three[2];
    const SDL_FPoint p0 = vertices[k0].position, p1 = vertices[k1].position, p2 = vertices[k2].position;
    const uint32_t a = p0.x <= p1.x && p0.y <= p1.y ? (p0.x <= p2.x && p0.y <= p2.y ? k0 : k2)
                                                    : (p1.x <= p2.x && p1.y <= p2.y ? k1 : k2);
    const uint32_t b = p0.x >= p1.x && p0.y >= p1.y ? (p0.x >= p2.x && p0.y >= p2.y ? k0 : k2)
                                                    : (p1.x >= p2.x && p1.y >= p2.y ? k1 : k2);
    return {a, b};
}

} // namespace

bool SdlTakesForARectangle(const std::vector<SDL_Vertex>& vertices, const uint32_t* previous,
                           const uint32_t* current) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        shared += std::find(current, current + 3, previous[j]) != current + 3;
    if (shared != 2) return false;
    const auto at = [&](uint32_t k) { return vertices[k].position; };
    // Named, not bound: the lambdas below take them, which older compilers refuse for bindings.
    const std::pair<uint32_t, uint32_t> diagonal = SdlDiagonal(vertices, current);
    const uint32_t a = diagonal.first, b = diagonal.second;
    const auto other = [&](const uint32_t* three) {
        for (int j = 0; j < 2; ++j)
            if (three[j] != a && three[j] != b) return three[j];
        return three[2];
    };
    const uint32_t c = other(current), c2 = other(previous);
    const SDL_FPoint pa = at(a), pb = at(b);
    const auto square = [&](SDL_FPoint pc) {
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!square(at(c)) || !square(at(c2))) return false;
    const auto sameColour = [&](uint32_t k) {
        return std::memcmp(&vertices[k].color, &vertices[a].color, sizeof(SDL_Color)) == 0;
    };
    return sameColour(b) && sameColour(c) && sameColour(c2);
}

std::optional<SoftwareRectangle> AsSdlRectangleCopy(const std::vector<SDL_Vertex>& vertices,
                                                    const uint32_t* current, PixelSize texture) {
    const auto [a, b] = SdlDiagonal(vertices, current);
    const SDL_Vertex &topLeft = vertices[a], &bottomRight = vertices[b];
    const auto whole = [](float value, int& out) {
        if (!(std::abs(value) < EXACT_LIMIT)) return false;
        out = static_cast<int>(value);
        return static_cast<float>(out) == value;
    };
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!whole(topLeft.position.x, left) || !whole(topLeft.position.y, top) ||
        !whole(bottomRight.position.x, right) || !whole(bottomRight.position.y, bottom))
        return std::nullopt;
    // SDL's source rectangle: its corner and its signed size, truncated as it truncates them; a
    // negative size mirrors the texels.
    const auto source = [](float from, float to, int size, int& start, int& span) {
        start = static_cast<int>(from * static_cast<float>(size));
        span = static_cast<int>(to * static_cast<float>(size) - static_cast<float>(start));
        return span != 0 && std::min(start, start + span) >= 0 && std::max(start, start + span) <= size;
    };
    int u = 0, columns = 0, v = 0, rows = 0;
    if (!source(topLeft.tex_coord.x, bottomRight.tex_coord.x, texture.width, u, columns) ||
        !source(topLeft.tex_coord.y, bottomRight.tex_coord.y, texture.height, v, rows) ||
        std::abs(columns) != right - left || std::abs(rows) != bottom - top)
        return std::nullopt; // scaled, or reaching beyond the texture: SDL's own
    return SoftwareRectangle{
        {left, top, right - left, bottom - top}, topLeft.color, u, u + columns, v, v + rows};
}

} // namespace engine::sdl
