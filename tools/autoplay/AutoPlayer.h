#pragma once
// AutoPlayer: plays the game's scene with the mouse, one frame at a time, as a person at the
// computer would: it looks at the screen's state, moves the pointer, presses and releases the
// left button. It never calls the game directly: everything it does reaches the game through
// the input snapshot of the frame, so a recording of those snapshots replays the same game.
//
// Gestures, as the play screen reads them (controls/InputHandler):
//   turn   press on the ring round the piece, slide along it (0.3 screen widths a quarter turn)
//   move   press near the piece and drag it; released, it slides onto the nearest cell
//   put    a click on the grid once the piece is older than a second
// The goals: complete the station on the screen, lose it (a few puts, then the time bar runs out
// three times), or the whole journey from the main menu through the tutorial and a game back to
// the map.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSnapshot.h"
#include "strategy/Board.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flow {
class GameWindow;
}
namespace pieces {
class PipeAssemblyUI;
}
namespace table {
class TableUI;
}

namespace autoplay {

using strategy::Board;
using strategy::Cell;
using strategy::Move;
using strategy::PieceCell;
using strategy::Turned;

enum class Goal { Complete, GameOver, Journey };

class AutoPlayer {
public:
    static constexpr int GAME_OVER_PUTS = 4;     // puts before the player stops, for GameOver
    static constexpr double LOOK_SEC = 1.5;      // a new screen is looked at this long first
    static constexpr double CELEBRATION_SEC = 6; // watched after the station is completed
    static constexpr double UNLOCKED = 0.999;    // the tutorial's next button is full

    AutoPlayer(engine::Scene& scene, Goal goal);

    // The input for the next frame.
    engine::InputSnapshot NextInput();
    bool Done() const { return done; }
    bool Failed() const { return failed; }
    const std::string& Failure() const { return failure; }
    // Moments worth a screenshot: after how many frames, and a name.
    const std::vector<std::pair<int64_t, std::string>>& Marks() const { return marks; }

private:
    enum class Phase { Menu, Map, Tutorial, Game, MapAfter, Finished };

    // ---- The hand ----------------------------------------------------------------------------------
    void Click(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Press(engine::Vec2 at);
    void HoldAt(engine::Vec2 at);
    void Release(engine::Vec2 at);

    // ---- Looking -----------------------------------------------------------------------------------
    flow::GameWindow* Game() const;
    double Now() const { return scene.GetTime().time; }
    // Whether this screen has been looked at long enough, counting from its first frame.
    bool Looked(Phase phase);
    void Mark(const std::string& name);
    void Fail(const std::string& why);
    // The player a press at `at` would be given, and whether it turns that player's piece.
    std::pair<int, bool> PlayerAt(engine::Vec2 at) const;

    // ---- Deciding ----------------------------------------------------------------------------------
    void StepMenu();
    void StepMap(bool after);
    void StepTutorial();
    void StepGame();
    bool ClosePopupIfAny();
    // One gesture of the player's move, or nothing while the piece is not ready; false when the
    // player has nothing to do.
    bool PlayPiece(pieces::PipeAssemblyUI& piece);
    bool TurnPiece(pieces::PipeAssemblyUI& piece, int quarters);
    std::optional<Move> ChooseMove(const table::TableUI& table, pieces::PipeAssemblyUI& piece);
    std::optional<engine::Vec2> PressPointFor(const pieces::PipeAssemblyUI& piece, engine::Vec2 near) const;

    engine::Scene& scene;
    Goal goal;
    Phase phase;
    double phaseStart = -1;
    std::deque<engine::MouseState> queue; // the frames of the gesture under way
    // The last move chosen, kept while the board and the piece stay as they were.
    struct Choice {
        engine::Ref<pieces::PipeAssemblyUI> piece;
        std::string key;
        std::optional<Move> move;
    };
    std::vector<Choice> choices;
    int64_t frame = 0;
    int nextPlayer = 0;
    int puts = 0;
    std::optional<int> lastPutCounter; // as first seen in the game, which the tutorial may have used
    int markedStep = 0;
    double endedAt = -1;
    bool done = false, failed = false;
    std::string failure;
    std::vector<std::pair<int64_t, std::string>> marks;
};

} // namespace autoplay
