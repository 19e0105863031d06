// The real font backend: fontconfig finds the files, SDL_ttf rasterises into atlas pages.

#include "engine/sdl/TtfFontSource.h"
#include "engine/core/Scene.h"
#include "engine/sdl/FontFinder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Renderer.h"
#include "support/LogCapture.h"
#include "support/PixelTextureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace engine;
using engine::sdl::TtfFontSource;
using testing_support::LogCapture;

namespace {

// Every letter of the game's texts that is not plain ASCII.
const char32_t* const GAME_LETTERS = U"Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP őűáéíóöüú ♥♡× ǕĀ";

// The size check comes first because the subtraction is unsigned: for a path shorter than the
// ending it would wrap to a huge offset.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(FontFinder, FindsInstalledFamiliesAndNothingElse) {
    // Paths are compared by their ending alone, since the directory of the fonts differs between
    // systems. The slash before the file name keeps a longer name that merely ends alike from
    // passing.
    const auto regular = sdl::FindFontFile("DejaVu Sans", false);
    ASSERT_TRUE(regular);
    EXPECT_TRUE(EndsWith(regular->path, "/DejaVuSans.ttf")) << regular->path;
    EXPECT_FALSE(regular->bold);
    // The family is written in lower case here, so this lookup also shows that case does not
    // matter.
    const auto bold = sdl::FindFontFile("dejavu sans", true);
    ASSERT_TRUE(bold);
    EXPECT_TRUE(EndsWith(bold->path, "/DejaVuSans-Bold.ttf")) << bold->path;
    EXPECT_TRUE(bold->bold);
    EXPECT_FALSE(sdl::FindFontFile("Zarnelo No Such Family", false)); // fontconfig would offer DejaVu
}

// Googletest builds a new fixture for each test, so counts of log lines and live textures start
// from nothing. Each test makes its font source as a local, which is therefore destroyed before
// the textures it was given.
struct TtfFontSourceTest : ::testing::Test {
    LogCapture log;
    testing_support::PixelTextureSource textures;
};

