#pragma once
// The FontSource of the game: font files found through fontconfig, opened with SDL_ttf at each
// pixel size asked for, glyphs rasterised on first use as white with alpha (the vertex colour
// tints them) into shelf-packed atlas pages of the TextureSource. A family that is not installed
// is named in one error and replaced by DejaVu Sans; a glyph that a family lacks (a display face
// without hearts) is drawn from DejaVu Sans at the same size. A font's first page holds a few glyphs and
// each further page twice as many, so a font of a handful of digits takes a small page. The atlas
// pages of all fonts together stay within a budget: past it, the font used least recently is
// dropped with its pages (labels notice by its id and ask again), but never one asked for in the
// frame being built: that frame then goes over the budget rather than lose glyphs it drew.

#include "engine/ui/FontSource.h"

#include <cstddef>
#include <memory>

namespace engine {
class TextureSource;
}

namespace engine::sdl {

class TtfFontSource final : public FontSource {
public:
    static constexpr const char* FALLBACK_FAMILY = "DejaVu Sans";
    static constexpr size_t DEFAULT_ATLAS_BUDGET = size_t{8} << 20; // pixels: 32 MB of RGBA
    static constexpr size_t MAX_OPEN_FONTS = 64;

    // The texture source must outlive this.
    explicit TtfFontSource(TextureSource& textures, size_t atlasBudget = DEFAULT_ATLAS_BUDGET);
    ~TtfFontSource() override;
    TtfFontSource(const TtfFontSource&) = delete;
    TtfFontSource& operator=(const TtfFontSource&) = delete;

    FontId Font(const std::string& family, int pixelSize, bool bold) override;
    FontMetrics Metrics(FontId font) override;
    GlyphInfo Glyph(FontId font, char32_t codePoint) override;
    float Kerning(FontId font, char32_t left, char32_t right) override;
    void EndBuild() override;

    // Pixels of all atlas pages now.
    size_t AtlasPixels() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine::sdl
