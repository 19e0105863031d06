// Image meshes: the art request, plain quads, kept aspect, and the exact shape of every fill.

#include "engine/ui/Image.h"
#include "engine/core/Scene.h"
#include "support/MeshCoverage.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

// Tests the mesh an Image builds for its node: which art it asks the texture source for, and where
// its vertices and texture coordinates land. A test changes the image or its node, calls Build,
// then reads the shared mesh and the requests recorded in textures, so a changed setting shows in
// the mesh only after another Build. The helpers map vertices back into a square from 0 to 1,
// which lets the fill cases state areas and points as fractions of the rect. That mapping holds
// only for the size set in the constructor and a centred pivot.
struct ImageTest : ::testing::Test {
    Scene scene{{400, 200}};
    testing_support::RecordingTextureSource textures;
    Node* node = scene.Root().AddChild("Image");
    Image* image = node->AddComponent<Image>();
    Mesh mesh;

    ImageTest() { node->SetSizeDelta({200, 100}); } // local rect (-100, -50, 200, 100)

    void Build() {
        // One mesh serves every build of a test, so it is emptied first; the vertex and index
        // counts checked afterwards then belong to the latest build alone.
        mesh.Clear();
        // The pair is the scale from units to pixels: a rect of 200 x 100 units has its art asked
        // for at 400 x 200 pixels.
        image->PopulateMesh(mesh, MeshContext{textures, {2, 2}});
    }
    // A vertex position in coordinates normalised over the local rect.
    Vec2 Normalised(const Vertex& v) const { return {(v.position.x + 100) / 200, (v.position.y + 50) / 100}; }
    // Half the cross product of two edges, so the sign tells which way the triangle winds. The
    // whole rect counts as 1: a triangle covering half of it gives 0.5 or -0.5.
    float SignedArea(size_t triangle) const {
        const Vec2 a = Normalised(mesh.vertices[mesh.indices[triangle * 3]]);
        const Vec2 b = Normalised(mesh.vertices[mesh.indices[triangle * 3 + 1]]);
        const Vec2 c = Normalised(mesh.vertices[mesh.indices[triangle * 3 + 2]]);
        return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    bool Covers(Vec2 p) const { return testing_support::MeshCovers(mesh, {-100, -50, 200, 100}, p); }
};

TEST_F(ImageTest, SpriteIsAskedAtItsDrawnPixelSizeAndSpansTheRect) {
    image->SetSprite("art/Cell.svg");
    image->SetGrayscale(true);
    image->SetColor({1, 0.5f, 0, 1});
    Build();
    ASSERT_EQ(textures.artRequests.size(), 1u);
    EXPECT_EQ(textures.artRequests[0].asset, "art/Cell.svg");
    EXPECT_EQ(textures.artRequests[0].size, (PixelSize{400, 200}));
    EXPECT_TRUE(textures.artRequests[0].grayscale);
    EXPECT_NE(mesh.texture, NO_TEXTURE);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-100, -50}));
    EXPECT_EQ(mesh.vertices[0].uv, (Vec2{0, 1})); // bottom-left shows the bottom row
    // Vertices 0 and 2 are opposite corners, so together they pin down the whole quad.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{100, 50}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vec2{1, 0}));
    EXPECT_EQ(mesh.vertices[3].color, (Color{1, 0.5f, 0, 1}));

    node->SetSizeDelta({0.2f, 0.1f}); // a speck still asks for a whole pixel
    Build();
    // At two pixels a unit the node is only 0.4 x 0.2 pixels, yet neither side of the request may
    // drop to 0.
    EXPECT_EQ(textures.artRequests.back().size, (PixelSize{1, 1}));
}

TEST_F(ImageTest, WithoutSpriteDrawsAPlainQuadAndMissingArtDrawsNothing) {
    Build();
    EXPECT_EQ(mesh.texture, NO_TEXTURE);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_TRUE(textures.artRequests.empty());

    image->SetSprite("art/Gone.svg");
    // Marked before Build, which is when the missing art has to be noticed. The mesh must then
    // stay empty and not fall back to the plain quad drawn without a sprite.
    textures.missing["art/Gone.svg"] = true;
    Build();
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(ImageTest, PreservedAspectFitsTheArtAtThePivot) {
    image->SetSprite("art/Square.svg");
    image->SetPreserveAspect(true);
    Build(); // the art's size is unknown: stretched
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-100, -50}));

    textures.artSizes["art/Square.svg"] = {30, 30};
    Build();
    // A square fits 200 x 100 units as 100 x 100, which is 200 x 200 pixels. The request follows
    // the fitted size, not the node's.
    EXPECT_EQ(textures.artRequests.back().size, (PixelSize{200, 200}));
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-50, -50}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{50, 50}));

    // The 100 units of spare width are shared out by the pivot: half on each side at 0.5, all of
    // it on the right at 0. Positions are compared raw here because Normalised assumes the centred
    // pivot.
    node->SetPivot({0, 0}); // local rect (0, 0, 200, 100): the art sits at the left
    Build();
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{0, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{100, 100}));
}

