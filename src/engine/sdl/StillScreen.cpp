/*
 * Turns the scene's next wake time into a sleep length, unless a changed picture or a held pointer
 * forbids sleeping.
 */
#include "engine/sdl/StillScreen.h"

#include <algorithm>

namespace engine::sdl {

double StillSeconds(const Scene& scene, bool pictureChanged, double frameSeconds) {
    const InputSnapshot& input = scene.Input();
    const auto& held = input.mouse.held;
    const bool pointerHeld =
        !input.touches.empty() || std::find(held.begin(), held.end(), true) != held.end();
    const double wakeIn = scene.NextWakeTime() - scene.GetTime().time;
    // An overdue wake, say -0.2 against a frame of 0.016, gives 0 too, not a negative sleep.
    return pictureChanged || pointerHeld || wakeIn <= frameSeconds ? 0 : wakeIn;
}

} // namespace engine::sdl
