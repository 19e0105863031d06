/*
 * Throws a coin on a random arc and fakes its spin by resizing it; Init reads the node's screen
 * position, so the coin must be in place before the call.
 */
#include "effects/FallingCoin.h"

#include "effects/Falling.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace effects {

void FallingCoin::Init() {
    engine::Node& node = GetNode();
    const bool inLeftHalf = node.Position().x < GetScene().ScreenSize().x / 2;
    const float sideways = 20 + 280 * RandomValue();
    Speed = {inLeftHalf ? sideways : -sideways, 100 + 100 * RandomValue()};
    node.SetLocalRotation({});
}

void FallingCoin::Update() {
    engine::Node& node = GetNode();
    Fall(node, Speed, GetTime().deltaTime);

    // A ping-pong of game time: up from 0 to the range, down to 0, and again.
    const double phase = std::fmod(GetTime().time * SPIN_SPEED, 2.0 * SPIN_RANGE);
    // Phase 0.3 gives p = 0.3 on the way up and phase 1.3 gives 0.3 again on the way down, so the
    // height is half the width both times.
    const float p = static_cast<float>(SPIN_RANGE - std::abs(phase - SPIN_RANGE));
    const float width = node.Size().x;
    node.SetSize({width, width * (MIN_HEIGHT_PER_WIDTH + p)});

    if (IsBelowScreen(node)) node.Destroy();
}

} // namespace effects
