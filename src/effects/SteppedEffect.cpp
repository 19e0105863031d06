#include "effects/SteppedEffect.h"

#include "engine/core/Scene.h"

#include <cmath>

namespace effects {

void SteppedEffect::Update() {
    if (!IsPlaying()) return;
    pending += GetTime().deltaTime;
    // A frame that lands on a tick's time counts as in it, whatever the rounding of the division.
    constexpr double ON_TIME = 1e-6;
    const double tick = std::floor(GetTime().time / TickSec + ON_TIME);
    if (tick != lastTick) {
        lastTick = tick;
        const float seconds = pending;
        pending = 0;
        Advance(seconds);
    }
    GetScene().RequestFrameAt((tick + 1) * TickSec);
}

} // namespace effects
