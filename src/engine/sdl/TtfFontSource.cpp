#include "engine/sdl/TtfFontSource.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/ShelfPacker.h"
#include "engine/ui/TextureSource.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

namespace {

// Blank around every glyph, so that linear filtering never picks up a neighbour.
constexpr int PADDING = 1;
constexpr int MIN_PAGE_SIDE = 32;
constexpr int MAX_PAGE_SIDE = 1024;
// Glyphs along a side of a font's first page: about sixteen, enough for the digits of a number.
constexpr int FIRST_PAGE_GLYPHS_ALONG = 4;
// DejaVu Sans takes 740 KB, the largest system fonts (whole CJK sets) about 20 MB.
constexpr size_t MAX_FONT_FILE_BYTES = 64 * 1024 * 1024;

int PowerOfTwoAtLeast(int pixels) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(pixels, 1))));
}

// White with the coverage as alpha, packed 0xRRGGBBAA.
uint32_t WhiteWithAlpha(uint32_t alpha) {
    return 0xFFFFFF00u | alpha;
}

std::string CodePointName(char32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

struct Page {
    TextureId texture;
    ShelfPacker packer;
};

struct Face {
    std::string family;
    int pixelSize;
    bool bold;
    FontId id;
    TTF_Font* font;
    // The fallback family at the same size, for the glyphs `font` lacks; opened at the first one.
    TTF_Font* fallback = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
    std::unordered_map<uint64_t, float> kerning; // SDL_ttf's own look-up loads both glyphs again
    std::vector<Page> pages;
    uint64_t lastUse = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

struct TtfFontSource::State {
    TextureSource& textures;
    size_t atlasBudget;
    bool ready = false;
    size_t atlasPixels = 0;
    uint64_t clock = 0;
    uint64_t builtUpTo = 0; // the clock when the last draw-list build ended
    FontId nextId = 1;
    std::map<std::tuple<std::string, int, bool>, Face> faces;
    std::unordered_map<FontId, Face*> byId;
    std::map<std::pair<std::string, bool>, std::optional<FontFile>> files; // none: not to be had
    std::set<std::string> notFound, unreadable;                            // families, paths
    // Font files read once and opened from memory at every size: glyphs load without file reads.
    std::map<std::string, std::string> fileBytes;
    std::set<std::pair<std::string, char32_t>> missingReported;

    State(TextureSource& t, size_t budget) : textures(t), atlasBudget(budget) {}

    Face* Find(FontId id) {
        const auto it = byId.find(id);
        if (it == byId.end()) return nullptr;
        it->second->lastUse = ++clock;
        return it->second;
    }

    // The file for a family, or the fallback's; each missing family is named once.
    const std::optional<FontFile>& File(const std::string& family, bool bold) {
        const auto key = std::pair(family, bold);
        if (const auto it = files.find(key); it != files.end()) return it->second;
        std::optional<FontFile> file = FindFontFile(family, bold);
        if (!file) {
            if (notFound.insert(family).second) Log::Error(Format("Font not found: '{0}'.", family));
            if (family != FALLBACK_FAMILY) file = File(FALLBACK_FAMILY, bold);
        }
        return files[key] = file;
    }

    TTF_Font* Open(const FontFile& file, int pixelSize) {
        auto [it, added] = fileBytes.try_emplace(file.path);
        if (added) try {
                it->second = device::ReadWholeFile(file.path, MAX_FONT_FILE_BYTES);
            } catch (const std::runtime_error& failure) {
                SDL_SetError("%s", failure.what()); // a path that failed once is not opened again
                return nullptr;
            }
        const std::string& bytes = it->second;
        if (bytes.empty()) {
            SDL_SetError("the file is empty");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        return TTF_OpenFontIndexRW(rw, 1, pixelSize, file.index);
    }

    // The family's file (or the fallback's) opened at the size, emboldened where the file is not
    // bold itself; none when it cannot be had (the reason is logged once).
    TTF_Font* OpenFamily(const std::string& family, int pixelSize, bool bold) {
        const std::optional<FontFile>& file = File(family, bold);
        if (!file || unreadable.count(file->path)) return nullptr;
        TTF_Font* font = Open(*file, pixelSize);
        if (!font) {
            unreadable.insert(file->path);
            Log::Error(Format("Font file unreadable: '{0}': {1}", file->path, TTF_GetError()));
            return nullptr;
        }
        if (bold && !file->bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    }

    void Drop(Face& face) {
        for (const Page& page : face.pages) {
            textures.DestroyTexture(page.texture);
            atlasPixels -= static_cast<size_t>(page.packer.Side()) * static_cast<size_t>(page.packer.Side());
        }
        TTF_CloseFont(face.font);
        if (face.fallback) TTF_CloseFont(face.fallback);
        byId.erase(face.id);
        faces.erase({face.family, face.pixelSize, face.bold});
    }

    // Drops the font used least recently, never `keep` nor one used in the frame being built;
    // false when there is no such font.
    bool DropLeastRecent(const Face* keep) {
        Face* oldest = nullptr;
        for (auto& [key, face] : faces)
            if (&face != keep && face.lastUse <= builtUpTo && (!oldest || face.lastUse < oldest->lastUse))
                oldest = &face;
        if (!oldest) return false;
        Drop(*oldest);
        return true;
    }

    Page& NewPage(Face& face, int side) {
        const size_t pixels = static_cast<size_t>(side) * static_cast<size_t>(side);
        bool dropped = true;
        while (atlasPixels + pixels > atlasBudget && dropped)
            dropped = DropLeastRecent(&face);
        atlasPixels += pixels;
        face.pages.push_back({textures.CreateTexture({side, side}), ShelfPacker(side)});
        return face.pages.back();
    }

    // Finds room for a block, on a new page when the others are full.
    std::pair<Page*, ShelfPacker::Place> Allocate(Face& face, int width, int height) {
        for (Page& page : face.pages)
            if (const auto place = page.packer.Add(width, height)) return {&page, *place};
        const int grown = face.pages.empty()
                              ? PowerOfTwoAtLeast(FIRST_PAGE_GLYPHS_ALONG *
                                                  (static_cast<int>(face.metrics.lineHeight) + 2 * PADDING))
                              : face.pages.back().packer.Side() * 2;
        const int side = std::max(std::clamp(grown, MIN_PAGE_SIDE, MAX_PAGE_SIDE),
                                  PowerOfTwoAtLeast(std::max(width, height)));
        Page& page = NewPage(face, side);
        return {&page, *page.packer.Add(width, height)};
    }

    // The font that draws `cp` for the face: its own, else the fallback family's; none when
    // neither has the glyph.
    TTF_Font* FontFor(Face& face, char32_t cp) {
        if (TTF_GlyphIsProvided32(face.font, cp)) return face.font;
        if (face.family == FALLBACK_FAMILY) return nullptr;
        if (!face.fallback) face.fallback = OpenFamily(FALLBACK_FAMILY, face.pixelSize, face.bold);
        return face.fallback && TTF_GlyphIsProvided32(face.fallback, cp) ? face.fallback : nullptr;
    }

    GlyphInfo Rasterise(Face& face, char32_t cp);
};

GlyphInfo TtfFontSource::State::Rasterise(Face& face, char32_t cp) {
    GlyphInfo glyph;
    TTF_Font* font = FontFor(face, cp);
    glyph.missing = font == nullptr;
    if (glyph.missing) {
        if (missingReported.insert({face.family, cp}).second)
            Log::Warning(Format("Font '{0}' has no glyph for {1}.", face.family, CodePointName(cp)));
        font = face.font; // its missing-glyph sign
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);

    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}));
    if (!surface || SDL_LockSurface(surface.get()) != 0) return glyph;
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24; // ARGB8888
    };
    // The ink's bounding box in the surface.
    int c0 = surface->w, c1 = -1, r0 = surface->h, r1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                c0 = std::min(c0, x), c1 = std::max(c1, x);
                r0 = std::min(r0, y), r1 = std::max(r1, y);
            }
    if (c1 < 0) { // no ink: a space
        SDL_UnlockSurface(surface.get());
        return glyph;
    }
    const int width = c1 - c0 + 1, height = r1 - r0 + 1;
    std::vector<uint32_t> block(static_cast<size_t>((width + 2 * PADDING) * (height + 2 * PADDING)), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            block[static_cast<size_t>((y + PADDING) * (width + 2 * PADDING) + x + PADDING)] =
                WhiteWithAlpha(alphaAt(c0 + x, r0 + y));
    SDL_UnlockSurface(surface.get());

    // SDL_ttf draws the pen's origin at column max(0, -minX) and the baseline below row
    // max(0, maxY - ascent) + ascent, so the surface grows for ink left of the pen or above the ascent.
    const int ascent = TTF_FontAscent(font);
    const int originColumn = std::max(0, -minX), baselineRow = std::max(0, maxY - ascent) + ascent;
    glyph.box = {static_cast<float>(c0 - originColumn), static_cast<float>(baselineRow - r1 - 1),
                 static_cast<float>(width), static_cast<float>(height)};

    const auto [page, place] = Allocate(face, width + 2 * PADDING, height + 2 * PADDING);
    textures.UpdateTexture(page->texture, place.x, place.y, {width + 2 * PADDING, height + 2 * PADDING},
                           block);
    const auto side = static_cast<float>(page->packer.Side());
    glyph.texture = page->texture;
    glyph.uv = {static_cast<float>(place.x + PADDING) / side, static_cast<float>(place.y + PADDING) / side,
                static_cast<float>(width) / side, static_cast<float>(height) / side};
    return glyph;
}

