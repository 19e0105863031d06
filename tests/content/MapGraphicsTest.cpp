// The map's art: the tall background asks for parts of its document small enough for every
// renderer and draws them in small cells, covering it all at every scale; a round picture shows the
// middle of its art, its aspect ratio kept.

#include "content/scenes/MapGraphics.h"
#include "engine/core/Scene.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using engine::Vec2;

struct MapGraphicsTest : ::testing::Test {
    engine::Scene scene{{1080, 1920}};
    testing_support::RecordingTextureSource textures;
    engine::Mesh mesh;

    template <class T> T* Add(Vec2 size) {
        engine::Node* node = scene.Root().AddChild("Art");
        node->SetSizeDelta(size);
        return node->AddComponent<T>();
    }
};

TEST_F(MapGraphicsTest, TheTallArtComesInPartsAndCellsThatCoverItAtEveryScale) {
    auto* art = Add<content::BandedImage>({1080, 6000});
    art->SetSprite("map.svg");
    art->ArtSize = {1080, 6000};
    for (const float scale : {0.4f, 1.0f, 2.0f, 3.5f}) {
        textures.artRequests.clear();
        mesh.Clear();
        art->PopulateMesh(mesh, {textures, {scale, scale}});
        float covered = 0; // how far down the document the parts reach without a gap
        for (const auto& request : textures.artRequests) {
            float x = 0, top = 0, width = 0, height = 0;
            ASSERT_EQ(std::sscanf(request.asset.c_str(), "map.svg#%f,%f,%f,%f", &x, &top, &width, &height), 4)
                << request.asset;
            EXPECT_LE(top, covered) << scale;
            covered = std::max(covered, top + height);
            EXPECT_LE(request.size.height, content::BandedImage::TEXTURE_PIXELS + 8) << scale;
        }
        EXPECT_FLOAT_EQ(covered, 6000) << scale;
        ASSERT_FALSE(mesh.vertices.empty());
        // Every cell (two triangles of four vertices) is small on the screen; together they span the art.
        float low = 1e9f, high = -1e9f;
        for (size_t v = 0; v < mesh.vertices.size(); v += 4) {
            const Vec2 a = mesh.vertices[v].position, b = mesh.vertices[v + 2].position;
            EXPECT_LE(std::abs(b.x - a.x) * scale, content::BandedImage::CELL_PIXELS + 0.5f) << scale;
            EXPECT_LE(std::abs(b.y - a.y) * scale, content::BandedImage::CELL_PIXELS + 0.5f) << scale;
            low = std::min({low, a.y, b.y});
            high = std::max({high, a.y, b.y});
        }
        EXPECT_NEAR(high - low, 6000, 0.5f) << scale;
    }
}

TEST_F(MapGraphicsTest, TheArtShowsTheMiddleOfItsWidthThatFitsAndNoMore) {
    struct Case {
        float nodeWidth, artLeft, artWidth;
    };
    // The art is 2560 × 6000 in a node 3000 high: half a unit a unit of the art.
    for (const Case c : {Case{540, 740, 1080}, Case{1280, 0, 2560}, Case{2000, 0, 2560}}) {
        auto* art = Add<content::BandedImage>({c.nodeWidth, 3000});
        art->SetSprite("map.svg");
        art->ArtSize = {2560, 6000};
        textures.artRequests.clear();
        mesh.Clear();
        art->PopulateMesh(mesh, {textures, {1, 1}});
        ASSERT_FALSE(textures.artRequests.empty());
        for (const auto& request : textures.artRequests) {
            float left = 0, top = 0, width = 0, height = 0;
            ASSERT_EQ(std::sscanf(request.asset.c_str(), "map.svg#%f,%f,%f,%f", &left, &top, &width, &height),
                      4);
            EXPECT_FLOAT_EQ(left, c.artLeft) << c.nodeWidth;
            EXPECT_FLOAT_EQ(width, c.artWidth) << c.nodeWidth;
        }
        float low = 1e9f, high = -1e9f;
        for (const engine::Vertex& v : mesh.vertices) {
            low = std::min(low, v.position.x);
            high = std::max(high, v.position.x);
        }
        // Centred in the node, never stretched past the art's own width.
        EXPECT_NEAR(low, -c.artWidth / 4, 0.01f) << c.nodeWidth;
        EXPECT_NEAR(high, c.artWidth / 4, 0.01f) << c.nodeWidth;
        art->GetNode().Destroy();
    }
}

TEST_F(MapGraphicsTest, ARoundPictureShowsTheMiddleOfItsArt) {
    auto* picture = Add<content::RoundImage>({100, 100});
    picture->SetSprite("wide.svg");
    textures.artSizes["wide.svg"] = {200, 100};
    picture->PopulateMesh(mesh, {textures, {1, 1}});
    ASSERT_EQ(textures.artRequests.size(), 1u);
    EXPECT_EQ(textures.artRequests[0].size, (engine::PixelSize{200, 100}))
        << "the whole art at its drawn size";
    float uMin = 1, uMax = 0, radius = 0;
    for (const engine::Vertex& v : mesh.vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
        radius = std::max(radius, v.position.Length());
    }
    EXPECT_NEAR(uMin, 0.25f, 1e-4f);
    EXPECT_NEAR(uMax, 0.75f, 1e-4f);
    EXPECT_NEAR(radius, 50, 1e-3f);

    // Another picture in the same disc is measured afresh.
    picture->SetSprite("tall.svg");
    textures.artSizes["tall.svg"] = {100, 400};
    mesh.Clear();
    picture->PopulateMesh(mesh, {textures, {1, 1}});
    ASSERT_EQ(textures.artRequests.size(), 2u);
    EXPECT_EQ(textures.artRequests[1].size, (engine::PixelSize{100, 400}));
}

} // namespace
