// The renderer's walk: tree order, transforms, group alpha, mask clipping, hidden subtrees.

#include "engine/ui/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/DrawDamage.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Fills its rectangle with its colour.
class Block : public Graphic {
public:
    void PopulateMesh(Mesh& mesh, const MeshContext&) override {
        mesh.AddQuad(GetNode().LocalRect(), {0, 0, 1, 1}, GetColor());
    }
};

// Unit quads side by side, the n-th over textures[n].
class Strip : public Graphic {
public:
    std::vector<TextureId> textures;
    // Sets the texture before each quad, even when it repeats, which leaves the joining of equal
    // neighbours to the code under test.
    void PopulateMesh(Mesh& mesh, const MeshContext&) override {
        float x = 0;
        for (const TextureId texture : textures) {
            mesh.SetTexture(texture);
            mesh.AddQuad({x++, 0, 1, 1}, {0, 0, 1, 1}, GetColor());
        }
    }
};

// The renderer is built on the texture source, so the source is declared before it. One draw list
// is reused for several builds in a test, and each build has to replace what the last one left
// there.
struct RendererTest : ::testing::Test {
    Scene scene{{200, 100}};
    testing_support::RecordingTextureSource textures;
    Renderer renderer{textures};
    DrawList list;

    // Anchors and pivot all go to the bottom-left corner, so the rectangle reads as an offset from
    // the parent's corner and local (0, 0) is the block's own corner. The node holds the
    // component; callers only borrow the pointer.
    Block* AddBlock(Node& parent, const char* name, Rect rect, Color color) {
        Node* n = parent.AddChild(name);
        n->SetAnchors({0, 0}, {0, 0});
        n->SetPivot({0, 0});
        n->SetAnchoredPosition({rect.x, rect.y});
        n->SetSizeDelta(rect.Size());
        auto* block = n->AddComponent<Block>();
        block->SetColor(color);
        return block;
    }
};

TEST_F(RendererTest, DrawsShownGraphicsInTreeOrderOnTheScreen) {
    Block* back = AddBlock(scene.Root(), "Back", {0, 0, 200, 100}, Color::Black());
    Block* front = AddBlock(back->GetNode(), "Front", {10, 20, 30, 40}, Color::White());
    front->GetNode().SetLocalScale(2);
    Block* hidden = AddBlock(scene.Root(), "Hidden", {0, 0, 5, 5}, Color::White());
    hidden->GetNode().SetActive(false);

    renderer.Build(scene.Root(), list);
    ASSERT_EQ(list.Commands().size(), 1u); // same texture and clip: one run
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[0].color, Color::Black());
    EXPECT_EQ(list.Vertices()[4].position, (Vec2{10, 20}));
    // The far corner is 10 + 2 x 30 = 70 across and 20 + 2 x 40 = 100 up.
    EXPECT_EQ(list.Vertices()[6].position, (Vec2{70, 100})); // scaled about its pivot
    // A quad takes six indices and four vertices, so the second quad starts at index 6, and its
    // indices are shifted by the four vertices before it.
    EXPECT_EQ(list.Indices()[6], 4u);
}

TEST_F(RendererTest, GroupsFadeAndMasksClipTheirSubtree) {
    Block* panel = AddBlock(scene.Root(), "Panel", {50, 10, 100, 50}, Color::White());
    panel->GetNode().AddComponent<RectMask>();
    panel->GetNode().AddComponent<AlphaGroup>()->SetAlpha(0.5f);
    Block* inner = AddBlock(panel->GetNode(), "Inner", {0, 0, 10, 10}, Color{1, 0, 0, 0.5f});
    AddBlock(scene.Root(), "After", {0, 0, 1, 1}, Color::White());

    renderer.Build(scene.Root(), list);
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].clip, (Rect{50, 10, 100, 50}));
    // Two quads of six indices: the masked panel's own and its child's, joined because both carry
    // the same clip.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    EXPECT_FALSE(list.Commands()[1].clip); // the mask ends with its subtree
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.5f);
    // The child's own alpha of 0.5 times the group's 0.5. The panel, on the same node as the
    // group, is faded too.
    EXPECT_FLOAT_EQ(list.Vertices()[4].color.a, 0.25f);

    DrawDamage damage; // the same tree draws the same list
    // The first update only gives the next one something to compare with, so its result is not
    // checked.
    damage.Update(list, {200, 100}, textures);
    renderer.Build(scene.Root(), list);
    EXPECT_TRUE(damage.Update(list, {200, 100}, textures).empty());
    inner->GetNode().SetAnchoredPosition({1, 0});
    renderer.Build(scene.Root(), list);
    EXPECT_FALSE(damage.Update(list, {200, 100}, textures).empty());

    panel->GetNode().GetComponent<AlphaGroup>()->SetAlpha(0); // invisible: nothing drawn
    renderer.Build(scene.Root(), list);
    // Only the block outside the panel is left, with its four vertices; the group takes its own
    // node's graphic away as well as the child's.
    EXPECT_EQ(list.Vertices().size(), 4u);
}

