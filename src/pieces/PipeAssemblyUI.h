#pragma once
// PipeAssemblyUI: a piece, a rigid group of pipe cells around its axis cell (0, 0), which a player
// drags, turns in quarter turns and puts on the table.
//
// Contents:
//   - the parts: "PipeFolder" holds the cells, the image "Axis" marks the axis of a piece that turns
//   - what the table asks: the covered cells (GetShadowCells) and the cells with the current quarter
//     turn moved into them (GetAllPipeUIs)
//   - three motions run by the piece itself, once per frame and in this order: the fade, the
//     snapping to the nearest cell position and the finishing of a turn to the nearest quarter
//
// The node's pivot and position lie on the centre of the axis cell, so turning the node turns the
// piece about it; each cell sits at its Cell x cellSize inside "PipeFolder".

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "engine/input/InputSnapshot.h"
#include "engine/ui/Image.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssemblyTypes.h"
#include "pieces/PipeTypes.h"

#include <cstdint>
#include <vector>

namespace pieces {

class PipeUI;

// What the input handler keeps about a piece between the frames of a gesture. Times are game
// seconds, positions screen pixels.
struct PipeAssemblyControlInfo {
    std::vector<engine::Touch> Touches; // the touches given to the piece this frame, in input order
    int32_t PrevTouchCount = 0;         // how many it had in the previous frame
    double PrevClickTime = 0;           // when the last click on the piece ended
    // The most recent touch that began on the piece: where, whether on the grid, when, and whether
    // the first touch has since travelled away from there.
    engine::Vec2 Touch0StartPosition;
    bool Touch0StartPositionIsWithinTableGrid = false;
    double Touch0StartTime = 0;
    bool Touch0MovedAwayFromStartPosition = false;
    bool IsRotatingManually = false; // the current gesture turns the piece
    double BirthTime = 0;            // when the piece was made
};

class PipeAssemblyUI : public common::CommonComponent {
public:
    static constexpr float FADE_SEC = 1.08f;     // a fade over the whole range 0..1
    static constexpr float ROTATE_90_SEC = 0.6f; // an auto-turn's speed: 90 degrees in this time

    engine::Ref<engine::Node> PipeFolder;
    engine::Ref<engine::Image> AxisImage; // empty for a piece that cannot turn
    PipeAssemblyTypes Type = PipeAssemblyTypes::T00_Custom;
    bool IsOverwriter = false, IsRecycler = false, IsRazor = false, IsBomb = false;
    int32_t PlayerIndex = 0;
    PipeAssemblyControlInfo ControlInfo;
    engine::Vec2 cellSize{100, 100};
    PieceColors Station; // the colours of the station the cells are drawn for
    // +1 while auto-turning counter-clockwise, -1 clockwise, 0 when no auto-turn runs.
    int32_t deltaAngleSign = 0;

    // ---- Queries -------------------------------------------------------------------------------
    int PipeUICount() const;
    bool IsRotatable() const { return pieces::IsRotatable(Type); }
    // The cell on the first child of "PipeFolder" (the razor, recycler and bomb are read through
    // it); null when the piece has no cells.
    PipeUI* GetFirstPipe() const;
    // The cells the piece covers in its current orientation, relative to the axis cell, in child
    // order (the bomb: the 5 x 5 square without its corners, whatever the angle). Fills `cells`,
    // which it empties first: the table asks every frame, with a list it keeps.
    void GetShadowCells(std::vector<common::Cell>& cells) const;
    // The cells, with the current quarter turn moved into them: each cell turns (kind and cell)
    // and the node turns back by the same quarter, so the piece looks the same and its cells now
    // describe it in table orientation.
    std::vector<PipeUI*> GetAllPipeUIs();
    static common::Cell RotateCell(common::Cell cell, bool clockwise) {
        return pieces::RotateCell(cell, clockwise);
    }

    // ---- Transparency --------------------------------------------------------------------------
    float Alpha() const { return alpha; }
    // At once, for the axis marker and every cell; a running fade goes on from the new value.
    void SetAlpha(float value);
    void StartFadeTo(float target);
    void FinishFading();

    // ---- Snapping ------------------------------------------------------------------------------
    bool AutoSnappingEnabled() const { return autoSnappingEnabled; }
    // true: slide to the nearest cell position of the parent's grid (halves to even); false: stop.
    void SetAutoSnappingEnabled(bool value);

    // ---- Turning -------------------------------------------------------------------------------
    // Degrees, counter-clockwise; setting it ends any auto-turn.
    float Angle() const { return angle; }
    void SetAngle(float value);
    bool AutoRotationEnabled() const { return deltaAngleSign != 0; }
    // true: turn on to the nearest quarter (360 rather than 0 from just below 360); false: stop.
    void SetAutoRotationEnabled(bool value);
    void FinishRotation() { SetAngle(targetAngle); }
    // A quarter turn on from where the turn under way ends (or from the nearest quarter), at the
    // auto-turn's speed: a key's turn, which a second press carries on.
    void TurnByQuarter(bool clockwise);
    static float GetNearestQuarterAngle(float a);
    // The nearest quarter as quarter turns counter-clockwise, 0..3.
    int32_t QuarterTurn() const { return static_cast<int32_t>(GetNearestQuarterAngle(angle) / 90) % 4; }

    // One of its own motions (the fade, snapping, an auto-turn) is under way.
    bool IsAnimating() const { return deltaAlphaSign != 0 || autoSnappingEnabled || deltaAngleSign != 0; }

    // ---- Building ------------------------------------------------------------------------------
    PipeUI* AddNewPipe(PipeTypes kind, int x, int y);
    PipeUI* AddNewOverwriterPipe(PipeTypes kind, int x, int y);
    // Moves a cell taken off the table into the piece, at `cell`: a pipe full of water, anything
    // else with none.
    void AddExistingPipe(PipeUI& pipe, common::Cell cell);
    // Fits the node's rectangle around every part; the pivot stays on the axis cell.
    void RefreshNodeRect();

protected:
    void Update() override;

private:
    void FadeStep(float dt);
    void SnapStep(float dt);
    void TurnStep(float dt);

    int32_t deltaAlphaSign = 0;
    float targetAlpha = 1;
    float alpha = 1;
    engine::Vec2 targetLocalPosition;
    bool autoSnappingEnabled = false;
    engine::Vec2 currentSpeed;
    float angle = 0;
    float targetAngle = 0;
};

} // namespace pieces
