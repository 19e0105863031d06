/*
 * Checks the helpers that components inherit: null checks with a readable path, delayed calls, and
 * creating, emptying and hiding nodes. Most run against a small scene; the delayed calls also need
 * it to be stepped, since they count game time.
 */
#include "common/CommonComponent.h"

#include "engine/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace common;
using engine::LogLevel;
using engine::Scene;
using engine::Vec2;
using testing_support::LogCapture;

namespace {

// Adds nothing, so the tests see the base class alone.
struct Widget : CommonComponent {};

TEST(CommonComponent, EnsureNotNullNamesEachMissingPositionAndThePath) {
    LogCapture log;
    Scene scene;
    Node* a = scene.Root().AddChild("A");
    Node* c = a->AddChild("B")->AddChild("C");
    auto* widget = c->AddComponent<Widget>();
    Node* gone = a->AddChild("Gone");
    Ref<Node> goneRef = gone;
    gone->Destroy();

    // Positions count from 0. The plain null needs the cast to have a pointer type, and a Ref
    // whose node was destroyed counts as null as well. The path in the message leaves out the
    // root.
    widget->EnsureNotNull(a, static_cast<Node*>(nullptr), Ref<Node>(c), goneRef);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "ERROR-1001  -  EnsureNotNull(params[1]) = null  in  A / B / C");
    EXPECT_EQ(log.lines[1].text, "ERROR-1001  -  EnsureNotNull(params[3]) = null  in  A / B / C");
    EXPECT_EQ(log.lines[1].level, LogLevel::Error);
}

TEST(CommonComponent, ExecuteAfterWaitsGameTimeAndDiesWithTheNode) {
    Scene scene;
    Node* node = scene.Root().AddChild("N");
    auto* widget = node->AddComponent<Widget>();
    int calls = 0;
    widget->ExecuteAfter(0.25, [&] { ++calls; });
    widget->ExecuteAfter(0.25, [&] { calls += 100; });
    // 0.0625 is exact in binary, so three steps make 0.1875 and the fourth lands exactly on 0.25.
    for (int i = 0; i < 3; ++i)
        scene.Step(0.0625f);
    EXPECT_EQ(calls, 0);
    scene.Step(0.0625f);
    // 1 + 100: both calls due at the same time ran, once each.
    EXPECT_EQ(calls, 101);

    widget->ExecuteAfter(0.0625, [&] { ++calls; });
    // Hiding the node drops the waiting call; it does not come back when the node is shown again.
    node->SetActive(false);
    scene.Step(0.0625f);
    node->SetActive(true);
    scene.Step(0.0625f);
    EXPECT_EQ(calls, 101);
}

TEST(CommonComponent, CreateNodeWithSizesAroundTheCentreOrStretches) {
    Scene scene({400, 200});
    Node* parent = scene.Root().AddChild("Parent");
    parent->Stretch();
    Widget* sized = CommonComponent::CreateNodeWith<Widget>("Sized", *parent, Vec2{40, 20});
    Widget* stretched = CommonComponent::CreateNodeWith<Widget>("Stretched", *sized);
    EXPECT_EQ(sized->GetNode().Name(), "Sized");
    // The centre of the 400 x 200 screen is (200, 100); half of 40 x 20 on each side puts the
    // corner at (180, 90).
    EXPECT_EQ(sized->GetNode().ScreenRect(), (engine::Rect{180, 90, 40, 20}));
    EXPECT_EQ(stretched->GetNode().ScreenRect(), (engine::Rect{180, 90, 40, 20}));
    EXPECT_EQ(stretched->GetNode().Parent(), &sized->GetNode());
}

TEST(CommonComponent, DestroyChildrenEmptiesTheParentAtOnce) {
    Scene scene;
    Node* parent = scene.Root().AddChild("Parent");
    Ref<Node> child = parent->AddChild("One");
    parent->AddChild("Two")->AddChild("Grand");
    // No step of the scene is needed: the count and the references change within the call.
    CommonComponent::DestroyChildren(*parent);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(IsNullSafe(child));

    Node* shown = scene.Root().AddChild("Shown");
    auto* widget = shown->AddComponent<Widget>();
    // Takes nodes and components in one call; for a component its node is switched off.
    CommonComponent::SetInactive(parent, static_cast<const engine::Component*>(widget));
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_FALSE(shown->ActiveSelf());
}

} // namespace
