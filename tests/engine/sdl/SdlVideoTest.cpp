// The SDL backend headless: art rasterised at its size with straight alpha, the art cache and its
// limits, textures the game fills, and draw lists replayed with y flipped and masks clipped.

#include "engine/core/Scene.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Renderer.h"
#include "support/HostileFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

using Rgba = std::array<int, 4>;

Rgba At(const device::PixelImage& image, int x, int y) {
    unsigned char bytes[4];
    std::memcpy(bytes, &image.rgba[static_cast<size_t>(y * image.width + x)], 4);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// The texture source's pixel: 0xRRGGBBAA.
uint32_t Pixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r << 24 | g << 16 | b << 8 | a;
}

void ExpectNear(Rgba actual, Rgba expected, const char* what) {
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
}

struct SdlVideoTest : ::testing::Test {
    static constexpr int SIZE = 64;

    void SetUp() override { Open(ZARNELO_TEST_FIXTURES); }
    void Open(const std::filesystem::path& assets, const std::filesystem::path& icon = {}, int size = SIZE) {
        video.reset();
        std::string error;
        video = sdl::Video::Open({"test", size, size, false, true, assets, icon}, error);
        ASSERT_TRUE(video) << error;
    }
    sdl::SdlTextures& Textures() { return video->Textures(); }

    // A quad over `rect` (screen pixels, y up) showing the whole texture the right way up.
    static void AddQuad(DrawList& list, TextureId texture, Rect rect, Color color = Color::White()) {
        Mesh mesh;
        mesh.AddQuad(rect, {0, 0, 1, 1}, color);
        list.AddTriangles(texture, mesh.vertices, mesh.indices);
    }
    device::PixelImage Show(TextureId texture) {
        DrawList list;
        AddQuad(list, texture, {0, 0, SIZE, SIZE});
        video->Draw(list);
        return video->ReadPixels();
    }

    std::unique_ptr<sdl::Video> video;
};

TEST_F(SdlVideoTest, AWindowIconThatCannotBeReadOnlyWarns) {
    LogCapture log;
    Open(ZARNELO_TEST_FIXTURES, std::filesystem::path(ZARNELO_TEST_TMP) / "no-such-icon.png");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("Cannot load the window icon"), std::string::npos);
}

TEST_F(SdlVideoTest, ArtIsDrawnStretchedToItsPixelSizeWithStraightAlpha) {
    const TextureId art = Textures().ArtTexture("art/halves.svg", {8, 16}, false);
    ASSERT_NE(art, NO_TEXTURE);
    EXPECT_EQ(Textures().TextureSize(art), (PixelSize{8, 16}));
    EXPECT_EQ(Textures().ArtTexture("art/halves.svg", {8, 16}, false), art); // cached
    const device::PixelImage screen = Show(art);
    // Stretched, not fitted: a 2:1 document fills a 1:2 texture from top to bottom.
    // Half-transparent red over black: straight alpha gives 128, premultiplied art would give 64.
    ExpectNear(At(screen, 4, 1), {128, 0, 0, 255}, "red, top");
    ExpectNear(At(screen, 4, 62), {128, 0, 0, 255}, "red, bottom");
    ExpectNear(At(screen, 60, 30), {0, 0, 255, 255}, "blue");

    const TextureId gray = Textures().ArtTexture("art/halves.svg", {8, 16}, true);
    const TextureId larger = Textures().ArtTexture("art/halves.svg", {16, 16}, false);
    EXPECT_NE(gray, art);
    EXPECT_NE(larger, art);
    EXPECT_NE(larger, gray);
    ExpectNear(At(Show(gray), 60, 30), {29, 29, 29, 255}, "blue without colour");

    const TextureId noSize = Textures().ArtTexture("art/viewbox-only.svg", {4, 4}, false);
    ASSERT_NE(noSize, NO_TEXTURE); // sized by its viewBox alone
    ExpectNear(At(Show(noSize), 10, 10), {0, 255, 0, 255}, "green");
}

TEST_F(SdlVideoTest, APartOfAnSvgIsDrawnOverTheWholeTextureAndSizedAsThePart) {
    // The right half of the document is all blue, however it straddles the halves' border.
    const device::PixelImage right = Textures().ArtPixels("art/halves.svg#10,0,10,10", {8, 8});
    ASSERT_EQ(right.width, 8);
    ExpectNear(At(right, 0, 4), {0, 0, 255, 255}, "blue at the left edge of the right half");
    const device::PixelImage middle = Textures().ArtPixels("art/halves.svg#5,0,10,10", {8, 8});
    ExpectNear(At(middle, 1, 4), {255, 0, 0, 128}, "red left of the middle");
    ExpectNear(At(middle, 6, 4), {0, 0, 255, 255}, "blue right of the middle");

    EXPECT_EQ(Textures().ArtSize("art/halves.svg"), (PixelSize{20, 10}));
    EXPECT_EQ(Textures().ArtSize("art/halves.svg#5,0,10,4"), (PixelSize{10, 4}));
    LogCapture log;
    for (const char* name : {"art/halves.svg#5,0,10", "art/halves.svg#5,0,0,4", "art/halves.svg#a,b,c,d"})
        EXPECT_EQ(Textures().ArtTexture(name, {8, 8}, false), NO_TEXTURE) << name;
    EXPECT_EQ(Textures().ArtSize("art/missing.svg"), (PixelSize{}));
}

