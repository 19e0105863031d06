#pragma once
// The game's state in the table's header, and the game-over display over the cells.
//
// The header holds, from left to right: the corner button (back or pause, the play screen's), the
// time ring with the lives in its middle, the title's slot (the level title, or the mini shop on
// stations with a shop), the score, and the settings button. The ring and the score stand next to
// the corner buttons, measured like them from the screen's sides, so they keep clear of the buttons
// whatever the table's width; the title's slot in the middle is clear of them on the narrowest
// screens (1080 units) and has the whole middle of a landscape header around it.

#include "content/scenes/PlayScreen.h"
#include "content/scenes/TableScene.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/core/Node.h"
#include "table/TableUI.h"

namespace content {

// The middles of the play screen's corner buttons: this far in from the screen's sides, and the
// header's middle down from the screen's top.
constexpr float CORNER_BUTTON_FROM_SIDE_UNITS =
    table::TableUI::SIDE_MARGIN_UNITS / 2 + TABLE_INSET_UNITS + CORNER_BUTTON_UNITS / 2;
constexpr float HEADER_MIDDLE_FROM_TOP_UNITS = TABLE_RAIL_UNITS + TABLE_HEADER_UNITS / 2;

// Wide, in the middle of the header: 16 units clear of the ring and of the score on the narrowest
// screens (1080 units).
constexpr float HEADER_TITLE_SLOT_UNITS = 284;
constexpr float HEADER_TITLE_FONT_SIZE = 64; // "45. Szint" fits the slot

// The time ring, the lives label and the score counter on `screen` (the play screen's node, over
// the table's header), wired to the table. The score's spin sound comes from `sounds` (none: silence).
void AddLivesTimeAndScore(table::TableUI& table, engine::Node& screen, const SoundCatalogue* sounds);

// The game-over display, hidden, stretched over `area` (the table's inner area).
void AddGameOverDisplay(table::TableUI& table, engine::Node& area);

} // namespace content
