#pragma once
// What the input devices said during one frame. The backend fills one snapshot per frame; the
// scene hands it to everyone unfiltered. Positions are screen pixels, y growing upwards.

#include "engine/core/Math.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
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

// The keys the game may read, by the letter or name printed on them (so Z is the key labelled Z on
// every layout). Held keys the system repeats are not pressed again: repeats are the reader's.
enum class Key {
    Up,
    Down,
    Left,
    Right,
    Enter,
    Space,
    Tab,
    Escape,
    Backspace,
    LeftShift,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};
constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);

struct KeyboardState {
    std::bitset<KEY_COUNT> held;    // down now
    std::bitset<KEY_COUNT> pressed; // went down this frame (it may be up again already)

    bool Held(Key k) const { return held[static_cast<size_t>(k)]; }
    bool Pressed(Key k) const { return pressed[static_cast<size_t>(k)]; }
    bool Any() const { return held.any() || pressed.any(); }
};

// A game controller's buttons, by their place on the pad (A is the bottom face button).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
constexpr size_t PAD_BUTTON_COUNT = static_cast<size_t>(PadButton::Count);

struct PadState {
    int padId = 0; // small and stable while the pad is connected: 0..7, the lowest free at connection
    std::bitset<PAD_BUTTON_COUNT> held, pressed;
    Vec2 stick; // the left stick, -1..1 each way, y up; 0 inside its dead zone

    bool Held(PadButton b) const { return held[static_cast<size_t>(b)]; }
    bool Pressed(PadButton b) const { return pressed[static_cast<size_t>(b)]; }
};

struct InputSnapshot {
    std::vector<Touch> touches;
    bool touchSupported = false;
    MouseState mouse;
    bool backKey = false; // Escape, or the phone's back key, went down this frame
    bool menuKey = false;
    bool debugKey = false; // F1, the developer's key, went down this frame
    KeyboardState keyboard;
    std::vector<PadState> pads; // every connected pad, by padId
    // Lines a tool's recording hands the game in this frame, in place of devices (a simulated
    // player's moves); the game reads its own words in them. A live run has none.
    std::vector<std::string> script;
};

} // namespace engine
