#pragma once
// InputHandler: turns the touches of one screen, shared by one or two players, into moves, turns,
// jumps and puts of the players' pieces.
//
// Once per frame (Refresh):
//   1. the rotate controllers follow their players' pieces
//   2. the touches of the frame: the real ones while a finger is on the screen, else ones built
//      from the mouse (left button one finger, right button two fingers 30 pixels apart, a wheel
//      step a two-finger turn)
//   3. each touch goes to a piece: a finger belongs to the player of the piece it landed on, else
//      to the player whose rotate controller it landed on, else to the player of the nearest
//      piece, and keeps that player until it lands again (on a piece inside its own player's
//      rotate controller, a finger turns it)
//   4. each touched piece reads its gesture (click, double click, long press, drag, turn) and does
//      what the player's settings make of it
//   5. the keys and pads (KeyControls): a move by a cell, a quarter turn, a put, by the rules of a
//      finger's put
// Everything a piece remembers between the frames of a gesture is its ControlInfo.

#include "controls/KeyControls.h"
#include "controls/RotateController.h"
#include "engine/core/Object.h"
#include "engine/input/InputSnapshot.h"
#include "pieces/PipeAssemblyUI.h"

#include <array>
#include <cstdint>
#include <vector>

namespace table {
class TableUI;
}

namespace controls {

class InputHandler {
public:
    static constexpr double MOUSE_LONG_CLICK_SEC = 0.4; // held this long without moving: a long press
    static constexpr float TOUCH_SPEED_TO_ANGLE_SPEED_FACTOR = 300; // degrees a screen width of travel
    static constexpr double MOUSE_DOUBLE_CLICK_SEC = 0.5;        // a click this soon after the last: double
    static constexpr double MIN_WAIT_SEC_TO_PUT = 1.0;           // a younger piece cannot be put
    static constexpr int MAX_TOUCH_NUMBER = 20;                  // finger identifiers 0..19 are followed
    static constexpr float SECOND_FINGER_OFFSET_PX = 30;         // the right button's second finger
    static constexpr float WHEEL_STEP_DEGREES = 90;              // a wheel step's turn (two-finger turning)
    static constexpr float MOVE_THRESHOLD_SHARE = 0.01f;         // of the screen's shorter side: not a tap
    static constexpr float NEAREST_PIECE_MAX_DISTANCE2 = 999999; // about 1000 pixels, squared

    enum class PipeAssemblyAction { None = 0, Move = 1, Rotate = 2, Jump = 3, Put = 4 };

    struct ClickState {
        bool isClick = false;
        bool isDoubleClick = false;
        bool isFingerLongDown = false;
    };

    explicit InputHandler(std::vector<engine::Ref<RotateController>> rotateControllers);

    // The frame's step: reads the input, the clock and the screen's size from the table's scene.
    void Refresh(table::TableUI& table);

    // The player each finger belongs to; rewritten only when a touch with that finger begins.
    std::array<int32_t, MAX_TOUCH_NUMBER> FingerIDToPlayerIndex{};
    std::vector<engine::Ref<RotateController>> RotateControllerList;

private:
    struct Frame {
        table::TableUI& table;
        double now;
        engine::Vec2 screenSize;
    };

    const std::vector<engine::Touch>& GetTouches(const engine::InputSnapshot& input, engine::Vec2 screenSize);
    const std::vector<engine::Touch>& GetMouseTouches(const engine::MouseState& mouse,
                                                      engine::Vec2 screenSize);
    void AssignTouches(const Frame& frame, const std::vector<engine::Touch>& touches);
    void AssignFinger(const engine::Touch& touch, bool& isRotatingTouch);
    const pieces::PipeAssemblyUI* GetPieceUnder(engine::Vec2 position) const;
    pieces::PipeAssemblyUI* GetPieceOfPlayer(int playerIndex) const;
    void RefreshPiece(const Frame& frame, pieces::PipeAssemblyUI& piece);
    void ApplyKeys(const Frame& frame, pieces::PipeAssemblyUI& piece, const PieceCommand& command);
    // A piece younger than MIN_WAIT_SEC_TO_PUT cannot be put, by finger or by key.
    static bool OldEnoughToPut(const pieces::PipeAssemblyUI& piece, double now);
    static ClickState GetClickState(const pieces::PipeAssemblyControlInfo& info, double now);
    static PipeAssemblyAction GetPipeAssemblyAction(const pieces::PipeAssemblyUI& piece,
                                                    const ClickState& click, double now);
    static void Rotate(pieces::PipeAssemblyUI& piece, float screenWidth);
    static void Put(table::TableUI& table, pieces::PipeAssemblyUI& piece);

    KeyControls keyControls;
    std::vector<engine::Touch> emulatedTouches;
    engine::Vec2 prevMousePosition;
    std::vector<engine::Ref<pieces::PipeAssemblyUI>> folderPieces; // the folder's pieces, this frame
};

} // namespace controls