// The game's text face, and its display face, which lacks the hearts and the sprite glyphs' letters.
TEST_F(TtfFontSourceTest, DrawsEveryLetterOfTheGamesTextsIntoTheAtlasInBothFaces) {
    TtfFontSource fonts(textures);
    for (const char* family : {"DejaVu Sans", "Comfortaa"})
        for (const char32_t* cp = GAME_LETTERS; *cp; ++cp) {
            // The same family and size are asked for again for each letter, so a repeated request
            // has to keep giving a usable id.
            const FontId font = fonts.Font(family, 32, false);
            ASSERT_NE(font, NO_FONT);
            const GlyphInfo g = fonts.Glyph(font, *cp);
            EXPECT_FALSE(g.missing) << family << " " << static_cast<unsigned>(*cp);
            EXPECT_GT(g.advance, 0);
            // A space moves the pen but has no ink, so it gets no texture and there are no pixels
            // to look at.
            if (*cp == ' ') {
                EXPECT_EQ(g.texture, NO_TEXTURE);
                continue;
            }
            ASSERT_NE(g.texture, NO_TEXTURE);
            // The ink fills the glyph's cell, and the cell's frame is blank so filtering stays inside.
            const PixelSize page = textures.TextureSize(g.texture);
            // The uv is a fraction of the page, so multiplying by the page size gives the texel:
            // 0.25 on a page 256 wide is column 64. Rounding takes out any float error before the
            // value is used as an index.
            const int x0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(page.width)));
            const int y0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(page.height)));
            // The cast drops any fraction, so this holds only if the box is a whole number of
            // pixels wide and its uv spans exactly as many texels, which draws the glyph unscaled.
            EXPECT_EQ(static_cast<float>(static_cast<int>(g.box.width)),
                      g.uv.width * static_cast<float>(page.width));
            const int w = static_cast<int>(g.box.width), h = static_cast<int>(g.box.height);
            uint32_t inkAlpha = 0, frameAlpha = 0;
            // The loops run one pixel past the cell on each side. With x0 = 5 and w = 10 they
            // visit columns 4 to 15, of which 4 and 15 are frame. A cell at the very edge of its
            // page would make this read column -1, so the blank frame has to lie inside the page
            // too.
            for (int y = y0 - 1; y <= y0 + h; ++y)
                for (int x = x0 - 1; x <= x0 + w; ++x) {
                    const uint32_t pixel = textures.Pixel(g.texture, x, y);
                    const bool frame = x < x0 || y < y0 || x == x0 + w || y == y0 + h;
                    (frame ? frameAlpha : inkAlpha) = std::max(frame ? frameAlpha : inkAlpha, pixel & 0xFF);
                    // Alpha is the low byte and the colour the three above it: 0xFFFFFF80 is white
                    // at alpha 0x80. Fully transparent pixels may hold any colour.
                    if (pixel & 0xFF) {
                        EXPECT_EQ(pixel >> 8, 0xFFFFFFu); // white: the vertex colour tints it
                    }
                }
            EXPECT_GT(inkAlpha, 200u) << static_cast<unsigned>(*cp);
            EXPECT_EQ(frameAlpha, 0u) << static_cast<unsigned>(*cp);
        }
    // Letters that a face borrows from another one must not be reported as missing.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TtfFontSourceTest, PlacesGlyphBoxesAroundThePenOnTheBaseline) {
    TtfFontSource fonts(textures);
    const FontId font = fonts.Font("DejaVu Sans", 60, false);
    const FontMetrics m = fonts.Metrics(font);
    EXPECT_GT(m.ascent, 40);
    EXPECT_GT(m.descent, 5);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent);
    // Boxes are relative to the pen with y up from the baseline: y is the bottom of the ink,
    // yMax() its top, and a negative y lies below the line.
    const auto box = [&](char32_t cp) { return fonts.Glyph(font, cp).box; };

    for (const char32_t flat : {U'H', U'E', U'x', U'Á'})
        EXPECT_EQ(box(flat).y, 0) << static_cast<unsigned>(flat);
    EXPECT_EQ(box('E').yMax(), box('H').yMax());
    EXPECT_GT(box(U'Á').yMax(), box('A').yMax());
    for (const char32_t descender : {U'g', U'p', U'j'}) {
        EXPECT_LT(box(descender).y, -5) << static_cast<unsigned>(descender);
        EXPECT_GE(box(descender).y, -m.descent) << static_cast<unsigned>(descender);
    }
    // Ink above the ascent, or left of the pen, makes SDL_ttf grow its surface: still in place.
    EXPECT_GT(box(U'Ǖ').yMax(), m.ascent);
    // The accents make the surface taller, and in the next lines wider for the j; an offset taken
    // from the surface alone would shift the letter against its plain form.
    EXPECT_EQ(box(U'Ǖ').y, box('U').y);
    EXPECT_LT(box('j').x, 0);
    EXPECT_EQ(box('j').x, box(U'ĵ').x);

    // Kerning is added to the advance, so a negative value pulls the slanted pair together, while
    // two upright stems need no correction.
    EXPECT_LT(fonts.Kerning(font, 'A', 'V'), 0);
    EXPECT_EQ(fonts.Kerning(font, 'H', 'H'), 0);
}

