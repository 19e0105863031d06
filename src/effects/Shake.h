#pragma once
// Shake: a short sideways shudder of a node about where it rests, fading out, as a piece does when
// the table refuses it. Once it has shaken, the node is back at rest and the shake removes itself,
// so it costs nothing afterwards.

#include "common/CommonComponent.h"

namespace effects {

class Shake : public common::CommonComponent {
public:
    static constexpr float SHAKE_SEC = 0.4f;
    static constexpr float SWINGS_PER_SEC = 10; // full left-right swings

    // Shakes the node by up to `amplitude` (its parent's units) each way. A node already shaking
    // starts over from the same rest, so shakes never add up.
    static Shake* Start(engine::Node& node, float amplitude);

    engine::Vec2 Rest() const { return rest; }

protected:
    void Update() override;

private:
    engine::Vec2 rest;
    float amplitude = 0;
    float ageSec = 0;
};

} // namespace effects
