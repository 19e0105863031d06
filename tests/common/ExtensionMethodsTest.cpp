/*
 * Checks the helpers that measure and reshape node rectangles, and two that index lists from the
 * end. The GeometryTest cases share a half-scale canvas, so sizes and offsets set in canvas units
 * come back halved in screen pixels. The other geometry cases do without a canvas or use bare
 * rectangles, where units and pixels agree.
 */
#include "common/ExtensionMethods.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace common;
using engine::Scene;
using testing_support::LogCapture;

namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A canvas at half scale on a 540 x 960 screen, with one 100 x 50 box whose pivot is its centre.
struct GeometryTest : ::testing::Test {
    Scene scene{{540, 960}};
    // Must stay declared after scene: members are initialised in order of declaration, and this
    // one already uses the scene's root.
    Node* canvas = scene.Root().AddChild("Canvas");
    Node* box = nullptr;

    void SetUp() override {
        // Both axes ask for the same factor, 540 / 1080 = 960 / 1920 = 0.5.
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 0);
        box = canvas->AddChild("Box");
        box->SetSizeDelta({100, 50});
        box->SetAnchoredPosition({-200, 300});
    }
};

TEST_F(GeometryTest, WorldRectAndLocalPositions) {
    // The box's centre is the screen's centre (270, 480) plus half of (-200, 300), which is (170,
    // 630). Taking off half of its 50 x 25 pixels gives the corner (145, 617.5).
    ExpectRectNear(ToWorldRect(*box), {145, 617.5f, 50, 25});
    // Local positions count from the rectangle's minimum corner, not from its pivot, so that
    // corner maps to (0, 0).
    const Vec2 local = GetLocalPositionAtScreenPos(*box, {145, 617.5f});
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(GeometryTest, PivotMovesToAPointOutsideWithoutMovingTheRectangle) {
    // The pivot is a fraction of the rectangle and is not clamped to 0..1: (245 - 145) / 50 = 2
    // and (605 - 617.5) / 25 = -0.5.
    SetPivotToScreenPosition(*box, {245, 605});
    EXPECT_NEAR(box->Pivot().x, 2.0f, 1e-4f);
    EXPECT_NEAR(box->Pivot().y, -0.5f, 1e-4f);
    ExpectRectNear(ToWorldRect(*box), {145, 617.5f, 50, 25});
}

TEST_F(GeometryTest, BoundsEncapsulateEveryDescendantWithoutMovingThem) {
    Node* piece = canvas->AddChild("Piece");
    Node* a = piece->AddChild("A");
    a->SetSizeDelta({20, 20});
    a->SetAnchoredPosition({-40, 0});
    Node* b = piece->AddChild("B");
    b->SetSizeDelta({20, 20});
    b->SetAnchoredPosition({40, 60});
    Node* deep = b->AddChild("Deep"); // grandchildren count too
    deep->SetSizeDelta({10, 10});
    deep->SetAnchoredPosition({0, 40});
    const Rect aBefore = a->ScreenRect(), deepBefore = deep->ScreenRect();

    SetBoundsToEncapsulateAllChildren(*piece);
    ExpectRectNear(a->ScreenRect(), aBefore);
    ExpectRectNear(deep->ScreenRect(), deepBefore);
    // In pixels A spans 245 to 255 by 475 to 485, B 285 to 295 by 505 to 515, and Deep reaches up
    // to 532.5. Without Deep the top would be 515. The width of 50 pixels is 100 canvas units, as
    // the next check expects.
    ExpectRectNear(piece->ScreenRect(), Rect::FromMinMax({245, 475}, {295, 532.5f}));
    EXPECT_NEAR(piece->Size().x, 100, 1e-3f);

    Node* empty = canvas->AddChild("Empty");
    SetBoundsToEncapsulateAllChildren(*empty);
    // Without children the size becomes zero, and the corner lies 25 pixels left of and below the
    // canvas centre (270, 480), not on it.
    ExpectRectNear(empty->ScreenRect(), {245, 455, 0, 0});
}

TEST(Geometry, BoundsWithoutCanvasWarnAndUseFactorOne) {
    LogCapture log;
    Scene scene;
    SetBoundsToEncapsulateAllChildren(*scene.Root().AddChild("Loose"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SetBoundsToEncapsulateAllChildren(): cannot find canvas in "
                             "parents so assuming worldToLocalFactor = 1"));
}

TEST(Geometry, DistanceBetweenRectangles) {
    // With true as the last argument, only the part of the centre line outside both boxes counts:
    // 30 - 5 - 5 = 20 for left and right. Overlapping boxes give 0, never a negative distance.
    const Rect left{0, 0, 10, 10}, right{30, 0, 10, 10}, above{0, 40, 10, 10}, overlapping{5, 5, 10, 10};
    EXPECT_FLOAT_EQ(GetDistanceFromCenterToCenter(left, right, false), 30);
    EXPECT_FLOAT_EQ(GetDistanceFromCenterToCenter(left, right, true), 20);
    EXPECT_FLOAT_EQ(GetDistanceFromCenterToCenter(left, above, true), 30);
    EXPECT_FLOAT_EQ(GetDistanceFromCenterToCenter(left, overlapping, true), 0);
    // diagonal: the centre line from (5, 5) to (35, 25) loses 10 of its x run inside the boxes
    EXPECT_NEAR(GetDistanceFromCenterToCenter(left, Rect{30, 20, 10, 10}, true),
                Vec2(20, 20 - 10 * 20 / 30.0f).Length(), 1e-4f);
}

TEST(Geometry, ClampAndDistanceFromScreen) {
    EXPECT_EQ(Clamp({-5, 50}, Rect{0, 0, 10, 20}), (Vec2{0, 20}));
    Scene scene({100, 100});
    Node* n = scene.Root().AddChild("N");
    n->SetSizeDelta({10, 10});
    // The distance runs from the screen's edge to the node's nearest side, not to its centre: at x
    // = -20 the 10 wide node ends at -15, hence 15. Off a corner the larger axis counts: 15 and 3
    // give 15, not their sum or the diagonal.
    const struct {
        Vec2 position;
        float distance;
    } cases[] = {{{50, 50}, 0},  {{-20, 50}, 15}, {{130, 50}, 25},
                 {{50, 112}, 7}, {{50, -8}, 3},   {{-20, -8}, 15}};
    for (const auto& c : cases) {
        n->SetPosition(c.position);
        EXPECT_FLOAT_EQ(GetDistanceFromScreenInPixels(*n), c.distance);
    }
}

TEST(Lists, LastAndLastBut) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(Last(list), 3);
    EXPECT_EQ(LastBut(list, 0), 3);
    // The second argument counts back from the last element: index 3 - 1 - 2 = 0.
    EXPECT_EQ(LastBut(list, 2), 1);
}

} // namespace
