// TableUI: lives, the time bar and the score counter. The bar drains while the game runs and
// charges back to full while water runs; every put without a loop refills one share of it. Each
// time it runs empty a life goes, with the pieces in the players' hands; the last one ends the game.

#include "table/TableUI.h"

#include "effects/FlyingScore.h"

#include <algorithm>

namespace table {

namespace {
constexpr float LIFE_FONT_SIZE = 60;
} // namespace

// At creation: the displays this part draws on, its sounds, and the bar's call when it runs empty.
void TableUI::StartLivesAndTime() {
    EnsureNotNull(ScoreDisplay, TimeLeftDisplay, LivesText, GameOverFolder, DeathAudio, GameOverAudio);
    if (TimeLeftDisplay) TimeLeftDisplay->TimeIsUp.Add(this, [this] { TimeLeftDisplay_TimeIsUp(); });
}

// ---- Lives ---------------------------------------------------------------------------------------

void TableUI::SetLives(int32_t value) {
    model.SetLives(value);
    if (LivesText) LivesText->SetText(GetLivesString(value));
}

void TableUI::IncreaseLives(engine::Vec2 screenPosition) {
    SetLives(model.Lives() + 1);
    PlayOnce(CellBonusLifeAudio);
    effects::FlyingScore::Create(*FallingFolder, 0, std::string(GetText(CellBonusTypes::Life)),
                                 screenPosition, ScoreFontAsset, LIFE_FONT_SIZE, 0);
}

// ---- Time bar ------------------------------------------------------------------------------------

void TableUI::ResetTimeLeftDisplay() {
    if (!TimeLeftDisplay) return;
    TimeLeftDisplay->maxValue = station.MaxTimeLeftSec;
    TimeLeftDisplay->value = IsTutorialMode ? 0 : station.MaxTimeLeftSec;
    TimeLeftDisplay->Refresh(0);
}

// Running water charges the bar; the charge goes on to full after a short flow has ended.
void TableUI::RefreshTimeLeftDisplay() {
    if (!TimeLeftDisplay) return;
    if (!waterflowList.empty()) TimeLeftDisplay->isChargingUp = true;
    TimeLeftDisplay->Refresh(GetTime().deltaTime);
}

// A whole bar, or one player's share of it: with two players each refill is half a bar.
void TableUI::IncreaseTimeLeftImmediatelly(bool forceMaxValue) {
    if (!TimeLeftDisplay) return;
    table::TimeLeftDisplay& bar = *TimeLeftDisplay;
    bar.value = forceMaxValue
                    ? bar.maxValue
                    : std::min(bar.value + bar.maxValue / static_cast<float>(PlayerCount()), bar.maxValue);
    bar.Refresh(0);
}

void TableUI::TimeLeftDisplay_TimeIsUp() {
    // A game ends once. A completed table may be resumed (the pause dialog's OK) and its bar run
    // out: that costs nothing and hands out no pieces.
    const TableModel::TimeUpOutcomes outcome = model.TimeIsUp();
    if (outcome == TableModel::TimeUpOutcomes::Nothing) return;
    SetLives(model.Lives()); // shown
    if (outcome == TableModel::TimeUpOutcomes::GameOver) {
        GameEnded();
        PlayOnce(GameOverAudio);
        ShowGameOverDisplay();
        return;
    }
    PlayOnce(DeathAudio);
    IncreaseTimeLeftImmediatelly(true);
    DestroyChildren(*PipeAssemblyFolder);
    for (int player = 0; player < PlayerCount(); ++player)
        CreateRandomPipeAssembly(player);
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
