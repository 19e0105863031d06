#pragma once
// The table as the play screen holds it: the rail round the play area, the table with its frame,
// header and title, the inner area whose height sets the cell size, the content rectangle of the
// cell centres, and on it, bottom to top, the picture, floor, grid, pipe, bonus, shadow, piece and
// falling layers. With the floor art, the shadow art and the table's sounds. The time ring, the
// lives and the score in the header and the game-over display are TableHeader.h's.
//
// The layout in layout units: the table stands in the middle of the play screen, 100 units from
// its top and bottom (the rail's thickness there); its header is 200 high; the inner area is set in
// 20 units on the left, right and bottom. So a 1080 x 1920 play screen gives 10 x 16 cells.

#include "content/sounds/SoundCatalogue.h"
#include "engine/core/Node.h"
#include "table/TableUI.h"

namespace content {

constexpr float TABLE_RAIL_UNITS = 100;
constexpr float TABLE_HEADER_UNITS = 200;
constexpr float TABLE_INSET_UNITS = 20;

// The table's floor art: four tiles that also make a 2 x 2 pattern in the order mode, and the
// tile over the hidden picture.
inline constexpr const char* FLOOR_SPRITES[] = {"art/Floor1.svg", "art/Floor2.svg", "art/Floor3.svg",
                                                "art/Floor4.svg"};
inline constexpr const char* FLOOR_ABOVE_PICTURE_SPRITE = "art/FloorAbovePicture.svg";

// Builds the play screen "PlayScreen" stretched over `parent` and returns its table. The clips
// come from `sounds` (none: silence); the scene's PipeSettings are made when there are none yet.
table::TableUI* BuildTableScene(engine::Node& parent, const SoundCatalogue* sounds);

// The table's clips from the catalogue.
void AssignTableSounds(table::TableUI& table, const SoundCatalogue& sounds);

} // namespace content
