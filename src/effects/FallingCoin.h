#pragma once
// FallingCoin: a collected coin that hops up, flies towards the middle of the screen and falls off
// it, squeezed and stretched in height as if it spun about its vertical axis. Added by the table
// to the coin's node once it lies in the falling folder; destroys the node below the screen.

#include "common/CommonComponent.h"

namespace effects {

class FallingCoin : public common::CommonComponent {
public:
    // The height runs between 0.2 and 1 times the width, back and forth at this many units of the
    // 0.8 range per game second.
    static constexpr float SPIN_SPEED = 4.5f;
    static constexpr float SPIN_RANGE = 0.8f;
    static constexpr float MIN_HEIGHT_PER_WIDTH = 0.2f;

    engine::Vec2 Speed; // units per second

    // Throws the coin: 20..300 units per second sideways towards the screen's vertical centre line,
    // 100..200 up; its turn is reset.
    void Init();

protected:
    void Update() override;
};

} // namespace effects
