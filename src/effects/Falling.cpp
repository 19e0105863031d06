/*
 * Steps falling nodes by frame time; from rest, a 0.1 s frame gives a vertical speed of -50 and a
 * move of -5 units.
 */
#include "effects/Falling.h"

#include "common/CommonMath.h"
#include "engine/core/Node.h"

namespace effects {

void Fall(engine::Node& node, engine::Vec2& speed, float deltaTime) {
    speed.y += GRAVITY * deltaTime;
    node.SetLocalPosition(node.LocalPosition() + speed * deltaTime);
}

bool IsBelowScreen(const engine::Node& node) {
    return node.Position().y < BELOW_SCREEN_Y;
}

float RandomValue() {
    return common::CommonMath::GetRandomFloat(0, 1);
}

} // namespace effects
