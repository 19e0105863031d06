#pragma once
// Tutorial: station 1 played as ten scripted lessons over the play screen. Each step shows a short
// text and a next button that unlocks after a few seconds, while the game itself builds a loop,
// turns, moves and puts pieces, and a finger image shows the gestures. At step 10 a start button
// turns the same table into the real game of station 1; a player who has watched the tutorial to
// its end once is offered that button at step 1 already.
//
// The table starts it (StartTutorial) when it is initialised for station 1; while it runs the
// players' touches are not handled, the time bar stands and no random pieces are dealt. It plays
// with one player and changes the rotate mode as it teaches; both settings come back when it ends,
// or when the play screen is left before its end. The player's rotate mode waits in the settings'
// PlayersRotateMode meanwhile, so a save during the lesson writes the player's, not the lesson's.
//
// The finger images lie on the tutorial's node, but the script places them in the frame of the
// table's piece folder, where the pieces and the cells are.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "i18n/Trans.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Image;
class Label;
} // namespace engine
namespace pieces {
class PipeAssemblyUI;
}
namespace table {
class TableUI;
}
namespace controls {
class RotateCircle;
class RotateBar;
} // namespace controls
namespace effects {
class BlinkingColorsAnimation;
class ButtonTimed;
class StepBar;
class ToolTipFader;
} // namespace effects

namespace flow {

class Tutorial : public common::CommonComponent {
public:
    // ---- Scene -----------------------------------------------------------------------------------
    engine::Ref<table::TableUI> Table;
    engine::Ref<effects::ToolTipFader> Tooltip; // next to the settings button
    engine::Ref<controls::RotateCircle> RotateCircleForPlayer0, RotateCircleForPlayer1;
    engine::Ref<controls::RotateBar> RotateBarLeft, RotateBarRight;
    engine::Ref<effects::StepBar> StepBar;
    engine::Ref<engine::Label> Text;
    engine::Ref<effects::ButtonTimed> ButtonNext; // its click comes to ButtonNext_Clicked
    engine::Ref<engine::Node> ButtonStartGame;    // its click comes to ButtonStartGame_Clicked
    engine::Ref<effects::BlinkingColorsAnimation> ButtonSettingsBlinkingColorsAnimation;
    std::string FingerSprite;
    engine::Vec2 FingerSize{80, 105};
    // The fingertip, the point that touches, in fractions of the finger picture (y up).
    engine::Vec2 FingerTip{0.5f, 1};
    // Where a keyboard is the likely input: the lessons that show a gesture name its keys too.
    bool ShowsKeys = false;

    // ---- Tuning ----------------------------------------------------------------------------------
    static constexpr float MOVE_UNITS_PER_SEC = 400;      // a piece carried to its cell
    static constexpr float RING_RADIUS_SHARE = 0.85f;     // of the rotate circle's radius
    static constexpr float FINGER_ALPHA = 0.5f;           // the finger lets the table show through
    static constexpr engine::Vec2 SECOND_FINGER{100, 33}; // beside the first, for two-finger turns
    static constexpr int FINGER_CELLS_UNDER_PIECE = 5;    // a drag anywhere: well under the piece
    static constexpr float FINGER_ON_BAR_SHARE = 0.65f;   // of the finger's width, in from the bar's edge
    static constexpr float UNLOCKED_PERCENT = 0.999f;     // the next button's fill when it unlocks
    // The loop of step 3 lies on the cells from P + (-1, 3) to P + LOOP_UPPER_RIGHT, P being the
    // lower-left cell of the picture in the table's centre: the scene keeps its panel clear of them.
    static constexpr common::Cell LOOP_UPPER_RIGHT{5, 5};

    // Called by the table when it is initialised for station 1.
    void StartTutorial();
    // The next button's click, with how full its bar was: before it unlocks only the error sounds.
    void ButtonNext_Clicked(float percent);
    void ButtonStartGame_Clicked();

    // The step shown (1..10), 0 before the first; and whether the tutorial runs.
    int StepNumber() const { return stepNumber; }
    bool IsRunning() const { return isRunning; }

protected:
    void Awake() override;
    // The play screen left in the middle: the settings the tutorial changed come back.
    void OnDisable() override;

private:
    using Script = engine::Routine (Tutorial::*)();
    struct Step {
        i18n::Trans::Tutorial text;
        double lockSec;
        Script script;                           // what happens besides the common start
        std::optional<i18n::Trans::Keys> keys{}; // the line that names the gesture's keys
    };
    static const Step STEPS[];

    engine::Image* CreateFingerImage(engine::Node& parent) const;
    void InitStep(int number);
    engine::Routine RunScript(engine::Routine script);
    void EndTutorial();
    void RestoreSettings();
    void DestroyAllPipeAssemblies();
    void ShowSettingsBlinking(bool value);

    engine::Routine Step01Welcome();
    engine::Routine Step02Goal();
    engine::Routine Step03Loops();
    engine::Routine Step04LevelComplete();
    engine::Routine Step05RotateCircle();
    engine::Routine Step06Move();
    engine::Routine Step07Put();
    engine::Routine Step08RotateTwoFingers();
    engine::Routine Step09RotateBar();
    engine::Routine Step10End();

    // The building blocks of the scripts. Positions are in the piece folder's frame.
    engine::Routine MovePipeAssemblyToCell(engine::Ref<pieces::PipeAssemblyUI> piece, common::Cell cell);
    engine::Routine PutPipeAssembly(engine::Ref<pieces::PipeAssemblyUI> piece);
    engine::Routine RotatePipeAssembly(engine::Ref<pieces::PipeAssemblyUI> piece, float angle, float sec,
                                       bool withFinger);
    engine::Routine CreateMoveAndPut(pieces::PipeAssemblyTypes type, float startAngle, float endAngle,
                                     common::Cell cell);
    void PlaceFingerUnderPipeAssembly(const pieces::PipeAssemblyUI& piece, bool randomOffset);
    engine::Routine MovePipeAssemblyWithFinger(engine::Ref<pieces::PipeAssemblyUI> piece, int dx, int dy,
                                               float sec);
    engine::Routine PutPipeAssemblyWithFinger(engine::Ref<pieces::PipeAssemblyUI> piece);
    engine::Routine RotatePipeAssemblyByMovingFinger(engine::Ref<pieces::PipeAssemblyUI> piece, int dx,
                                                     int dy, float sec);
    // Player 0's piece, made of `type` when there is none.
    pieces::PipeAssemblyUI& PlayerPipeAssemblyOr(pieces::PipeAssemblyTypes type);
    static void LetItSettle(pieces::PipeAssemblyUI& piece);

    engine::Vec2 FingerPosition() const;
    void SetFingerPosition(engine::Vec2 position);
    void ShowFinger(bool value);

    engine::Ref<engine::Image> FingerImage, SecondFingerImage;
    std::function<void()> nextStateInit;
    // The clock of the steps' scripts: game time that stands while the play screen is paused.
    engine::Time scriptTime;
    double pausedSeconds = 0;
    int32_t oldPlayerCount = 1;
    int stepNumber = 0;
    bool isRunning = false;
};

} // namespace flow
