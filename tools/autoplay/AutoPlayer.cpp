/*
 * Decides what to do from the state of the game's windows and turns each decision into a queue of
 * mouse states, of which NextInput hands out one a frame. A new decision is made only when the
 * queue is empty, so the next look at the screen comes after the whole gesture has been handed
 * out. The phase picks the step function; phaseStart is the clock shared by the waits, and setting
 * it to -1 makes the next Looked start afresh. In the game, PlayPiece is called again after each
 * gesture and works towards the move that ChooseMove keeps for the player.
 */
#include "AutoPlayer.h"

#include "app/ProgramGlobal.h"
#include "controls/InputHandler.h"
#include "effects/GridUI.h"
#include "effects/StepWidgets.h"
#include "flow/GameWindow.h"
#include "flow/InfoPopupWindow.h"
#include "flow/MapWindow.h"
#include "flow/Tutorial.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"

#include <cmath>

namespace autoplay {

namespace {

using engine::Vec2;
using pieces::PipeAssemblyUI;

// The drag's length over this, rounded up, gives its held frames: 100 pixels take 3, at 33, 67 and
// 100.
constexpr int DRAG_PIXELS_PER_FRAME = 40;
constexpr int TURN_FRAMES = 6;
constexpr float RING_PRESS_SHARE = 0.85f; // of the ring's radius: well inside its band
constexpr int PRESS_SEARCH_STEPS = 24;    // quarter cells each way round the piece

// Depth first, the root included; where several nodes bear the name, the first in child order is
// returned.
engine::Node* FindNode(engine::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (engine::Node* found = FindNode(*root.Child(i), name)) return found;
    return nullptr;
}

// Takes null, so the result of FindNode can be passed straight in.
bool Shown(const engine::Node* node) {
    return node && node->ActiveInHierarchy();
}

Vec2 Whole(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

Vec2 Centre(const engine::Node& node) {
    return Whole(node.ScreenRect().Center());
}

app::ProgramGlobal* Global() {
    return app::ProgramGlobal::The.Get();
}

// The piece's cells as they lie now, turned by its angle.
std::vector<PieceCell> CellsOf(const PipeAssemblyUI& piece) {
    std::vector<PieceCell> cells;
    const engine::Node& folder = *piece.PipeFolder;
    // Children without a PipeUI are passed over, so only real pipes become cells of the piece.
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (const pieces::PipeUI* pipe = folder.Child(i)->GetComponent<pieces::PipeUI>())
            cells.push_back({pipe->Type(), pipe->Cell(), pipe->IsOverwriter});
    // Rounded, not cut off: an angle a hair under 270 divided by 90 must give 3 quarters, not 2.
    const int quarters =
        static_cast<int>(std::lround(PipeAssemblyUI::GetNearestQuarterAngle(piece.Angle()) / 90));
    return Turned(std::move(cells), quarters);
}

// The left button at `at`: down, up or held, as the flags say.
engine::MouseState LeftButton(Vec2 at, bool held, bool pressed, bool released) {
    engine::MouseState m;
    m.present = true;
    m.position = at;
    m.held[0] = held;
    m.pressed[0] = pressed;
    m.released[0] = released;
    return m;
}
} // namespace

AutoPlayer::AutoPlayer(engine::Scene& scene_, Goal goal_)
    : scene(scene_), goal(goal_), phase(goal_ == Goal::Journey ? Phase::Menu : Phase::Game) {}

// ---- The hand --------------------------------------------------------------------------------------

void AutoPlayer::Press(Vec2 at) {
    // The press frame counts as held too; the release frame is the first one with the button no
    // longer held.
    queue.push_back(LeftButton(at, true, true, false));
}

void AutoPlayer::HoldAt(Vec2 at) {
    queue.push_back(LeftButton(at, true, false, false));
}

void AutoPlayer::Release(Vec2 at) {
    queue.push_back(LeftButton(at, false, false, true));
}

void AutoPlayer::Click(Vec2 at) {
    Press(at);
    Release(at);
}

// Whole pixels all the way, so the piece travels exactly the distance between the two points.
void AutoPlayer::Drag(Vec2 from, Vec2 to) {
    Press(from);
    const Vec2 d = to - from;
    // At least one held frame, so even a drag of no length has a frame between press and release.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(d.x * d.x + d.y * d.y) / DRAG_PIXELS_PER_FRAME)));
    for (int i = 1; i <= steps; ++i)
        HoldAt(Whole(from + d * (static_cast<float>(i) / static_cast<float>(steps))));
    // The last held frame is already at this point, so letting go adds no movement.
    Release(to);
}

// ---- Looking ---------------------------------------------------------------------------------------

flow::GameWindow* AutoPlayer::Game() const {
    app::ProgramGlobal* global = Global();
    return global ? dynamic_cast<flow::GameWindow*>(global->GameWindow.Get()) : nullptr;
}

// The first call for a phase, or the first after phaseStart was set to -1, only starts the clock
// and gives false. A screen first seen at 10.0 seconds counts as looked at from 11.5. It also
// makes `p` the current phase.
bool AutoPlayer::Looked(Phase p) {
    if (phase != p || phaseStart < 0) {
        phase = p;
        phaseStart = Now();
    }
    return Now() - phaseStart >= LOOK_SEC;
}

// NextInput raises the frame number after deciding, so a mark holds the number of frames handed
// out before the one being decided.
void AutoPlayer::Mark(const std::string& name) {
    marks.emplace_back(frame, name);
}

// Sets done as well, which stops NextInput from taking further decisions.
void AutoPlayer::Fail(const std::string& why) {
    failed = done = true;
    failure = why;
}

// As the input handler gives a finger to a player: a ring it lands on, else the nearest piece.
std::pair<int, bool> AutoPlayer::PlayerAt(Vec2 at) const {
    // The game is used unchecked here: callers must come by way of StepGame, which has made sure
    // that the window and its table exist.
    const flow::GameWindow* game = Game();
    std::pair<int, bool> result{-1, false};
    // The search goes on after a hit, so where rings overlap the last matching one in the list
    // wins.
    for (const auto& ref : game->RotateControllers)
        if (const controls::RotateController* controller = ref.Get();
            controller && controller->IsPositionGoodForRotation(at))
            result = {controller->PlayerIndex, true};
    if (result.second) return result;
    // Starting from the limit means that a piece at or beyond it is never taken; with none nearer
    // the player stays -1. Distances are compared squared, which saves the root.
    float nearest = controls::InputHandler::NEAREST_PIECE_MAX_DISTANCE2;
    const engine::Node& folder = *game->TableUI->PipeAssemblyFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (const PipeAssemblyUI* piece = folder.Child(i)->GetComponent<PipeAssemblyUI>()) {
            const float d2 = (piece->GetNode().Position() - at).SqrMagnitude();
            if (d2 < nearest) {
                nearest = d2;
                result.first = piece->PlayerIndex;
            }
        }
    return result;
}

// The point nearest to `near` on the grid that the input handler gives to the piece's player, not
// as a turn: the rings of two players' pieces may lie over each other.
std::optional<Vec2> AutoPlayer::PressPointFor(const PipeAssemblyUI& piece, Vec2 near) const {
    const flow::GameWindow& game = *Game();
    const engine::Rect grid = game.TableUI->Grid->GetNode().ScreenRect();
    // A quarter of a cell as it appears on the screen, so 24 steps reach 6 cells each way.
    const float step = piece.cellSize.x * piece.GetNode().LossyScale().x / 4;
    std::optional<Vec2> best;
    float bestDistance2 = 0;
    for (int dy = -PRESS_SEARCH_STEPS; dy <= PRESS_SEARCH_STEPS; ++dy)
        for (int dx = -PRESS_SEARCH_STEPS; dx <= PRESS_SEARCH_STEPS; ++dx) {
            const Vec2 offset{static_cast<float>(dx) * step, static_cast<float>(dy) * step};
            const float d2 = offset.SqrMagnitude();
            // Skips points no nearer than the best one before the costlier PlayerAt; of equally
            // near points the first found stays.
            if (best && d2 >= bestDistance2) continue;
            // Rounded before the tests, so that the pixel tested is the very one that will be
            // pressed.
            const Vec2 p = Whole(near + offset);
            if (!grid.Contains(p)) continue;
            const auto [player, turning] = PlayerAt(p);
            if (player != piece.PlayerIndex || turning) continue;
            best = p;
            bestDistance2 = d2;
        }
    return best;
}

// ---- Deciding --------------------------------------------------------------------------------------

engine::InputSnapshot AutoPlayer::NextInput() {
    engine::InputSnapshot input;
    // Deciding in mid-gesture would mix two gestures in one queue and judge a piece that is still
    // being dragged.
    if (queue.empty() && !done) {
        switch (phase) {
        case Phase::Menu:
            StepMenu();
            break;
        case Phase::Map:
            StepMap(false);
            break;
        case Phase::Tutorial:
            StepTutorial();
            break;
        case Phase::Game:
            StepGame();
            break;
        case Phase::MapAfter:
            StepMap(true);
            break;
        case Phase::Finished:
            done = true;
            break;
        }
    }
    // A gesture queued just above starts in this same frame; with nothing queued the snapshot goes
    // out as it was made, and that is how waiting looks.
    if (!queue.empty()) {
        input.mouse = queue.front();
        queue.pop_front();
    }
    ++frame;
    return input;
}

void AutoPlayer::StepMenu() {
    if (!Looked(Phase::Menu)) return;
    engine::Node* button = FindNode(scene.Root(), "ButtonTwoPlayers");
    if (!Shown(button)) return Fail("the main menu shows no two-player button");
    Mark("menu");
    Click(Centre(*button));
    phase = Phase::Map;
    // The phase changes before the click has been played, so the clock is left unset and starts
    // when the map is first seen.
    phaseStart = -1;
}

void AutoPlayer::StepMap(bool after) {
    app::ProgramGlobal* global = Global();
    auto* map = global ? dynamic_cast<flow::MapWindow*>(global->MapWindow.Get()) : nullptr;
    // While the game window still shows, the clock is not started, so the map gets its full look
    // once it is the screen in front.
    if (!map || !map->IsShown() || (Game() && Game()->IsShown())) return;
    if (!Looked(phase)) return;
    if (after) {
        Mark("map-after");
        phase = Phase::Finished;
        return;
    }
    Mark("map");
    engine::Node* station = map->AllStationFolder->Child(0);
    Click(Centre(*station));
    phase = Phase::Tutorial;
    phaseStart = -1;
}

// markedStep remembers the highest step dealt with. It keeps a step from being clicked twice while
// it is still on the screen, and the value 10 tells a finished tutorial from one that has not
// begun.
void AutoPlayer::StepTutorial() {
    flow::GameWindow* game = Game();
    if (!game || !game->IsShown() || !game->TableUI || !game->TableUI->Tutorial) return;
    auto* tutorial = game->TableUI->Tutorial->GetComponent<flow::Tutorial>();
    if (!tutorial) return Fail("the play screen has no tutorial");
    if (!tutorial->IsRunning()) {
        if (markedStep < 10) return; // not started yet
        phase = Phase::Game;
        phaseStart = -1;
        return;
    }
    const int step = tutorial->StepNumber();
    if (Shown(tutorial->ButtonStartGame.Get()) && step == 10) {
        // Step 10 has a start button in place of the next button: the first sight of it starts the
        // clock, and the click follows LOOK_SEC later.
        if (markedStep < 10) {
            markedStep = 10;
            phaseStart = Now();
            return;
        }
        if (Now() - phaseStart < LOOK_SEC) return;
        Mark("tutorial-step10");
        Click(Centre(*tutorial->ButtonStartGame));
        return;
    }
    effects::ButtonTimed* next = tutorial->ButtonNext.Get();
    if (!next || !Shown(&next->GetNode()) || next->CurrentPercent() < UNLOCKED || step <= markedStep) return;
    // Padded to two digits, so step 3 becomes "tutorial-step03" and the names sort in order of
    // play.
    Mark("tutorial-step" + std::string(step < 10 ? "0" : "") + std::to_string(step));
    markedStep = step;
    Click(Centre(next->GetNode()));
}

// True means that the popup takes up this frame, even if it is only being looked at, and StepGame
// must not go on to the pieces.
bool AutoPlayer::ClosePopupIfAny() {
    flow::GameWindow* game = Game();
    flow::InfoPopupWindow* info = game ? game->InfoPopupWindow.Get() : nullptr;
    if (!info || !info->IsShown()) return false;
    if (!Looked(Phase::Game)) return true;
    engine::Node* close = FindNode(info->GetNode(), "ButtonClose");
    if (!Shown(close)) {
        Fail("the explanation has no close button");
        return true;
    }
    Mark("explanation");
    Click(Centre(*close));
    phaseStart = -1;
    return true;
}

void AutoPlayer::StepGame() {
    flow::GameWindow* game = Game();
    if (!game || !game->IsShown() || !game->TableUI) return;
    table::TableUI& table = *game->TableUI;
    if (ClosePopupIfAny()) return;
    // No popup is open, so the clock is cleared and the next popup gets its own full wait.
    phaseStart = -1;

    const bool ended = table.IsCompleted() || table.Lives() <= 0;
    if (ended) {
        // Set once, on the first frame that finds the game ended; the wait that follows holds for
        // a lost game as well as a completed one.
        if (endedAt < 0) {
            endedAt = Now();
            Mark(table.IsCompleted() ? "completed" : "game-over");
        }
        if (Now() - endedAt < CELEBRATION_SEC) return;
        if (goal != Goal::Journey) {
            Mark("end");
            done = true;
            return;
        }
        if (!Shown(game->BackButton.Get())) return Fail("the completed game shows no back button");
        Mark("celebration");
        Click(Centre(*game->BackButton));
        phase = Phase::MapAfter;
        phaseStart = -1;
        return;
    }
    if (!game->IsRunning()) return;
    // The counter starts at -1 and a new game sets it to 0: only what comes after is a put.
    if (table.PutCounter() != lastPutCounter) {
        // The first reading is only stored. After that 0 to 1 counts as a put, while -1 to 0 or a
        // reset from 5 to 0 does not. The count goes up inside the condition, so the order of the
        // tests matters.
        if (lastPutCounter && table.PutCounter() > std::max(*lastPutCounter, 0) && ++puts == 1)
            Mark("first-put");
        lastPutCounter = table.PutCounter();
    }
    // From here no more input is given; the frames run on until the check for lives above sees the
    // end.
    if (goal == Goal::GameOver && puts >= GAME_OVER_PUTS) return;

    const int players = table::TableUI::PlayerCount();
    for (int i = 0; i < players; ++i) {
        const int player = (nextPlayer + i) % players;
        PipeAssemblyUI* piece = table.GetPlayerPipeAssembly(player);
        if (piece && piece->GetNode().ActiveInHierarchy() && PlayPiece(*piece)) {
            // The turn passes on only when a gesture was queued. A piece that is merely waiting
            // keeps its player's turn; a player with nothing to do is skipped by the loop.
            if (!queue.empty()) nextPlayer = (player + 1) % players;
            return;
        }
    }
}

// Queues one slide on the piece's ring, or gives false if the player has no active ring or no
// point on it would be taken as this player's turn.
bool AutoPlayer::TurnPiece(PipeAssemblyUI& piece, int quarters) {
    const flow::GameWindow& game = *Game();
    const controls::RotateController* ring = nullptr;
    for (const auto& ref : game.RotateControllers)
        if (ref && ref->PlayerIndex == piece.PlayerIndex && ref->GetNode().ActiveInHierarchy())
            ring = ref.Get();
    if (!ring) return false;
    const engine::Rect rect = ring->GetNode().ScreenRect();
    const float radius = rect.width / 2 * RING_PRESS_SHARE;
    const float width = scene.ScreenSize().x;
    // Three quarters one way are one quarter the other.
    const float sense = quarters == 3 ? -1.0f : 1.0f;
    // The slide is a share of the screen's width, 90 over the factor for each quarter. Two
    // quarters slide twice as far; three slide the length of one, with the sense reversed.
    const float length = (quarters == 3 ? 1.0f : static_cast<float>(quarters)) * width * 90 /
                         controls::InputHandler::TOUCH_SPEED_TO_ANGLE_SPEED_FACTOR;
    // Tries eight points an eighth of a circle apart, since another player's ring may cover some
    // of them.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        const Vec2 from = Whole(rect.Center() + Vec2{std::cos(a), std::sin(a)} * radius);
        const auto [player, turning] = PlayerAt(from);
        if (player != piece.PlayerIndex || !turning) continue;
        // Along the ring's tangent: counter-clockwise round the piece turns it counter-clockwise.
        const Vec2 tangent = Vec2{-std::sin(a), std::cos(a)} * sense;
        Press(from);
        for (int i = 1; i <= TURN_FRAMES; ++i)
            HoldAt(Whole(from + tangent * (length * static_cast<float>(i) / TURN_FRAMES)));
        // Let go where the last held frame was, so the slide is exactly the length worked out
        // above.
        Release(queue.back().position);
        return true;
    }
    return false;
}

std::optional<Move> AutoPlayer::ChooseMove(const table::TableUI& table, PipeAssemblyUI& piece) {
    const Board board(table.Model());
    // The angle is part of the key, so after a turn the move is chosen again from the new
    // position; otherwise the old number of quarters would be turned once more.
    const std::string key = board.Key() + std::to_string(std::lround(piece.Angle()));
    const size_t player = static_cast<size_t>(piece.PlayerIndex);
    if (choices.size() <= player) choices.resize(player + 1);
    Choice& choice = choices[player];
    // Also answers from memory when the earlier search found no move, so a stuck piece does not
    // cost a full search every frame.
    if (choice.piece.Get() == &piece && choice.key == key) return choice.move;
    choice.piece = &piece;
    choice.key = key;
    if (piece.IsRazor || piece.IsRecycler || piece.IsBomb) {
        std::vector<Cell> blast;
        piece.GetShadowCells(blast);
        const std::optional<Cell> target = piece.IsRazor      ? board.BestRazorTarget()
                                           : piece.IsRecycler ? board.BestRecyclerTarget()
                                                              : board.BestBombTarget(blast);
        choice.move = target ? std::optional<Move>(Move{*target}) : std::nullopt;
    } else {
        // The cells are given as they lie now, so the quarters of the move count from the present
        // angle.
        choice.move = board.BestPut(CellsOf(piece), piece.IsRotatable());
    }
    return choice.move;
}

// Turns first, then drags, then puts, at most one gesture a call. After each one the state is read
// anew, so a drag that ended on the wrong cell is simply followed by another.
bool AutoPlayer::PlayPiece(PipeAssemblyUI& piece) {
    table::TableUI& table = *Game()->TableUI;
    const std::optional<Move> chosen = ChooseMove(table, piece);
    if (!chosen) return false;
    const Move move = *chosen;

    if (move.quarters != 0) return TurnPiece(piece, move.quarters);
    if (piece.AutoRotationEnabled()) return true; // the last turn is still finishing
    const engine::Node& folder = *table.PipeAssemblyFolder;
    const Vec2 target = folder.LocalToScreen(table.GetLocalPositionOfCell(move.anchor));
    const Vec2 at = piece.GetNode().Position();
    if (!(table.GetCellAtScreenPosition(at) == move.anchor)) {
        const std::optional<Vec2> from = PressPointFor(piece, at);
        if (!from) return false;
        // The pointer travels the distance the piece has to go, not to the target itself. With the
        // piece at (100, 100), the target at (180, 100) and the press at (110, 90), the release is
        // at (190, 90).
        Drag(*from, Whole(*from + (target - at)));
        return true;
    }
    const double age = Now() - piece.ControlInfo.BirthTime;
    // The extra tenth of a second keeps the click clear of the limit itself.
    if (age < controls::InputHandler::MIN_WAIT_SEC_TO_PUT + 0.1) return true; // a younger piece cannot be put
    const std::optional<Vec2> press = PressPointFor(piece, at);
    if (!press) return false;
    Click(*press);
    return true;
}

} // namespace autoplay
