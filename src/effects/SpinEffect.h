#pragma once
// SpinEffect: turns its node steadily about the screen's axis, as the coins on the table do while
// they wait to be collected. It stands still while its window is paused: a paused game draws
// nothing new.

#include "app/PauseableCommonComponent.h"

namespace effects {

class SpinEffect : public app::PauseableCommonComponent {
public:
    // Degrees of game time per second; below 0 the node turns clockwise.
    float DegreesPerSecond = 0;

protected:
    void Update() override;
};

} // namespace effects
