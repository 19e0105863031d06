// Pointer events: who is hit (topmost, shielding, masks), where events bubble to, click against
// drag, and fingers beside the mouse.

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::AddCatcher;
using testing_support::AddRect;
using testing_support::Pointer;

namespace {

using Journal = std::vector<std::string>;
Journal journal;

std::string Text(Vec2 v) {
    return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Takes every pointer event and writes it down.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
public:
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent& e) override { Write("click " + Text(e.position)); }
    void OnBeginDrag(const PointerEvent&) override { Write("begin"); }
    void OnDrag(const PointerEvent& e) override { Write("drag " + Text(e.delta)); }
    void OnEndDrag(const PointerEvent&) override { Write("end"); }

private:
    void Write(const std::string& what) { journal.push_back(GetNode().Name() + " " + what); }
};

// Takes clicks only.
class ClickRecorder : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override { journal.push_back(GetNode().Name() + " click"); }
};

struct EventSystemTest : ::testing::Test {
    Scene scene{{200, 100}};
    EventSystem* events = scene.Root().AddComponent<EventSystem>();
    Pointer finger{scene};

    EventSystemTest() { journal.clear(); }
    Node* AddRecorded(Node& parent, const std::string& name, Rect rect) {
        Node* node = AddCatcher(parent, name, rect);
        node->AddComponent<Recorder>();
        return node;
    }
};

TEST_F(EventSystemTest, ThePressGoesToTheTopmostCatcherWhichShieldsThoseBeneath) {
    AddRecorded(scene.Root(), "Back", {0, 0, 200, 100});
    AddRecorded(scene.Root(), "Front", {50, 0, 50, 50});
    AddRect(scene.Root(), "Decoration", {0, 0, 200, 100})->AddComponent<Image>(); // catches nothing

    finger.Click({60, 10});
    finger.Click({10, 10});
    EXPECT_EQ(journal, (Journal{"Front down", "Front up", "Front click 60,10", "Back down", "Back up",
                                "Back click 10,10"}));

    Node* backdrop = AddCatcher(scene.Root(), "Backdrop", {0, 0, 200, 100}); // a popup's, no handlers
    journal.clear();
    finger.Click({60, 10});
    EXPECT_TRUE(journal.empty());

    backdrop->SetActive(false); // a hidden one shields nothing
    finger.Click({60, 10});
    EXPECT_EQ(journal, (Journal{"Front down", "Front up", "Front click 60,10"}));
}

TEST_F(EventSystemTest, EachEventBubblesToTheNearestNodeTakingIt) {
    Node* panel = AddRecorded(scene.Root(), "Panel", {0, 0, 200, 100});
    Node* label = AddCatcher(*panel, "Label", {10, 10, 50, 20}); // takes nothing itself
    AddCatcher(*label, "Icon", {0, 0, 10, 10})->AddComponent<ClickRecorder>();

    finger.Click({15, 15}); // on the icon
    finger.Click({40, 15}); // on the label beside it
    EXPECT_EQ(journal, (Journal{"Panel down", "Panel up", "Icon click", "Panel down", "Panel up",
                                "Panel click 40,15"}));
}

TEST_F(EventSystemTest, WhatAMaskCutsAwayIsOnNothingInside) {
    AddRecorded(scene.Root(), "Back", {0, 0, 200, 100});
    Node* viewport = AddRect(scene.Root(), "Viewport", {0, 0, 100, 100});
    viewport->AddComponent<RectMask>();
    AddRecorded(*viewport, "Item", {50, 0, 100, 50}); // sticks out of the viewport on the right

    finger.Click({120, 10});
    finger.Click({60, 10});
    EXPECT_EQ(journal, (Journal{"Back down", "Back up", "Back click 120,10", "Item down", "Item up",
                                "Item click 60,10"}));
}

TEST_F(EventSystemTest, AClickStaysWithinTheThresholdAndEndsOverItsNode) {
    AddRecorded(scene.Root(), "Button", {0, 0, 100, 100});
    AddCatcher(scene.Root(), "Beside", {100, 0, 100, 100});
    events->SetPixelDragThreshold(10);
    struct Case {
        std::vector<Vec2> path; // after the press at (20, 20)
        bool clicks;
    };
    const Case cases[] = {
        {{{30, 20}}, true},            // just the threshold
        {{{31, 20}}, false},           // past it
        {{{50, 20}, {20, 20}}, false}, // past it and back
        {{{80, 80}}, false},           // far, but still over the button
        {{{150, 20}}, false},          // let go beside it
    };
    for (const Case& c : cases) {
        journal.clear();
        finger.Down({20, 20});
        for (const Vec2 p : c.path)
            finger.MoveTo(p);
        finger.Up();
        const bool clicked = journal.size() >= 3 && journal[2].starts_with("Button click");
        EXPECT_EQ(clicked, c.clicks) << "ending at " << Text(c.path.back());
    }
}

TEST_F(EventSystemTest, ADragGoesToTheNearestDragTakerAndLetsThePressedNodeGo) {
    Node* list = AddRecorded(scene.Root(), "List", {0, 0, 200, 100});
    Node* item = AddCatcher(*list, "Item", {0, 0, 100, 50});
    class PressOnly : public Component, public IPointerDownHandler, public IPointerUpHandler {
    public:
        void OnPointerDown(const PointerEvent&) override { journal.push_back("Item down"); }
        void OnPointerUp(const PointerEvent&) override { journal.push_back("Item up"); }
    };
    item->AddComponent<PressOnly>();
    item->AddComponent<ClickRecorder>();

    finger.Down({20, 20});
    finger.MoveTo({25, 20});
    EXPECT_EQ(journal, (Journal{"Item down"}));
    finger.MoveTo({45, 25}); // past the threshold: a drag from here on
    finger.MoveTo({45, 35});
    finger.Up();
    EXPECT_EQ(journal, (Journal{"Item down", "Item up", "List begin", "List drag 20,5", "List drag 0,10",
                                "List end"}));
}

TEST_F(EventSystemTest, FingersAndTheMouseArePointersOfTheirOwn) {
    AddRecorded(scene.Root(), "Left", {0, 0, 100, 100});
    AddRecorded(scene.Root(), "Right", {100, 0, 100, 100});
    Pointer mouse{scene, MOUSE_POINTER_ID};

    InputSnapshot both; // one frame: a finger goes down on the left, the mouse on the right
    finger.Describe(both, {10, 10}, TouchPhase::Began);
    mouse.Describe(both, {150, 10}, TouchPhase::Began);
    scene.SetInput(both);
    scene.Step(Pointer::FRAME_SECONDS);
    mouse.Up(); // the finger is missing from this frame without having ended (focus lost): no click
    EXPECT_EQ(journal, (Journal{"Left down", "Right down", "Right up", "Right click 150,10", "Left up"}));

    journal.clear();
    scene.SetInput({});
    mouse.Down({150, 10});
    events->SetEnabled(false); // switching events off lets go of every press
    EXPECT_EQ(journal, (Journal{"Right down", "Right up"}));
}

} // namespace
