#pragma once
// The --table view: a table in the middle of a game, played by a short script, for looking at the
// table in screenshots. A station with the sailboat picture starts; open pipes lie about; a ring
// over the picture is closed at once and its water runs; a second, longer ring closes at 1.6 s.
// About 2.6 s in (160 frames at 60 per second) the first ring falls away with its floor tiles and
// scores, the second is half full, and each player's piece casts its shadows.

#include "engine/core/Node.h"
#include "engine/device/Services.h"

namespace content {

// Under `canvas`: the sound manager on the run's audio output, the table scene and its script.
void BuildTableView(engine::Node& canvas, engine::device::Services& services, int players);

} // namespace content
