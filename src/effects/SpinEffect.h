#pragma once
// SpinEffect: turns its node steadily about the screen's axis, as the coins on the table do while
// they wait to be collected.

#include "common/CommonComponent.h"

namespace effects {

class SpinEffect : public common::CommonComponent {
public:
    // Degrees of game time per second; below 0 the node turns clockwise.
    float DegreesPerSecond = 0;

protected:
    void Update() override;
};

} // namespace effects
