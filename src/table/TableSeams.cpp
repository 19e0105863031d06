// TableUI: the steps that the later parts of the table bring, under the names the rest of the
// table already calls them by: the info popups and the tutorial each replace their step here when
// they come. Until then each step does nothing.

#include "table/TableUI.h"

namespace table {

// The first-time explanations of pieces.
void TableUI::ShowInfoPopupFor(pieces::PipeAssemblyTypes) {}

// Station 1's scripted tutorial. Until it comes, the tutorial is over as soon as it begins: station 1
// is played as a game, with its pieces in the players' hands.
void TableUI::StartTutorialIfTutorialMode() {
    if (IsTutorialMode) ResetTableAfterTutorial();
}

} // namespace table