// One fill setting and the shape it must give. A full fill leaves no uncovered point inside the
// rect, so such cases use {2, 2}, which lies outside it, as the empty point.
struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;  // of the whole rect
    Vec2 filled; // normalised points that must and must not be covered
    Vec2 empty;
};

// A quarter of a Radial90 fill sweeps 22.5 degrees, measured as if the rect were a square. In the
// unit square that is a triangle with legs 1 and 0.414, so its area is TAN_22_5 / 2, about 0.207.
// One sixteenth of a Radial360 turn is the same angle seen from the centre, with both legs halved:
// TAN_22_5 / 8.
const float TAN_22_5 = std::tan(std::numbers::pi_v<float> / 8);

TEST_F(ImageTest, FillsShowTheRightShapeFromTheRightStart) {
    using enum FillMethod;
    using enum FillOrigin;
    // To trace one: Radial90 from BottomLeft, clockwise at 0.75, turns 67.5 degrees away from the
    // left edge and leaves a 22.5 degree wedge above the bottom edge. At x = 0.9 that wedge ends
    // at y = 0.37, so (0.9, 0.5) is covered while (0.95, 0.05) is not.
    const FillCase cases[] = {
        {Horizontal, Left, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {Horizontal, Right, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {Horizontal, Top, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.5f, 0.5f}}, // not an origin of its: left
        {Vertical, Bottom, true, 0.5f, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {Vertical, Top, true, 0.5f, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // A quarter turns about its corner from one edge to the other; clockwise about the
        // bottom-left corner it starts at the left edge.
        {Radial90, BottomLeft, true, 0.25f, TAN_22_5 / 2, {0.05f, 0.9f}, {0.9f, 0.05f}},
        {Radial90, BottomLeft, false, 0.25f, TAN_22_5 / 2, {0.9f, 0.05f}, {0.05f, 0.9f}},
        {Radial90, BottomLeft, true, 0.75f, 1 - TAN_22_5 / 2, {0.9f, 0.5f}, {0.95f, 0.05f}},
        {Radial90, TopLeft, true, 0.25f, TAN_22_5 / 2, {0.9f, 0.95f}, {0.05f, 0.1f}},
        {Radial90, TopLeft, false, 0.25f, TAN_22_5 / 2, {0.05f, 0.1f}, {0.9f, 0.95f}},
        {Radial90, TopRight, true, 0.25f, TAN_22_5 / 2, {0.95f, 0.1f}, {0.1f, 0.95f}},
        {Radial90, TopRight, false, 0.25f, TAN_22_5 / 2, {0.1f, 0.95f}, {0.95f, 0.1f}},
        {Radial90, BottomRight, true, 0.25f, TAN_22_5 / 2, {0.1f, 0.05f}, {0.95f, 0.9f}},
        {Radial90, BottomRight, false, 0.25f, TAN_22_5 / 2, {0.95f, 0.9f}, {0.1f, 0.05f}},
        {Radial90, BottomLeft, true, 1, 1, {0.99f, 0.01f}, {2, 2}},
        // A full turn about the centre starts at the middle of an edge.
        {Radial360, Top, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {Radial360, Top, false, 0.25f, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {Radial360, Top, true, 1.0f / 16, TAN_22_5 / 8, {0.55f, 0.95f}, {0.9f, 0.9f}},
        {Radial360, Top, true, 0.625f, 0.625f, {0.4f, 0.1f}, {0.1f, 0.4f}},
        {Radial360, Left, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
        {Radial360, Top, true, 1, 1, {0.49f, 0.99f}, {2, 2}},
    };
    image->SetSprite("art/Water.svg");
    image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
                     << " clockwise " << c.clockwise << " amount " << c.amount);
        // Each case sets all four fill properties, so nothing carries over from the case before it
        // on the shared image.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Build();
        float area = 0, unsignedArea = 0;
        for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
            area += SignedArea(t);
            unsignedArea += std::abs(SignedArea(t));
        }
        // Either winding is accepted, hence the absolute value; the next check only asks that all
        // triangles agree on one.
        EXPECT_NEAR(std::abs(area), c.area, 1e-5f);
        EXPECT_NEAR(unsignedArea, std::abs(area), 1e-5f); // one winding: no triangle folds over another
        // The area alone cannot tell a fill from its mirror image: Left and Right at 0.25 both
        // cover a quarter. The two points settle which side is shown.
        EXPECT_TRUE(Covers(c.filled));
        EXPECT_FALSE(Covers(c.empty));
        for (const Vertex& v : mesh.vertices) { // the part shown is that part of the art
            const Vec2 n = Normalised(v);
            EXPECT_NEAR(v.uv.x, n.x, 1e-5f);
            // Texture rows run downwards while y runs upwards, so the top edge (n.y = 1) has v =
            // 0. A partial fill must crop the art, not squeeze all of it into the smaller shape.
            EXPECT_NEAR(v.uv.y, 1 - n.y, 1e-5f);
        }
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndNothingShowsAtZero) {
    image->SetType(ImageType::Filled);
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-0.5f);
    EXPECT_EQ(image->FillAmount(), 0);
    Build();
    // Only the indices are checked: without them no triangle is drawn, whatever the vertices hold.
    EXPECT_TRUE(mesh.indices.empty());
}

} // namespace
