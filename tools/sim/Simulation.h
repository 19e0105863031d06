#pragma once
// Simulation: one game of a station played on the table's model alone, by the autoplayer's
// strategy (strategy/Board) with a share of random moves, in frames of the real game's replay
// length. The model's rules are checked by their invariants after every put and every step; a
// game plays the same from the same seed on any thread.
//
// The players behave as the game lets a person: a piece can be put only once it is older than
// the input's wait (controls::InputHandler::MIN_WAIT_SEC_TO_PUT), one put a frame between them,
// and a piece that fits nowhere waits for the bar to run out.

#include "pieces/StationParameters.h"
#include "table/model/TableModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// The real game's replay frame, exact in binary so that the play time adds up without error.
constexpr float FRAME_SECONDS = 1.0f / 32;
// The table the game lays out in its 540 x 960 window (the replay's screen size).
constexpr int TABLE_WIDTH = 10, TABLE_HEIGHT = 16;
constexpr int SCREEN_WIDTH = 540, SCREEN_HEIGHT = 960;

struct PlayOptions {
    int width = TABLE_WIDTH, height = TABLE_HEIGHT;
    float maxGameSec = 3600; // a game still running then ends unfinished
    bool keepMoves = false;  // the moves played, for a recording
};

// A put as the game received it: before the step of frame `frame` (0 is the game's first).
struct PlayedMove {
    int64_t frame = 0;
    table::TableModel::Move move;
};

struct GameResult {
    bool completed = false;
    bool gameOver = false; // the last life lost
    int puts = 0;          // accepted ones
    int refusedPuts = 0;   // random moves the rules refused
    int32_t score = 0;
    int livesLost = 0;
    float gameTimeSec = 0;
    int64_t frames = 0;
    std::string failure;           // the first invariant that broke or the rule's error; empty when none
    std::vector<PlayedMove> moves; // with PlayOptions::keepMoves
    table::TableModel model;       // as the game ended
};

// Plays one game of the station to its end (completed, over, broken or PlayOptions::maxGameSec)
// for 1 or 2 players. `seed` seeds the model's generator as the game's --seed does and, apart
// from it, the players' own choices; `randomShare` (0..1) of the moves are chosen at random among
// the cells inside the table.
GameResult PlayGame(const pieces::StationParameters& station, int players, uint64_t seed, double randomShare,
                    const PlayOptions& options = {});

// Runs job(0) ... job(count - 1), each once, on `threads` threads (0: every core), the next job
// not yet taken going to the next free thread; returns when every job is done.
void RunJobs(size_t count, int threads, const std::function<void(size_t)>& job);

} // namespace sim
