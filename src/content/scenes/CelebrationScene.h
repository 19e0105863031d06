#pragma once
// The celebration of a completed station as the play screen holds it: over the table's cells,
// the welding spark and its trail round the picture, the picture that flies to the middle of the
// table, the ribbon with the station number above it and the sparkles round the picture's frame.

#include "content/sounds/SoundCatalogue.h"
#include "table/TableUI.h"

namespace content {

// Builds the celebration over the table content and hands it to the table; the clips come from
// `sounds` (none: silence).
void AddPictureCompletedAnimation(table::TableUI& table, const SoundCatalogue* sounds);

// The faint line round the place a picture will lie in before its coins reveal it, on the layer
// given (over the floor, under the pipes).
void AddPictureOutline(table::TableUI& table, engine::Node& layer);

} // namespace content
