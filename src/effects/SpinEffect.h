#pragma once
// SpinEffect: turns its node steadily about the screen's axis, as the coins on the table do while
// they wait to be collected. It turns in ticks of a quarter of a second (7.5 to 15 degrees at the
// coins' speeds), all coins together, so that a table left alone draws four frames a second for
// them. It stands still while its window is paused: a paused game draws nothing new.

#include "effects/SteppedEffect.h"

namespace effects {

class SpinEffect : public SteppedEffect {
public:
    // Degrees of game time per second; below 0 the node turns clockwise.
    float DegreesPerSecond = 0;

protected:
    bool Advance(float seconds) override;
};

} // namespace effects
