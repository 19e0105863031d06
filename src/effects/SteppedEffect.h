#pragma once
// SteppedEffect: the base of slow decorations (a coin turning, a halo blinking) that change their
// picture in steps, at ticks of game time shared by all of them, instead of every frame. A screen
// on which only they move then draws one frame a tick, however many of them there are, and sleeps
// in between: a coin turned every frame kept a still play screen drawing 20 frames a second. Like
// the other pauseable effects it stands still while its window is paused; the time paused does
// not count.

#include "app/PauseableCommonComponent.h"

#include <cmath>

namespace effects {

// The tick of the play screen's slow changes, the coins turning and the time ring draining: they
// change on the same frames.
inline constexpr float SLOW_TICK_SEC = 0.25f;

// Ticks fall on whole multiples of a tick's length from game time 0. A time within this share of a
// tick from a tick's start counts as on it, whatever the rounding of a division.
inline constexpr double ON_TICK = 1e-6;
// The tick `time` (game seconds) lies in.
inline double TickIndex(double time, double tickSec) {
    return std::floor(time / tickSec + ON_TICK);
}
// The start of the first tick at or after `time`.
inline double TickAtOrAfter(double time, double tickSec) {
    return std::ceil(time / tickSec - ON_TICK) * tickSec;
}

class SteppedEffect : public app::PauseableCommonComponent {
public:
    // Game seconds between two ticks. Ticks fall on whole multiples of it, so effects with the same
    // value change on the same frames.
    float TickSec = SLOW_TICK_SEC;

protected:
    // On the first frame of each tick: moves the effect on by the playing seconds since the last
    // call. False once it has come to rest: it then asks for no frames until it is restarted.
    virtual bool Advance(float seconds) = 0;
    // Starts the effect over: the playing time gathered towards the next tick is forgotten and a
    // rest ends.
    void Restart() {
        pending = 0;
        resting = false;
    }

    void Update() final;

private:
    float pending = 0; // playing seconds not yet handed to Advance
    bool resting = false;
    double lastTick = -1; // the tick last advanced to, counted from game time 0
};

} // namespace effects
