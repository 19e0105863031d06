// TableUI: lives, the time bar and the score counter. The model keeps the bar's rule (it drains
// while the game runs, charges while water runs, refills a share after every put without a loop)
// and the lives; this shows them. Each time the bar runs empty a life goes, with the pieces in the
// players' hands; the last one ends the game.

#include "table/TableUI.h"

#include "effects/FlyingScore.h"

#include <algorithm>

namespace table {

namespace {
constexpr float LIFE_FONT_SIZE = 60;
} // namespace

// At creation: the displays this part draws on and its sounds.
void TableUI::StartLivesAndTime() {
    EnsureNotNull(ScoreDisplay, TimeLeftDisplay, LivesText, GameOverFolder, DeathAudio, GameOverAudio);
}

// ---- Lives ---------------------------------------------------------------------------------------

void TableUI::SetLives(int32_t value) {
    model.SetLives(value);
    if (LivesText) LivesText->SetText(GetLivesString(value));
}

void TableUI::IncreaseLives(engine::Vec2 screenPosition) {
    model.SetLives(model.Lives() + 1);
    ShowLifeGained(screenPosition);
}

void TableUI::ShowLifeGained(engine::Vec2 screenPosition) {
    SetLives(model.Lives()); // shown
    PlayOnce(CellBonusLifeAudio);
    effects::FlyingScore::Create(*ScoreFolder, 0, std::string(GetText(CellBonusTypes::Life)), screenPosition,
                                 ScoreFontAsset, LIFE_FONT_SIZE, 0);
}

// ---- Time bar ------------------------------------------------------------------------------------

void TableUI::ResetTimeLeftDisplay() {
    model.StartTime(station.MaxTimeLeftSec, IsTutorialMode);
    ShowTimeLeft(false);
}

void TableUI::TimeStepped(TableModel::TimeUpOutcomes outcome) {
    ShowTimeLeft(outcome == TableModel::TimeUpOutcomes::Nothing && GetTime().deltaTime > 0);
    ShowTimeIsUp(outcome);
}

void TableUI::IncreaseTimeLeftImmediatelly(bool forceMaxValue) {
    model.RefillTime(forceMaxValue, PlayerCount());
    ShowTimeLeft(false);
}

void TableUI::ShowTimeLeft(bool drained) {
    if (TimeLeftDisplay)
        TimeLeftDisplay->Show(model.TimeLeftSec(), model.MaxTimeLeftSec(), model.IsTimeChargingUp(),
                              drained && !model.IsTimeChargingUp());
}

void TableUI::TimeLeftDisplay_TimeIsUp() {
    ShowTimeIsUp(model.TimeIsUp());
}

// A game ends once. A completed table may be resumed (the pause dialog's OK) and its bar run out:
// that costs nothing and hands out no pieces.
void TableUI::ShowTimeIsUp(TableModel::TimeUpOutcomes outcome) {
    if (outcome == TableModel::TimeUpOutcomes::Nothing) return;
    SetLives(model.Lives()); // shown
    if (outcome == TableModel::TimeUpOutcomes::GameOver) {
        GameEnded();
        PlayOnce(GameOverAudio);
        ShowGameOverDisplay();
        return;
    }
    PlayOnce(DeathAudio);
    ShowTimeLeft(false); // full again
    DestroyChildren(*PipeAssemblyFolder);
    for (int player = 0; player < PlayerCount(); ++player)
        ShowDealtPipeAssembly(player);
}

// ---- Score ---------------------------------------------------------------------------------------

void TableUI::AddScore(int32_t points) {
    model.AddScore(points);
    ShowScore();
}

void TableUI::ShowScore() {
    if (ScoreDisplay) ScoreDisplay->SetTargetScore(model.Score());
    // Points that come after the put (a loop's water, a coin) or go (a purchase) change whether
    // the game may be left without the pause dialog, at once rather than at the next put.
    if (GameWindow) GameWindow->RefreshBackButtonAndPauseButton();
}

void TableUI::ResetScoreDisplay() {
    if (ScoreDisplay) ScoreDisplay->Reset();
}

void TableUI::StopScoreAnimation() {
    if (ScoreDisplay) ScoreDisplay->StopAnimation();
}

} // namespace table
