#pragma once
// InputCollector: turns the raw input events of one frame into that frame's InputSnapshot. It owns
// the bookkeeping that does not depend on a backend: the mapping of the platform's finger ids to
// small stable numbers, touch phases, tap counts, mouse buttons pressed or released this frame.
// The backend only translates its events into these calls, already in screen pixels with y up.
//
// Phases: a finger reports Began in the frame it went down, then Moved or Stationary, then Ended
// (or Canceled) once, in the frame after which its number is free again. A finger that goes down
// and up between two frames still reports Began, and Ended in the frame after. Began gives the
// place where the finger landed, and a mouse snapshot in which a button went down gives the place
// of the press: what they travelled after it is the next frame's movement.

#include "engine/core/Math.h"
#include "engine/input/InputSnapshot.h"

#include <array>
#include <cstdint>

namespace engine {

class InputCollector {
public:
    static constexpr int MAX_TOUCHES = 20; // finger numbers 0..19
    static constexpr int MAX_PADS = 8;     // pad numbers 0..7
    // Of the stick's travel (0..1): nearer the middle than this, a worn stick still reads as still.
    static constexpr float STICK_DEAD_ZONE = 0.3f;

    // A second tap counts on from the first when it begins soon after the first ended, near it,
    // and the first was short and did not wander.
    struct TapRules {
        double maxTapSeconds = 0.5;   // longest press that is still a tap
        double multiTapSeconds = 0.4; // from one tap's end to the next one's start
        float slopPixels = 40;        // how far a tap may wander, and the next one land from it
    };

    InputCollector() = default;
    explicit InputCollector(TapRules rules_) : rules(rules_) {}

    void SetTouchSupported(bool value) { touchSupported = value; }

    // rawId is the platform's finger id; seconds is the event's time on any steady clock.
    void FingerDown(int64_t rawId, Vec2 position, double seconds);
    void FingerMove(int64_t rawId, Vec2 position);
    void FingerUp(int64_t rawId, Vec2 position, double seconds);
    // Every finger that is down ends as Canceled (the window lost the focus, the system took over).
    void CancelTouches();

    void MouseMove(Vec2 position);
    void MouseButtonChanged(MouseButton button, bool down, Vec2 position);
    void MouseWheel(Vec2 steps);
    void BackKey() { backKey = true; }
    void MenuKey() { menuKey = true; }
    void DebugKey() { debugKey = true; }

    void KeyChanged(Key key, bool down);
    // rawId is the platform's id of the pad. Connecting gives its number, or -1 when MAX_PADS are in.
    int PadConnected(int64_t rawId);
    void PadDisconnected(int64_t rawId);
    void PadButtonChanged(int64_t rawId, PadButton button, bool down);
    // One axis of the left stick: -1..1, y up.
    void PadStickMoved(int64_t rawId, bool vertical, float value);
    // Every key and pad button goes up (the window lost the focus: their releases go elsewhere).
    void ReleaseKeys();

    // What this frame saw; the per-frame parts (presses, releases, wheel, keys) start again empty.
    InputSnapshot NextSnapshot();

private:
    struct Finger {
        bool used = false;
        int64_t rawId = 0;
        Vec2 position, reported; // now, and as the last snapshot gave it
        Vec2 downPosition;
        double downSeconds = 0;
        bool began = false; // not reported yet
        bool up = false;    // lifted (or canceled), not reported yet
        bool canceled = false;
        int tapCount = 1;
    };
    struct LastTap {
        bool valid = false;
        double endSeconds = 0;
        Vec2 position;
        int count = 0;
    };

    struct Pad {
        bool used = false;
        int64_t rawId = 0;
        PadState state;
    };

    Finger* FindDown(int64_t rawId);
    Pad* FindPad(int64_t rawId);

    TapRules rules;
    std::array<Finger, MAX_TOUCHES> fingers{};
    LastTap lastTap;
    bool touchSupported = false;
    MouseState mouse;                       // as the next snapshot gives it
    Vec2 mousePosition;                     // where the pointer is now
    std::array<bool, 3> releaseNextFrame{}; // a button released in the frame it was pressed
    bool backKey = false, menuKey = false, debugKey = false;
    KeyboardState keyboard;
    std::array<Pad, MAX_PADS> pads{};
};

} // namespace engine