TEST_F(SdlVideoTest, ArtPixelsComeAsStraightRgbaBytesAndUnreadableArtAsNone) {
    const device::PixelImage art = Textures().ArtPixels("art/halves.svg", {8, 16});
    ASSERT_EQ(art.width, 8);
    ASSERT_EQ(art.height, 16);
    ExpectNear(At(art, 1, 8), {255, 0, 0, 128}, "half-transparent red, left");
    ExpectNear(At(art, 6, 8), {0, 0, 255, 255}, "blue, right");
    LogCapture log;
    EXPECT_TRUE(Textures().ArtPixels("art/missing.svg", {8, 8}).Empty());
    EXPECT_TRUE(Textures().ArtPixels("art/halves.svg", {0, 8}).Empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SdlVideoTest, PlainTranslucentQuadsBlendWithWhatIsBeneath) {
    // A popup's backdrop: no texture, black at 60 % over white.
    DrawList list;
    AddQuad(list, NO_TEXTURE, {0, 0, SIZE, SIZE});
    AddQuad(list, NO_TEXTURE, {0, 0, SIZE, SIZE}, {0, 0, 0, 0.6f});
    video->Draw(list);
    ExpectNear(At(video->ReadPixels(), 10, 10), {102, 102, 102, 255}, "dimmed white");
}

TEST_F(SdlVideoTest, UnreadableArtGivesOneErrorLineAndDrawsNothing) {
    const char* const names[] = {"art/missing.svg", "art/broken.svg",
                                 "art/notes.txt",   "../fixtures/art/halves.svg",
                                 "/etc/passwd.svg", "art/missing.png"};
    for (const char* name : names) {
        LogCapture log;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Textures().ArtTexture(name, {8, 8}, false), NO_TEXTURE) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        const std::string file = std::filesystem::path(name).filename().string();
        EXPECT_NE(log.lines[0].text.find(file), std::string::npos) << log.lines[0].text;
    }
    LogCapture log;
    EXPECT_EQ(Textures().ArtTexture("art/halves.svg", {0, 8}, false), NO_TEXTURE);
    EXPECT_TRUE(log.lines.empty()); // no pixels to draw is no failure
}

TEST_F(SdlVideoTest, ArtThatIsNoSmallRegularFileIsNamedOnceAndNeverReadAgain) {
    const std::filesystem::path root = std::filesystem::path(ZARNELO_TEST_TMP) / "sdl-hostile-art";
    Open(root);
    for (const char* extension : {".svg", ".png"})
        for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
            const std::string name = "art/" + std::string(testing_support::HostileName(kind)) + extension;
            testing_support::PutHostile(root / name, kind, sdl::MAX_ART_FILE_BYTES);
            LogCapture log;
            for (int frame = 0; frame < 3; ++frame) { // what an image asks for each frame
                EXPECT_EQ(Textures().ArtSize(name).width, 0) << name;
                EXPECT_EQ(Textures().ArtTexture(name, {8, 8}, false), NO_TEXTURE) << name;
                EXPECT_TRUE(Textures().ArtPixels(name, {8, 8}).Empty()) << name;
            }
            ASSERT_EQ(log.lines.size(), 1u) << name;
            EXPECT_NE(log.lines[0].text.find((root / name).string()), std::string::npos) << log.lines[0].text;
        }
}

TEST_F(SdlVideoTest, ArtNobodyAsksForIsLetGoAndItsIdNeverComesBack) {
    const TextureId old = Textures().ArtTexture("art/halves.svg", {10, 10}, false);
    const TextureId kept = Textures().ArtTexture("art/halves.svg", {12, 12}, false);
    for (int64_t build = 0; build < sdl::SdlTextures::KEEP_BUILDS + 100; ++build) {
        EXPECT_EQ(Textures().ArtTexture("art/halves.svg", {12, 12}, false), kept);
        Textures().EndBuild();
    }
    EXPECT_EQ(Textures().ArtTextureCount(), 1u);
    EXPECT_EQ(Textures().Find(old), nullptr);
    EXPECT_EQ(Textures().TextureSize(old), PixelSize{});
    const TextureId again = Textures().ArtTexture("art/halves.svg", {10, 10}, false);
    EXPECT_NE(again, NO_TEXTURE);
    EXPECT_NE(again, old);
}

