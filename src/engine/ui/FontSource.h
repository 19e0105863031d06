#pragma once
// FontSource: where labels get their glyphs. A font is a family at one pixel size (bold or not);
// its glyphs are rasterised on demand into atlas textures of the TextureSource the font source was
// made with. Everything here is in pixels of that size, y up from the baseline. The backend is
// one per process, so labels find it through Current(); tests put a fake one there.

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <string>

namespace engine {

// Never reused: a font that was dropped from the cache comes back with a new id.
using FontId = uint32_t;
constexpr FontId NO_FONT = 0;

struct FontMetrics {
    float ascent = 0;     // above the baseline
    float descent = 0;    // below the baseline, positive
    float lineHeight = 0; // baseline to baseline
};

struct GlyphInfo {
    float advance = 0;
    Rect box;                       // the bitmap, relative to the pen on the baseline
    TextureId texture = NO_TEXTURE; // none for glyphs without ink (a space)
    Rect uv;                        // the bitmap in the texture, v = 0 at the top
    bool missing = false;           // the font has no such glyph; `box` is its missing-glyph sign
};

class FontSource {
public:
    virtual ~FontSource() = default;

    // NO_FONT when neither the family nor the fallback can be had (the reason is logged once).
    virtual FontId Font(const std::string& family, int pixelSize, bool bold) = 0;
    // Of a font that is no longer cached: zeros.
    virtual FontMetrics Metrics(FontId font) = 0;
    virtual GlyphInfo Glyph(FontId font, char32_t codePoint) = 0;
    // Added to the advance of `left` when `right` follows it.
    virtual float Kerning(FontId font, char32_t left, char32_t right) = 0;
    // After every build of a draw list. A font asked for since the last build is in the frame
    // being built and is never let go before the build ends, whatever the cache holds.
    virtual void EndBuild() {}

    static FontSource* Current();
    // Returns the previous one; nullptr leaves labels without glyphs (they draw nothing).
    static FontSource* SetCurrent(FontSource* source);
};

} // namespace engine
