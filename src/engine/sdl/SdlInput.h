#pragma once
// SDL's input events into the InputCollector, in the game's screen pixels (y up). The bookkeeping
// (finger numbers, phases, taps) is the collector's; this only translates.

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {
class InputCollector;
}

namespace engine::sdl {

// windowSize: the window in pointer coordinates; screen: its drawable pixels.
void TranslateInput(const SDL_Event& event, Vec2 windowSize, Vec2 screen, InputCollector& input);

} // namespace engine::sdl
