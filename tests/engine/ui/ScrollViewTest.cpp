// Scroll views: normalised positions, edge stops, drags and flicks, the wheel, the jump to a child.

#include "engine/ui/ScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Renderer.h"
#include "support/PointerScript.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::AddCatcher;
using testing_support::AddRect;
using testing_support::Pointer;

namespace {

// A 100 x 100 viewport on a column 1000 high; at position 0 the column's bottom shows.
struct ScrollViewTest : ::testing::Test {
    Scene scene{{200, 100}};
    EventSystem* events = scene.Root().AddComponent<EventSystem>();
    Node* view = AddCatcher(scene.Root(), "View", {0, 0, 100, 100});
    Node* content = AddRect(*view, "Content", {0, 0, 100, 1000});
    ScrollView* scroll = view->AddComponent<ScrollView>();
    Pointer finger{scene};
    std::vector<float> told;
    Subscription telling = scroll->PositionChanged.Add([this](Vec2 p) { told.push_back(p.y); });

    ScrollViewTest() {
        view->AddComponent<RectMask>();
        scroll->SetContent(content);
    }
    float ContentY() const { return content->Position().y; }
};

TEST_F(ScrollViewTest, PositionsAreNormalisedPerAxisAndStopAtTheEdges) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(ContentY(), -450);
    scroll->SetNormalizedPosition({0.3f, 1.5f});
    EXPECT_EQ(ContentY(), -900); // the column's top edge at the viewport's top
    EXPECT_EQ(content->Position().x, 0);
    EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0, 1})); // the width fits: nothing to scroll
    EXPECT_EQ(told, (std::vector<float>{0.5f, 1}));

    content->SetSizeDelta({100, 500}); // shrunk under the view: back within its edges next frame
    scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_EQ(ContentY(), -400);

    // What the viewport cuts away is not drawn.
    AddCatcher(*content, "Item", {0, 0, 100, 500});
    testing_support::RecordingTextureSource textures;
    Renderer renderer{textures};
    DrawList list;
    renderer.Build(scene.Root(), list);
    EXPECT_EQ(list.Commands().back().clip, (Rect{0, 0, 100, 100}));
}

TEST_F(ScrollViewTest, DragsFollowThePointerWithinTheEdgesOnTheAxesThatScroll) {
    finger.Down({50, 50});
    finger.MoveTo({50, 90}); // past the threshold, pulling the bottom edge up: it stays
    EXPECT_EQ(ContentY(), 0);
    finger.MoveTo({20, 10}); // sideways there is nothing to scroll
    EXPECT_EQ(ContentY(), -80);
    EXPECT_EQ(content->Position().x, 0);
    EXPECT_TRUE(scroll->IsMoving());
    finger.Up();

    scroll->SetScrollingEnabled(false);
    const float before = ContentY();
    finger.Down({50, 90});
    finger.MoveTo({50, 10});
    finger.Up();
    EXPECT_EQ(ContentY(), before);

    scroll->SetScrollingEnabled(true);
    scroll->SetVertical(false);
    finger.Down({50, 90});
    finger.MoveTo({50, 10});
    finger.Up();
    EXPECT_EQ(ContentY(), before);
}

TEST_F(ScrollViewTest, AFlickGlidesOnUntilItSlowsDownOrMeetsAnEdge) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    finger.Down({50, 20});
    for (float y = 40; y <= 80; y += 20)
        finger.MoveTo({50, y});
    finger.Up();
    const float released = ContentY();
    scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_GT(ContentY(), released); // still going up
    for (int frame = 0; frame < 64 * 5 && scroll->IsMoving(); ++frame)
        scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_FALSE(scroll->IsMoving());
    EXPECT_LT(ContentY(), 0);

    finger.Down({50, 20}); // a fast flick towards the bottom edge stops there
    finger.MoveTo({50, 80});
    finger.MoveTo({50, 99});
    finger.Up();
    for (int frame = 0; frame < 64 * 5 && ContentY() < 0; ++frame)
        scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_EQ(ContentY(), 0);
    scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_FALSE(scroll->IsMoving()); // the edge ends the glide at once
}

TEST_F(ScrollViewTest, TheWheelScrollsBySteps) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    InputSnapshot input;
    input.mouse.present = true;
    input.mouse.position = {50, 50};
    input.mouse.wheel = {0, 1}; // away from the user: what is above comes into view
    scene.SetInput(input);
    scene.Step(Pointer::FRAME_SECONDS);
    EXPECT_EQ(ContentY(), -450 - scroll->ScrollSensitivity());
}

TEST_F(ScrollViewTest, JumpingCentresAChildAsFarAsTheEdgesAllow) {
    struct Case {
        float childCentre; // in the column, from its bottom
        float position;
    };
    const Case cases[] = {{30, 0}, {50, 0}, {500, 0.5f}, {770, 0.8f}, {980, 1}};
    for (const Case& c : cases) {
        Node* child = AddRect(*content, "Station", {40, c.childCentre - 10, 20, 20});
        scroll->JumpToChild(*child);
        EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, c.position) << "child at " << c.childCentre;
        child->Destroy();
    }

    Node* child = AddRect(*content, "Station", {40, 490, 20, 20});
    view->SetActive(false); // a hidden view jumps once it is shown
    scroll->JumpToChild(*child);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    view->SetActive(true);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.5f);
}

} // namespace
