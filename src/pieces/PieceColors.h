#pragma once
// PieceColors: the colours of a station that pipe cells are drawn in. The station record hands
// its colours in as this small value wherever a cell or a piece is made or recoloured, so the
// pieces never need the station (a map button and a level record) itself.

#include "engine/core/Math.h"

namespace pieces {

struct PieceColors {
    // The station's defaults: green pipes, light gray bricks, yellow water.
    engine::Color PipeColor{0, 0.85f, 0, 1};
    engine::Color BrickColor{0.9f, 0.9f, 0.9f, 1};
    engine::Color WaterColor{1, 1, 0, 1};
};

} // namespace pieces