TEST_F(RendererTest, StateTintMultipliesInAndGrayscaleTakesTheColourOut) {
    Block* block = AddBlock(scene.Root(), "Block", {0, 0, 10, 10}, Color{1, 0.5f, 0, 0.5f});
    block->SetStateTint({0.5f, 0.5f, 0.5f, 0.5f});
    renderer.Build(scene.Root(), list);
    EXPECT_EQ(list.Vertices()[0].color, (Color{0.5f, 0.25f, 0, 0.25f}));
    EXPECT_EQ(block->GetColor(), (Color{1, 0.5f, 0, 0.5f})); // the game's own colour is kept

    // The tint goes back to white, which multiplies to no change, so that the gray below comes
    // from the block's colour alone.
    block->SetStateTint(Color::White());
    block->SetGrayscale(true);
    renderer.Build(scene.Root(), list);
    const Color gray = list.Vertices()[0].color;
    // Red counts in full and green by half, 0.299 + 0.2935 = 0.5925; blue is 0 and adds nothing.
    // Alpha stays out of the sum.
    EXPECT_FLOAT_EQ(gray.r, 0.299f + 0.587f * 0.5f);
    EXPECT_EQ(gray.g, gray.r);
    EXPECT_EQ(gray.b, gray.r);
    EXPECT_EQ(gray.a, 0.5f);
}

TEST_F(RendererTest, AMeshOverSeveralTexturesGivesACommandPerRun) {
    Node* n = scene.Root().AddChild("Strip");
    n->SetAnchors({0, 0}, {0, 0});
    n->SetAnchoredPosition({10, 0});
    n->AddComponent<Strip>()->textures = {5, 7, 7, 5};

    renderer.Build(scene.Root(), list);
    // The runs are 5, then 7 twice, then 5 again. The last quad is not joined to the first
    // although they share a texture, since only neighbours merge and the drawing order is kept.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[1].texture, 7u);
    EXPECT_EQ(list.Commands()[1].firstIndex, 6u);
    EXPECT_EQ(list.Commands()[1].indexCount, 12u);
    EXPECT_EQ(list.Commands()[2].texture, 5u);
    ASSERT_EQ(list.Vertices().size(), 16u); // no vertex handed over twice
    // Index 18 opens the fourth quad, after three quads of six. That quad starts 3 units along a
    // strip placed at x = 10, hence 13; index 20 is its opposite corner.
    EXPECT_EQ(list.Vertices()[list.Indices()[18]].position, (Vec2{13, 0}));
    EXPECT_EQ(list.Vertices()[list.Indices()[20]].position, (Vec2{14, 1}));
}

} // namespace

namespace {
TEST_F(RendererTest, AShadowDrawsTheShapeOnceMoreBeneathInItsColour) {
    Block* block = AddBlock(scene.Root(), "Button", {10, 10, 20, 20}, Color{1, 1, 1, 0.5f});
    auto* shadow = block->GetNode().AddComponent<Shadow>();
    shadow->SetColor({0, 0, 0, 0.4f});
    shadow->SetDistance({5, -5});
    block->GetNode().SetLocalScale(2); // the offset is in local units
    renderer.Build(scene.Root(), list);
    ASSERT_EQ(list.Vertices().size(), 8u);
    // Vertices 0 to 3 are the shadow and 4 to 7 the block, so the shadow is painted first and lies
    // beneath. The scale of 2 turns (5, -5) into (10, -10) on the screen.
    EXPECT_EQ(list.Vertices()[0].position, list.Vertices()[4].position + Vec2(10, -10));
    // The shadow keeps its own black, but its alpha is multiplied by the block's: 0.4 x 0.5 = 0.2.
    // A fading graphic thus takes its shadow along.
    EXPECT_EQ(list.Vertices()[0].color, (Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(list.Vertices()[4].color, (Color{1, 1, 1, 0.5f}));
    shadow->SetEnabled(false);
    renderer.Build(scene.Root(), list);
    EXPECT_EQ(list.Vertices().size(), 4u);
}
} // namespace
