#include "controls/InputHandler.h"

#include "common/ExtensionMethods.h"
#include "effects/GridUI.h"
#include "engine/core/Scene.h"
#include "persistence/Settings.h"
#include "table/TableUI.h"
#include "table/model/MoveText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace controls {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using persistence::Settings;
using pieces::PipeAssemblyUI;

namespace {
bool IsTrackedFinger(int fingerId) {
    return fingerId >= 0 && fingerId < InputHandler::MAX_TOUCH_NUMBER;
}
} // namespace

InputHandler::InputHandler(std::vector<engine::Ref<RotateController>> rotateControllers)
    : RotateControllerList(std::move(rotateControllers)) {}

// ---- The touches of the frame ----------------------------------------------------------------------

const std::vector<Touch>& InputHandler::GetTouches(const engine::InputSnapshot& input, Vec2 screenSize) {
    // A machine with a touch screen may have a mouse too: the fingers win while one is down, the
    // mouse plays the rest of the time. The mouse is followed in those frames too, so that its
    // first movement afterwards is that of one frame.
    const std::vector<Touch>& mouseTouches = GetMouseTouches(input.mouse, screenSize);
    return input.touches.empty() ? mouseTouches : input.touches;
}

const std::vector<Touch>& InputHandler::GetMouseTouches(const engine::MouseState& mouse, Vec2 screenSize) {
    using engine::MouseButton;
    emulatedTouches.clear();
    const bool left = mouse.Held(MouseButton::Left) || mouse.Released(MouseButton::Left);
    const bool right = mouse.Held(MouseButton::Right) || mouse.Released(MouseButton::Right);
    const bool pressed = mouse.Pressed(MouseButton::Left) || mouse.Pressed(MouseButton::Right);
    const bool released = mouse.Released(MouseButton::Left) || mouse.Released(MouseButton::Right);

    TouchPhase phase = TouchPhase::Moved;
    if (pressed && !released) {
        phase = TouchPhase::Began;
        prevMousePosition = mouse.position; // a press does not move the piece
    } else if (released) {
        phase = TouchPhase::Ended;
    } else if (mouse.position == prevMousePosition) {
        phase = TouchPhase::Stationary;
    }
    const Vec2 delta = mouse.position - prevMousePosition;
    const Vec2 secondFinger{SECOND_FINGER_OFFSET_PX, 0};
    if (left || right) emulatedTouches.push_back({0, mouse.position, delta, phase, 1});
    if (right) emulatedTouches.push_back({1, mouse.position + secondFinger, delta, phase, 1});

    // A wheel step is two fingers landing far below the screen and sliding sideways, so with
    // two-finger turning the piece turns by a quarter about itself (counter-clockwise for a step up).
    const int wheelSteps = static_cast<int>(mouse.wheel.y);
    if (emulatedTouches.empty() && wheelSteps != 0) {
        const float sign = wheelSteps > 0 ? 1.0f : -1.0f;
        const Vec2 turn{sign * screenSize.x * WHEEL_STEP_DEGREES / TOUCH_SPEED_TO_ANGLE_SPEED_FACTOR, 0};
        const Vec2 at = mouse.position - Vec2{0, 2 * screenSize.y};
        emulatedTouches.push_back({1, at, turn, TouchPhase::Began, 1});
        emulatedTouches.push_back({2, at + secondFinger, turn, TouchPhase::Began, 1});
    }
    prevMousePosition = mouse.position;
    return emulatedTouches;
}

// ---- Fingers and pieces ----------------------------------------------------------------------------

PipeAssemblyUI* InputHandler::GetPieceOfPlayer(int playerIndex) const {
    for (const engine::Ref<PipeAssemblyUI>& ref : folderPieces)
        if (PipeAssemblyUI* piece = ref.Get(); piece && piece->PlayerIndex == playerIndex) return piece;
    return nullptr;
}

