#pragma once
// TextLayout: rich text set in glyphs, in layout units, in three steps a label caches separately:
//   Shape  the glyphs, their advances, kerning and boxes (the costly step: glyphs are rasterised
//          on first use); depends on the text, the font and the pixel scale
//   Break  into lines: at "\n", and with word wrap at the last space that keeps the line within
//          the width; a word longer than the width breaks between letters. Every line takes at
//          least one letter, so any width (zero, negative) ends. Spaces where a line wraps vanish;
//          spaces at a line's end do not count towards its width.
//   Place  the lines in a rectangle by the alignment.
// Overflow: text is never clipped or shrunk; it runs out of the rectangle on the side away from
// its alignment (below top-aligned text, both ways for middle). A RectMask above clips it.
// A line is as tall as the tallest font on it, so a bigger <size> makes its line taller.

#include "engine/core/Math.h"
#include "engine/ui/FontSource.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSetup.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    std::string font;
    float size = 36;            // layout units, outside every <size> tag
    float pixelsPerUnit = 1;    // glyphs are rasterised at size x this: the screen's scale, sharp there
    float lineSpacing = 0;      // hundredths of the base size, added between lines
    float characterSpacing = 0; // hundredths of each letter's size, added after it
    bool wordWrap = true;
};

// A glyph in its place: a letter from an atlas, or a sprite glyph whose texture the caller asks for.
struct PlacedGlyph {
    Rect rect;
    Rect uv;
    TextureId texture = NO_TEXTURE;
    int sprite = -1; // index into TextLayout::Sprites()
    uint32_t format = 0;
};

class TextLayout {
public:
    // The largest pixel size rasterised; bigger text is drawn from it scaled up.
    static constexpr int MAX_PIXEL_SIZE = 512;
    // Steps per doubling of the scales text of an animated size is rasterised at.
    static constexpr int RASTER_STEPS_PER_OCTAVE = 4;

    // The least raster step at or above `pixelsPerUnit`: a text whose scale animates is
    // rasterised there and drawn scaled down by at most a step (19 %), so the handful of steps it
    // passes through make a handful of fonts, not one a pixel size.
    static float RasterStep(float pixelsPerUnit);

    void Shape(const RichText& text, const TextSettings& settings, FontSource& fonts);
    void Break(float width);
    // `pixelPhase`: where the local origin lies within its screen pixel (0..1 on each axis);
    // `pixelsPerUnit`: the screen's scale, which line starts and baselines snap to.
    void Place(const Rect& rect, HorizontalAlignment horizontal, VerticalAlignment vertical, Vec2 pixelPhase,
               float pixelsPerUnit);

    // After Break: the widest line and the height of all lines.
    Vec2 Size() const { return size; }
    // After Place.
    const std::vector<PlacedGlyph>& Glyphs() const { return placed; }
    const std::vector<SpriteGlyph>& Sprites() const { return sprites; }
    const std::vector<TextFormat>& Formats() const { return formats; }
    // The link id under a point; empty when there is none.
    std::string LinkAt(Vec2 point) const;

    // The fonts the shaped glyphs came from, to check they are still cached before drawing them.
    struct FontUse {
        std::string family;
        int pixelSize;
        bool bold;
        FontId font;
    };
    const std::vector<FontUse>& Fonts() const { return fontUses; }

private:
    struct Shaped {
        char32_t codePoint;
        uint32_t format;
        float advance; // with the character spacing
        float spacing; // the character spacing in it
        float kerning; // towards the previous glyph
        Rect box;
        Rect uv;
        TextureId texture;
        int sprite;
    };
    struct FormatFont {
        FontId font = NO_FONT;
        float unitsPerPixel = 0;
        float ascent = 0, descent = 0, lineHeight = 0;
    };
    struct Line {
        size_t first, end; // glyph indices, end exclusive
        float width, ascent, descent, height;
    };
    struct LinkBox {
        Rect rect;
        int link;
    };

    void MeasureLine(Line& line, uint32_t emptyFormat) const;

    std::vector<Shaped> glyphs;
    std::vector<FormatFont> formatFonts; // by format
    std::vector<TextFormat> formats;
    std::vector<std::string> links;
    std::vector<SpriteGlyph> sprites;
    std::vector<FontUse> fontUses;
    float lineGap = 0;
    bool wordWrap = true;

    std::vector<Line> lines;
    Vec2 size;

    std::vector<PlacedGlyph> placed;
    std::vector<LinkBox> linkBoxes;
};

} // namespace engine