TEST_F(SdlVideoTest, FilledTexturesKeepTheirRowsFromTheTopAndCountTheirChanges) {
    // Four texels a side: SDL 2.26's software renderer samples a texture only 2 texels wide wrongly.
    const TextureId texture = Textures().CreateTexture({4, 4});
    ASSERT_NE(texture, NO_TEXTURE);
    const uint64_t version = Textures().TextureVersion(texture);
    const uint32_t red = Pixel(255, 0, 0, 255), blue = Pixel(0, 0, 255, 255);
    Textures().UpdateTexture(texture, 0, 0, {4, 4}, std::vector<uint32_t>(16, blue));
    Textures().UpdateTexture(texture, 0, 0, {2, 1}, std::vector<uint32_t>{red, red});
    EXPECT_GT(Textures().TextureVersion(texture), version);
    const device::PixelImage screen = Show(texture);
    ExpectNear(At(screen, 2, 2), {255, 0, 0, 255}, "the first row, at the top");
    ExpectNear(At(screen, 2, 30), {0, 0, 255, 255}, "the second row");

    LogCapture log;
    const uint64_t before = Textures().TextureVersion(texture);
    Textures().UpdateTexture(texture, 3, 3, {2, 2}, std::vector<uint32_t>(4, red)); // runs off the edge
    Textures().UpdateTexture(texture, 0, 0, {2, 2}, std::vector<uint32_t>(3, red)); // too few pixels
    Textures().UpdateTexture(Textures().ArtTexture("art/halves.svg", {4, 4}, false), 0, 0, {1, 1},
                             std::vector<uint32_t>(1, red)); // art is not the caller's
    Textures().UpdateTexture(999999, 0, 0, {1, 1}, std::vector<uint32_t>(1, red));
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(Textures().TextureVersion(texture), before);
    EXPECT_EQ(Textures().CreateTexture({0, 4}), NO_TEXTURE);

    Textures().DestroyTexture(texture);
    EXPECT_EQ(Textures().Find(texture), nullptr);
    EXPECT_NE(Textures().TextureVersion(texture), before); // where it was drawn, the screen changes
}

TEST_F(SdlVideoTest, ATextureDrawnAtItsSizeShowsEveryTexelItsLastRowAndColumnIncluded) {
    // Each texel its own colour: red counts columns, green rows.
    constexpr int TEXELS = 16;
    const TextureId texture = Textures().CreateTexture({TEXELS, TEXELS});
    std::vector<uint32_t> pixels;
    for (int y = 0; y < TEXELS; ++y)
        for (int x = 0; x < TEXELS; ++x)
            pixels.push_back(Pixel(static_cast<uint32_t>(x * 16), static_cast<uint32_t>(y * 16), 0, 255));
    Textures().UpdateTexture(texture, 0, 0, {TEXELS, TEXELS}, pixels);
    struct Case {
        const char* what;
        Rect texels; // x, y from the top
    };
    for (const Case& c : {Case{"the whole texture", {0, 0, TEXELS, TEXELS}},
                          Case{"a glyph's cell of an atlas", {3, 5, 7, 9}}}) {
        DrawList list;
        Mesh mesh;
        const Rect target{13, 20, c.texels.width, c.texels.height}; // y up
        constexpr float T = TEXELS;
        mesh.AddQuad(target, {c.texels.x / T, c.texels.y / T, c.texels.width / T, c.texels.height / T},
                     Color::White());
        list.AddTriangles(texture, mesh.vertices, mesh.indices);
        video->Draw(list);
        const device::PixelImage screen = video->ReadPixels();
        const int top = SIZE - static_cast<int>(target.yMax());
        for (int row = 0; row < static_cast<int>(target.height); ++row)
            for (int column = 0; column < static_cast<int>(target.width); ++column) {
                const Rgba seen = At(screen, static_cast<int>(target.x) + column, top + row);
                EXPECT_EQ(seen[0] / 16, static_cast<int>(c.texels.x) + column)
                    << c.what << " column " << column;
                EXPECT_EQ(seen[1] / 16, static_cast<int>(c.texels.y) + row) << c.what << " row " << row;
            }
    }
}

TEST_F(SdlVideoTest, QuadsOfOneTextureKeepTheirOrderWhateverWayTheyAreDrawn) {
    const TextureId texture = Textures().CreateTexture({32, 32});
    Textures().UpdateTexture(texture, 0, 0, {32, 32},
                             std::vector<uint32_t>(32 * 32, Pixel(255, 255, 255, 255)));
    // At its size on whole pixels (copied by the software renderer) and between pixels (drawn as
    // triangles), overlapping in the middle: the later one shows there, whichever kind comes first.
    const Rect whole{8, 8, 32, 32}, between{24.5f, 24.5f, 32, 32};
    for (const bool wholeFirst : {true, false}) {
        const int onlyEarlier = wholeFirst ? 10 : 54; // x and y up
        DrawList list;
        Mesh mesh;
        mesh.AddQuad(wholeFirst ? whole : between, {0, 0, 1, 1}, {1, 0, 0, 1});
        mesh.AddQuad(wholeFirst ? between : whole, {0, 0, 1, 1}, {0, 0, 1, 1});
        list.AddTriangles(texture, mesh.vertices, mesh.indices);
        video->Draw(list);
        const device::PixelImage screen = video->ReadPixels();
        ExpectNear(At(screen, 32, SIZE - 1 - 32), {0, 0, 255, 255}, "the later one on top");
        ExpectNear(At(screen, onlyEarlier, SIZE - 1 - onlyEarlier), {255, 0, 0, 255},
                   "the earlier one beside it");
        ExpectNear(At(screen, 2, 2), {0, 0, 0, 255}, "and nothing elsewhere");
    }
}

