#pragma once
// A gallery of the whole catalogue: one piece of each of the 40 shapes, made by Create, laid out
// in a grid, for looking at the art and the pieces together (screenshots, the --pieces view).

#include "engine/core/Node.h"
#include "pieces/PieceColors.h"

namespace content {

// Builds the gallery under `parent` and returns its node ("PieceGallery", stretched over the
// parent). Each shape gets a square slot named after its type, the piece centred in it; the
// grid has 8 columns on a landscape parent and 5 on a portrait one, and the cells are as large as
// the parent allows. `waterLevel` (0..1) is how far water has run along each piece's path from
// one of its ends: the bends and straights then show partial fills from the side the water came in.
// Makes the scene's PipeSettings (with the art) when there is none yet.
engine::Node* BuildPieceGallery(engine::Node& parent, const pieces::PieceColors& colors,
                                float waterLevel = 1);

} // namespace content
