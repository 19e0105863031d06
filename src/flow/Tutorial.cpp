/*
 * Plays a scripted lesson on the game's own table, one coroutine for each row of STEPS. InitStep
 * sets the text and the buttons, stops the script before and starts the new one; the Next button
 * runs nextStateInit, which leads to the following step or the end. Since Next can cut a script
 * off halfway, several steps begin by hiding or settling what the last one left. The scripts write
 * to the live settings, so StartTutorial puts the player's rotate mode and player count aside, and
 * EndTutorial or OnDisable brings them back.
 */
#include "flow/Tutorial.h"

#include "app/ProgramGlobal.h"
#include "common/CommonMath.h"
#include "controls/RotateController.h"
#include "effects/BlinkingColorsAnimation.h"
#include "effects/StepWidgets.h"
#include "effects/ToolTipFader.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "pieces/PipeAssemblyUI.h"
#include "table/TableUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flow {

using common::Cell;
using engine::NextFrame;
using engine::Ref;
using engine::Vec2;
using engine::Wait;
using i18n::Trans;
using persistence::Settings;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;

namespace {

// May be null; callers check it and then go without sounds and without saving.
app::ProgramGlobal* Global() {
    return app::ProgramGlobal::The.Get();
}

// The loop of step 3: each piece made at the start position, turned, carried to its cell (counted
// from the lower-left cell of the centred picture) and put. The last one closes the loop.
struct LoopPiece {
    PipeAssemblyTypes type;
    // Degrees. Their difference is the turn that is played, its sign giving the direction; equal
    // angles mean the piece appears already turned and no turn is played.
    float startAngle, endAngle;
    Cell offset;
};
// With the picture's lower-left cell at (4, 3), the first piece goes to (3, 7).
constexpr LoopPiece LOOP[] = {
    {PipeAssemblyTypes::T13_U5, 0, -90, {-1, 4}},     {PipeAssemblyTypes::T04_Curve1, -90, -90, {1, 5}},
    {PipeAssemblyTypes::T04_Curve1, 0, 90, {1, 4}},   {PipeAssemblyTypes::T03_Straigth1, -90, -90, {1, 3}},
    {PipeAssemblyTypes::T06_Straight3, 0, 0, {3, 3}}, {PipeAssemblyTypes::T06_Straight3, 0, 0, {3, 4}},
    {PipeAssemblyTypes::T14_U2, 90, 90, {5, 3}},
};
// The time of a whole turn whatever its size, so a quarter turn runs at about 129 degrees a
// second.
constexpr float CREATED_TURN_SEC = 0.7f;

constexpr float DegreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

// Each row holds the text, the seconds Next stays locked, the script and, for some, an extra text
// about the keys. InitStep(n) reads row n - 1 and takes whichever row is last as the end, so a new
// step belongs before T10End.
const Tutorial::Step Tutorial::STEPS[] = {
    {Trans::Tutorial::T01Welcome, 2, &Tutorial::Step01Welcome},
    {Trans::Tutorial::T02Goal, 2, &Tutorial::Step02Goal},
    {Trans::Tutorial::T03Loops, 12, &Tutorial::Step03Loops},
    {Trans::Tutorial::T04LevelComplete, 3, &Tutorial::Step04LevelComplete},
    {Trans::Tutorial::T05RotateCircle, 5, &Tutorial::Step05RotateCircle, Trans::Keys::LessonTurn},
    {Trans::Tutorial::T06Move, 8, &Tutorial::Step06Move, Trans::Keys::LessonMove},
    {Trans::Tutorial::T07Put, 6, &Tutorial::Step07Put, Trans::Keys::LessonPut},
    {Trans::Tutorial::T08RotateTwoFingers, 12, &Tutorial::Step08RotateTwoFingers},
    {Trans::Tutorial::T09RotateBar, 6, &Tutorial::Step09RotateBar},
    {Trans::Tutorial::T10End, 0, &Tutorial::Step10End},
};

// ---- Creation and the common step --------------------------------------------------------------

void Tutorial::Awake() {
    EnsureNotNull(Table, Tooltip, RotateCircleForPlayer0, RotateCircleForPlayer1, RotateBarLeft,
                  RotateBarRight, StepBar, Text, ButtonNext, ButtonStartGame,
                  ButtonSettingsBlinkingColorsAnimation, FingerSprite);
    FingerImage = CreateFingerImage(GetNode());
    // As a child of the first finger, the second keeps its fixed offset and needs no moves of its
    // own.
    SecondFingerImage = CreateFingerImage(FingerImage->GetNode());
    SecondFingerImage->GetNode().SetLocalPosition(SECOND_FINGER);
}

engine::Image* Tutorial::CreateFingerImage(engine::Node& parent) const {
    auto* image = CreateNodeWith<engine::Image>("FingerImage", parent, FingerSize);
    image->GetNode().SetPivot(FingerTip); // placing the finger places its tip
    image->SetSprite(FingerSprite);
    image->SetColor(engine::Color::White().WithAlpha(FINGER_ALPHA));
    // Otherwise the picture, lying over the table, could catch the presses meant for what is under
    // it.
    image->SetRaycastTarget(false);
    image->GetNode().SetActive(false);
    return image;
}

void Tutorial::StartTutorial() {
    GetNode().SetActive(true);
    // Puts away whatever an earlier run, finished or cut short, may have left on the screen.
    SetInactive(Tooltip.Get(), RotateCircleForPlayer0.Get(), RotateCircleForPlayer1.Get(),
                RotateBarLeft.Get(), RotateBarRight.Get(), FingerImage.Get(), SecondFingerImage.Get(),
                ButtonSettingsBlinkingColorsAnimation.Get(), ButtonStartGame.Get());
    Table->IsTutorialMode = true;
    Settings& settings = Settings::The();
    // Started again while it runs (a new game on the same screen), the tutorial keeps the
    // player's own settings, not its own.
    if (!isRunning) {
        // PlayersRotateMode holds the player's choice while the steps overwrite RotateMode;
        // RestoreSettings copies it back and empties it.
        settings.PlayersRotateMode = settings.RotateMode;
        oldPlayerCount = settings.PlayerCount;
    }
    settings.PlayerCount = 1;
    isRunning = true;
    InitStep(1);
}

void Tutorial::InitStep(int number) {
    // Steps count from 1, the table from 0; `number` must be from 1 to the number of rows.
    const Step& step = STEPS[number - 1];
    stepNumber = number;
    StepBar->SetIndex(number);
    std::string text = Trans::Get(step.text);
    if (ShowsKeys && step.keys) text += " \n " + Trans::Get(*step.keys);
    Text->SetText(text);
    // These defaults have to be set before the script starts, because the first and the last step
    // change them: Step01Welcome may show the start button, and Step10End shows it and hides Next.
    ButtonStartGame->SetActive(false);
    ButtonNext->GetNode().SetActive(true);
    ButtonNext->SetTimer(step.lockSec);
    if (number < static_cast<int>(std::size(STEPS)))
        nextStateInit = [this, number] { InitStep(number + 1); };
    else
        nextStateInit = [this] { EndTutorial(); }; // offered through the start button only
    StopAllRoutines();                             // the last step's animation stops where it is
    // RunScript wraps the step's coroutine, so each step runs on the pausable clock without
    // knowing of it.
    StartRoutine(RunScript((this->*step.script)()));
}

engine::Routine Tutorial::RunScript(engine::Routine script) {
    // The script runs on a clock of its own, the game's time less the time the play screen stood
    // paused (its pause dialog): paused, the script stands where it is and its waits do not run.
    for (;;) {
        const engine::Time& now = GetTime();
        // A disabled table is the sign of a pause.
        if (Table->IsEnabled()) {
            // After 4 s of pauses, second 10 of the game is second 6 of the script. The frame's
            // deltaTime passes unchanged, since frames spent paused never reach the script.
            scriptTime = {now.deltaTime, now.time - pausedSeconds, now.frameCount};
            if (!script.Step(scriptTime)) co_return;
        } else {
            // The sum carries over from step to step, so the script clock does not jump when a new
            // step starts.
            pausedSeconds += now.deltaTime;
        }
        co_await NextFrame{};
    }
}

void Tutorial::ButtonNext_Clicked(float percent) {
    app::ProgramGlobal* global = Global();
    // Written as a negation so that a percent exactly at the limit, or one that is not a number,
    // counts as still locked.
    if (!(percent > UNLOCKED_PERCENT)) {
        if (global) global->PlayErrorAudio();
        return;
    }
    if (global) global->PlayButtonAudio();
    nextStateInit();
}

void Tutorial::ButtonStartGame_Clicked() {
    if (app::ProgramGlobal* global = Global()) global->PlayButtonAudio();
    EndTutorial();
}

void Tutorial::EndTutorial() {
    isRunning = false; // before the node goes: this is the end, not leaving in the middle
    // Disabling the node can bring in OnDisable, which finds isRunning already false and leaves
    // the restoring to the next line.
    GetNode().SetActive(false);
    // Must come before SaveSettings below, or the tutorial's rotate mode and its single player
    // would be saved as the player's own.
    RestoreSettings();
    RotateBarLeft->SetActive(false);
    ShowFinger(false);
    // Left blinking on purpose after the end, to go with the tooltip shown below; the next
    // StartTutorial hides both.
    ShowSettingsBlinking(true);
    Table->IsTutorialMode = false;
    Table->ResetTableAfterTutorial();
    // The game starts with 0 points again: the corner shows the back button, not the pause button
    // the tutorial's own loop had earned.
    if (Table->GameWindow) Table->GameWindow->RefreshBackButtonAndPauseButton();
    Settings::The().IsTutorialWatched = true;
    if (app::ProgramGlobal* global = Global()) global->SaveSettings();
    Tooltip->Show(Trans::Get(Trans::Tutorial::ButtonSettingsTooltipNowYouCan), true);
}

void Tutorial::OnDisable() {
    // Left before its end, the tutorial is not watched and saves nothing, but the player's own
    // rotate mode and player count come back: they are the player's, whatever the tutorial showed.
    if (!isRunning) return;
    // With the flag down, a second disabling restores nothing, and a later start puts the then
    // current settings aside afresh.
    isRunning = false;
    RestoreSettings();
}

void Tutorial::RestoreSettings() {
    Settings& settings = Settings::The();
    // With nothing put aside, the current mode stays. The player count has no such guard, so this
    // may run only after StartTutorial has filled oldPlayerCount.
    settings.RotateMode = settings.PlayersRotateMode.value_or(settings.RotateMode);
    settings.PlayersRotateMode.reset();
    settings.PlayerCount = oldPlayerCount;
}

void Tutorial::DestroyAllPipeAssemblies() {
    DestroyChildren(*Table->PipeAssemblyFolder);
}

void Tutorial::ShowSettingsBlinking(bool value) {
    ButtonSettingsBlinkingColorsAnimation->SetBlinking(value);
}

// ---- The steps ---------------------------------------------------------------------------------

engine::Routine Tutorial::Step01Welcome() {
    Table->Clear(false);
    // Whoever has watched the tutorial before can leave it from the first step; a newcomer gets
    // the button at the last.
    ButtonStartGame->SetActive(Settings::The().IsTutorialWatched);
    co_return;
}

engine::Routine Tutorial::Step02Goal() {
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    // Step 3 counts its cells from the place revealed here.
    Table->RevealPictureLocation(table::PictureLocationModes::Center);
    co_return;
}

engine::Routine Tutorial::Step03Loops() {
    co_await Wait{1};
    // Relies on step 2 having revealed the picture: value() throws when there is no location.
    const Cell picture = Table->RevealedPictureLocation().value().position;
    for (const LoopPiece& piece : LOOP)
        co_await CreateMoveAndPut(piece.type, piece.startAngle, piece.endAngle, picture + piece.offset);
}

engine::Routine Tutorial::Step04LevelComplete() {
    co_return; // the loop of step 3 may still be flowing and revealing the picture
}

engine::Routine Tutorial::Step05RotateCircle() {
    // Clears away what may still be visible from before, then waits a second so that the new piece
    // appears on a calm screen.
    ShowFinger(false);
    RotateBarLeft->SetActive(false);
    SecondFingerImage->GetNode().SetActive(false);
    co_await Wait{1};
    Ref<PipeAssemblyUI> piece = Table->CreatePipeAssembly(0, PipeAssemblyTypes::T05_Curve3);
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    RotateCircleForPlayer0->Refresh(piece.Get());
    co_await Wait{1};
    // A quarter turn there and back, a second each, leaves the piece as it was made.
    co_await RotatePipeAssembly(piece, 90, 1, true);
    co_await RotatePipeAssembly(piece, -90, 1, true);
    piece->SetAutoRotationEnabled(true);
}

engine::Routine Tutorial::Step06Move() {
    ShowFinger(false);
    // Takes over the piece of step 5 if the player still has one and makes a new one otherwise, so
    // the step does not depend on how the last one ended.
    Ref<PipeAssemblyUI> piece = &PlayerPipeAssemblyOr(PipeAssemblyTypes::T05_Curve3);
    piece->SetAutoRotationEnabled(true);
    co_await Wait{2};
    RotateCircleForPlayer0->Refresh(piece.Get());
    // Right, left, up and down by one cell each: the moves cancel out and the piece ends where it
    // began.
    co_await MovePipeAssemblyWithFinger(piece, 1, 0, 1);
    co_await MovePipeAssemblyWithFinger(piece, -1, 0, 1);
    co_await MovePipeAssemblyWithFinger(piece, 0, 1, 1);
    co_await MovePipeAssemblyWithFinger(piece, 0, -1, 1);
    co_await Wait{1};
}

engine::Routine Tutorial::Step07Put() {
    ShowFinger(false);
    Ref<PipeAssemblyUI> piece = Table->GetPlayerPipeAssembly(0);
    if (piece) {
        // Step 6 may have been cut off with the piece between two cells. The one-second wait that
        // opens MovePipeAssemblyWithFinger gives it time to settle before its start position is
        // read.
        LetItSettle(*piece);
    } else {
        piece = Table->CreatePipeAssembly(0, PipeAssemblyTypes::T05_Curve3);
        piece->SetAngle(piece->Angle() + 90);
    }
    RotateCircleForPlayer0->Refresh(piece.Get());
    co_await MovePipeAssemblyWithFinger(piece, 1, -1, 2);
    co_await PutPipeAssemblyWithFinger(piece);

    Ref<PipeAssemblyUI> straight = Table->CreatePipeAssembly(0, PipeAssemblyTypes::T06_Straight3);
    straight->SetAngle(straight->Angle() - 90);
    RotateCircleForPlayer0->Refresh(straight.Get());
    // The move counts from where the table makes the piece: one cell to the left and three down.
    co_await MovePipeAssemblyWithFinger(straight, -1, -3, 1);
    co_await PutPipeAssemblyWithFinger(straight);
    RotateCircleForPlayer0->SetActive(false);
}

engine::Routine Tutorial::Step08RotateTwoFingers() {
    // The pieces put in step 7 go too, so this step starts without them.
    DestroyAllPipeAssemblies();
    SetInactive(FingerImage.Get(), RotateCircleForPlayer0.Get(), RotateBarLeft.Get());
    co_await Wait{3};
    ShowSettingsBlinking(true);
    co_await Wait{2};
    Ref<PipeAssemblyUI> piece = Table->CreatePipeAssembly(0, PipeAssemblyTypes::T07_Curve4A);
    co_await Wait{1};
    PlaceFingerUnderPipeAssembly(*piece, false);
    SecondFingerImage->GetNode().SetActive(true); // it moves with the first
    co_await Wait{1};
    // Two cells at 90 degrees each make 180 degrees in 3 s, 60 a second. The way back below covers
    // the same turn in 1 s.
    co_await RotatePipeAssemblyByMovingFinger(piece, 2, 0, 3); // half a turn
    co_await Wait{1};
    co_await RotatePipeAssemblyByMovingFinger(piece, -2, 0, 1);
    co_await Wait{1};
    // Each image has its own active flag. Left on, the second finger would come back with the
    // first in the next step that shows it.
    SecondFingerImage->GetNode().SetActive(false);
    ShowSettingsBlinking(false);
    LetItSettle(*piece);
}

engine::Routine Tutorial::Step09RotateBar() {
    ShowFinger(false);
    // If step 8 was cut off in mid-turn, its piece first comes to rest at a quarter and on a cell.
    if (PipeAssemblyUI* existing = Table->GetPlayerPipeAssembly(0)) LetItSettle(*existing);
    co_await Wait{1};
    ShowSettingsBlinking(true);
    co_await Wait{1};
    Settings::The().RotateMode = Settings::RotateModes::SideBar;
    RotateBarLeft->SetActive(true);
    SetInactive(RotateCircleForPlayer0.Get(), SecondFingerImage.Get());
    co_await Wait{1};
    Ref<PipeAssemblyUI> piece = &PlayerPipeAssemblyOr(PipeAssemblyTypes::T07_Curve4A);
    // The fingertip on the bar, in from its inner edge by a share of the finger's width, or on its
    // middle where the bar is narrower (the slim rail beside a portrait table).
    const engine::Rect bar = RotateBarLeft->GetNode().ScreenRect();
    engine::Node& finger = FingerImage->GetNode();
    finger.SetPosition({bar.xMax(), bar.Center().y});
    // The share of the finger's width is in layout units, so it is taken off the local position,
    // while the comparison with the bar's middle below is made in screen units.
    finger.SetLocalPosition(finger.LocalPosition() - Vec2{FINGER_ON_BAR_SHARE * FingerSize.x, 0});
    // If the shift comes to 30, a bar from 0 to 100 puts the tip at 70; a bar from 0 to 40 would
    // put it at 10, left of the middle, so 20 is used.
    finger.SetPosition({std::max(finger.Position().x, bar.Center().x), bar.Center().y});
    co_await Wait{1};
    // Two cells up is a clockwise half turn in a second; the call with -2 turns it back and
    // returns the finger.
    co_await RotatePipeAssemblyByMovingFinger(piece, 0, 2, 1);
    co_await Wait{1};
    co_await RotatePipeAssemblyByMovingFinger(piece, 0, -2, 1);
    LetItSettle(*piece);
    co_await Wait{1};
}

engine::Routine Tutorial::Step10End() {
    DestroyAllPipeAssemblies();
    // InitStep has just shown Next, but from here the start button is the only way on.
    ButtonNext->GetNode().SetActive(false);
    SetInactive(FingerImage.Get(), RotateCircleForPlayer0.Get(), RotateCircleForPlayer1.Get(),
                RotateBarLeft.Get(), RotateBarRight.Get());
    ButtonStartGame->SetActive(true);
    co_return;
}

// ---- Building blocks ---------------------------------------------------------------------------

engine::Routine Tutorial::MovePipeAssemblyToCell(Ref<PipeAssemblyUI> piece, Cell cell) {
    const Vec2 start = piece->GetNode().LocalPosition();
    const Vec2 target = Table->GetLocalPositionOfCell(cell);
    // The speed is fixed and the time follows from the distance, so a path twice as long takes
    // twice as long.
    const float duration = (target - start).Length() / MOVE_UNITS_PER_SEC;
    for (float t = 0; t < 1;) {
        // Capping t at 1 ends the glide exactly on the target. A piece already there has a
        // duration of 0 and goes straight to 1, without a division by zero.
        t = duration > 0 ? std::min(t + scriptTime.deltaTime / duration, 1.0f) : 1.0f;
        piece->GetNode().SetLocalPosition(engine::Lerp(start, target, t));
        co_await NextFrame{};
    }
}

engine::Routine Tutorial::PutPipeAssembly(Ref<PipeAssemblyUI> piece) {
    Table->PutPipeAssembly(*piece);
    // Gives the table a frame with the piece put before the script goes on to the next one.
    co_await NextFrame{};
}

engine::Routine Tutorial::RotatePipeAssembly(Ref<PipeAssemblyUI> piece, float angle, float sec,
                                             bool withFinger) {
    const float speed = angle / sec; // degrees a second
    // Half the width of the rotate circle, scaled so that the fingertip follows its ring.
    const float radius = RotateCircleForPlayer0->GetNode().Size().x / 2 * RING_RADIUS_SHARE;
    SetFingerPosition(piece->GetNode().LocalPosition() + Vec2{radius, 0});
    ShowFinger(withFinger);
    if (withFinger) {
        RotateCircleForPlayer0->Refresh(piece.Get());
        co_await Wait{1};
    } else {
        RotateCircleForPlayer0->SetActive(false);
    }
    // Starts at 0 because the finger was placed straight to the right of the piece's centre above.
    float polar = 0; // radians, the finger going round with the piece
    for (float t = 0; t < 1;) {
        const float dt = scriptTime.deltaTime;
        t += dt / sec;
        piece->SetAngle(piece->Angle() + speed * dt);
        if (withFinger) {
            polar += DegreesToRadians(speed * dt);
            SetFingerPosition(piece->GetNode().LocalPosition() +
                              Vec2{std::cos(polar), std::sin(polar)} * radius);
        }
        co_await NextFrame{};
    }
    // t is not capped, so the last frame can turn too far: 90 degrees in 1 s with frames of 0.3 s
    // takes four frames and reaches 108. Auto-rotation then brings the piece back to the quarter.
    piece->SetAutoRotationEnabled(true);
    co_await Wait{0.25};
    ShowFinger(false);
    if (withFinger) co_await Wait{1};
}

engine::Routine Tutorial::CreateMoveAndPut(PipeAssemblyTypes type, float startAngle, float endAngle,
                                           Cell cell) {
    Ref<PipeAssemblyUI> piece = Table->CreatePipeAssembly(0, type);
    piece->SetAngle(startAngle);
    if (endAngle != startAngle)
        co_await RotatePipeAssembly(piece, endAngle - startAngle, CREATED_TURN_SEC, false);
    co_await MovePipeAssemblyToCell(piece, cell);
    co_await Wait{0.25};
    co_await PutPipeAssembly(piece);
}

void Tutorial::PlaceFingerUnderPipeAssembly(const PipeAssemblyUI& piece, bool randomOffset) {
    const Vec2 cell = Table->CellSize;
    Vec2 position = piece.GetNode().LocalPosition() + Vec2{0, -FINGER_CELLS_UNDER_PIECE * cell.y};
    if (randomOffset) {
        const float r = common::CommonMath::GetRandomFloat(0, 1);
        // r from 0 to 1 becomes a sideways shift from one cell left to one cell right (0.25 gives
        // half a cell left), and the finger sits a cell higher, so repeated moves do not all start
        // from the same spot.
        position = position + Vec2{(2 * r - 1) * cell.x, cell.y};
    }
    SetFingerPosition(position);
    ShowFinger(true);
}

engine::Routine Tutorial::MovePipeAssemblyWithFinger(Ref<PipeAssemblyUI> piece, int dx, int dy, float sec) {
    co_await Wait{1};
    PlaceFingerUnderPipeAssembly(*piece, true);
    // Read after the opening wait, so a piece that was still settling is taken from where it came
    // to rest.
    const Vec2 pieceStart = piece->GetNode().LocalPosition();
    const Vec2 fingerStart = FingerPosition();
    co_await Wait{0.3};
    const Vec2 delta{static_cast<float>(dx) * Table->CellSize.x, static_cast<float>(dy) * Table->CellSize.y};
    for (float t = 0; t < 1;) {
        t = std::min(t + scriptTime.deltaTime / sec, 1.0f);
        // Worked out from the start position, not added up frame by frame, so rounding does not
        // build up and t = 1 lands exactly dx and dy cells away. The finger takes the same delta
        // and keeps its distance to the piece.
        piece->GetNode().SetLocalPosition(pieceStart + delta * t);
        SetFingerPosition(fingerStart + delta * t);
        // Repeated each frame so that the rotate circle keeps up with the moving piece.
        RotateCircleForPlayer0->Refresh(piece.Get());
        co_await NextFrame{};
    }
    co_await Wait{0.5};
    ShowFinger(false);
}

engine::Routine Tutorial::PutPipeAssemblyWithFinger(Ref<PipeAssemblyUI> piece) {
    co_await Wait{1};
    PlaceFingerUnderPipeAssembly(*piece, false);
    co_await Wait{0.5};
    ShowFinger(false);
    RotateCircleForPlayer0->SetActive(false);
    Table->PutPipeAssembly(*piece);
    co_await Wait{1};
}

engine::Routine Tutorial::RotatePipeAssemblyByMovingFinger(Ref<PipeAssemblyUI> piece, int dx, int dy,
                                                           float sec) {
    ShowFinger(true);
    // A quarter turn a cell: rightwards turns counter-clockwise, upwards clockwise.
    const float speed =
        std::abs(dx) > std::abs(dy) ? static_cast<float>(dx) * 90 / sec : static_cast<float>(dy) * -90 / sec;
    // The finger starts from wherever it stands, so the caller must have placed it first. A second
    // call goes on from where the first one stopped.
    const Vec2 fingerStart = FingerPosition();
    co_await Wait{1};
    const Vec2 delta{static_cast<float>(dx) * Table->CellSize.x, static_cast<float>(dy) * Table->CellSize.y};
    // Stops before t reaches 1 and so a little short: with sec = 1 and frames of 0.125 s, seven
    // frames turn 157.5 of 180 degrees. The auto-rotation switched on below completes the turn to
    // the nearest quarter.
    for (float t = scriptTime.deltaTime / sec; t < 1; t += scriptTime.deltaTime / sec) {
        piece->SetAngle(piece->Angle() + speed * scriptTime.deltaTime);
        SetFingerPosition(fingerStart + delta * t);
        co_await NextFrame{};
    }
    piece->SetAutoRotationEnabled(true);
    co_await Wait{0.5};
    ShowFinger(false);
}

PipeAssemblyUI& Tutorial::PlayerPipeAssemblyOr(PipeAssemblyTypes type) {
    // Player 0 is the only one here, as StartTutorial sets the player count to 1.
    PipeAssemblyUI* piece = Table->GetPlayerPipeAssembly(0);
    return piece ? *piece : *Table->CreatePipeAssembly(0, type);
}

// Turning on to its nearest quarter and gliding to its cell.
void Tutorial::LetItSettle(PipeAssemblyUI& piece) {
    piece.SetAutoRotationEnabled(true);
    piece.SetAutoSnappingEnabled(true);
}

// ---- The finger, in the piece folder's frame ---------------------------------------------------

Vec2 Tutorial::FingerPosition() const {
    // The finger hangs under the tutorial's node and the pieces under the table's folder, so
    // positions go through screen coordinates. This lets the steps add cell sizes and piece
    // positions to the finger's directly.
    return Table->PipeAssemblyFolder->ScreenToLocal(FingerImage->GetNode().Position());
}

void Tutorial::SetFingerPosition(Vec2 position) {
    // Sets the node's pivot, which CreateFingerImage put at the fingertip, so `position` is the
    // point being touched.
    FingerImage->GetNode().SetPosition(Table->PipeAssemblyFolder->LocalToScreen(position));
}

void Tutorial::ShowFinger(bool value) {
    FingerImage->GetNode().SetActive(value);
}

} // namespace flow
