// Raw images: the uv rect (y up) in the mesh, and art asked at the size of the whole picture.

#include "engine/ui/RawImage.h"
#include "engine/core/Scene.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct RawImageTest : ::testing::Test {
    Scene scene;
    testing_support::RecordingTextureSource textures;
    Node* node = scene.Root().AddChild("Cell");
    RawImage* image = node->AddComponent<RawImage>();
    Mesh mesh;

    RawImageTest() { node->SetSizeDelta({50, 50}); } // local rect (-25, -25, 50, 50)
    void Build() {
        mesh.Clear();
        image->PopulateMesh(mesh, MeshContext{textures, {2, 2}});
    }
};

TEST_F(RawImageTest, ShowsItsUVRectCountedFromTheBottom) {
    image->SetTexture(7);
    image->SetUVRect({0.25f, 0.5f, 0.25f, 0.5f}); // the second column's upper half
    Build();
    EXPECT_EQ(mesh.texture, 7u);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-25, -25}));
    EXPECT_EQ(mesh.vertices[0].uv, (Vec2{0.25f, 0.5f})); // bottom-left: half way down the texture
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{25, 25}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vec2{0.5f, 0})); // top-right: the top row
}

TEST_F(RawImageTest, ArtIsAskedAtTheWholePictureSizeOrNothingShows) {
    image->SetArt("pictures/Lake.svg");
    image->SetUVRect({0.75f, 0, 0.25f, 0.5f}); // one of 4 x 2 cells, 100 px each
    Build();
    ASSERT_EQ(textures.artRequests.size(), 1u);
    EXPECT_EQ(textures.artRequests[0].size, (PixelSize{400, 200}));
    EXPECT_NE(mesh.texture, NO_TEXTURE);

    textures.missing["pictures/Lake.svg"] = true;
    Build();
    EXPECT_TRUE(mesh.vertices.empty());

    image->SetTexture(NO_TEXTURE); // neither: a plain quad, as for a dimming backdrop
    Build();
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(image->Art(), "");
}

} // namespace