// The software renderer draws what SDL 2.26 would draw by itself, faster: two triangles over a
// rectangle's corners as one rectangle (plain and opaque ones filled, textured ones blended texel
// by texel), tinted copies of a texel a pixel blended, other textured triangles blended with SDL's
// own interpolation. The pixels must be those of SDL drawing them itself (ZARNELO_SDL_TRIANGLES),
// whatever the corners' fractions, the winding, the screen's edges, a mask, the texels shown
// (scaled, a cell of an atlas, mirrored, turned), their tint and alpha; and what SDL takes for its
// own rectangles, or must interpolate (corners of several colours), stays its own.
TEST_F(SdlVideoTest, TrianglesShowExactlyThePixelsSdlWouldDraw) {
    constexpr int TEXELS = 16;
    // Texels of every colour and of alpha from none to whole.
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < TEXELS; ++y)
        for (uint32_t x = 0; x < TEXELS; ++x)
            pixels.push_back(Pixel(x * 17, y * 17, (x + y) * 8, x < 2 ? x * 255 : (x * 40 + y * 13) % 256));

    struct Case {
        const char* what;
        std::array<Vec2, 4> corners; // y up: bottom-left, top-left, top-right, bottom-right
        std::array<uint32_t, 6> triangles;
        bool textured = false;
        Color color = {0.2f, 0.6f, 0.9f, 1};
        Rect uv = {0, 0, 1, 1}; // from the top-left
        std::optional<Rect> mask = std::nullopt;
        float degrees = 0; // turned about the middle of the corners
        Color lastCorner = color;
    };
    constexpr std::array<uint32_t, 6> QUAD = {0, 1, 2, 0, 2, 3}; // Mesh::AddQuad's
    constexpr std::array<uint32_t, 6> OTHER_WINDING = {0, 1, 2, 0, 3, 2};
    constexpr std::array<uint32_t, 6> FALLING = {1, 2, 3, 3, 0, 1}; // shares top-left to bottom-right
    const std::array<Vec2, 4> whole{{{10, 10}, {10, 40}, {50, 40}, {50, 10}}};
    const std::array<Vec2, 4> fractions{{{10.3f, 9.6f}, {10.3f, 40.2f}, {49.7f, 40.2f}, {49.7f, 9.6f}}};
    const std::array<Vec2, 4> acrossEdges{{{-5.5f, -3.2f}, {-5.5f, 70.5f}, {20.8f, 70.5f}, {20.8f, -3.2f}}};
    const std::array<Vec2, 4> small{{{30.2f, 20.7f}, {30.2f, 27.9f}, {37.6f, 27.9f}, {37.6f, 20.7f}}};
    const std::array<Vec2, 4> atItsSize{{{17, 21}, {17, 37}, {33, 37}, {33, 21}}};
    const Color white = Color::White(), tint{0.9f, 0.5f, 0.3f, 0.7f}, opaqueTint{0.9f, 0.8f, 0.85f, 1};
    const Rect all{0, 0, 1, 1};
    const std::vector<Case> cases{
        {"plain, whole pixels", whole, QUAD},
        {"plain, one triangle wound the other way", fractions, OTHER_WINDING},
        {"plain, corners between pixels", fractions, QUAD},
        {"plain, across the screen's edges", acrossEdges, QUAD},
        {"plain, under a mask", fractions, QUAD, false, {0.2f, 0.3f, 1}, all, Rect{20.5f, 15.3f, 60, 13.6f}},
        {"plain, translucent", fractions, QUAD, false, {0.9f, 0.1f, 0.1f, 0.5f}},
        {"plain, overlapping on a side", whole, {0, 1, 2, 1, 2, 3}},
        {"plain, skewed by a pixel", {{{10, 10}, {11.5f, 40}, {50, 40}, {50, 10}}}, QUAD},
        {"texels scaled up, between pixels", fractions, QUAD, true, white},
        {"texels tinted and translucent", fractions, OTHER_WINDING, true, tint},
        {"a cell of an atlas", whole, QUAD, true, tint, {3.0f / 16, 5.0f / 16, 7.0f / 16, 9.0f / 16}},
        {"mirrored", fractions, QUAD, true, white, {1, 0, -1, 1}},
        {"texels shrunk", small, QUAD, true, tint},
        {"textured, across the screen's edges under a mask", acrossEdges, QUAD, true, tint, all,
         Rect{-3, 10.5f, 20, 40}},
        {"textured, SDL's own rectangle", fractions, FALLING, true, tint},
        {"turned a little", fractions, QUAD, true, tint, all, std::nullopt, 10},
        {"turned half round and more, under a mask", whole, OTHER_WINDING, true, white, all,
         Rect{12.5f, 5, 30, 50}, 200},
        {"turned across the screen's edges",
         acrossEdges,
         QUAD,
         true,
         tint,
         {0.2f, 0.1f, 0.5f, 0.8f},
         std::nullopt,
         45},
        {"turned, shrunk", small, QUAD, true, white, all, std::nullopt, 30},
        {"corners of several colours", fractions, QUAD, true, tint, all, std::nullopt, 0, white},
        {"a texel a pixel, tinted", atItsSize, QUAD, true, tint},
        {"a texel a pixel, tinted, opaque", atItsSize, QUAD, true, opaqueTint},
        {"a texel a pixel, only translucent, under a mask",
         atItsSize,
         OTHER_WINDING,
         true,
         {1, 1, 1, 0.5f},
         all,
         Rect{20.5f, 22, 9, 30}},
        {"a texel a pixel, untinted", atItsSize, QUAD, true, white},
        // A quad turned a quarter on whole pixels: SDL takes its pair for a rectangle and copies
        // the texture mirrored.
        {"SDL's own rectangle, a texel a pixel, mirrored",
         atItsSize,
         FALLING,
         true,
         opaqueTint,
         {1, 0, -1, 1}},
        {"SDL's own rectangle, a texel a pixel, upside down, under a mask",
         atItsSize,
         FALLING,
         true,
         tint,
         {0, 1, 1, -1},
         Rect{20.5f, 22, 9, 30}},
        {"SDL's own rectangle, a cell of an atlas mirrored both ways",
         {{{17, 21}, {17, 29}, {25, 29}, {25, 21}}},
         FALLING,
         true,
         {1, 1, 1, 0.5f},
         {0.75f, 0.875f, -0.5f, -0.5f}},
        {"SDL's own rectangle, a texel a pixel, mirrored, untinted",
         atItsSize,
         FALLING,
         true,
         white,
         {1, 0, -1, 1}},
        {"SDL's own rectangle, mirrored and scaled", whole, FALLING, true, tint, {1, 0, -1, 1}},
    };
    for (const Case& c : cases) {
        const Vec2 uvs[] = {{c.uv.xMin(), c.uv.yMax()},
                            {c.uv.xMin(), c.uv.yMin()},
                            {c.uv.xMax(), c.uv.yMin()},
                            {c.uv.xMax(), c.uv.yMax()}};
        Vec2 middle{0, 0};
        for (const Vec2& corner : c.corners)
            middle = middle + corner * 0.25f;
        const float radians = c.degrees * 3.14159265f / 180, cos = std::cos(radians), sin = std::sin(radians);
        std::array<Vertex, 4> quad;
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 d = c.corners[i] - middle;
            quad[i] = {middle + Vec2{d.x * cos - d.y * sin, d.x * sin + d.y * cos}, uvs[i],
                       i == 3 ? c.lastCorner : c.color};
        }
        // Textured, with the texels the game fills (RGBA) and with art (ARGB, drawn its quicker way).
        for (const bool art : c.textured ? std::vector{false, true} : std::vector{false}) {
            const auto draw = [&](bool bySdl) {
                if (bySdl) setenv("ZARNELO_SDL_TRIANGLES", "1", 1);
                Open(ZARNELO_TEST_FIXTURES);
                unsetenv("ZARNELO_SDL_TRIANGLES");
                const TextureId beneath = Textures().ArtTexture("art/halves.svg", {SIZE, SIZE}, false);
                TextureId texture = Textures().ArtTexture("art/gradient.svg", {TEXELS, TEXELS}, false);
                if (!art) {
                    texture = Textures().CreateTexture({TEXELS, TEXELS});
                    Textures().UpdateTexture(texture, 0, 0, {TEXELS, TEXELS}, pixels);
                }
                DrawList list;
                AddQuad(list, beneath, {0, 0, SIZE, SIZE});
                list.SetClip(c.mask);
                list.AddTriangles(c.textured ? texture : NO_TEXTURE, quad, c.triangles);
                video->Draw(list);
                return video->ReadPixels();
            };
            const device::PixelImage own = draw(true), drawn = draw(false);
            ASSERT_EQ(own.rgba.size(), drawn.rgba.size());
            size_t differ = 0;
            for (size_t i = 0; i < own.rgba.size(); ++i)
                differ += own.rgba[i] != drawn.rgba[i];
            EXPECT_EQ(differ, 0u) << c.what << (art ? ", art" : "");
        }
    }
}

