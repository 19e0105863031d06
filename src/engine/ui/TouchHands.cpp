/*
 * Shows the frame's touches and the mouse as hands, reusing child nodes from frame to frame.
 * Update numbers the points from 0, touches first and the mouse last, and Place makes or moves the
 * child with that number. The node's children must therefore be these hands alone, and a number is
 * not tied to one finger.
 */
#include "engine/ui/TouchHands.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

namespace {

Image* AddSprite(Node& parent, const char* name, const std::string& sprite) {
    auto* image = parent.AddChild(name)->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false); // a picture of the input, never in its way
    return image;
}

} // namespace

void TouchHands::Update() {
    const InputSnapshot& input = GetScene().Input();
    const Vec2 screen = GetScene().ScreenSize();
    const float handHeight = std::min(screen.x, screen.y) * HAND_SCREEN_SHARE;
    size_t index = 0;
    for (const Touch& touch : input.touches) {
        // A touch that ends this frame is still drawn, at full size and without its ring.
        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Place(index++, touch.position, !lifted, handHeight);
    }
    const auto& held = input.mouse.held;
    const bool mouseDown = input.mouse.present && std::find(held.begin(), held.end(), true) != held.end();
    if (input.mouse.present) mouseAt = input.mouse.position;
    if (mouseAt) Place(index++, *mouseAt, mouseDown, handHeight);
    // With three points last frame and one now, children 1 and 2 are hidden, kept for later use.
    for (size_t i = index; i < shown; ++i)
        GetNode().Child(i)->SetActive(false);
    shown = index;
}

void TouchHands::Place(size_t index, Vec2 position, bool pressing, float handHeight) {
    Node& node = GetNode();
    // Numbers rise by one from 0, so one new child is enough. Place relies on the order in it:
    // ring first, hand second.
    if (index >= node.ChildCount()) {
        Node* point = node.AddChild("Hand");
        point->SetSizeDelta({0, 0});
        AddSprite(*point, "Press", art.press);
        // With the pivot at the fingertip, the tip stays on the point when the hand is scaled.
        AddSprite(*point, "Hand", art.hand)->GetNode().SetPivot(art.tip);
    }
    Node& point = *node.Child(index);
    point.SetActive(true);
    point.SetPosition(position);
    Node& ring = *point.Child(0);
    ring.SetActive(pressing);
    // On a 1000 x 2000 screen the hand is 160 high and the ring 88 wide.
    ring.SetSizeDelta(Vec2{1, 1} * (handHeight * RING_HAND_SHARE));
    Node& hand = *point.Child(1);
    hand.SetSizeDelta({handHeight * art.aspect, handHeight});
    hand.SetLocalScale(pressing ? PRESSED_SCALE : 1.0f);
}

void AddTouchHands(Node& root, HandArt art) {
    root.AddChild("TouchHands")->AddComponent<TouchHands>(std::move(art));
}

} // namespace engine
