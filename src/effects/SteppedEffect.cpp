/*
 * Gathers frame time and hands it to Advance once a tick, then asks for a frame at the next tick.
 */
#include "effects/SteppedEffect.h"

#include "engine/core/Scene.h"

namespace effects {

void SteppedEffect::Update() {
    if (!IsPlaying() || resting) return;
    pending += GetTime().deltaTime;
    const double tick = TickIndex(GetTime().time, TickSec);
    if (tick != lastTick) {
        lastTick = tick;
        const float seconds = pending;
        pending = 0;
        resting = !Advance(seconds);
        if (resting) return;
    }
    // In tick 7 of 0.25 s this asks for 2.0 s.
    GetScene().RequestFrameAt((tick + 1) * TickSec);
}

} // namespace effects
