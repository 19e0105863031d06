#pragma once
// What the input devices said during one frame. The backend fills one snapshot per frame; the
// scene hands it to everyone unfiltered. Positions are screen pixels, y growing upwards.

#include "engine/core/Math.h"

#include <array>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;   // small and stable while the finger is down: 0..19
    Vec2 position;      // pixels
    Vec2 deltaPosition; // pixels moved since the position the previous snapshot gave
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; // 2 for the second tap of a quick double tap, and so on
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct MouseState {
    bool present = false;           // a mouse has been seen
    Vec2 position;                  // pixels
    std::array<bool, 3> held{};     // down now
    std::array<bool, 3> pressed{};  // went down this frame
    std::array<bool, 3> released{}; // went up this frame
    Vec2 wheel;                     // wheel steps this frame (y > 0: away from the user)

    bool Held(MouseButton b) const { return held[static_cast<size_t>(b)]; }
    bool Pressed(MouseButton b) const { return pressed[static_cast<size_t>(b)]; }
    bool Released(MouseButton b) const { return released[static_cast<size_t>(b)]; }
};

struct InputSnapshot {
    std::vector<Touch> touches;
    bool touchSupported = false;
    MouseState mouse;
    bool backKey = false; // Escape, or the phone's back key, went down this frame
    bool menuKey = false;
    bool debugKey = false; // F1, the developer's key, went down this frame
};

} // namespace engine