// SDL takes two triangles sharing the top-left to bottom-right diagonal for one rectangle itself,
// and fills it to its left edge plus its width, each truncated: that stays its own, as before.
TEST_F(SdlVideoTest, APairOnTheOtherDiagonalIsFilledAsSdlFillsIt) {
    // From 10.7 to 50.1 across: SDL's rectangle ends at 10 + 39, the triangles' at 50.
    const std::array<Vertex, 4> quad{{{{10.7f, 10}, {0, 0}, Color::White()},
                                      {{10.7f, 40}, {0, 0}, Color::White()},
                                      {{50.1f, 40}, {0, 0}, Color::White()},
                                      {{50.1f, 10}, {0, 0}, Color::White()}}};
    DrawList list;
    list.AddTriangles(NO_TEXTURE, quad, std::array<uint32_t, 6>{1, 2, 3, 3, 0, 1});
    video->Draw(list);
    const device::PixelImage screen = video->ReadPixels();
    EXPECT_EQ(At(screen, 48, 40), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(screen, 49, 40), (Rgba{0, 0, 0, 255}));
}

TEST_F(SdlVideoTest, ARoundingErrorInOnePictureCellBlanksNoOtherPicture) {
    const TextureId texture = Textures().CreateTexture({4, 4});
    Textures().UpdateTexture(texture, 0, 0, {4, 4}, std::vector<uint32_t>(16, Pixel(0, 0, 255, 255)));
    DrawList list;
    AddQuad(list, texture, {0, 0, SIZE / 2, SIZE});
    // The last of seven picture cells ends at 7 x (1 / 7), which comes to 1.0000001 in floats.
    Mesh last;
    last.AddQuad({SIZE / 2, 0, SIZE / 2, SIZE}, {0.5f, 0, std::nextafter(1.0f, 2.0f) - 0.5f, 1},
                 Color::White());
    list.AddTriangles(texture, last.vertices, last.indices);
    video->Draw(list);
    const device::PixelImage screen = video->ReadPixels();
    ExpectNear(At(screen, 10, 10), {0, 0, 255, 255}, "the first cell");
    ExpectNear(At(screen, 60, 10), {0, 0, 255, 255}, "the last cell");
}