const PipeAssemblyUI* InputHandler::GetPieceUnder(Vec2 position) const {
    for (const engine::Ref<PipeAssemblyUI>& ref : folderPieces)
        if (const PipeAssemblyUI* piece = ref.Get();
            piece && piece->GetNode().ScreenRect().Contains(position))
            return piece;
    return nullptr;
}

void InputHandler::AssignFinger(const Touch& touch, bool& isRotatingTouch) {
    if (!IsTrackedFinger(touch.fingerId)) return;
    int32_t& player = FingerIDToPlayerIndex[static_cast<size_t>(touch.fingerId)];
    // A finger that lands on a piece is for that piece: two players' pieces a cell or two apart
    // each lie in the other's rotate circle, and each player's finger on their own piece would
    // otherwise turn the other's.
    const PipeAssemblyUI* under = GetPieceUnder(touch.position);
    for (const engine::Ref<RotateController>& ref : RotateControllerList) {
        const RotateController* controller = ref.Get();
        if (controller && controller->IsPositionGoodForRotation(touch.position) &&
            (!under || under->PlayerIndex == controller->PlayerIndex)) {
            player = controller->PlayerIndex;
            isRotatingTouch = true;
        }
    }
    if (isRotatingTouch) return;
    if (under) {
        player = under->PlayerIndex;
        return;
    }

    const PipeAssemblyUI* nearest = nullptr;
    float nearestDistance2 = NEAREST_PIECE_MAX_DISTANCE2;
    for (const engine::Ref<PipeAssemblyUI>& ref : folderPieces) {
        const PipeAssemblyUI* piece = ref.Get();
        if (!piece) continue;
        const float distance2 = (piece->GetNode().Position() - touch.position).SqrMagnitude();
        if (distance2 < nearestDistance2) {
            nearest = piece;
            nearestDistance2 = distance2;
        }
    }
    if (nearest) player = nearest->PlayerIndex;
}

void InputHandler::AssignTouches(const Frame& frame, const std::vector<Touch>& touches) {
    for (const engine::Ref<PipeAssemblyUI>& ref : folderPieces) {
        pieces::PipeAssemblyControlInfo& info = ref->ControlInfo;
        info.PrevTouchCount = static_cast<int32_t>(info.Touches.size());
        info.Touches.clear();
    }
    const bool twoFingers = Settings::The().RotateMode == Settings::RotateModes::TwoFingers;
    const engine::Rect grid = frame.table.Grid ? frame.table.Grid->GetNode().ScreenRect() : engine::Rect{};

    for (const Touch& touch : touches) {
        bool isRotatingTouch = false;
        const bool began = touch.phase == TouchPhase::Began;
        if (began) AssignFinger(touch, isRotatingTouch);
        if (!IsTrackedFinger(touch.fingerId)) continue;
        PipeAssemblyUI* piece = GetPieceOfPlayer(FingerIDToPlayerIndex[static_cast<size_t>(touch.fingerId)]);
        if (!piece) continue;

        pieces::PipeAssemblyControlInfo& info = piece->ControlInfo;
        info.Touches.push_back(touch);
        if (!began) continue;
        // Every finger that lands restarts the gesture, the second finger of a pair too.
        info.Touch0StartTime = frame.now;
        info.Touch0StartPosition = touch.position;
        info.Touch0StartPositionIsWithinTableGrid = grid.Contains(touch.position);
        info.Touch0MovedAwayFromStartPosition = false;
        if (twoFingers && info.Touches.size() == 2) isRotatingTouch = true;
        info.IsRotatingManually = isRotatingTouch;
    }
}

// ---- The frame -------------------------------------------------------------------------------------

