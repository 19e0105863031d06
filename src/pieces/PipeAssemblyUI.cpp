/*
 * Moves, turns and fades a piece and reports which cells it covers. The cells keep their unturned
 * places in PipeFolder while the node carries the angle; GetShadowCells works out the turned cells
 * without touching them, and GetAllPipeUIs writes the turn into them. The Start and Set calls only
 * choose a target and a direction, and Update then carries each motion on by the frame time until
 * it lands exactly on its target. Station and cellSize must be set before cells are added, since
 * both are handed on at that moment.
 */
#include "pieces/PipeAssemblyUI.h"

#include "common/CommonMath.h"
#include "common/ExtensionMethods.h"
#include "pieces/PipeAssembly.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"

#include <cmath>

namespace pieces {

using common::Cell;
using engine::Vec2;

namespace {
constexpr float SNAP_SMOOTH_SEC = 0.1f;      // the smoothing time of the snapping motion
constexpr float SNAP_FINISH_DISTANCE2 = 25;  // closer than 5 units, snapping jumps to the target
constexpr float QUARTER_TOLERANCE = 0.0012f; // degrees

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The critically damped spring of Game Programming Gems 4 (no speed limit): moves `current`
// towards `target`, keeping the velocity in `speed`, and never runs past the target.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& speed, float smoothTime, float dt) {
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), the share of the distance left after the frame. With smoothTime 0.1
    // and dt 0.02, omega is 20, x is 0.4 and e about 0.67; a piece at rest 100 units away ends the
    // frame about 93.8 away.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 change = current - target;
    const Vec2 temp = (speed + change * omega) * dt;
    speed = (speed - temp * omega) * e;
    Vec2 next = target + (change + temp) * e;
    // A positive product means that next lies beyond the target as seen from current. The speed is
    // cleared as well, or the next frame would carry the piece on past it.
    if (Dot(target - current, next - target) > 0) {
        next = target;
        speed = {0, 0};
    }
    return next;
}

// A cell as it lies after the piece has turned by the quarter q (degrees, counter-clockwise).
Cell TurnedByQuarter(Cell c, float q) {
    // Comparing floats exactly works because q comes from GetNearestQuarterAngle, which returns
    // these very constants. 0 and 360 both fall through to the unturned cell.
    if (q == 90) return RotateCell(c, false);
    if (q == 180) return {-c.x, -c.y};
    if (q == 270) return RotateCell(c, true);
    return c;
}

PipeUI* CellOf(const engine::Node& child) {
    return child.GetComponent<PipeUI>();
}
} // namespace

int PipeAssemblyUI::PipeUICount() const {
    // Counts every child of the folder, whereas the loops below skip a child without a PipeUI.
    return static_cast<int>(PipeFolder->ChildCount());
}

PipeUI* PipeAssemblyUI::GetFirstPipe() const {
    return PipeFolder->ChildCount() == 0 ? nullptr : CellOf(*PipeFolder->Child(0));
}

void PipeAssemblyUI::GetShadowCells(std::vector<Cell>& cells) const {
    if (IsBomb) {
        GetBombBlastCells(cells);
        return;
    }
    cells.clear();
    // During a turn the covered cells switch at the halfway point: at 44 degrees they are still
    // unturned, at 46 they are those of 90.
    const float q = GetNearestQuarterAngle(angle);
    const engine::Node& folder = *PipeFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (const PipeUI* pipe = CellOf(*folder.Child(i))) cells.push_back(TurnedByQuarter(pipe->Cell(), q));
}

std::vector<PipeUI*> PipeAssemblyUI::GetAllPipeUIs() {
    const float q = GetNearestQuarterAngle(angle);
    const auto near = [q](float quarter) { return std::abs(q - quarter) < QUARTER_TOLERANCE; };
    std::vector<PipeUI*> pipes;
    const engine::Node& folder = *PipeFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i) {
        PipeUI* pipe = CellOf(*folder.Child(i));
        if (!pipe) continue;
        if (near(90)) {
            pipe->Rotate(false);
        } else if (near(180)) {
            pipe->Rotate(false);
            pipe->Rotate(false);
        } else if (near(270)) {
            pipe->Rotate(true);
        }
        pipes.push_back(pipe);
    }
    // Takes off the quarter the cells have just received and ends any auto-turn. From 80 degrees
    // the cells turn by 90 and the node is left at 350; a second call then finds 360 as the
    // nearest quarter and turns no cell again.
    SetAngle(angle - q);
    return pipes;
}

void PipeAssemblyUI::SetAlpha(float value) {
    alpha = value;
    if (AxisImage) {
        const engine::Color axis = AxisImage->GetColor();
        // Scales the marker's own transparency from the settings, not its present one, so repeated
        // calls do not add up: a setting of 0.5 with value 0.5 gives 0.25.
        AxisImage->SetColor(axis.WithAlpha(PipeSettings::Get().AxisColor.a * value));
    }
    const engine::Node& folder = *PipeFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (PipeUI* pipe = CellOf(*folder.Child(i))) pipe->SetAlpha(value);
}

void PipeAssemblyUI::StartFadeTo(float target) {
    targetAlpha = common::CommonMath::Clamp01(target);
    deltaAlphaSign = alpha < targetAlpha ? 1 : -1;
    // Already there: the fade ends at once, without waiting for Update.
    if (std::abs(alpha - targetAlpha) < 0.001f) {
        SetAlpha(targetAlpha);
        deltaAlphaSign = 0;
    }
}

void PipeAssemblyUI::FinishFading() {
    // Jumps to the target of the last StartFadeTo, or to 1 if there was none; SetAlpha does not
    // change that target.
    SetAlpha(targetAlpha);
    deltaAlphaSign = 0;
}

