#pragma once
// KeyControls: which key and which pad button does what to a player's piece. It reads a frame's
// keys and pads into one command a player: a move by a cell (repeating while held), a quarter
// turn, a put. The input handler carries the commands out by the same rules as a finger's.
//
//   one player    the arrows or W/A/S/D move; Z, Q or F turn counter-clockwise, X, E or G
//                 clockwise; Space, Enter or Left Shift puts
//   two players   the first has the arrows, Z/X and Q/E, Space and Enter; the second W/A/S/D,
//                 F/G and Left Shift, so two can play at once on one keyboard, as two can with
//                 their fingers on one screen
//   pads          the connected pads in the order of their numbers play the players in turn
//                 (with one player, every pad plays it): the d-pad or the stick moves, the left
//                 shoulder turns counter-clockwise and the right one clockwise, A puts
// P or a pad's Start pauses the game (PauseAsked); Escape and a pad's B are the back key.

#include "engine/input/InputCollector.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyRepeat.h"

#include <array>

namespace controls {

struct PieceCommand {
    engine::GridStep move; // cells, y up
    int turn = 0;          // +1 a quarter counter-clockwise, -1 clockwise
    bool put = false;
};

class KeyControls {
public:
    static constexpr int MAX_PLAYERS = 2;

    // This frame's command for each player of a game of playerCount (1 or 2); now: game seconds.
    std::array<PieceCommand, MAX_PLAYERS> Read(const engine::InputSnapshot& input, int playerCount,
                                               double now);

    // The player the pad at this place among the connected ones (by their numbers) plays.
    static int PlayerOfPad(int place, int playerCount) { return place % playerCount; }
    static bool PauseAsked(const engine::InputSnapshot& input);

private:
    std::array<engine::KeyRepeat, MAX_PLAYERS> keySetRepeats;                   // by player
    std::array<engine::KeyRepeat, engine::InputCollector::MAX_PADS> padRepeats; // by pad number
};

} // namespace controls
