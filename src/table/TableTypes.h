#pragma once
// The small value types of the table: how floor pictures are chosen, where the hidden picture
// goes, what a put answers, and the rectangle of cells the picture covers.

#include "common/Cell.h"

#include <cstdint>

namespace table {

enum class FloorTileModes : int32_t { Order = 0, Random = 1, OnlyOne = 2 };

enum class PictureLocationModes : int32_t { Center = 0, Random = 1 };

// The answer of every put operation.
enum class PutResults : int32_t {
    Failed = 0,                  // refused; nothing changed but a failure sound
    SuccessCreatedWaterflow = 1, // a water flow started; the player's next piece comes when it ends
    SuccessImmediatelly = 2,     // no water flow; the player has a new piece already
};

// A rectangle of table cells: its lower-left cell and its size in cells.
using common::CellRect;

} // namespace table