TEST_F(SdlVideoTest, ALargeTexturedQuadIsDrawnWholeOnBothSidesOfItsDiagonals) {
    // A 1024-texel texture over 900 pixels (the turning ring on a 4K screen is of that order): the
    // software renderer alone would draw one triangle of it shifted, or read outside the texture.
    constexpr int SIDE = 900, TEXELS = 1024;
    Open(ZARNELO_TEST_FIXTURES, {}, SIDE);
    const TextureId texture = Textures().CreateTexture({TEXELS, TEXELS});
    ASSERT_NE(texture, NO_TEXTURE);
    // Red in the top-left and bottom-right quarters, blue in the others.
    const auto red = [](int x, int y) { return (x < TEXELS / 2) == (y < TEXELS / 2); };
    std::vector<uint32_t> pixels;
    for (int y = 0; y < TEXELS; ++y)
        for (int x = 0; x < TEXELS; ++x)
            pixels.push_back(red(x, y) ? Pixel(255, 0, 0, 255) : Pixel(0, 0, 255, 255));
    Textures().UpdateTexture(texture, 0, 0, {TEXELS, TEXELS}, pixels);
    DrawList list;
    AddQuad(list, texture, {0, 0, SIDE, SIDE});
    video->Draw(list);
    const device::PixelImage screen = video->ReadPixels();
    ASSERT_EQ(screen.width, SIDE);
    // Six pixels either side of each diagonal, away from the quarters' borders.
    for (int t = 20; t < SIDE - 20; t += 10) {
        if (std::abs(t - SIDE / 2) < 20) continue;
        for (const int side : {-6, 6}) {
            for (const auto& [x, y] :
                 {std::pair{t + side, t - side}, std::pair{t + side, SIDE - 1 - t + side}}) {
                const Rgba expected =
                    red(x * TEXELS / SIDE, y * TEXELS / SIDE) ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                ExpectNear(At(screen, x, y), expected,
                           ("at " + std::to_string(x) + "," + std::to_string(y)).c_str());
            }
        }
    }
}

TEST_F(SdlVideoTest, TexturedTrianglesFarBeyondTheScreenOrWithoutASizeEndTheirSplittingInTime) {
    const TextureId texture = Textures().CreateTexture({64, 64});
    Textures().UpdateTexture(texture, 0, 0, {64, 64}, std::vector<uint32_t>(64 * 64, Pixel(0, 0, 255, 255)));
    DrawList list;
    AddQuad(list, texture, {0, 0, std::nanf(""), SIZE});
    AddQuad(list, texture, {-5e6f, -5e6f, 1e7f, 1e7f});
    AddQuad(list, NO_TEXTURE, {0, 0, 16, 16}); // and what comes after them is drawn
    video->Draw(list);
    ExpectNear(At(video->ReadPixels(), 2, 62), {255, 255, 255, 255}, "the quad after them");
}

TEST_F(SdlVideoTest, MasksClipInScreenPixelsWithYUpAndAnEmptyMaskShowsNothing) {
    DrawList list;
    list.SetClip(Rect{0, 0, 32, 16}); // the bottom-left corner
    AddQuad(list, NO_TEXTURE, {0, 0, SIZE, SIZE});
    list.SetClip(Rect{40, 40, 0, 10}); // no pixel inside: not a whole screen of red
    AddQuad(list, NO_TEXTURE, {0, 0, SIZE, SIZE}, {1, 0, 0, 1});
    list.SetClip(std::nullopt);
    AddQuad(list, 4242, {0, 0, SIZE, SIZE}); // a texture that is gone draws nothing
    video->Draw(list);
    const device::PixelImage screen = video->ReadPixels();
    ASSERT_EQ(screen.width, SIZE);
    ExpectNear(At(screen, 0, 63), {255, 255, 255, 255}, "inside, bottom row");
    ExpectNear(At(screen, 31, 48), {255, 255, 255, 255}, "inside, top-right corner");
    ExpectNear(At(screen, 32, 48), {0, 0, 0, 255}, "right of it");
    ExpectNear(At(screen, 31, 47), {0, 0, 0, 255}, "above it");
    ExpectNear(At(screen, 40, 10), {0, 0, 0, 255}, "far away");
}

