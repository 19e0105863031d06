// The grid and the rail: lines and their clamp, line widths in screen pixels, the rail's eight
// triangles, and texture coordinates that follow the screen, cut along the texture's repetitions.

#include "effects/GridUI.h"
#include "effects/TableRail.h"

#include "engine/core/Scene.h"
#include "engine/ui/Renderer.h"
#include "support/MeshCoverage.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

using effects::GridUI;
using effects::TableRail;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr engine::TextureId TILE = 77;

struct TableGraphicsTest : ::testing::Test {
    engine::Scene scene{{1920, 1080}};
    testing_support::RecordingTextureSource textures;
    engine::Renderer renderer{textures};
    DrawList list;

    // A node of `size` units with its pivot at `centre` on the screen.
    engine::Node* Place(const char* name, Vec2 centre, Vec2 size, float scale = 1) {
        engine::Node* node = scene.Root().AddChild(name);
        node->SetSizeDelta(size);
        node->SetLocalScale(scale);
        node->SetPosition(centre);
        return node;
    }
    const DrawList& Draw() {
        renderer.Build(scene.Root(), list);
        return list;
    }
    size_t Triangles() const { return list.Indices().size() / 3; }
    Vec2 At(size_t triangle, int corner) const {
        return list.Vertices()[list.Indices()[3 * triangle + corner]].position;
    }
    float Area(size_t triangle) const {
        const Vec2 a = At(triangle, 0), b = At(triangle, 1), c = At(triangle, 2);
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    float TotalArea() const {
        float sum = 0;
        for (size_t t = 0; t < Triangles(); ++t)
            sum += Area(t);
        return sum;
    }

    // The screen-mapped promise: every coordinate within the texture, and every triangle showing
    // the part of the texture's repetition that lies under it on the screen.
    void ExpectScreenMapped(Rect uvRect) const {
        ASSERT_GT(Triangles(), 0u);
        for (size_t t = 0; t < Triangles(); ++t) {
            Vec2 screen, uv;
            for (int k = 0; k < 3; ++k) {
                const engine::Vertex& v = list.Vertices()[list.Indices()[3 * t + k]];
                EXPECT_GE(v.uv.x, 0);
                EXPECT_LE(v.uv.x, 1);
                EXPECT_GE(v.uv.y, 0);
                EXPECT_LE(v.uv.y, 1);
                screen += v.position / 3;
                uv += v.uv / 3;
            }
            const float u = (uvRect.x + screen.x) / uvRect.width, w = (uvRect.y + screen.y) / uvRect.height;
            EXPECT_NEAR(uv.x, u - std::floor(u), 1e-3) << "triangle " << t;
            EXPECT_NEAR(1 - uv.y, w - std::floor(w), 1e-3) << "triangle " << t; // v counts from the top
        }
    }
};

struct GridTest : TableGraphicsTest {
    GridUI* grid = Place("GridUI", {960, 540}, {1700, 900})->AddComponent<GridUI>();

