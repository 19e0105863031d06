/*
 * Checks the geometry of outlines at three levels: distances measured along a bare polygon, the
 * triangles a drawn line adds to the draw list, and an object carried along a path as the scene
 * steps. The line tests build the scene through a renderer and inspect the resulting vertices and
 * indices, so no window is needed. The mover test drives time by hand, then places the object
 * directly by fraction.
 */
#include "effects/MoveObjectAlongPolygon2D.h"
#include "effects/Polygon2D.h"
#include "effects/PolygonLineUI.h"

#include "engine/core/Scene.h"
#include "engine/ui/Renderer.h"
#include "support/ErrorText.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

using namespace effects;
using engine::Vec2;

namespace {

TEST(Polygon2D, PointsAlongTheOutline) {
    const Polygon2D square({{0, 0}, {0, 200}, {300, 200}, {300, 0}, {0, 0}});
    EXPECT_DOUBLE_EQ(square.Length(), 1000);
    EXPECT_EQ(square.GetInnerPoint(-5), (Vec2{0, 0}));
    EXPECT_EQ(square.GetInnerPoint(100), (Vec2{0, 100}));
    // 200 units climb the left side, and the remaining 150 run along the top.
    EXPECT_EQ(square.GetInnerPoint(350), (Vec2{150, 200}));
    EXPECT_EQ(square.GetInnerPoint(1200), (Vec2{0, 0})); // past the end: the last point
    EXPECT_EQ(Polygon2D({{4, 5}}).GetInnerPoint(9), (Vec2{4, 5}));
    EXPECT_EQ(testing_support::ErrorText([] { Polygon2D().GetInnerPoint(1); }), "ERROR-6774");
}

struct LineTest : ::testing::Test {
    engine::Scene scene{{400, 400}};
    testing_support::RecordingTextureSource textures;
    PolygonLineUI* line = scene.Root().AddChild("Line")->AddComponent<PolygonLineUI>();

    // Counts the whole scene, three indices to a triangle, so the line must stay the only thing
    // drawn. The fresh list keeps counts from adding up between calls.
    size_t Triangles() {
        engine::Renderer renderer(textures);
        engine::DrawList list;
        renderer.Build(scene.Root(), list);
        return list.Indices().size() / 3;
    }
};

TEST_F(LineTest, QuadsPerSegmentAndATrianglePerJoint) {
    line->Coordinates = {{0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(Triangles(), 2u * 2 + 1); // open: 2 quads, 1 joint
    line->IsClosed = true;
    EXPECT_EQ(Triangles(), 4u * 2 + 3); // closed with joints: 4 quads, 3 joints
    line->DrawNiceJoints = false;
    // Still closed from above: one quad for each of the three sides.
    EXPECT_EQ(Triangles(), 3u * 2);
    line->Coordinates = {{5, 5}};
    EXPECT_EQ(Triangles(), 0u);
}

TEST_F(LineTest, TheBandIsLineWidthWideAboutTheLine) {
    line->Coordinates = {{-50, 0}, {50, 0}};
    line->LineWidth = 10;
    engine::Renderer renderer(textures);
    engine::DrawList list;
    renderer.Build(scene.Root(), list);
    const Vec2 centre = line->GetNode().Position();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Vertices 0 and 2 are opposite corners, half the width (5) either side of the line.
    EXPECT_EQ(list.Vertices()[0].position - centre, (Vec2{-50, -5}));
    EXPECT_EQ(list.Vertices()[2].position - centre, (Vec2{50, 5}));
}

TEST(MoveObjectAlongPolygon2D, RunsRoundItsPointsAndStopsAfterItsLaps) {
    engine::Scene scene{{400, 400}};
    engine::Node* path = scene.Root().AddChild("Path");
    for (const Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}})
        path->AddChild("Point")->SetLocalPosition(p);
    engine::Node* subject = scene.Root().AddChild("Subject");
    auto* mover = path->AddComponent<MoveObjectAlongPolygon2D>();
    mover->Subject = subject;
    mover->Speed = 64;
    mover->Loops = 1;
    scene.Step(1.0f / 16); // 4 units along
    EXPECT_EQ(subject->Position(), path->LocalToScreen({4, 0}));
    EXPECT_EQ(mover->PointsCount(), 3);
    // With the first step, 65 steps of 4 units make 260.
    for (int i = 0; i < 64; ++i)
        scene.Step(1.0f / 16); // past 200: one lap done
    EXPECT_FALSE(path->ActiveSelf());

    mover->MoveMode = MoveObjectMode::Manual;
    // The open path is 200 long, so 0.75 means 150: the first side and half the second.
    mover->SetPercent(0.75f);
    EXPECT_EQ(subject->Position(), path->LocalToScreen({100, 50}));
}

} // namespace
