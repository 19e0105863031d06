#include "effects/SpinEffect.h"

#include <cmath>

namespace effects {

bool SpinEffect::Advance(float seconds) {
    engine::Node& node = GetNode();
    // Kept within one turn so that a coin left for minutes keeps a precise angle.
    const float degrees = std::fmod(node.LocalRotation().z + DegreesPerSecond * seconds, 360.0f);
    node.SetLocalRotationZ(degrees);
    return true;
}

} // namespace effects
