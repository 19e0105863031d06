// TableUI: the steps that the later parts of the table bring, under the names the rest of the
// table already calls them by.

#include "table/TableUI.h"

namespace table {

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

} // namespace table
