/*
 * Reduces keys or a pad to one grid step, and spaces out the repeats while that direction stays
 * held.
 */
#include "engine/input/KeyRepeat.h"

#include <cmath>

namespace engine {

namespace {
constexpr float STICK_STEP = 0.5f; // of the stick's travel: leaning further is a step
} // namespace

GridStep HeldDirection(const KeyboardState& keys, Key up, Key down, Key left, Key right) {
    const auto on = [&keys](Key k) { return keys.Held(k) || keys.Pressed(k) ? 1 : 0; };
    // Opposite keys cancel out: left and right together give 0.
    return {on(right) - on(left), on(up) - on(down)};
}

GridStep HeldDirection(const PadState& pad) {
    const auto on = [&pad](PadButton b) { return pad.Held(b) || pad.Pressed(b) ? 1 : 0; };
    const GridStep dpad{on(PadButton::DpadRight) - on(PadButton::DpadLeft),
                        on(PadButton::DpadUp) - on(PadButton::DpadDown)};
    if (!dpad.None()) return dpad;
    const Vec2 s = pad.stick;
    const auto sign = [](float v) { return v > 0 ? 1 : -1; };
    // Equal leans go to x, so the stick never steps diagonally, though the d-pad can.
    if (std::abs(s.x) >= std::abs(s.y))
        return std::abs(s.x) > STICK_STEP ? GridStep{sign(s.x), 0} : GridStep{};
    return std::abs(s.y) > STICK_STEP ? GridStep{0, sign(s.y)} : GridStep{};
}

GridStep KeyRepeat::Next(GridStep held, bool fresh, double now) {
    if (held.None()) {
        last = {};
        return {};
    }
    if (fresh || held != last) {
        last = held;
        due = now + FIRST_REPEAT_SEC;
        return held;
    }
    if (now < due) return {};
    // Counted from due, not now, to keep the rate even: a repeat due at 0.35 but taken at 0.36 is
    // followed by one at 0.44.
    due += REPEAT_SEC;
    if (due <= now) due = now + REPEAT_SEC; // after a stall, one step, not a burst
    return held;
}

} // namespace engine
