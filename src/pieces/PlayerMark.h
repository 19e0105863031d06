#pragma once
// PlayerMark: what tells one player's things from the other's in a two-player game, by more than
// colour: the held piece's rim and badge, the landing shadow's pattern, and the turning ring.

#include "engine/core/Math.h"

#include <string>

namespace pieces {

struct PlayerMark {
    engine::Color Color = engine::Color::White(); // the rim, the badge's figure and the ring
    std::string Badge;                            // a numbered disc: white figure, dark disc
    std::string Shadow;                           // the landing shadow, its edge in the player's pattern
    engine::Color ShadowColor{0, 0, 0, 0.25f};
};

} // namespace pieces