TEST_F(SdlVideoTest, PicturesRoundTripThroughPngAndJpegFiles) {
    const std::filesystem::path root = std::filesystem::path(ZARNELO_TEST_TMP) / "sdl-pictures";
    std::filesystem::create_directories(root);
    // Four quarters, red, green / blue, white.
    device::PixelImage picture{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.rgba.push_back(y < 2 ? (x < 2 ? Pixel(255, 0, 0, 255) : Pixel(0, 255, 0, 255))
                                         : (x < 2 ? Pixel(0, 0, 255, 255) : Pixel(255, 255, 255, 255)));
    ASSERT_TRUE(sdl::SaveImageFile(picture, (root / "picture.png").string()));
    ASSERT_TRUE(sdl::SaveImageFile(picture, (root / "picture.JPG").string()));
    std::ifstream jpeg(root / "picture.JPG", std::ios::binary);
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_EQ(jpeg.get(), 0xD8);

    Open(root);
    const device::PixelImage screen = Show(Textures().ArtTexture("picture.png", {4, 4}, false));
    ExpectNear(At(screen, 4, 4), {255, 0, 0, 255}, "top-left");
    ExpectNear(At(screen, 60, 60), {255, 255, 255, 255}, "bottom-right");
    EXPECT_NE(Textures().ArtTexture("picture.JPG", {8, 8}, false), NO_TEXTURE);

    LogCapture log;
    EXPECT_FALSE(sdl::SaveImageFile(picture, (root / "picture.bmp").string()));
    EXPECT_FALSE(sdl::SaveImageFile(picture, (root / "no-such-folder" / "picture.png").string()));
    EXPECT_FALSE(sdl::SaveImageFile({}, (root / "empty.png").string()));
    EXPECT_EQ(log.lines.size(), 3u);
}

} // namespace

namespace {

// A quad of `side` pixels centred on `centre` (y up), turned by `degrees`.
void AddTurnedQuad(DrawList& list, TextureId texture, Vec2 centre, float side, float degrees, Color color) {
    const float radians = degrees * 3.14159265f / 180, c = std::cos(radians) * side / 2,
                s = std::sin(radians) * side / 2;
    const Vec2 corners[] = {{-c + s, -s - c}, {-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}};
    const Vec2 uvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < 4; ++i)
        quad[i] = {centre + corners[i], uvs[i], color};
    list.AddQuad(texture, quad);
}

} // namespace

// Frames where things move, turn, blend over each other, change order, are clipped by a moving
// mask, and where a texture's pixels change and another texture goes: drawn by changed regions,
// each frame is the same, pixel for pixel, as the same list drawn whole.
TEST_F(SdlVideoTest, DrawingOnlyTheChangedRegionsGivesTheWholeRedrawsPictureFrameByFrame) {
    Open(ZARNELO_TEST_FIXTURES, {}, 320);
    const TextureId art = Textures().ArtTexture("art/halves.svg", {320, 320}, false);
    const TextureId filled = Textures().CreateTexture({4, 4}), doomed = Textures().CreateTexture({4, 4});
    Textures().UpdateTexture(doomed, 0, 0, {4, 4}, std::vector<uint32_t>(16, Pixel(0, 255, 0, 200)));
    DrawList list;
    float leastShare = 1;
    for (int frame = 0; frame < 24; ++frame) {
        if (frame % 3 == 0)
            Textures().UpdateTexture(filled, 0, 0, {4, 4},
                                     std::vector<uint32_t>(16, Pixel(40 * frame % 256, 90, 200, 160)));
        if (frame == 12) Textures().DestroyTexture(doomed);
        const auto f = static_cast<float>(frame);
        list.Clear();
        AddQuad(list, art, {0, 0, 320, 320}, {1, 1, 1, frame < 8 ? 1 : 0.9f});
        AddTurnedQuad(list, NO_TEXTURE, {20 + 5 * f, 50}, 30, 7 * f, {1, 0, 0, 0.5f});
        const Rect moving{100, 20 + 2 * f, 40, 40};
        const Rect resting{90, 60, 40, 40};
        AddQuad(list, filled, frame % 8 < 4 ? moving : resting, {1, 1, 1, 0.8f});
        AddQuad(list, doomed, frame % 8 < 4 ? resting : moving);
        list.SetClip(Rect{10 + 3 * f, 100, 50, 30.5f});
        AddTurnedQuad(list, NO_TEXTURE, {60, 110}, 60, 30, {0, 0, 1, 0.6f});
        list.SetClip(std::nullopt);

        video->Draw(list);
        if (frame > 0) leastShare = std::min(leastShare, video->RedrawnShare());
        const device::PixelImage regions = video->ReadPixels();
        video->Invalidate();
        ASSERT_TRUE(video->Draw(list));
        const device::PixelImage whole = video->ReadPixels();
        ASSERT_EQ(regions.rgba.size(), whole.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i)
            differ += regions.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differ, 0u) << "frame " << frame;
    }
    EXPECT_LT(leastShare, 0.5f);     // the test draws regions, not the whole screen each time
    EXPECT_FALSE(video->Draw(list)); // a still frame draws nothing
    EXPECT_EQ(video->RedrawnShare(), 0);
}

// The game's textures with a copy of what is written into them, so the texels are known.
struct KeptTextures : TextureSource {
    TextureSource& real;
    std::map<TextureId, std::pair<PixelSize, std::vector<uint32_t>>> kept;

