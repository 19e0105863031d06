// The textured rail through the real backend (headless, software renderer): it shows at all (the
// backend refuses a draw with texture coordinates outside 0..1), its pattern stays where it is on
// the screen when the table moves, and its pieces tile the band without a gap.

#include "effects/TableRail.h"

#include "engine/core/Scene.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <set>

namespace {

using namespace engine;

constexpr int WIDTH = 600, HEIGHT = 400;

struct Pixels {
    device::PixelImage image;
    // The pixel whose centre is at (x + 0.5, y + 0.5), y up from the bottom edge.
    std::array<unsigned char, 4> At(int x, int y) const {
        std::array<unsigned char, 4> rgba;
        std::memcpy(rgba.data(), &image.rgba[static_cast<size_t>((image.height - 1 - y) * image.width + x)],
                    4);
        return rgba;
    }
};

bool Near(const std::array<unsigned char, 4>& a, const std::array<unsigned char, 4>& b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(a[c] - b[c]) > 8) return false;
    return true;
}

// The renderer rounds texture coordinates per triangle, and the rail is cut into other triangles
// where it lies elsewhere: a pixel may show its neighbour's texel.
bool NearAround(const std::array<unsigned char, 4>& a, const Pixels& b, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Near(a, b.At(x + dx, y + dy))) return true;
    return false;
}

std::unique_ptr<sdl::Video> OpenVideo(int width = WIDTH, int height = HEIGHT) {
    std::string error;
    auto video = sdl::Video::Open({"rail", width, height, false, true, ZARNELO_ASSETS_DIR, {}}, error);
    EXPECT_TRUE(video) << error;
    return video;
}

TEST(TableRailDrawn, ShowsItsTextureFixedToTheScreen) {
    const auto video = OpenVideo();
    ASSERT_TRUE(video);
    Scene scene({WIDTH, HEIGHT});
    Node* node = scene.Root().AddChild("TableRail");
    node->SetSizeDelta({560, 360});
    node->SetPosition({300, 200}); // the band: 20..60 and 340..380 up, 20..60 and 540..580 across
    auto* rail = node->AddComponent<effects::TableRail>();
    rail->offsetMin = rail->offsetMax = {40, 40};
    rail->SetColor({0.95f, 0.6f, 0.3f, 1});
    rail->SetArt("art/RailTile.svg", {300, 300});

    Renderer renderer(video->Textures());
    DrawList list;
    const auto draw = [&] {
        renderer.Build(scene.Root(), list);
        video->Draw(list);
        return Pixels{video->ReadPixels()};
    };
    const Pixels before = draw();
    ASSERT_EQ(before.image.width, WIDTH);
    for (const auto& [x, y] : {std::pair{300, 40}, {40, 200}, {560, 200}, {300, 360}}) {
        const auto p = before.At(x, y);
        EXPECT_GT(p[0] + p[1] + p[2], 300) << "the band at " << x << ", " << y;
    }
    EXPECT_EQ(before.At(300, 200), (std::array<unsigned char, 4>{0, 0, 0, 255})) << "the empty inside";

    node->SetPosition({337, 211}); // the bottom band now 31..71 up, from 57 across
    const Pixels after = draw();
    int compared = 0, differing = 0;
    std::set<uint32_t> colours;
    for (int y = 35; y < 55; ++y)
        for (int x = 60; x < 575; ++x) {
            ++compared;
            differing += !NearAround(before.At(x, y), after, x, y);
            colours.insert(before.image.rgba[static_cast<size_t>((HEIGHT - 1 - y) * WIDTH + x)]);
        }
    EXPECT_GT(colours.size(), 20u); // a pattern, so that the comparison means something
    EXPECT_LE(differing, compared / 100);
}

// The rail as the play screen lays it out: over the whole screen, in layout units, its inside set
// in by fractions of a pixel, so that its long diagonals and the texture's repetitions cut it into
// pieces whose corners several pieces share. Where two of them computed a shared corner apart by a
// rounding error (599.99994 and 600), the renderer truncated it to different pixels and what lay
// beneath showed through: a line along a repetition, dots along a diagonal. Laid out from its
// inside, the repetitions run close to the inside's edges and cut the bands into thin rectangles
// and long edges cut along one line: there a pixel, or a row along a cut, was left bare.
TEST(TableRailDrawn, ItsPiecesLeaveNoPixelOfTheBandUncovered) {
    const struct {
        int width, height;
        float pixelsPerUnit;
        Vec2 inset; // pixels
        bool fitted;
    } cases[] = {
        {1280, 800, 800 / 1080.0f, {33.3f, 66.7f}, false},         // the texture's repetitions as they fall
        {480, 800, 800 / 1920.0f, {23.333344f, 41.666687f}, true}, // a phone's portrait table
        {3840, 2160, 2, {230, 200}, true},                         // a 4K landscape one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto video = OpenVideo(c.width, c.height);
        ASSERT_TRUE(video);
        Scene scene({static_cast<float>(c.width), static_cast<float>(c.height)});
        Node* node = scene.Root().AddChild("TableRail");
        const Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        node->SetSizeDelta(screen / c.pixelsPerUnit);
        node->SetPosition(screen / 2);
        node->SetLocalScale(c.pixelsPerUnit);
        auto* rail = node->AddComponent<effects::TableRail>();
        rail->offsetMin = rail->offsetMax = c.inset / c.pixelsPerUnit;
        rail->SetArt("art/RailTile.svg", {300, 300});
        if (c.fitted) {
            rail->patternCells = 6;
            rail->patternCellUnits = 50;
            rail->FitPatternToInside();
        }
        Renderer renderer(video->Textures());
        DrawList list;
        renderer.Build(scene.Root(), list);
        video->Draw(list);
        const Pixels drawn{video->ReadPixels()};
        ASSERT_EQ(drawn.image.width, c.width);
        const std::array<unsigned char, 4> cleared{0, 0, 0, 255};
        int band = 0, uncovered = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Not the pixels along the inside's edges: the renderer truncates corners there.
                if (cx > c.inset.x - 1 && cx < screen.x - c.inset.x + 1 && cy > c.inset.y - 1 &&
                    cy < screen.y - c.inset.y + 1)
                    continue;
                ++band;
                if (drawn.At(x, y) == cleared && ++uncovered <= 10)
                    ADD_FAILURE() << "uncovered at " << x << ", " << y << " (y up)";
            }
        EXPECT_GT(band, 0);
        EXPECT_EQ(uncovered, 0);
    }
}

} // namespace
