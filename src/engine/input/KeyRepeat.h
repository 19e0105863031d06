#pragma once
// Directions from keys and pads, and their repeat while held: whatever moves by steps (a menu's
// focus, a piece on the table) reads them here, so a held key or stick repeats the same everywhere.

#include "engine/input/InputSnapshot.h"

namespace engine {

// One step on a grid: -1, 0 or 1 each way, y up.
struct GridStep {
    int x = 0, y = 0;
    bool None() const { return x == 0 && y == 0; }
    bool operator==(const GridStep&) const = default;
};

// The direction the four keys hold now; a key pressed and let go within the frame counts.
GridStep HeldDirection(const KeyboardState& keys, Key up, Key down, Key left, Key right);
// The d-pad's direction, else the stick's past half its travel along its longer lean.
GridStep HeldDirection(const PadState& pad);

// One step when a direction is taken, then, while it is held, a first repeat after
// FIRST_REPEAT_SEC and one every REPEAT_SEC after it.
class KeyRepeat {
public:
    static constexpr double FIRST_REPEAT_SEC = 0.35;
    static constexpr double REPEAT_SEC = 0.09;

    // held: the direction held now; fresh: one of its keys went down this frame (taken again
    // within a frame, it steps again); now: game seconds. The step to take this frame, or none.
    GridStep Next(GridStep held, bool fresh, double now);

private:
    GridStep last;
    double due = 0; // when the held direction steps again
};

} // namespace engine