    explicit KeptTextures(TextureSource& source) : real(source) {}
    TextureId ArtTexture(const std::string& asset, PixelSize size, bool grayscale) override {
        return real.ArtTexture(asset, size, grayscale);
    }
    TextureId CreateTexture(PixelSize size) override {
        const TextureId id = real.CreateTexture(size);
        kept[id] = {size, std::vector<uint32_t>(static_cast<size_t>(size.width * size.height))};
        return id;
    }
    void UpdateTexture(TextureId texture, int x, int y, PixelSize size,
                       std::span<const uint32_t> rgba) override {
        real.UpdateTexture(texture, x, y, size, rgba);
        auto& [whole, pixels] = kept.at(texture);
        for (int row = 0; row < size.height; ++row)
            std::copy_n(&rgba[static_cast<size_t>(row * size.width)], size.width,
                        &pixels[static_cast<size_t>((y + row) * whole.width + x)]);
    }
    void DestroyTexture(TextureId texture) override {
        real.DestroyTexture(texture);
        kept.erase(texture);
    }
    PixelSize TextureSize(TextureId texture) const override { return real.TextureSize(texture); }
    uint64_t TextureVersion(TextureId texture) const override { return real.TextureVersion(texture); }
};

// Text on a 480 x 800 headless screen, laid out in the game's 1080 x 1920 units: each letter shows
// its glyph texel for texel, so the bottom rows of g, j, p, q and y are on the picture as a live
// window shows them (the software renderer's triangles alone would drop every glyph's last row).
TEST_F(SdlVideoTest, TextOnAPhoneSizedHeadlessScreenShowsEveryGlyphRowItsBottomOneIncluded) {
    constexpr int W = 480, H = 800;
    std::string error;
    video = sdl::Video::Open({"test", W, H, false, true, ZARNELO_TEST_FIXTURES, {}}, error);
    ASSERT_TRUE(video) << error;
    KeptTextures textures(Textures());
    sdl::TtfFontSource fonts(textures);
    FontSource* previous = FontSource::SetCurrent(&fonts);
    Scene scene({W, H});
    Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<CanvasScaler>()->Configure({1080, 1920}, 0);
    struct Line {
        const char* font;
        float units; // 13 and 27 pixels
    };
    float y = 600;
    for (const Line line :
         {Line{"DejaVu Sans", 30}, Line{"DejaVu Sans", 60}, Line{"Comfortaa", 30}, Line{"Comfortaa", 60}}) {
        Node* node = canvas->AddChild(line.font);
        node->SetAnchoredPosition({0.3f, y -= 150});
        node->SetSizeDelta({1000, 140});
        auto* label = node->AddComponent<Label>();
        label->SetFontName(line.font);
        label->SetFontSize(line.units);
        label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
        label->SetText("Enjoying gypsy jumpq, Győr");
    }
    scene.Step(1.0f / 64);
    Renderer renderer(textures);
    DrawList list;
    renderer.Build(scene.Root(), list);
    ASSERT_TRUE(video->Draw(list));
    const device::PixelImage picture = video->ReadPixels();

    // Each glyph's rectangle on the picture (rows from the top) and its texels.
    struct Glyph {
        int left, top, width, height, u, v;
        const std::pair<PixelSize, std::vector<uint32_t>>* texels;
    };
    std::vector<Glyph> glyphs;
    std::vector<int> cover(static_cast<size_t>(W * H), 0);
    for (const DrawCommand& command : list.Commands()) {
        if (!textures.kept.count(command.texture)) continue;
        const auto* texels = &textures.kept.at(command.texture);
        for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
            Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f}, uv{1e9f, 1e9f};
            for (uint32_t k = i; k < i + 6; ++k) {
                const Vertex& v = list.Vertices()[list.Indices()[k]];
                low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
                high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
                uv = {std::min(uv.x, v.uv.x), std::min(uv.y, v.uv.y)};
            }
            const Glyph g{static_cast<int>(std::lround(low.x)),
                          H - static_cast<int>(std::lround(high.y)),
                          static_cast<int>(std::lround(high.x - low.x)),
                          static_cast<int>(std::lround(high.y - low.y)),
                          static_cast<int>(std::lround(uv.x * static_cast<float>(texels->first.width))),
                          static_cast<int>(std::lround(uv.y * static_cast<float>(texels->first.height))),
                          texels};
            glyphs.push_back(g);
            for (int row = g.top; row < g.top + g.height; ++row)
                for (int column = g.left; column < g.left + g.width; ++column)
                    ++cover[static_cast<size_t>(row * W + column)];
        }
    }
    ASSERT_EQ(glyphs.size(), 4u * 23); // every letter but the spaces

    // White letters on black: each pixel that only one glyph covers is that glyph's texel's alpha.
    size_t inkedBottomRows = 0;
    for (const Glyph& g : glyphs) {
        const int side = g.texels->first.width;
        bool inkedBottomRow = false;
        for (int row = 0; row < g.height; ++row)
            for (int column = 0; column < g.width; ++column) {
                if (cover[static_cast<size_t>((g.top + row) * W + g.left + column)] != 1) continue;
                const uint32_t texel =
                    g.texels->second[static_cast<size_t>((g.v + row) * side + g.u + column)];
                ASSERT_NEAR(At(picture, g.left + column, g.top + row)[0], static_cast<int>(texel & 0xff), 2)
                    << "glyph at " << g.left << ", " << g.top << ", row " << row << " of " << g.height;
                inkedBottomRow = inkedBottomRow || (row == g.height - 1 && (texel & 0xff) > 0);
            }
        inkedBottomRows += inkedBottomRow;
    }
    EXPECT_EQ(inkedBottomRows, glyphs.size()); // the rows compared held ink, down to the last
    FontSource::SetCurrent(previous);
}