TtfFontSource::TtfFontSource(TextureSource& textures, size_t atlasBudget)
    : state(std::make_unique<State>(textures, atlasBudget)) {
    state->ready = TTF_Init() == 0;
    if (!state->ready) Log::Error(Format("Text cannot be drawn: {0}", TTF_GetError()));
}

TtfFontSource::~TtfFontSource() {
    while (!state->faces.empty())
        state->Drop(state->faces.begin()->second);
    if (state->ready) TTF_Quit();
}

FontId TtfFontSource::Font(const std::string& family, int pixelSize, bool bold) {
    if (!state->ready || pixelSize <= 0) return NO_FONT;
    const auto key = std::tuple(family, pixelSize, bold);
    if (const auto it = state->faces.find(key); it != state->faces.end()) {
        it->second.lastUse = ++state->clock;
        return it->second.id;
    }
    TTF_Font* font = state->OpenFamily(family, pixelSize, bold);
    if (!font) return NO_FONT;
    if (state->faces.size() >= MAX_OPEN_FONTS) state->DropLeastRecent(nullptr);

    const FontMetrics metrics{static_cast<float>(TTF_FontAscent(font)),
                              static_cast<float>(-TTF_FontDescent(font)),
                              static_cast<float>(TTF_FontLineSkip(font))};
    Face& face = state->faces[key];
    face = Face{family, pixelSize, bold, state->nextId++, font, nullptr, metrics, {}, {}, {}, ++state->clock};
    state->byId[face.id] = &face;
    return face.id;
}

FontMetrics TtfFontSource::Metrics(FontId font) {
    const Face* face = state->Find(font);
    return face ? face->metrics : FontMetrics{};
}

GlyphInfo TtfFontSource::Glyph(FontId font, char32_t codePoint) {
    Face* face = state->Find(font);
    if (!face) return {};
    if (const auto it = face->glyphs.find(codePoint); it != face->glyphs.end()) return it->second;
    return face->glyphs[codePoint] = state->Rasterise(*face, codePoint);
}

float TtfFontSource::Kerning(FontId font, char32_t left, char32_t right) {
    Face* face = state->Find(font);
    if (!face) return 0;
    const auto [it, added] = face->kerning.try_emplace((uint64_t{left} << 32) | right, 0.0f);
    if (added) it->second = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, left, right));
    return it->second;
}

void TtfFontSource::EndBuild() {
    state->builtUpTo = state->clock;
}

size_t TtfFontSource::AtlasPixels() const {
    return state->atlasPixels;
}

} // namespace engine::sdl
