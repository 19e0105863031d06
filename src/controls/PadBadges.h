#pragma once
// PadBadges: a small game-controller badge by each player's piece while a connected pad plays that
// player (KeyControls says which pad plays whom), so that who holds which pad reads at a glance.
// A badge goes with its pad: unplugged, it is gone at the next frame. None while the tutorial
// plays the pieces itself.

#include "common/CommonComponent.h"
#include "controls/KeyControls.h"
#include "engine/core/Math.h"

#include <array>

namespace table {
class TableUI;
}

namespace controls {

class PadBadges : public common::CommonComponent {
public:
    engine::Ref<table::TableUI> Table;
    // The badges of players 0 and 1: nodes anchored at a point of this node, which stays shown.
    std::array<engine::Ref<engine::Node>, KeyControls::MAX_PLAYERS> Badges;
    engine::Vec2 Offset; // from the middle of the piece to the badge's, in this node's units

protected:
    void Awake() override;
    void Update() override;
};

} // namespace controls
