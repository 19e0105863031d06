/*
 * Sets formatted text as positioned glyph boxes. Shape makes one record per code point, Break
 * groups runs of those records into lines by index and adds up the size, and Place walks the lines
 * to fill the boxes to draw and the link areas that LinkAt searches. Each step reads what the one
 * before it left in the members, so a new Shape needs Break and Place after it, while a new width
 * needs only Break and Place, and a new rectangle of the same width only Place.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {
// Lets text that was measured for a width fit that same width again despite rounding.
constexpr float FIT_TOLERANCE = 1e-3f;

Rect Scaled(const Rect& r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}
} // namespace

// Rounds the base-2 logarithm up to a quarter: for 1.1 it is about 0.14, times 4 is 0.55, rounded
// up to 1, giving 2^(1/4), about 1.19. A scale already on a step, such as 2, stays. The scale must
// be above zero for the logarithm to be finite.
float TextLayout::RasterStep(float pixelsPerUnit) {
    return std::exp2(std::ceil(std::log2(pixelsPerUnit) * RASTER_STEPS_PER_OCTAVE) / RASTER_STEPS_PER_OCTAVE);
}

void TextLayout::Shape(const RichText& text, const TextSettings& settings, FontSource& fonts) {
    glyphs.clear();
    formatFonts.clear();
    sprites.clear();
    fontUses.clear();
    formats = text.formats;
    links = text.links;
    const float pixelsPerUnit = settings.pixelsPerUnit;
    wordWrap = settings.wordWrap;
    lineGap = settings.lineSpacing * settings.size / 100;

    // Each format's font at the pixel size that maps one of its pixels onto one of the screen.
    for (const TextFormat& format : formats) {
        FormatFont& f = formatFonts.emplace_back();
        const float exact = format.size * pixelsPerUnit;
        // The entry stays in place with NO_FONT and zero metrics, so formatFonts keeps the same
        // indices as formats. The negated test also catches NaN.
        if (format.size <= 0 || !(exact > 0)) continue;
        // Size 36 at scale 2 gives 72 pixels of half a unit each. Size 400 at scale 2 would need
        // 800, so it is rasterised at 512 and a glyph pixel covers 400 / 512 = 0.78 units.
        const float clamped = std::clamp(exact, 1.0f, float{MAX_PIXEL_SIZE});
        const auto pixelSize = static_cast<int>(std::lround(clamped));
        const std::string& family = format.family.empty() ? settings.font : format.family;
        f.font = fonts.Font(family, pixelSize, format.bold);
        if (f.font == NO_FONT) continue;
        // Within the rasterised range a glyph pixel is a screen pixel; beyond it glyphs are scaled.
        f.unitsPerPixel = clamped == exact ? 1 / pixelsPerUnit : format.size / static_cast<float>(pixelSize);
        const FontMetrics m = fonts.Metrics(f.font);
        f.ascent = m.ascent * f.unitsPerPixel;
        f.descent = m.descent * f.unitsPerPixel;
        f.lineHeight = m.lineHeight * f.unitsPerPixel;
        const bool seen =
            std::any_of(fontUses.begin(), fontUses.end(), [&](const FontUse& u) { return u.font == f.font; });
        // Formats that differ only in colour, say, share a font, which is listed once.
        if (!seen) fontUses.push_back({family, pixelSize, format.bold, f.font});
    }

    glyphs.reserve(text.text.size());
    for (size_t i = 0; i < text.text.size(); ++i) {
        const char32_t cp = text.text[i];
        const uint32_t format = text.formatOf[i];
        const FormatFont& f = formatFonts[format];
        // A line break or a letter without a font still gets a record, with no advance and no
        // picture, so that an index into glyphs is also an index into the text.
        Shaped& g = glyphs.emplace_back(Shaped{cp, format, 0, 0, 0, {}, {}, NO_TEXTURE, -1});
        if (cp == '\n' || f.font == NO_FONT) continue;
        g.spacing = settings.characterSpacing * formats[format].size / 100;
        // A sprite replaces the font's own glyph but still needs the font for its height. It is
        // copied into sprites, so the layout does not hold a pointer into a table that may change
        // later.
        if (const SpriteGlyph* sprite = SpriteGlyphs::Find(cp)) {
            const float height = f.ascent + f.descent;
            g.box = {0, -f.descent, height * sprite->aspect, height};
            g.uv = {0, 0, 1, 1};
            g.advance = g.box.width + g.spacing;
            g.sprite = static_cast<int>(sprites.size());
            sprites.push_back(*sprite);
            continue;
        }
        const GlyphInfo info = fonts.Glyph(f.font, cp);
        g.advance = info.advance * f.unitsPerPixel + g.spacing;
        g.box = Scaled(info.box, f.unitsPerPixel);
        g.uv = info.uv;
        g.texture = info.texture;
        if (i > 0) { // kerning only between letters of one font (a colour may change between them)
            // The font here is a real one, so a previous letter without a font cannot match it.
            const Shaped& previous = glyphs[i - 1];
            if (formatFonts[previous.format].font == f.font && previous.sprite < 0 &&
                previous.codePoint != '\n')
                g.kerning = fonts.Kerning(f.font, previous.codePoint, cp) * f.unitsPerPixel;
        }
    }
}

// The width ends at the last letter that is not a space, without the character spacing after it.
// Two letters advancing 10 with spacing 2 in it measure 18, and a space after them leaves that at
// 18.
void TextLayout::MeasureLine(Line& line, uint32_t emptyFormat) const {
    line.width = line.ascent = line.descent = line.height = 0;
    float x = 0;
    for (size_t k = line.first; k < line.end; ++k) {
        const Shaped& g = glyphs[k];
        if (k > line.first) x += g.kerning;
        if (g.codePoint != ' ') line.width = x + g.advance - g.spacing;
        x += g.advance;
    }
    const auto grow = [&](uint32_t format) {
        const FormatFont& f = formatFonts[format];
        line.ascent = std::max(line.ascent, f.ascent);
        line.descent = std::max(line.descent, f.descent);
        line.height = std::max(line.height, f.lineHeight);
    };
    // The maxima are taken separately, so ascent and descent may come from different fonts. Spaces
    // count here, though not at the end of the width.
    for (size_t k = line.first; k < line.end; ++k)
        grow(glyphs[k].format);
    if (line.first == line.end) grow(emptyFormat);
}

void TextLayout::Break(float width) {
    lines.clear();
    size = {};
    const size_t n = glyphs.size();
    size_t i = 0;
    while (i < n) {
        Line line{i, i, 0, 0, 0, 0};
        size_t next = i, lastSpace = i;
        float x = 0;
        size_t j = i;
        for (; j < n && glyphs[j].codePoint != '\n'; ++j) {
            const Shaped& g = glyphs[j];
            // The first glyph of a line has no neighbour to kern with. MeasureLine and Place skip
            // its kerning too; the three must agree or lines would be drawn wider than they were
            // broken.
            const float kerning = j > i ? g.kerning : 0;
            // The j > i test lets the first glyph in at whatever width, which keeps the outer loop
            // moving. Spaces do not cause a wrap; they may hang over the edge.
            if (wordWrap && j > i && g.codePoint != ' ' &&
                x + kerning + g.advance - g.spacing > width + FIT_TOLERANCE)
                break;
            if (g.codePoint == ' ') lastSpace = j;
            x += kerning + g.advance;
        }
        if (j < n && glyphs[j].codePoint != '\n') { // wrapped before glyph j
            // lastSpace starts at i, so a space that opens the line does not count as a place to
            // break. In "ab cd" with no room for d, j is 4 and lastSpace 2: the line is 0..2 and
            // the next starts at 3.
            if (lastSpace > i) {
                line.end = lastSpace;
                next = lastSpace + 1;
            } else {
                line.end = next = j;
            }
        } else {
            line.end = j;
            next = j + 1; // past the line break
        }
        // The format matters only for an empty line, which takes its height from its line break.
        // At the end of the text j equals n, hence the min.
        MeasureLine(line, glyphs[std::min(j, n - 1)].format);
        lines.push_back(line);
        i = next;
    }
    // For "a\n" the loop ends after one line, as next is already past the last glyph; this adds
    // the second.
    if (n > 0 && glyphs[n - 1].codePoint == '\n') { // a final line break opens an empty line
        Line line{n, n, 0, 0, 0, 0};
        MeasureLine(line, glyphs[n - 1].format);
        lines.push_back(line);
    }
    for (const Line& line : lines) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    // The gap lies between lines: three lines of 40 with a gap of 10 make 140. A negative gap can
    // pull lines together, but the total stops at zero.
    if (lines.size() > 1) size.y = std::max(0.0f, size.y + lineGap * static_cast<float>(lines.size() - 1));
}

void TextLayout::Place(const Rect& rect, HorizontalAlignment horizontal, VerticalAlignment vertical,
                       Vec2 pixelPhase, float pixelsPerUnit) {
    placed.clear();
    linkBoxes.clear();
    // Line starts and baselines on whole screen pixels: glyph boxes and advances are whole pixels
    // too, so every glyph pixel lands on a screen pixel and nothing is blurred by filtering.
    const auto snap = [&](float units, float phase) {
        // At scale 2 and phase 0.25, 3.3 units lie at pixel 6.85, which rounds to 7 and comes back
        // as 3.375 units.
        return (std::round(units * pixelsPerUnit + phase) - phase) / pixelsPerUnit;
    };
    float top = rect.yMax();
    // y grows upwards. Text taller than the rectangle makes the difference negative: 140 in 100
    // starts 20 above the top edge.
    if (vertical == VerticalAlignment::Middle) top -= (rect.height - size.y) / 2;
    if (vertical == VerticalAlignment::Bottom) top -= rect.height - size.y;
    for (const Line& line : lines) {
        float x = rect.x;
        if (horizontal == HorizontalAlignment::Center) x += (rect.width - line.width) / 2;
        if (horizontal == HorizontalAlignment::Right) x += rect.width - line.width;
        x = snap(x, pixelPhase.x);
        // Height beyond ascent and descent is split evenly: 30, 10 and a height of 50 put the
        // baseline 35 below the top.
        const float above = line.ascent + (line.height - line.ascent - line.descent) / 2;
        // Only the baseline is rounded; top moves on unrounded, so rounding errors do not add up
        // from line to line.
        const float baseline = snap(top - above, pixelPhase.y);
        for (size_t k = line.first; k < line.end; ++k) {
            const Shaped& g = glyphs[k];
            if (k > line.first) x += g.kerning;
            if (g.texture != NO_TEXTURE || g.sprite >= 0) {
                const Rect box{x + g.box.x, baseline + g.box.y, g.box.width, g.box.height};
                placed.push_back({box, g.uv, g.texture, g.sprite, g.format});
            }
            if (const int link = formats[g.format].link; link >= 0) {
                const Rect box{x, top - line.height, g.advance, line.height};
                // Letters of a link on one line widen a shared box; on the next line y differs and
                // a new box begins. The exact comparison works because y is computed from the same
                // values along a line.
                if (!linkBoxes.empty() && linkBoxes.back().link == link && linkBoxes.back().rect.y == box.y)
                    linkBoxes.back().rect.width = box.xMax() - linkBoxes.back().rect.x;
                else
                    linkBoxes.push_back({box, link});
            }
            x += g.advance;
        }
        top -= line.height + lineGap;
    }
    // Fewer texture changes: letters by atlas page, then the sprites; order within each kept.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
        return std::tuple(a.sprite >= 0, a.texture, a.sprite) <
               std::tuple(b.sprite >= 0, b.texture, b.sprite);
    });
}

std::string TextLayout::LinkAt(Vec2 point) const {
    for (const LinkBox& box : linkBoxes)
        if (box.rect.Contains(point)) return links[static_cast<size_t>(box.link)];
    return {};
}

} // namespace engine
