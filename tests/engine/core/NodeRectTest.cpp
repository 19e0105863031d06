// The rectangle model: anchors, pivot, sizes, transforms and screen rectangles.

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// For points that have been through rotation or scaling, where rounding makes exact comparison too
// strict.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct NodeRectTest : ::testing::Test {
    Scene scene{{800, 600}};
    Node* panel = scene.Root().AddChild("Panel");

    // With anchors and pivot at zero, the anchored position is the panel's bottom-left corner on
    // screen. It covers x 100 to 500 and y 50 to 250, with y pointing up; the expected numbers
    // below build on this.
    void SetUp() override {
        panel->SetAnchors({0, 0}, {0, 0});
        panel->SetPivot({0, 0});
        panel->SetAnchoredPosition({100, 50});
        panel->SetSizeDelta({400, 200});
    }
};

TEST_F(NodeRectTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The size is the anchors' span times the parent's size plus sizeDelta, and the pivot sits at
    // the anchor point plus the offset. In the third case the corner (500, 250) moved by -5 is
    // (495, 245); less the size of 30, the rectangle starts at (465, 215).
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen;
    };
    const Case cases[] = {
        // centred in the panel, 50 x 20
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 140, 50, 20}},
        // stretched over the panel with 10 px margins
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        // top-right corner, pivot top-right, pulled in by 5 px
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {465, 215, 30, 30}},
        // a bottom band over the whole width, 40 high
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {100, 50, 400, 40}},
    };
    for (const Case& c : cases) {
        Node* n = panel->AddChild("n");
        n->SetAnchors(c.anchorMin, c.anchorMax);
        n->SetPivot(c.pivot);
        n->SetAnchoredPosition(c.anchored);
        n->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(n->ScreenRect(), c.screen);
    }
}

TEST_F(NodeRectTest, ParentChangesReachCachedChildren) {
    Node* child = panel->AddChild("Child");
    child->Stretch();
    // Reading the rectangle here lets the child cache it before the parent changes.
    EXPECT_EQ(child->ScreenRect(), (Rect{100, 50, 400, 200}));
    panel->SetSizeDelta({200, 100});
    panel->SetLocalScale(2);
    // Half the size at twice the scale covers the same screen area, so Size and LossyScale are
    // checked as well to show that both changes arrived.
    EXPECT_EQ(child->ScreenRect(), (Rect{100, 50, 400, 200}));
    EXPECT_EQ(child->Size(), (Vec2{200, 100}));
    ExpectNear(child->LossyScale(), {2, 2});
}

TEST_F(NodeRectTest, RotationAndScaleTurnAboutThePivot) {
    Node* bar = panel->AddChild("Bar");
    bar->SetAnchors({0, 0}, {0, 0});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({0, 0});
    bar->SetSizeDelta({100, 10});
    bar->SetLocalRotationZ(90); // counter-clockwise: the bar now points up
    // The bottom-left corner is (0, -5) from the pivot. A quarter turn makes that (5, 0), and the
    // pivot at (100, 50) takes it to (105, 50).
    const auto corners = bar->ScreenCorners();
    ExpectNear(bar->Position(), {100, 50});
    ExpectNear(corners[0], {105, 50}); // bottom-left
    ExpectNear(corners[2], {95, 150}); // top-right
    // Replaces the earlier turn rather than adding to it, so the width is 100 again. The height is
    // 10 x cos 60° = 5.
    bar->SetLocalRotation({60, 0, 0}); // tilted away: half as tall on screen
    EXPECT_NEAR(bar->ScreenRect().height, 5, 1e-3f);
    EXPECT_NEAR(bar->ScreenRect().width, 100, 1e-3f);
}

TEST_F(NodeRectTest, ScreenPositionsRoundTripThroughLocalFrames) {
    Node* child = panel->AddChild("Child");
    child->SetLocalRotationZ(30);
    child->SetLocalScale({2, 0.5f});
    Node* grandChild = child->AddChild("Grand");
    // Given in screen units, so it must be taken back through the child's turn and uneven scale.
    grandChild->SetPosition({321, 123});
    ExpectNear(grandChild->Position(), {321, 123});
    ExpectNear(child->ScreenToLocal(child->LocalToScreen({7, -3})), {7, -3});

    // True keeps the place on screen while the parent changes.
    grandChild->SetParent(&scene.Root(), true);
    ExpectNear(grandChild->Position(), {321, 123});
    EXPECT_EQ(child->ChildCount(), 0u);
}

TEST_F(NodeRectTest, SetSizeWorksWhateverTheAnchors) {
    Node* child = panel->AddChild("Child");
    child->SetAnchors({0, 0}, {1, 0.5f});
    child->SetSize({100, 30});
    EXPECT_EQ(child->Size(), (Vec2{100, 30}));
    // The anchors already span 400 x 100 of the panel, so sizeDelta makes up the rest: 100 - 400
    // and 30 - 100.
    EXPECT_EQ(child->SizeDelta(), (Vec2{-300, -70}));
}

TEST_F(NodeRectTest, SiblingOrderCanChange) {
    Node* a = panel->AddChild("A");
    Node* b = panel->AddChild("B");
    Node* c = panel->AddChild("C");
    // The order goes from A B C to B C A here, and then to C B A.
    a->SetAsLastSibling();
    EXPECT_EQ(panel->Child(0), b);
    c->SetAsFirstSibling();
    EXPECT_EQ(panel->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 2u);
    EXPECT_EQ(panel->FindChild("B"), b);
    // A is the panel's own child, so this would close a loop in the tree.
    EXPECT_THROW(panel->SetParent(a), std::logic_error);
}

} // namespace
