// TableUI: the steps that the later parts of the table bring, under the names the rest of the
// table already calls them by. Bricks, the cell bonus queue and coins, the statistics that steer
// the help pools and the rail colour, the time bar and the lives label, the mini shop, the info
// popups, the tutorial and the picture-completed animation each replace their step here when they come.
// Until then each step does nothing and answers nothing it does not know.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "effects/FlyingScore.h"

namespace table {

namespace {
constexpr const char* LIFE_TEXT = "\xE2\x99\xA5"; // a heart
constexpr float LIFE_FONT_SIZE = 60;
} // namespace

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

// Station 1's scripted tutorial. Until it comes, the tutorial is over as soon as it begins: station 1
// is played as a game, with its pieces in the players' hands.
void TableUI::StartTutorialIfTutorialMode() {
    if (IsTutorialMode) ResetTableAfterTutorial();
}

} // namespace table
