#pragma once
// What the falling effects share: one gravity for everything that leaves the table, the frame step
// of a free fall, the line below the screen where a fallen thing is surely out of sight, and the
// plain random value in [0, 1) that all their throws are made of.

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace effects {

// Change of the vertical speed, units per second every second, in the falling folder's local units
// (screen pixels on an unscaled canvas). Pieces, coins and floor tiles all fall with it.
constexpr float GRAVITY = -500;

// A coin or a tile whose pivot is this far below the screen's bottom edge (pixels) is gone for
// good, whatever its size and turn.
constexpr float BELOW_SCREEN_Y = -200;

// One frame of a free fall: gravity changes the vertical speed first, then the node moves by the
// new speed.
void Fall(engine::Node& node, engine::Vec2& speed, float deltaTime);

bool IsBelowScreen(const engine::Node& node);

// One draw of the shared generator, uniform in [0, 1).
float RandomValue();

} // namespace effects
