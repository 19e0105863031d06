#pragma once
// TouchHands: a hand drawn at each finger on the screen and at the mouse, for demo videos and
// screenshots that show how the game is played. It reads the frame's input snapshot, so a replay
// shows the recorded touches exactly. A touching hand is drawn a little smaller, pressed into the
// screen, over a ring at its fingertip; the mouse's hand hovers without the ring until a button
// is down, and stays where the mouse was last seen (a mouse stays on the screen when a snapshot
// says nothing of it). Its node lies over everything else, in screen pixels.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {

class Node;

struct HandArt {
    std::string hand;     // the hand, pointing up
    std::string press;    // the ring under a pressing fingertip
    Vec2 tip;             // the fingertip in the hand's picture, in fractions of it (y up)
    float aspect = 0.75f; // the hand's width / height
};

class TouchHands : public Component {
public:
    explicit TouchHands(HandArt art_) : art(std::move(art_)) {}

    // The hand's height: this share of the screen's shorter side.
    static constexpr float HAND_SCREEN_SHARE = 0.16f;
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float RING_HAND_SHARE = 0.55f; // the ring's diameter, of the hand's height

protected:
    void Update() override;

private:
    // The hand (and its ring) for the i-th point this frame, made when first needed.
    void Place(size_t index, Vec2 position, bool pressing, float handHeight);

    HandArt art;
    size_t shown = 0;
    std::optional<Vec2> mouseAt;
};

// Adds the hands over everything under the root.
void AddTouchHands(Node& root, HandArt art);

} // namespace engine