void InputHandler::Refresh(table::TableUI& table) {
    for (const engine::Ref<RotateController>& ref : RotateControllerList)
        if (RotateController* controller = ref.Get())
            controller->Refresh(table.GetPlayerPipeAssembly(controller->PlayerIndex));

    const engine::Scene& scene = table.GetScene();
    const Frame frame{table, table.GetTime().time, scene.ScreenSize()};
    // Built every frame, also while no piece is held, so the mouse's movement is always that of
    // one frame.
    const std::vector<Touch>& touches = GetTouches(scene.Input(), frame.screenSize);

    // The pieces of this frame: a put destroys one and makes the next, which waits for the next frame.
    folderPieces.clear();
    const engine::Node& folder = *table.PipeAssemblyFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (PipeAssemblyUI* piece = folder.Child(i)->GetComponent<PipeAssemblyUI>())
            folderPieces.emplace_back(piece);
    if (folderPieces.empty()) return;

    AssignTouches(frame, touches);
    for (const engine::Ref<PipeAssemblyUI>& ref : folderPieces)
        if (PipeAssemblyUI* piece = ref.Get()) RefreshPiece(frame, *piece);

    const auto commands = keyControls.Read(scene.Input(), table::TableUI::PlayerCount(), frame.now);
    for (size_t player = 0; player < commands.size(); ++player)
        if (PipeAssemblyUI* piece = GetPieceOfPlayer(static_cast<int>(player)))
            ApplyKeys(frame, *piece, commands[player]);

    // A simulated game's recording: each move is put as it was played, at once.
    for (const std::string& line : scene.Input().script)
        if (const std::optional<table::TableModel::Move> move = table::ReadMove(line))
            if (PipeAssemblyUI* piece = GetPieceOfPlayer(move->playerIndex)) {
                table.HoldForMove(*piece, *move);
                Put(table, *piece);
            }
}

void InputHandler::ApplyKeys(const Frame& frame, PipeAssemblyUI& piece, const PieceCommand& command) {
    engine::Node& node = piece.GetNode();
    if (!command.move.None()) {
        // A cell over, kept on the table as a finger's jump is; a slide still under way stops.
        const Vec2 cell = frame.table.ShownCellSize() * frame.table.LocalToWorldFactor(); // pixels
        const Vec2 by{static_cast<float>(command.move.x) * cell.x,
                      static_cast<float>(command.move.y) * cell.y};
        piece.SetAutoSnappingEnabled(false);
        node.SetPosition(frame.table.GetAlignedScreenPositionToCell(node.Position() + by));
    }
    if (command.turn != 0 && piece.IsRotatable()) piece.TurnByQuarter(command.turn < 0);
    if (command.put && OldEnoughToPut(piece, frame.now)) {
        // The put takes the quarter the piece is turning to, not the one it is passing.
        if (piece.AutoRotationEnabled()) piece.FinishRotation();
        Put(frame.table, piece);
    }
}

bool InputHandler::OldEnoughToPut(const PipeAssemblyUI& piece, double now) {
    return now > piece.ControlInfo.BirthTime + MIN_WAIT_SEC_TO_PUT;
}

InputHandler::ClickState InputHandler::GetClickState(const pieces::PipeAssemblyControlInfo& info,
                                                     double now) {
    const bool still = info.Touch0StartPositionIsWithinTableGrid && !info.Touch0MovedAwayFromStartPosition;
    ClickState click;
    click.isClick = still && info.Touches.front().phase == TouchPhase::Ended;
    click.isDoubleClick = click.isClick && now - info.PrevClickTime < MOUSE_DOUBLE_CLICK_SEC;
    click.isFingerLongDown = still && now - info.Touch0StartTime > MOUSE_LONG_CLICK_SEC;
    return click;
}

InputHandler::PipeAssemblyAction InputHandler::GetPipeAssemblyAction(const PipeAssemblyUI& piece,
                                                                     const ClickState& click, double now) {
    const pieces::PipeAssemblyControlInfo& info = piece.ControlInfo;
    const Settings& settings = Settings::The();
    if (info.IsRotatingManually && piece.IsRotatable()) return PipeAssemblyAction::Rotate;
    if (info.Touches.size() != 1) return PipeAssemblyAction::None;
    if (info.Touches.front().phase == TouchPhase::Moved && !info.IsRotatingManually)
        return PipeAssemblyAction::Move;
    if (click.isFingerLongDown)
        return settings.JumpMode == Settings::JumpModes::LongClick ? PipeAssemblyAction::Jump
                                                                   : PipeAssemblyAction::None;
    const bool putGesture =
        settings.PutMode == Settings::PutModes::SingleClick ? click.isClick : click.isDoubleClick;
    if (OldEnoughToPut(piece, now) && putGesture) return PipeAssemblyAction::Put;
    return PipeAssemblyAction::None;
}

