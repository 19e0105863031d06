#pragma once
// The pictures of the pipe cells, as the scene stores them in PipeSettings, and how the players'
// pieces in hand are marked.

#include "engine/core/Node.h"
#include "pieces/HeldPieceLook.h"
#include "pieces/PipeSettings.h"

#include <array>
#include <functional>

namespace content {

// Gives every picture field of the settings its art file.
void AssignPieceArt(pieces::PipeSettings& settings);

// A node "PipeSettings" under `parent` carrying the scene's one PipeSettings, with the art.
pieces::PipeSettings* CreatePipeSettings(engine::Node& parent);

// Each player's mark, as their turning rings show it: the first player white with solid edges and a
// 1, the second gold with dotted edges and a 2.
const std::array<pieces::PlayerMark, 2>& PlayerMarks();

// The look of the held pieces on the folder of the players' pieces; `showsBadges` tells a
// two-player game.
pieces::HeldPiecesLook* AddHeldPiecesLook(engine::Node& folder, std::function<bool()> showsBadges);

} // namespace content
