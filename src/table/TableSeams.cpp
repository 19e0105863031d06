// TableUI: the steps that the later parts of the table bring, under the names the rest of the
// table already calls them by: the tutorial replaces its step here when it comes.

#include "table/TableUI.h"

namespace table {

// Station 1's scripted tutorial. Until it comes, the tutorial is over as soon as it begins: station 1
// is played as a game, with its pieces in the players' hands.
void TableUI::StartTutorialIfTutorialMode() {
    if (IsTutorialMode) ResetTableAfterTutorial();
}

} // namespace table
