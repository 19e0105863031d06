#include "engine/input/InputCollector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

InputCollector::Finger* InputCollector::FindDown(int64_t rawId) {
    for (Finger& f : fingers)
        if (f.used && !f.up && f.rawId == rawId) return &f;
    return nullptr;
}

void InputCollector::FingerDown(int64_t rawId, Vec2 position, double seconds) {
    if (Finger* known = FindDown(rawId)) { // its lift got lost: just follow it
        known->position = position;
        return;
    }
    // The lowest free number, so that one finger alone is always 0. A number whose Ended has not
    // been reported yet is not free.
    Finger* finger = nullptr;
    for (Finger& f : fingers)
        if (!f.used) {
            finger = &f;
            break;
        }
    if (!finger) return; // more fingers than anyone tracks
    const bool continuesTap = lastTap.valid && seconds - lastTap.endSeconds <= rules.multiTapSeconds &&
                              Distance(position, lastTap.position) <= rules.slopPixels;
    *finger = Finger{};
    finger->used = finger->began = true;
    finger->rawId = rawId;
    finger->position = finger->reported = finger->downPosition = position;
    finger->downSeconds = seconds;
    finger->tapCount = continuesTap ? lastTap.count + 1 : 1;
}

void InputCollector::FingerMove(int64_t rawId, Vec2 position) {
    if (Finger* f = FindDown(rawId)) f->position = position;
}

void InputCollector::FingerUp(int64_t rawId, Vec2 position, double seconds) {
    Finger* f = FindDown(rawId);
    if (!f) return;
    f->position = position;
    f->up = true;
    const bool wasTap = seconds - f->downSeconds <= rules.maxTapSeconds &&
                        Distance(position, f->downPosition) <= rules.slopPixels;
    lastTap = wasTap ? LastTap{true, seconds, position, f->tapCount} : LastTap{};
}

void InputCollector::CancelTouches() {
    for (Finger& f : fingers)
        if (f.used && !f.up) f.up = f.canceled = true;
    lastTap = {};
}

void InputCollector::MouseMove(Vec2 position) {
    mouse.present = true;
    mousePosition = position;
    // The frame in which a button went down shows the pointer where it went down, as with a finger:
    // the way it went after the press comes with the next frame as a movement.
    if (std::none_of(mouse.pressed.begin(), mouse.pressed.end(), [](bool b) { return b; }))
        mouse.position = position;
}

void InputCollector::MouseButtonChanged(MouseButton button, bool down, Vec2 position) {
    MouseMove(position);
    const auto i = static_cast<size_t>(button);
    if (!down && mouse.pressed[i]) {
        // A quick click that went down and up within one frame: this frame sees the press, the
        // next one the release, or nobody would ever see the button down.
        releaseNextFrame[i] = true;
        return;
    }
    mouse.held[i] = down;
    (down ? mouse.pressed : mouse.released)[i] = true;
}

void InputCollector::MouseWheel(Vec2 steps) {
    mouse.present = true;
    mouse.wheel += steps;
}

void InputCollector::KeyChanged(Key key, bool down) {
    const auto i = static_cast<size_t>(key);
    keyboard.held[i] = down;
    if (down) keyboard.pressed[i] = true;
}

InputCollector::Pad* InputCollector::FindPad(int64_t rawId) {
    for (Pad& pad : pads)
        if (pad.used && pad.rawId == rawId) return &pad;
    return nullptr;
}

int InputCollector::PadConnected(int64_t rawId) {
    if (const Pad* known = FindPad(rawId)) return known->state.padId;
    for (size_t i = 0; i < pads.size(); ++i)
        if (!pads[i].used) {
            pads[i] = Pad{true, rawId, {}};
            pads[i].state.padId = static_cast<int>(i);
            return pads[i].state.padId;
        }
    return -1;
}

void InputCollector::PadDisconnected(int64_t rawId) {
    if (Pad* pad = FindPad(rawId)) pad->used = false;
}

void InputCollector::PadButtonChanged(int64_t rawId, PadButton button, bool down) {
    Pad* pad = FindPad(rawId);
    if (!pad) return;
    const auto i = static_cast<size_t>(button);
    pad->state.held[i] = down;
    if (down) pad->state.pressed[i] = true;
    if (down && button == PadButton::B) backKey = true; // B backs, as on every console
}

void InputCollector::PadStickMoved(int64_t rawId, bool vertical, float value) {
    Pad* pad = FindPad(rawId);
    if (!pad) return;
    (vertical ? pad->state.stick.y : pad->state.stick.x) =
        std::abs(value) < STICK_DEAD_ZONE ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void InputCollector::ReleaseKeys() {
    keyboard.held.reset();
    for (Pad& pad : pads) {
        pad.state.held.reset();
        pad.state.stick = {};
    }
}

InputSnapshot InputCollector::NextSnapshot() {
    InputSnapshot snapshot;
    snapshot.touchSupported = touchSupported;
    for (int id = 0; id < MAX_TOUCHES; ++id) {
        Finger& f = fingers[static_cast<size_t>(id)];
        if (!f.used) continue;
        Touch touch;
        touch.fingerId = id;
        // A new finger is reported where it landed: the way it went since then comes with the next
        // snapshot as a movement, or a quick swipe would lose the part of its first frame.
        touch.position = f.began ? f.downPosition : f.position;
        touch.deltaPosition = touch.position - f.reported;
        touch.tapCount = f.tapCount;
        if (f.began) {
            touch.phase = TouchPhase::Began;
            f.began = false; // a lift in the same frame waits for the next snapshot
        } else if (f.up) {
            touch.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.used = false;
        } else {
            touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.reported = touch.position;
        snapshot.touches.push_back(touch);
    }
    snapshot.mouse = mouse;
    snapshot.backKey = backKey;
    snapshot.menuKey = menuKey;
    snapshot.debugKey = debugKey;
    snapshot.keyboard = keyboard;
    keyboard.pressed.reset();
    for (Pad& pad : pads)
        if (pad.used) {
            snapshot.pads.push_back(pad.state);
            pad.state.pressed.reset();
        }
    mouse.position = mousePosition;
    mouse.pressed = {};
    mouse.released = {};
    mouse.wheel = {};
    for (size_t i = 0; i < releaseNextFrame.size(); ++i)
        if (std::exchange(releaseNextFrame[i], false)) {
            mouse.held[i] = false;
            mouse.released[i] = true;
        }
    backKey = menuKey = debugKey = false;
    return snapshot;
}

} // namespace engine
