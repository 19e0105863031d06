#pragma once
// From the game's screen (pixels, y up, (0, 0) at the bottom-left) to SDL's (pixels, y down, (0, 0)
// at the top-left) and back. No SDL here: the maths is tested on its own.

#include "engine/core/Math.h"

#include <optional>

namespace engine::sdl {

// Whole pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels whose centres lie inside `clip`, within a screen of `screen` pixels; nothing when no
// pixel does, and then whatever it clips need not be drawn at all.
std::optional<PixelRect> ClipToPixels(const Rect& clip, Vec2 screen);

// A point of the window (SDL's window coordinates, which on a high-density display are fewer
// than its pixels) to the game's screen pixels.
Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 screen);

// A finger's position, 0..1 over the touch surface from the top-left, to screen pixels.
inline Vec2 TouchToScreen(Vec2 normalised, Vec2 screen) {
    return {normalised.x * screen.x, (1 - normalised.y) * screen.y};
}

} // namespace engine::sdl