void InputHandler::RefreshPiece(const Frame& frame, PipeAssemblyUI& piece) {
    pieces::PipeAssemblyControlInfo& info = piece.ControlInfo;
    if (info.Touches.empty()) {
        if (info.PrevTouchCount > 0) piece.SetAutoRotationEnabled(true); // the gesture has just ended
        return;
    }
    // A copy: a put destroys the piece with its record.
    const Touch first = info.Touches.front();
    const float threshold =
        MOVE_THRESHOLD_SHARE * std::min(frame.screenSize.x, frame.screenSize.y); // pixels of travel
    if ((first.position - info.Touch0StartPosition).SqrMagnitude() > threshold * threshold)
        info.Touch0MovedAwayFromStartPosition = true;

    const ClickState click = GetClickState(info, frame.now);
    if (click.isClick) info.PrevClickTime = frame.now;

    engine::Node& node = piece.GetNode();
    switch (GetPipeAssemblyAction(piece, click, frame.now)) {
    case PipeAssemblyAction::Move:
        node.SetPosition(
            common::Clamp(node.Position() + first.deltaPosition, frame.table.TableContentAbsRect));
        break;
    case PipeAssemblyAction::Rotate:
        Rotate(piece, frame.screenSize.x);
        break;
    case PipeAssemblyAction::Jump:
        node.SetPosition(frame.table.GetAlignedScreenPositionToCell(first.position));
        break;
    case PipeAssemblyAction::Put:
        Put(frame.table, piece);
        if (!piece.IsAlive()) return; // put down: its cells are the table's now
        break;
    case PipeAssemblyAction::None:
        break;
    }
    if (first.phase != TouchPhase::Ended) return;
    // Released: the piece finishes its turn to the nearest quarter and slides to the nearest cell.
    if (info.IsRotatingManually) piece.SetAutoRotationEnabled(true);
    piece.SetAutoSnappingEnabled(true);
}

// The faster of the first two fingers turns the piece, by the sense in which it passes the piece
// (counter-clockwise around it: counter-clockwise) and as far as it travelled.
void InputHandler::Rotate(PipeAssemblyUI& piece, float screenWidth) {
    const std::vector<Touch>& touches = piece.ControlInfo.Touches;
    const Touch& t = touches.size() == 1 ||
                             touches[0].deltaPosition.SqrMagnitude() > touches[1].deltaPosition.SqrMagnitude()
                         ? touches[0]
                         : touches[1];
    const Vec2 a = t.position;
    const Vec2 b = a + t.deltaPosition;
    const Vec2 c = piece.GetNode().Position();
    // Twice the signed area of the triangle a, b, c; in double, as the points of a wheel turn lie
    // thousands of pixels apart.
    const double area = double(a.x) * (double(b.y) - c.y) + double(b.x) * (double(c.y) - a.y) +
                        double(c.x) * (double(a.y) - b.y);
    const float sign = area < 0 ? -1.0f : 1.0f;
    piece.SetAngle(piece.Angle() +
                   TOUCH_SPEED_TO_ANGLE_SPEED_FACTOR / screenWidth * sign * t.deltaPosition.Length());
}

void InputHandler::Put(table::TableUI& table, PipeAssemblyUI& piece) {
    if (piece.IsRazor)
        table.PutRazor(piece);
    else if (piece.IsRecycler)
        table.PutRecyclerAndPickUp(piece, *table.PipeAssemblyFolder);
    else if (piece.IsBomb)
        table.PutBomb(piece);
    else
        table.PutPipeAssembly(piece); // a refused put sounds its failure; the piece stays
}

} // namespace controls
