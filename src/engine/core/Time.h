#pragma once
// The clock of one frame. Logic reads it from its scene; nothing in the game reads a wall clock.

#include <cstdint>

namespace engine {

struct Time {
    // A frame never lasts longer than this for the game, so a stall (a dragged window, a slow disk)
    // cannot drain a timer or jump an animation at once.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    float deltaTime = 0;    // seconds of game time the current frame covers
    double time = 0;        // seconds of game time since the scene started
    int64_t frameCount = 0; // frames stepped so far; the current frame's number
};

} // namespace engine
