#pragma once
// The pictures of the pipe cells, as the scene stores them in PipeSettings.

#include "engine/core/Node.h"
#include "pieces/PipeSettings.h"

namespace content {

// Gives every picture field of the settings its art file.
void AssignPieceArt(pieces::PipeSettings& settings);

// A node "PipeSettings" under `parent` carrying the scene's one PipeSettings, with the art.
pieces::PipeSettings* CreatePipeSettings(engine::Node& parent);

} // namespace content
