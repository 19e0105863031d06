/*
 * Swings a node along a sine wave whose height shrinks linearly to nothing, measured from one
 * saved rest position.
 */
#include "effects/Shake.h"

#include <numbers>

namespace effects {

Shake* Shake::Start(engine::Node& node, float amplitude) {
    Shake* shake = node.GetComponent<Shake>();
    if (!shake) {
        shake = node.AddComponent<Shake>();
        // Saved only for a new shake: in mid-swing the node is off its rest, so saving again would
        // make it drift.
        shake->rest = node.LocalPosition();
    }
    shake->amplitude = amplitude;
    shake->ageSec = 0;
    return shake;
}

void Shake::Update() {
    ageSec += GetTime().deltaTime;
    engine::Node& node = GetNode();
    if (ageSec >= SHAKE_SEC) {
        node.SetLocalPosition(rest);
        Destroy();
        return;
    }
    const float fade = 1 - ageSec / SHAKE_SEC;
    const float swing = std::sin(2 * std::numbers::pi_v<float> * SWINGS_PER_SEC * ageSec);
    node.SetLocalPosition(rest + engine::Vec2{amplitude * fade * swing, 0});
}

} // namespace effects
