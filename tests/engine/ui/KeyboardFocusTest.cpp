// The keys' focus: the first key shows it, arrows move it by where controls lie, Enter clicks as a
// tap does, a popup's backdrop keeps it from the window beneath, a pointer hides it, and the game
// can claim the keys.

#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::AddCatcher;
using testing_support::AddRect;

namespace {

// Runs keyboard focus through whole scene frames: each input snapshot is handed to the scene, one
// step is taken, and the test looks at the focused node, the ring and the recorded clicks. The
// event system and the focus component both sit on the root, and buttons add their names to
// clicks. State carries over from frame to frame, so the order of presses matters: the first key
// only reveals the focus, and later ones act on it.
struct KeyboardFocusTest : ::testing::Test {
    Scene scene{{300, 300}};
    std::vector<std::string> clicks;
    KeyboardFocus* focus = nullptr;
    Node* ring = nullptr;

    KeyboardFocusTest() {
        scene.Root().AddComponent<EventSystem>();
        focus = scene.Root().AddComponent<KeyboardFocus>();
    }
    Node* AddButton(Node& parent, const std::string& name, Rect rect) {
        Node* node = AddCatcher(parent, name, rect);
        // The name is captured by copy because the parameter is a reference, which may be gone by
        // the time the button is clicked.
        node->AddComponent<Button>()->OnClick.Add(node, [this, name] { clicks.push_back(name); });
        return node;
    }
    // The list is everything held down during this one frame. A key left out counts as released,
    // so an empty list is how a test lets go of a key before pressing it again.
    void Press(std::initializer_list<Key> keys) {
        InputSnapshot input;
        for (const Key k : keys)
            input.keyboard.pressed.set(static_cast<size_t>(k));
        scene.SetInput(input);
        scene.Step(0.02f);
    }
    std::string Focused() const { return focus->Focused() ? focus->Focused()->Name() : "none"; }
};

TEST_F(KeyboardFocusTest, ArrowsMoveByPlaceAndEnterClicks) {
    //  [a]       [b]
    //       [c]
    AddButton(scene.Root(), "a", {10, 200, 60, 40});
    AddButton(scene.Root(), "b", {210, 200, 60, 40});
    AddButton(scene.Root(), "c", {110, 100, 60, 40});
    ring = AddRect(scene.Root(), "ring", {0, 0, 10, 10});
    ring->SetPivot({0.5f, 0.5f});
    focus->SetRing(ring);

    Press({});
    EXPECT_FALSE(focus->RingShown()) << "no ring before a key is used";
    Press({Key::Enter});
    EXPECT_EQ(Focused(), "a") << "the first key shows the focus on the first control";
    EXPECT_TRUE(clicks.empty()) << "and does nothing else";
    EXPECT_TRUE(focus->RingShown());
    // The ring's pivot is its middle, and it must land on the middle of "a": 10 + 60 / 2 = 40 and
    // 200 + 40 / 2 = 220.
    EXPECT_EQ(ring->ScreenRect().Center(), (Vec2{40, 220}));

    struct Move {
        Key key;
        const char* to;
    };
    // A second Right at "b" and the Left at "a" find nothing further that way, so the focus stays.
    // Going Up from "c", both "a" and "b" are 100 across and 100 up; "a" is the one expected.
    for (const Move& m : {Move{Key::Right, "b"}, Move{Key::Right, "b"}, Move{Key::Down, "c"},
                          Move{Key::Up, "a"}, Move{Key::Left, "a"}}) {
        Press({m.key});
        EXPECT_EQ(Focused(), m.to);
        Press({}); // let go
    }
    Press({Key::Space});
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});

    // The mouse takes over: the ring goes until the next key.
    InputSnapshot mouse;
    mouse.mouse.present = true;
    // This point lies on none of the buttons, so the press hides the ring without adding a click.
    mouse.mouse.position = {5, 5};
    mouse.mouse.pressed[0] = true;
    scene.SetInput(mouse);
    scene.Step(0.02f);
    EXPECT_FALSE(focus->RingShown());
    Press({Key::Enter});
    EXPECT_EQ(clicks.size(), 1u) << "the key after the mouse shows the focus again, no click";
}

TEST_F(KeyboardFocusTest, APopupTakesTheFocusAndShieldsTheWindowBeneath) {
    AddButton(scene.Root(), "menu", {10, 10, 60, 40});
    Press({Key::Down});
    ASSERT_EQ(Focused(), "menu");

    // Added after the menu button and covering the whole scene, so it lies on top of it.
    Node* popup = AddCatcher(scene.Root(), "backdrop", {0, 0, 300, 300});
    AddButton(*popup, "ok", {100, 100, 60, 40});
    // No key is held in this frame: the focus must leave the covered button by itself.
    Press({});
    EXPECT_EQ(Focused(), "ok") << "the control under the backdrop is out of reach";
    // The menu button does lie to the left of "ok", so only the backdrop keeps the focus from
    // moving there.
    Press({Key::Left});
    EXPECT_EQ(Focused(), "ok");
    Press({Key::Enter});
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(KeyboardFocusTest, KeysTheGameClaimsAreLeftAlone) {
    AddButton(scene.Root(), "only", {10, 10, 60, 40});
    // This press is spent on showing the focus, so the later ones are able to click.
    Press({Key::Enter});
    focus->ClaimKeys();
    Press({Key::Enter});
    EXPECT_TRUE(clicks.empty()) << "claimed in the frame before: the key is the game's";
    // Lets go of Enter so that the next frame holds a new press. ClaimKeys is not called again,
    // and the button then gets its one click.
    Press({});
    Press({Key::Enter});
    EXPECT_EQ(clicks, std::vector<std::string>{"only"});
}

} // namespace
