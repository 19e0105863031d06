// Mesh graphics: the subclass's triangles with the chosen texture and the graphic's tint.

#include "engine/ui/MeshGraphic.h"
#include "engine/core/Scene.h"
#include "engine/ui/Renderer.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One triangle from the pivot to the rectangle's top corners, darker at the pivot.
class Wedge : public MeshGraphic {
protected:
    void BuildMesh(Mesh& mesh, const MeshContext&) override {
        const Rect r = GetNode().LocalRect();
        const uint32_t a = mesh.AddVertex({0, 0}, {0.5f, 1}, {0.5f, 0.5f, 0.5f, 1});
        const uint32_t b = mesh.AddVertex({r.xMin(), r.yMax()}, {0, 0}, Color::White());
        const uint32_t c = mesh.AddVertex({r.xMax(), r.yMax()}, {3, 0}, Color::White());
        mesh.AddTriangle(a, b, c);
    }
};

TEST(MeshGraphicTest, DrawsItsOwnTrianglesTintedWithTheChosenTexture) {
    Scene scene{{200, 100}};
    testing_support::RecordingTextureSource textures;
    Node* node = scene.Root().AddChild("Wedge");
    node->SetAnchoredPosition({-50, 0}); // pivot at (50, 50) on the screen
    node->SetSizeDelta({40, 20});
    Wedge* wedge = node->AddComponent<Wedge>();
    wedge->SetColor({1, 0, 0, 0.5f});
    wedge->SetArt("art/RailTile.svg", {16, 16});

    Renderer renderer{textures};
    DrawList list;
    renderer.Build(scene.Root(), list);
    ASSERT_EQ(textures.artRequests.size(), 1u);
    EXPECT_EQ(textures.artRequests[0].size, (PixelSize{16, 16}));
    ASSERT_EQ(list.Vertices().size(), 3u);
    EXPECT_EQ(list.Commands()[0].texture, 1u);
    EXPECT_EQ(list.Vertices()[0].position, (Vec2{50, 50}));
    EXPECT_EQ(list.Vertices()[2].position, (Vec2{70, 60}));
    EXPECT_EQ(list.Vertices()[2].uv, (Vec2{3, 0})); // uvs are the subclass's own
    EXPECT_EQ(list.Vertices()[0].color, (Color{0.5f, 0, 0, 0.5f}));

    wedge->SetTexture(9);
    renderer.Build(scene.Root(), list);
    EXPECT_EQ(list.Commands()[0].texture, 9u);
    EXPECT_EQ(textures.artRequests.size(), 1u);
}

} // namespace