    struct Lines {
        int horizontal = 0, vertical = 0;
    };
    // Untextured, each line is one quad of four vertices.
    Lines CountLines() const {
        Lines lines;
        for (size_t q = 0; q < list.Vertices().size(); q += 4) {
            const Vec2 a = list.Vertices()[q].position, c = list.Vertices()[q + 2].position;
            (std::abs(c.x - a.x) > std::abs(c.y - a.y) ? lines.horizontal : lines.vertical)++;
        }
        return lines;
    }
};

TEST_F(GridTest, DrawsALineAlongEveryCellEdgeWithTheSizeClampedTo1To333) {
    const struct {
        common::Cell size, clamped;
    } cases[] = {
        {{17, 9}, {17, 9}}, {{0, 5}, {1, 5}}, {{500, 10}, {333, 10}}, {{-3, 400}, {1, 333}}, {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        grid->Size = c.size;
        Draw();
        EXPECT_EQ(grid->Size, c.clamped); // the field itself
        const Lines lines = CountLines();
        EXPECT_EQ(lines.vertical, c.clamped.x + 1);
        EXPECT_EQ(lines.horizontal, c.clamped.y + 1);
        EXPECT_EQ(list.Vertices().size(), 4u * static_cast<size_t>(lines.vertical + lines.horizontal));
        EXPECT_EQ(list.Indices().size(), 6u * static_cast<size_t>(lines.vertical + lines.horizontal));
    }
}

TEST_F(GridTest, LinesRunAlongTheEdgesAndAreLineWidthScreenPixelsThickAtAnyScale) {
    for (const float scale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        grid->GetNode().SetLocalScale(scale);
        grid->Size = {17, 9};
        grid->LineWidth = 3;
        grid->SetColor(engine::Color::Black());
        Draw();
        const Rect edges = grid->GetNode().ScreenRect();
        // The first horizontal line: along the bottom edge, from the left edge to the right one.
        const auto& v = list.Vertices();
        EXPECT_NEAR(v[0].position.x, edges.xMin(), 1e-3);
        EXPECT_NEAR(v[2].position.x, edges.xMax(), 1e-3);
        EXPECT_NEAR(v[0].position.y, edges.yMin() - 1.5f, 1e-3);
        EXPECT_NEAR(v[1].position.y, edges.yMin() + 1.5f, 1e-3);
        // The second one a cell higher; the last vertical one along the right edge.
        EXPECT_NEAR(v[4].position.y, edges.yMin() + edges.height / 9 - 1.5f, 1e-3);
        const size_t last = v.size() - 4;
        EXPECT_NEAR(v[last].position.x, edges.xMax() + 1.5f, 1e-3);
        EXPECT_NEAR(v[last + 1].position.x, edges.xMax() - 1.5f, 1e-3);
        EXPECT_NEAR(v[last + 2].position.y, edges.yMax(), 1e-3);
        EXPECT_EQ(v[0].color, engine::Color::Black());
    }
}

TEST_F(GridTest, WorldMappedLinesShowTheScreensRepetitionsOfTheTexture) {
    grid->Size = {17, 9};
    grid->LineWidth = 2;
    Draw();
    const float plainArea = TotalArea();

    grid->SetTexture(TILE);
    const Rect uvRect{13, -7, 64, 48};
    grid->SetUVRect(uvRect);
    Draw();
    EXPECT_EQ(list.Commands().at(0).texture, TILE);
    EXPECT_GT(Triangles(), 2u * 28); // cut wherever a repetition ends
    ExpectScreenMapped(uvRect);
    EXPECT_NEAR(TotalArea(), plainArea, plainArea * 1e-4); // nothing lost, nothing doubled
}

TEST_F(GridTest, LocalMappedLinesShowTheUVRectAlongEachLine) {
    grid->Size = {1, 1};
    grid->TextureMappingMode = effects::TextureMappingModes::Local;
    grid->SetTexture(TILE);
    Draw();
    ASSERT_EQ(list.Vertices().size(), 16u); // four lines, each whole
    // The bottom line, corners bottom-left, top-left, top-right, bottom-right: the texture's width
    // runs across the line and its height along it.
    const Vec2 expected[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(list.Vertices()[k].uv, expected[k]) << k;

    const float plainArea = TotalArea();
    grid->SetUVRect({0, 0, 1, 3}); // three repetitions along each line: cut at its thirds
    Draw();
    // x of the vertices along the bottom edge: the bottom line's ends and cuts, and the feet of the
    // two vertical lines.
    const auto rounded = [](float x) { return std::round(x * 100) / 100; };
    std::set<float> alongTheBottom;
    for (const engine::Vertex& v : list.Vertices()) {
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
        if (v.position.y < 91) alongTheBottom.insert(rounded(v.position.x));
    }
    std::set<float> expectedCuts;
    for (const float x :
         {109.5f, 110.0f, 110.5f, 110 + 1700.0f / 3, 110 + 3400.0f / 3, 1809.5f, 1810.0f, 1810.5f})
        expectedCuts.insert(rounded(x));
    EXPECT_EQ(alongTheBottom, expectedCuts);
    EXPECT_NEAR(TotalArea(), plainArea, plainArea * 1e-5);
}

TEST(UVRectTest, SizesTooCloseToZeroBecomeSmallButSafe) {
    const struct {
        float size, stored;
    } cases[] = {
        {0, 0.0002f},         {0.00005f, 0.0002f}, {-0.00005f, -0.0002f},
        {-0.0001f, -0.0002f}, {0.0001f, 0.0001f},  {-0.00011f, -0.00011f},
        {300, 300},
    };
    engine::Scene scene;
    auto* rail = scene.Root().AddChild("Rail")->AddComponent<TableRail>();
    EXPECT_EQ(rail->UVRect(), (Rect{0, 0, 300, 300}));
    EXPECT_EQ(scene.Root().AddChild("Grid")->AddComponent<GridUI>()->UVRect(), (Rect{0, 0, 1, 1}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        rail->SetUVRect({5, 6, c.size, 300});
        EXPECT_EQ(rail->UVRect(), (Rect{5, 6, c.stored, 300}));
        rail->SetUVRect({5, 6, 300, c.size});
        EXPECT_EQ(rail->UVRect(), (Rect{5, 6, 300, c.stored}));
    }
}

struct RailTest : TableGraphicsTest {
    TableRail* rail = Place("TableRail", {900, 500}, {1000, 600})->AddComponent<TableRail>();

    RailTest() {
        rail->offsetMin = {60, 20};
        rail->offsetMax = {80, 40};
    }
};

TEST_F(RailTest, IsABandOfEightTrianglesAroundAnEmptyInside) {
    Draw();
    ASSERT_EQ(list.Vertices().size(), 8u);
    ASSERT_EQ(list.Indices().size(), 24u);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(list.Indices()[i], TableRail::triangleIndices[i]);
    const Vec2 corners[] = {{400, 200}, {400, 800}, {1400, 800}, {1400, 200},
                            {460, 220}, {460, 760}, {1320, 760}, {1320, 220}};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(list.Vertices()[i].position, corners[i]) << i;

    engine::Mesh mesh;
    mesh.vertices = list.Vertices();
    mesh.indices = list.Indices();
    const Rect screen{0, 0, 1920, 1080};
    const auto covers = [&](Vec2 p) {
        return testing_support::MeshCovers(mesh, screen, p.Divided({1920, 1080}));
    };
    for (const Vec2 p : {Vec2{430, 500}, Vec2{900, 210}, Vec2{1360, 500}, Vec2{900, 780}})
        EXPECT_TRUE(covers(p)) << p.x << ", " << p.y;
    for (const Vec2 p : {Vec2{900, 500}, Vec2{470, 230}, Vec2{1310, 750}, Vec2{300, 500}})
        EXPECT_FALSE(covers(p)) << p.x << ", " << p.y;
    EXPECT_NEAR(TotalArea(), 1000 * 600 - 860 * 540, 1e-2);
}

TEST_F(RailTest, WithoutThicknessNothingShows) {
    rail->offsetMin = rail->offsetMax = {0, 0};
    Draw();
    EXPECT_EQ(Triangles(), 8u);
    EXPECT_EQ(TotalArea(), 0);

    rail->SetTexture(TILE);
    Draw();
    EXPECT_EQ(Triangles(), 0u);
}

TEST_F(RailTest, ItsTextureStaysPutOnTheScreenWhenTheTableMoves) {
    rail->SetTexture(TILE);
    const Rect uvRect{0, 0, 300, 300};
    for (const Vec2 centre : {Vec2{900, 500}, Vec2{937, 511}, Vec2{1001.5f, 480.25f}}) {
        SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y);
        rail->GetNode().SetPosition(centre);
        Draw();
        ExpectScreenMapped(uvRect);
        EXPECT_NEAR(TotalArea(), 1000 * 600 - 860 * 540, 1);
    }
}

// The frame inside the rail must run through the pattern's free margins on all four sides: a
// whole number of cells, each near the size asked for, spans the inside, and the art is drawn at
// one repetition's size to the nearest pixel.
TEST_F(RailTest, FittedToItsInsideWholePatternCellsSpanIt) {
    const struct {
        Vec2 size, offsetMin, offsetMax;
        float scale, cellUnits;
    } cases[] = {
        {{1000, 600}, {60, 20}, {80, 40}, 1, 50},    // 860 x 540 inside: 17 and 11 cells, stretched
        {{1080, 1920}, {51, 100}, {51, 100}, 1, 50}, // a portrait table's frame
        {{1000, 600}, {60, 20}, {80, 40}, 0.5f, 50}, // half the pixels a unit: cells of 25 px
        {{300, 200}, {130, 80}, {130, 80}, 1, 50},   // an inside narrower than a cell: one cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.scale);
        rail->GetNode().SetSizeDelta(c.size);
        rail->GetNode().SetLocalScale(c.scale);
        rail->offsetMin = c.offsetMin;
        rail->offsetMax = c.offsetMax;
        rail->patternCells = 6;
        rail->patternCellUnits = c.cellUnits;
        rail->SetArt("art/RailTile.svg", {300, 300});
        rail->FitPatternToInside();
        const Rect uv = rail->UVRect();
        const engine::Node& node = rail->GetNode();
        const Rect r = node.LocalRect();
        const Vec2 low = node.LocalToScreen(r.Min() + c.offsetMin),
                   high = node.LocalToScreen(r.Max() - c.offsetMax);
        const float cellPixels = c.cellUnits * c.scale;
        for (const auto& [edges, start, repetition] :
             {std::tuple{std::pair{low.x, high.x}, uv.x, uv.width}, {{low.y, high.y}, uv.y, uv.height}}) {
            const float cell = repetition / 6;
            const float insideCells = (edges.second - edges.first) / cell;
            EXPECT_NEAR((start + edges.first) / cell, 0, 1e-3);
            EXPECT_NEAR(insideCells, std::max(1.0f, std::round(insideCells)), 1e-3);
            if (edges.second - edges.first > cellPixels) {
                EXPECT_NEAR(cell, cellPixels, cellPixels * 0.07f);
            }
        }
        textures.artRequests.clear();
        Draw();
        ASSERT_FALSE(textures.artRequests.empty());
        EXPECT_EQ(textures.artRequests.back().size,
                  (engine::PixelSize{static_cast<int>(std::round(uv.width)),
                                     static_cast<int>(std::round(uv.height))}));
    }
}

// A landscape play screen's rail: the screen's sides cut no lozenge into a sliver either, the
// cells stretched a few percent more for it.
TEST_F(RailTest, FittedToItsInsideItsCellsAlsoMeetTheOuterEdgesInTheirMargins) {
    const struct {
        Vec2 screen, inset;
    } cases[] = {{{1920, 1080}, {115.2f, 100}}, {{1280, 720}, {76.3f, 66.7f}}, {{3840, 2160}, {230, 200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        engine::Node& node = rail->GetNode();
        node.SetSizeDelta(c.screen);
        node.SetPosition(c.screen / 2);
        rail->offsetMin = rail->offsetMax = c.inset;
        rail->patternCells = 6;
        rail->patternCellUnits = 50 * c.screen.y / 1080;
        rail->FitPatternToInside();
        const Rect uv = rail->UVRect();
        for (const auto& [start, repetition, screen] :
             {std::tuple{uv.x, uv.width, c.screen.x}, {uv.y, uv.height, c.screen.y}}) {
            const float cell = repetition / 6, asked = rail->patternCellUnits;
            EXPECT_NEAR(cell, asked, asked * 0.07f);
            for (const float edge : {0.0f, screen}) { // where the edge cuts its cell, of the cell
                const float along = (start + edge) / cell, part = along - std::floor(along);
                EXPECT_TRUE(part <= rail->patternMargin || part >= 1 - rail->patternMargin)
                    << edge << ": " << part;
            }
        }
    }
}

TEST_F(RailTest, AUVRectOfAFewPixelsIsDrawnUncutAndWithinTheTexture) {
    rail->SetTexture(TILE);
    rail->SetUVRect({0, 0, 0, 0}); // 0.0002 pixels a repetition
    Draw();
    EXPECT_EQ(Triangles(), 8u);
    for (const engine::Vertex& v : list.Vertices()) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

} // namespace
