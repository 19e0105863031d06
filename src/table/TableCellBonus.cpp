// TableUI: the cell bonuses and the coins as they show. The model keeps the queue, the bonus on the
// table and its marks, and says after every put what came and went; this makes and takes the
// marks' nodes, plays their sounds and lets the coins fall. The model collects coins one every
// 0.1 s so that each is heard; a station with coins hides its picture's place until the coins are
// gone.

#include "table/TableUI.h"

#include "effects/FallingCoin.h"
#include "effects/FlyingScore.h"
#include "effects/SpinEffect.h"
#include "engine/core/Log.h"

namespace table {

using common::Cell;

namespace {
constexpr float COIN_SCORE_FONT_SIZE = 40;
} // namespace

void TableUI::ShowCellBonusNews(const TableModel::CellBonusNews& news) {
    if (news.born) {
        DestroyChildren(*CellBonusFolder);
        CellBonusUI* bonus = CellBonusUI::Create(*this, *model.CurrentCellBonus(), ScoreFontAsset);
        currentCellBonus = bonus;
        if (model.PutCounter() != 0) PlayOnce(CellBonusAppearAudio); // the coins of the start come silently
        // The first bonus of its kind is explained.
        ShowInfoPopupFor(*bonus);
    }
    if (news.expired) HideCellBonus();
    if (news.revealed) ShowPictureLocation(*RevealedPictureLocation());
    if (news.expired) PlayOnce(CellBonusDisappearAudio);
}

void TableUI::DestroyCurrentCellBonus() {
    model.DestroyCurrentCellBonus();
    HideCellBonus();
}

void TableUI::HideCellBonus() {
    DestroyChildren(*CellBonusFolder);
    currentCellBonus = nullptr;
}

void TableUI::CheckAndCollectCoinIfAny(Cell cell) {
    // A put in the frame's input comes before the table's step, which still counts the frame's time.
    const engine::Time& time = GetTime();
    const float unstepped = steppedFrame == time.frameCount ? 0 : time.deltaTime;
    if (const std::optional<TableModel::CollectedCoin> coin = model.CollectCoinUnderPut(cell, unstepped))
        CoinCollected(cell, *coin);
}

// The coin leaves its mark and falls, with its points.
void TableUI::CoinCollected(Cell cell, const TableModel::CollectedCoin& collected) {
    ShowScore();
    StopScoreAnimation();

    if (engine::Node* coin = currentCellBonus ? currentCellBonus->RemoveMarkFrom(cell) : nullptr) {
        if (auto* spin = coin->GetComponent<effects::SpinEffect>()) spin->Destroy();
        coin->SetParent(FallingFolder.Get(), true);
        coin->AddComponent<effects::FallingCoin>()->Init();
        effects::FlyingScore* flying =
            effects::FlyingScore::Create(*ScoreFolder, collected.points, std::nullopt, coin->Position(),
                                         ScoreFontAsset, COIN_SCORE_FONT_SIZE, 0);
        flying->GetNode().SetAsFirstSibling();
    }
    PlayOnce(CoinAudio);

    if (collected.wasLast) {
        HideCellBonus();
        if (collected.revealed) ShowPictureLocation(*RevealedPictureLocation());
    }
}

void TableUI::CheckCellBonusView(std::vector<std::string>& broken) const {
    const CellBonus* bonus = model.CurrentCellBonus();
    std::vector<Cell> shown;
    if (currentCellBonus) currentCellBonus->GetCells(shown);
    if (static_cast<bool>(bonus) != static_cast<bool>(currentCellBonus) || (bonus && bonus->Cells != shown))
        broken.push_back("the bonus marks shown are not the model's");
}

} // namespace table