void PipeAssemblyUI::SetAutoSnappingEnabled(bool value) {
    autoSnappingEnabled = value;
    if (!value) return;
    const Vec2 inCells = GetNode().LocalPosition().Divided(cellSize);
    // With cells of 100, a piece at (149, -260) heads for cell (1, -3), which is (100, -300).
    targetLocalPosition = Cell{common::RoundToInt(inCells.x), common::RoundToInt(inCells.y)}.Scaled(cellSize);
    currentSpeed = {0, 0};
}

void PipeAssemblyUI::SetAngle(float value) {
    angle = common::CommonMath::SafeModuloFloat(value, 360);
    GetNode().SetLocalRotationZ(angle);
    deltaAngleSign = 0;
}

float PipeAssemblyUI::GetNearestQuarterAngle(float a) {
    if (a < 45) return 0;
    if (a < 135) return 90;
    if (a < 225) return 180;
    if (a < 315) return 270;
    // 360 and not 0, so that a piece at 350 turns on by 10 degrees instead of back by 350.
    return 360;
}

void PipeAssemblyUI::SetAutoRotationEnabled(bool value) {
    if (!value) {
        deltaAngleSign = 0;
        return;
    }
    targetAngle = GetNearestQuarterAngle(angle);
    deltaAngleSign = angle < targetAngle ? 1 : -1;
    if (std::abs(angle - targetAngle) < 0.001f) SetAngle(targetAngle);
}

void PipeAssemblyUI::TurnByQuarter(bool clockwise) {
    // A press during a turn builds on its target: at 30 on the way to 90, another
    // counter-clockwise press aims at 180, while a clockwise one aims at 0 and turns back.
    const float from = deltaAngleSign != 0 ? targetAngle : GetNearestQuarterAngle(angle);
    // Below 0 or past 360 on purpose: the turn runs the short way and SetAngle wraps it at the end.
    targetAngle = from + (clockwise ? -90.0f : 90.0f);
    deltaAngleSign = targetAngle > angle ? 1 : -1;
}

PipeUI* PipeAssemblyUI::AddNewPipe(PipeTypes kind, int x, int y) {
    return PipeUI::Create(*PipeFolder, Station, kind, false, x, y, cellSize);
}

PipeUI* PipeAssemblyUI::AddNewOverwriterPipe(PipeTypes kind, int x, int y) {
    return PipeUI::Create(*PipeFolder, Station, kind, true, x, y, cellSize);
}

void PipeAssemblyUI::AddExistingPipe(PipeUI& pipe, Cell cell) {
    engine::Node& node = pipe.GetNode();
    // The new parent comes first, because the local position set below is measured from it.
    node.SetParent(PipeFolder.Get());
    pipe.SetCell(cell);
    node.SetLocalPosition(cell.Scaled(cellSize));
    pipe.SetWaterFillAmount(IsPipe(pipe.Type()) ? 1.0f : 0.0f, {0, 0});
}

void PipeAssemblyUI::RefreshNodeRect() {
    engine::Node& node = GetNode();
    // The pivot lies on the axis cell, so this is that cell's place; it is noted before the pivot
    // moves and restored at the end.
    const Vec2 axis = node.Position();
    // The enclosing helper keeps the pivot at the rectangle's centre; a piece fitted before has
    // its pivot on the axis cell, so bring it back to the centre first (nothing moves).
    const engine::Rect rect = common::ToWorldRect(node);
    if (rect.width > 0 && rect.height > 0) common::SetPivotToScreenPosition(node, rect.Center());
    common::SetBoundsToEncapsulateAllChildren(node);
    common::SetPivotToScreenPosition(node, axis);
}

void PipeAssemblyUI::Update() {
    const float dt = GetTime().deltaTime;
    if (deltaAlphaSign != 0) FadeStep(dt);
    if (autoSnappingEnabled) SnapStep(dt);
    if (deltaAngleSign != 0) TurnStep(dt);
}

void PipeAssemblyUI::FadeStep(float dt) {
    const float next = alpha + static_cast<float>(deltaAlphaSign) * dt / FADE_SEC;
    // The test follows the direction, so a long frame cannot carry alpha past its target. The
    // speed is constant: a fade over half the range takes 0.54 seconds.
    if (deltaAlphaSign > 0 ? next >= targetAlpha : next <= targetAlpha) {
        SetAlpha(targetAlpha);
        deltaAlphaSign = 0;
    } else {
        SetAlpha(next);
    }
}

void PipeAssemblyUI::SnapStep(float dt) {
    engine::Node& node = GetNode();
    const Vec2 next =
        SmoothDamp(node.LocalPosition(), targetLocalPosition, currentSpeed, SNAP_SMOOTH_SEC, dt);
    node.SetLocalPosition(next);
    const Vec2 left = targetLocalPosition - next;
    // Compares squares and so needs no root: (3, 3) left gives 18 and finishes, (3, 4) gives 25
    // and takes another frame.
    if (Dot(left, left) < SNAP_FINISH_DISTANCE2) {
        node.SetLocalPosition(targetLocalPosition);
        autoSnappingEnabled = false;
    }
}

void PipeAssemblyUI::TurnStep(float dt) {
    const float next = angle + static_cast<float>(deltaAngleSign) * dt * 90 / ROTATE_90_SEC;
    if (deltaAngleSign > 0 ? next >= targetAngle : next <= targetAngle) {
        SetAngle(targetAngle);
        return;
    }
    // Set directly, since SetAngle would clear deltaAngleSign and stop the turn after one step. At
    // 150 degrees a second, a frame of 0.02 seconds adds 3 degrees.
    angle = next;
    GetNode().SetLocalRotationZ(angle);
}

} // namespace pieces