TEST_F(TtfFontSourceTest, AFamilyDrawsItsOwnLettersAndTakesTheOnesItLacksFromDejaVuSans) {
    TtfFontSource fonts(textures);
    for (const bool bold : {false, true}) {
        const FontId display = fonts.Font("Comfortaa", 40, bold), text = fonts.Font("DejaVu Sans", 40, bold);
        // Texture and uv are left out, as they tell where a glyph sits in an atlas and not how it
        // looks.
        const auto shape = [&](FontId font, char32_t cp) {
            const GlyphInfo g = fonts.Glyph(font, cp);
            return std::tuple(g.advance, g.box.x, g.box.y, g.box.width, g.box.height);
        };
        // One differing number of the five is enough. Had the display face borrowed these letters,
        // all five would match those of the text face.
        for (const char32_t own : {U'ő', U'Ű', U'a'})
            EXPECT_NE(shape(display, own), shape(text, own)) << static_cast<unsigned>(own);
        const GlyphInfo heart = fonts.Glyph(display, U'♥'), dejaVuHeart = fonts.Glyph(text, U'♥');
        EXPECT_FALSE(heart.missing);
        EXPECT_EQ(heart.advance, dejaVuHeart.advance);
        EXPECT_EQ(heart.box.height, dejaVuHeart.box.height);
        EXPECT_EQ(heart.box.y, dejaVuHeart.box.y); // on the display face's baseline, as in its own
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TtfFontSourceTest, BoldComesFromTheBoldFace) {
    TtfFontSource fonts(textures);
    const float regular = fonts.Glyph(fonts.Font("DejaVu Sans", 40, false), 'a').advance;
    // Family, size and letter are the same as above, so only the weight can account for a wider
    // advance.
    const float bold = fonts.Glyph(fonts.Font("DejaVu Sans", 40, true), 'a').advance;
    EXPECT_GT(bold, regular);
}

TEST_F(TtfFontSourceTest, NamesAMissingFontOnceAndUsesDejaVuSansInstead) {
    TtfFontSource fonts(textures);
    const FontId font = fonts.Font("Zarnelo No Such Family", 20, false);
    ASSERT_NE(font, NO_FONT);
    // Another size and another weight of the same missing family add no second line: the error is
    // given once per family name.
    fonts.Font("Zarnelo No Such Family", 30, false);
    fonts.Font("Zarnelo No Such Family", 20, true);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font not found: 'Zarnelo No Such Family'."));
    EXPECT_EQ(fonts.Glyph(font, 'a').advance, fonts.Glyph(fonts.Font("DejaVu Sans", 20, false), 'a').advance);
}

TEST_F(TtfFontSourceTest, WarnsOnceForALetterTheFontLacks) {
    TtfFontSource fonts(textures);
    const FontId font = fonts.Font("DejaVu Sans", 20, false);
    EXPECT_TRUE(fonts.Glyph(font, 0xE000).missing);
    fonts.Glyph(font, 0xE000);
    // The warning is given once per family and letter, so asking at another size stays silent as
    // well.
    fonts.Glyph(fonts.Font("DejaVu Sans", 24, false), 0xE000);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font 'DejaVu Sans' has no glyph for U+E000."));
}

// What the first page of a font of 7 to 12 px takes.
constexpr size_t SMALL_PAGE = 64 * 64;

TEST_F(TtfFontSourceTest, KeepsItsAtlasesWithinTheBudgetByDroppingTheLeastRecentFont) {
    TtfFontSource fonts(textures, 3 * SMALL_PAGE);
    // Sizes 8, 9 and 10 go to ids[0] to ids[2] and size 7 to ids[3]. One letter gives each font
    // one page, so three fonts fill the budget exactly and the fourth must push one out.
    FontId ids[4];
    for (int size = 8; size <= 10; ++size) {
        ids[size - 8] = fonts.Font("DejaVu Sans", size, false);
        fonts.Glyph(ids[size - 8], 'a');
    }
    EXPECT_EQ(fonts.AtlasPixels(), 3 * SMALL_PAGE);
    // Fonts used since the last EndBuild are protected, so without this call nothing could be
    // dropped below.
    fonts.EndBuild();
    // Asking for a font counts as a use even if no glyph is drawn, which leaves size 9 as the
    // oldest.
    EXPECT_EQ(fonts.Font("DejaVu Sans", 8, false), ids[0]); // used again: now the most recent
    ids[3] = fonts.Font("DejaVu Sans", 7, false);
    EXPECT_NE(fonts.Glyph(ids[3], 'a').texture, NO_TEXTURE);

    EXPECT_EQ(fonts.AtlasPixels(), 3 * SMALL_PAGE);
    EXPECT_EQ(textures.LiveTextures(), 3u);
    // An id whose font was dropped stays harmless to ask about: its metrics are all zero rather
    // than those of another font.
    EXPECT_EQ(fonts.Metrics(ids[1]).lineHeight, 0); // size 9 was dropped
    EXPECT_NE(fonts.Metrics(ids[0]).lineHeight, 0);
    const FontId again = fonts.Font("DejaVu Sans", 9, false);
    EXPECT_NE(again, ids[1]); // back, under a new id
    EXPECT_NE(fonts.Glyph(again, 'a').texture, NO_TEXTURE);
}

TEST_F(TtfFontSourceTest, NeverDropsAFontOfTheFrameBeingBuilt) {
    TtfFontSource fonts(textures, 2 * SMALL_PAGE);
    const FontId old = fonts.Font("DejaVu Sans", 8, false);
    fonts.Glyph(old, 'a');
    fonts.EndBuild();
    FontId drawn[3];
    // Size 9 fits beside size 8, size 10 takes the place of size 8, and size 11 finds only fonts
    // of this frame, so the total reaches three pages against a budget of two.
    for (int size = 9; size <= 11; ++size) {
        drawn[size - 9] = fonts.Font("DejaVu Sans", size, false);
        fonts.Glyph(drawn[size - 9], 'a');
    }
    // Only the font of the frame before made room: this frame went over the budget instead.
    EXPECT_EQ(fonts.Metrics(old).lineHeight, 0);
    for (const FontId id : drawn)
        EXPECT_NE(fonts.Metrics(id).lineHeight, 0);
    EXPECT_EQ(fonts.AtlasPixels(), 3 * SMALL_PAGE);

    fonts.EndBuild(); // the next frame draws only size 11: the others go when it needs room
    fonts.Glyph(fonts.Font("DejaVu Sans", 11, false), 'b');
    fonts.Glyph(fonts.Font("DejaVu Sans", 12, false), 'a');
    // Size 12 would make four pages; dropping sizes 9 and 10 brings the total back to two.
    EXPECT_EQ(fonts.AtlasPixels(), 2 * SMALL_PAGE);
    EXPECT_NE(fonts.Metrics(drawn[2]).lineHeight, 0);
}

TEST_F(TtfFontSourceTest, PagesGrowWithWhatTheyHold) {
    TtfFontSource fonts(textures);
    const FontId font = fonts.Font("DejaVu Sans", 40, false);
    // The loop over the literal also visits its terminating zero, which the test below skips.
    for (const char32_t digit : U"0123456789+-")
        if (digit) fonts.Glyph(font, digit);
    // A number's glyphs: one page for a few glyphs of 40 px, not a page for a hundred.
    ASSERT_EQ(textures.LiveTextures(), 1u);
    const size_t first = fonts.AtlasPixels();
    EXPECT_LE(first, size_t{256} * 256);

    // The digits were drawn above, so this names the page that already exists, and later pages are
    // appended as letters first land on them.
    std::vector<TextureId> pages{fonts.Glyph(font, '0').texture};
    for (char32_t c = 'A'; c <= 'z'; ++c) // pages in the order they were made
        if (const TextureId page = fonts.Glyph(font, c).texture;
            page != NO_TEXTURE && std::find(pages.begin(), pages.end(), page) == pages.end())
            pages.push_back(page);
    // With a single page the loop below would check nothing.
    ASSERT_GE(pages.size(), 2u);
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(textures.TextureSize(pages[i]).width, 2 * textures.TextureSize(pages[i - 1]).width);
}

TEST_F(TtfFontSourceTest, LabelsDrawSharpRichTextWithIt) {
    TtfFontSource fonts(textures);
    // The current font source is shared by all labels and this one is a local, so the previous one
    // is put back at the end. The checks between are EXPECTs, which do not leave the test early
    // and skip that.
    FontSource* previous = FontSource::SetCurrent(&fonts);
    Scene scene({400, 300});
    Node* node = scene.Root().AddChild("Label");
    node->SetAnchoredPosition({0.5f, 0.25f}); // between pixels, and so is the centred text
    node->SetSizeDelta({301, 200});
    auto* label = node->AddComponent<Label>();
    label->SetFontSize(24);
    label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    label->SetText("<style=H2>Árvíztűrő</style>\ntükörfúrógép ♥ ♡ × and a line long enough to wrap");
    Renderer renderer(textures);
    DrawList list;
    renderer.Build(scene.Root(), list);

    // Two triangles make six indices a letter: 9 in the heading, 12 in the second word, 3 symbols
    // and 24 in the rest make 48. The tags draw nothing.
    EXPECT_EQ(list.Indices().size(), 6u * 48); // a quad for every letter but the spaces
    EXPECT_EQ(list.Commands().size(), 2u);     // the heading's bold atlas and the regular one
    for (const Vertex& v : list.Vertices()) {  // every glyph pixel on a screen pixel
        EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f);
        EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f);
    }
    const Vec2 size = label->PreferredSize(301);
    EXPECT_LE(size.x, 301);
    EXPECT_GT(size.y, 3 * 24);
    EXPECT_TRUE(log.lines.empty());
    FontSource::SetCurrent(previous);
}

} // namespace
