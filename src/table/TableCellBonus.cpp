// TableUI: the cell bonuses and the coins. The station's schedule fills a queue at the start of a
// game; the bookkeeping after every put counts down the first bonus in it until it is born, then
// ages the bonus on the table until it vanishes. Coins are taken by putting pipes on them, one
// every 0.1 s so that each is heard; a station with coins hides its picture's place until the
// coins are gone.

#include "table/TableUI.h"

#include "effects/FallingCoin.h"
#include "effects/FlyingScore.h"
#include "effects/SpinEffect.h"
#include "engine/core/Log.h"

#include <array>
#include <span>

namespace table {

using common::Cell;
using pieces::CellBonusQueues;

namespace {

constexpr float COIN_INTERVAL_SEC = 0.1f;
constexpr float COIN_SCORE_FONT_SIZE = 40;
constexpr int COIN_MAX_AGE_PUTS_PER_COIN = 3;

using T = CellBonusTypes;
// Kind, marks, puts before birth, puts on the table.
constexpr std::array<CellBonusMeta, 5> LEVEL1{{{T::Multiplier5, 1, 7, 25},
                                               {T::Multiplier10, 1, 12, 25},
                                               {T::Multiplier5, 2, 15, 35},
                                               {T::Multiplier10, 2, 15, 35},
                                               {T::Life, 1, 11, 30}}};
constexpr std::array<CellBonusMeta, 5> LEVEL2{{{T::Multiplier5, 2, 7, 35},
                                               {T::Multiplier10, 2, 12, 35},
                                               {T::Multiplier5, 2, 15, 35},
                                               {T::Multiplier10, 2, 15, 35},
                                               {T::Life, 2, 5, 40}}};
constexpr std::array<CellBonusMeta, 7> LEVEL3{{{T::Multiplier5, 3, 7, 55},
                                               {T::Multiplier10, 3, 12, 45},
                                               {T::Multiplier5, 3, 15, 45},
                                               {T::Life, 2, 5, 45},
                                               {T::Multiplier10, 3, 15, 55},
                                               {T::Multiplier5, 2, 7, 55},
                                               {T::Life, 2, 5, 45}}};
constexpr std::array<CellBonusMeta, 7> LEVEL4{{{T::Multiplier5, 4, 7, 55},
                                               {T::Multiplier10, 3, 12, 45},
                                               {T::Multiplier5, 3, 15, 45},
                                               {T::Life, 2, 5, 45},
                                               {T::Multiplier10, 4, 15, 55},
                                               {T::Multiplier5, 2, 7, 55},
                                               {T::Life, 2, 5, 45}}};

// The bonuses of a level, in the order they come; false for a level the game does not know.
bool GetSchedule(CellBonusQueues level, std::span<const CellBonusMeta>& schedule) {
    switch (level) {
    case CellBonusQueues::None:
        schedule = {};
        return true;
    case CellBonusQueues::Level1:
        schedule = LEVEL1;
        return true;
    case CellBonusQueues::Level2:
        schedule = LEVEL2;
        return true;
    case CellBonusQueues::Level3:
        schedule = LEVEL3;
        return true;
    case CellBonusQueues::Level4:
        schedule = LEVEL4;
        return true;
    }
    return false;
}

} // namespace

void TableUI::InitCellBonusQueue() {
    currentCellBonus = nullptr;
    cellBonusQueue.clear();
    if (IsTutorialMode) return;
    if (station.CoinCount > 0)
        cellBonusQueue.push_back(
            {T::Coin, station.CoinCount, 0, COIN_MAX_AGE_PUTS_PER_COIN * station.CoinCount});
    std::span<const CellBonusMeta> schedule;
    if (!GetSchedule(station.CellBonusQueue, schedule)) {
        engine::Log::Error("ERROR-7690");
        return;
    }
    cellBonusQueue.insert(cellBonusQueue.end(), schedule.begin(), schedule.end());
}

void TableUI::RefreshCellBonusAfterPut() {
    if (!currentCellBonus && !cellBonusQueue.empty()) {
        if (--cellBonusQueue.front().PutCountBeforeBirth > 0) return;
        DestroyChildren(*CellBonusFolder);
        const CellBonusMeta meta = cellBonusQueue.front();
        cellBonusQueue.pop_front();
        CellBonusUI* bonus = CellBonusUI::Create(*this, model.Random(), meta.Type, meta.BonusCellCount,
                                                 meta.PutCountMaxAge, ScoreFontAsset);
        // A table of bricks leaves no cell to mark: a bonus without marks would count as covered by
        // every loop, so it goes at once.
        if (bonus->BonusCellCount() == 0) {
            bonus->GetNode().Destroy();
            if (meta.Type == T::Coin) RevealPictureLocationIfNotYet();
            return;
        }
        currentCellBonus = bonus;
        if (model.PutCounter() != 0) PlayOnce(CellBonusAppearAudio); // the coins of the start come silently
        // The first bonus of its kind is explained.
        ShowInfoPopupFor(*bonus);
    } else if (CellBonusUI* bonus = currentCellBonus.Get()) {
        if (--bonus->PutCountBeforeDestroy > 0) return;
        const bool wasCoin = bonus->Type == T::Coin;
        DestroyCurrentCellBonus();
        if (wasCoin) RevealPictureLocationIfNotYet();
        PlayOnce(CellBonusDisappearAudio);
    }
}

void TableUI::DestroyCurrentCellBonus() {
    DestroyChildren(*CellBonusFolder);
    currentCellBonus = nullptr;
}

void TableUI::RevealPictureLocationIfNotYet() {
    if (!RevealedPictureLocation()) RevealPictureLocation(PictureLocationModes::Random);
}

bool TableUI::IsCoinOn(Cell cell) const {
    const CellBonusUI* bonus = currentCellBonus.Get();
    return bonus && bonus->Type == T::Coin && bonus->ContainsCell(cell);
}

void TableUI::CheckAndCollectCoinIfAny(Cell cell) {
    if (!IsCoinOn(cell)) return;
    const auto now = static_cast<float>(GetTime().time);
    if (now >= dontPlayCoinAudioBeforeTime) {
        dontPlayCoinAudioBeforeTime = now + COIN_INTERVAL_SEC;
        CollectCoin(cell);
    } else {
        // Several coins under one put: each waits for the one before, so every coin is heard.
        ExecuteAfter(dontPlayCoinAudioBeforeTime - now, [this, cell] { CollectCoin(cell); });
        dontPlayCoinAudioBeforeTime += COIN_INTERVAL_SEC;
    }
}

void TableUI::CollectCoin(Cell cell) {
    // A delayed collection may find the coins gone (expired, or a new game begun).
    if (!IsCoinOn(cell)) return;
    engine::Node* coin = currentCellBonus->RemoveMarkFrom(cell);
    if (!coin) return;

    const int points = model.CollectCoin();
    ShowScore();
    StopScoreAnimation();

    if (auto* spin = coin->GetComponent<effects::SpinEffect>()) spin->Destroy();
    coin->SetParent(FallingFolder.Get(), true);
    coin->AddComponent<effects::FallingCoin>()->Init();
    effects::FlyingScore* flying = effects::FlyingScore::Create(
        *FallingFolder, points, std::nullopt, coin->Position(), ScoreFontAsset, COIN_SCORE_FONT_SIZE, 0);
    flying->GetNode().SetAsFirstSibling();
    PlayOnce(CoinAudio);

    if (currentCellBonus->BonusCellCount() == 0) {
        DestroyCurrentCellBonus();
        RevealPictureLocationIfNotYet();
    }
}

} // namespace table
