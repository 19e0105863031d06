// TableUI: the steps that the later parts of the table bring, under the names the rest of the
// table already calls them by. Bricks, the cell bonus queue and coins, the statistics that steer
// the help pools and the rail colour, the time bar and the lives label, the mini shop, the info
// popups, the tutorial, the special pieces' puts and the picture-completed animation each replace
// their step here when they come. Until then each step does nothing and answers nothing it does
// not know (a special piece's put is refused).

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "effects/FlyingScore.h"

namespace table {

namespace {
constexpr const char* LIFE_TEXT = "\xE2\x99\xA5"; // a heart
constexpr float LIFE_FONT_SIZE = 60;
} // namespace

// Bricks: the brick generator scatters the station's BrickCount at Init.
void TableUI::PlaceBricks() {}

// Cell bonuses: the queue of the station's schedule, its countdown after every put, the coins.
void TableUI::InitCellBonusQueue() {}
void TableUI::RefreshCellBonusAfterPut() {}
void TableUI::CheckAndCollectCoinIfAny(common::Cell) {}

// Statistics: how full and how blocked the table is (both stay 0 until they are measured, so the
// generator keeps the station's own pool).
void TableUI::RefreshTableFillAmount() {}
void TableUI::RefreshBadCellsPercentage() {}

// One life more, with its sound and a flying heart. The lives label comes with the time bar.
void TableUI::IncreaseLives(engine::Vec2 screenPosition) {
    ++lives;
    PlayOnce(CellBonusLifeAudio);
    effects::FlyingScore::Create(*FallingFolder, 0, std::string(LIFE_TEXT), screenPosition, ScoreFontAsset,
                                 LIFE_FONT_SIZE, 0);
}

// The time bar: refilled by puts, drained every frame, full (or empty in the tutorial) at start.
void TableUI::IncreaseTimeLeftImmediatelly(bool) {}
void TableUI::RefreshTimeLeftDisplay() {}
void TableUI::ResetTimeLeftDisplay() {}

// The mini shop in the header.
void TableUI::InitMiniShop() {}
void TableUI::RefreshMiniShop() {}
void TableUI::CloseMiniShop() {}
bool TableUI::IsMiniShopOpenAndBuyableVisible() const {
    return false; // no shop, so no article on show
}

// The special pieces: until their puts come, each is refused with its own failure sound and
// nothing else changes, as when the cell under it does not suit it.
PutResults TableUI::PutRazor(pieces::PipeAssemblyUI&) {
    PlayOnce(RazorFailAudio);
    return PutResults::Failed;
}
PutResults TableUI::PutRecyclerAndPickUp(pieces::PipeAssemblyUI& recyclerAss, engine::Node&) {
    PlayPutFailAudioFor(recyclerAss);
    return PutResults::Failed;
}
PutResults TableUI::PutBomb(pieces::PipeAssemblyUI&) {
    PlayOnce(BombFailAudio);
    return PutResults::Failed;
}

// The first-time explanations of pieces.
void TableUI::ShowInfoPopupFor(pieces::PipeAssemblyTypes) {}

// Station 1's scripted tutorial, shown exactly in tutorial mode. Without a tutorial the tutorial is
// over as soon as it begins: station 1 is played as a game, with its pieces in the players' hands.
void TableUI::StartTutorialIfTutorialMode() {
    if (Tutorial) Tutorial->SetActive(IsTutorialMode);
    if (!IsTutorialMode) return;
    if (StartTutorial)
        StartTutorial();
    else
        ResetTableAfterTutorial();
}

// The picture-completed animation over the picture layer.
void TableUI::StartPictureCompletedAnimation() {}
void TableUI::HidePictureCompletedAnimation() {}

} // namespace table
